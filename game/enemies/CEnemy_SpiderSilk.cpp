/*
 * Runs one venom projectile through a short life: it hangs, flies along a straight line and then
 * takes itself out of play. CreateTempActor only makes the actor; InitForTemp has to follow, since
 * it sets the line, the turn and the drip. Update steps the state, which moves m_vPos, and only
 * afterwards tests contact and places the node, so both work from the new position.
 */
#include "game/enemies/CEnemy_SpiderSilk.h"

#include "game/actors/ATTACK_PARAM.h"
#include "game/actors/ai/AIMath.h"
#include "game/flow/CGame.h"
#include "game/hero/CActor_Hero.h"
#include "game/level/CActorsManager.h"
#include "game/level/CBackGround.h"
#include "game/sfx/CSFX_SpiderSpitParticle.h"

#include "engine/scene/ISceneNode.h"
#include "engine/video/EMaterialTypes.h"

#include <cmath>
#include <iterator>

using irr::core::quaternion;
using irr::core::vector3df;

namespace
{
using Spit = CEnemy_SpiderSilk;

const SActorStateRow SPIT_STATES[] = {
    {Spit::STATE_HANG, ACTOR_STATE_HANDLER(Spit, EnterHang), ACTOR_STATE_HANDLER(Spit, StepHang)},
    {Spit::STATE_FLY, ACTOR_STATE_HANDLER(Spit, EnterFly), ACTOR_STATE_HANDLER(Spit, StepFly)},
    {Spit::STATE_GONE, ACTOR_STATE_HANDLER(Spit, EnterGone), nullptr},
};

constexpr int CLIP_DRIP = 0;
//! The drip rises a little from the spit as it flies.
const vector3df SPIT_DRIP_RISE(0.0f, 0.31f, 0.0f);
} // namespace

// The particle lives from here to the destructor, so the other methods use m_pSpitParticle without
// a null test.
CEnemy_SpiderSilk::CEnemy_SpiderSilk() : m_pSpitParticle(new CSFX_SpiderSpitParticle())
{
    SetStateTable(SPIT_STATES, static_cast<int>(std::size(SPIT_STATES)));
    KeepRecord(RECORD_NONE);
}

CEnemy_SpiderSilk::~CEnemy_SpiderSilk()
{
    m_pSpitParticle->Stop();
    m_pSpitParticle->Unload();
    delete m_pSpitParticle;
    m_pSpitParticle = nullptr;
}

CEnemy_SpiderSilk* CEnemy_SpiderSilk::CreateTempActor(CActorsManager* actors)
{
    return actors ? dynamic_cast<CEnemy_SpiderSilk*>(actors->CreateTempActor(SPAWN_ID)) : nullptr;
}

void CEnemy_SpiderSilk::Init()
{
    if (LoadEnemyScene(SCENE_FILE))
        ModifyMaterialType(m_pSceneNode, "all_add", irr::video::EMT_TRANSPARENT_ADD_COLOR);
    ApplyScale(MODEL_SCALE);
    EnterState(STATE_HANG);
}

// With c the cosine of the angle between +y and d, s / 2 is the cosine of half that angle, and
// dividing by s scales the axis part to match. For d = (1, 0, 0), c is 0, s about 1.414 and the
// result about (0, 0, 0.707, 0.707), a quarter turn about z.
quaternion CEnemy_SpiderSilk::FlightTurn(const vector3df& d)
{
    const float c = d.Y;
    if (c >= 1.0f)
        return quaternion();
    // Straight down s would be 0 and could not divide, so the axis is picked directly: d = (0, -1,
    // 0) gives (0, 0, 1).
    if (c <= -1.0f)
    {
        // Half a turn about an axis across the flight.
        vector3df axis = AIMath::NormalizedUnlessZero(vector3df(0.0f, d.Z, -d.Y));
        if (axis.getLengthSQ() == 0.0f)
            axis = AIMath::NormalizedUnlessZero(vector3df(-d.Z, 0.0f, d.X));
        return quaternion(axis.X, axis.Y, axis.Z, 0.0f);
    }
    const float s = std::sqrt(2.0f * (c + 1.0f));
    return quaternion(-d.Z / s, 0.0f, d.X / s, s / 2.0f);
}

void CEnemy_SpiderSilk::InitForTemp(const vector3df& start, const vector3df& target, float speed)
{
    m_vStart = start;
    m_vTarget = target;
    m_nSpeed = AIMath::TruncToInt(speed);
    SetParam(start, target, speed);
    if (m_pSceneNode)
        m_pSceneNode->setRotation(FlightTurn(AIMath::NormalizedUnlessZero(target - start)));
    m_vPos = m_vPrevPos = start;
    SetVisiable(true);
    UpdateRotateAndPosition();
    m_pSpitParticle->m_pGame = m_pGame ? m_pGame : CGame::GetGame();
    m_pSpitParticle->SetTexture(PARTICLE_TEXTURE, 0);
    m_pSpitParticle->SetTexture(PARTICLE_TEXTURE, 1);
    m_pSpitParticle->Load();
    // Init has entered this state before; entering it again makes HANG_MS count from the launch.
    EnterState(STATE_HANG);
}

// --- the frame ---------------------------------------------------------------------------------------------------

void CEnemy_SpiderSilk::Update()
{
    CActor_Enemy::Update();
    UpdateState();
    UpdateAttack();
    UpdateRotateAndPosition();
}

void CEnemy_SpiderSilk::UpdateRotateAndPosition()
{
    if (m_pSceneNode)
        m_pSceneNode->setPosition(m_vPos);
    PlaceBodyGeom(m_vPos, 0.0f);
}

bool CEnemy_SpiderSilk::UpdatePos()
{
    m_vLinePos += m_vLineStep;
    m_fLineTravelled = (m_vLinePos - m_vLineStart).getLength();
    return m_fLineTravelled >= m_fLineLength;
}

// --- states ------------------------------------------------------------------------------------------------------

void CEnemy_SpiderSilk::EnterHang()
{
    m_nStateStart = RealTimeMs();
    CActorBase::SetCurrentAnimation(CLIP_DRIP, true);
}

void CEnemy_SpiderSilk::StepHang()
{
    // Unsigned subtraction keeps the elapsed time right when the clock wraps.
    if (RealTimeMs() - m_nStateStart > HANG_MS)
        EnterState(STATE_FLY);
}

void CEnemy_SpiderSilk::EnterFly()
{
    CActorBase::SetCurrentAnimation(CLIP_DRIP, true);
    m_pSpitParticle->Play(m_vPos, SPIT_DRIP_RISE, true);
    PlaySoundInRange(SOUND_SPIT, -1.0f, false);
}

void CEnemy_SpiderSilk::StepFly()
{
    const bool covered = UpdatePos();
    m_vPos = m_vLinePos;
    m_pSpitParticle->SetPosition(m_vPos);
    float ground = 0.0f;
    // Ground ends the flight even before the line is covered. Where no height is found, the
    // distance test below still applies; without a hero HeroDistance is the largest float, so the
    // spit goes as soon as its line is covered.
    if (m_pBackGround &&
        m_pBackGround->GetHeight(m_vPos.X, m_vPos.Z, 65535.0f, &ground, nullptr, nullptr, nullptr, 1, nullptr) &&
        m_vPos.Y <= ground)
    {
        EnterState(STATE_GONE);
        return;
    }
    // A spit that missed flies on while the hero is still near.
    if (covered && HeroDistance() > LOSE_DISTANCE)
        EnterState(STATE_GONE);
}

void CEnemy_SpiderSilk::EnterGone()
{
    m_pSpitParticle->Stop();
    m_eEnemyState = ENEMY_STATE_DISAPPEAR;
    if (m_pSceneNode)
        m_pSceneNode->setVisible(false);
    // The actor is switched off, not deleted, because Update goes on using its fields after this
    // handler returns.
    SetActive(false);
    RemoveSceneNode();
}

// --- hits --------------------------------------------------------------------------------------------------------

void CEnemy_SpiderSilk::UpdateAttack()
{
    // Hanging is the only exempt state; a stopped spit still hurts on touch.
    if (m_eState == STATE_HANG)
        return;
    CActor_Hero* hero = dynamic_cast<CActor_Hero*>(Hero());
    if (!hero || hero->m_pStandActor == this || !TargetTouches(hero, *GetAttackBox(), ATTACKTER_TYPE_COMBAT))
        return;
    HitTarget(hero, ATTACK_TYPE_NORMAL, DAMAGE);
    EnterState(STATE_GONE);
}

int CEnemy_SpiderSilk::BeAttacked(ATTACK_PARAM* /*hit*/)
{
    // STATE_STOPPED has no row in SPIT_STATES, so no step moves the spit any more.
    EnterState(STATE_STOPPED);
    return 1;
}

irr::core::aabbox3df* CEnemy_SpiderSilk::GetAttackBox()
{
    m_AttackBox.MinEdge = m_vPos - vector3df(50.0f, 50.0f, 50.0f);
    m_AttackBox.MaxEdge = m_vPos + vector3df(50.0f, 50.0f, 50.0f);
    return &m_AttackBox;
}

irr::core::aabbox3df* CEnemy_SpiderSilk::GetBeAttackBox()
{
    m_BeAttackBox.MinEdge.set(m_vPos.X - 200.0f, m_vPos.Y - 100.0f, m_vPos.Z - 200.0f);
    m_BeAttackBox.MaxEdge.set(m_vPos.X + 200.0f, m_vPos.Y + 150.0f, m_vPos.Z + 200.0f);
    return &m_BeAttackBox;
}
