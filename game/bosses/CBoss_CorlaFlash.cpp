/*
 * Flies a short-lived striking copy in a straight line, lays a trail behind it and ends it on the
 * ground, on a hit, or far from the hero once past its aim point. The caller gets an instance from
 * CreateTempActor, then calls InitForTemp with start, target and speed, which stores the path and
 * turn and enters STATE_START. Update moves the clone before testing its box against the hero and
 * copies position and turn to the node afterwards, so the test uses this frame's position.
 * STATE_GONE hides and deactivates the actor and removes its node.
 */
#include "game/bosses/CBoss_CorlaFlash.h"

#include "game/actors/ATTACK_PARAM.h"
#include "game/audio/CVazManager.h"
#include "game/flow/CGame.h"
#include "game/hero/CActor_Hero.h"
#include "game/level/CAIManager.h"
#include "game/level/CActorsManager.h"
#include "game/level/CBackGround.h"
#include "game/sfx/CSfxTrailSceneNode.h"
#include "game/sfx/CSpecialFXManager.h"
#include "game/system/CIrrDevice.h"

#include "engine/scene/ISceneManager.h"
#include "engine/scene/ISceneNode.h"
#include "engine/video/IVideoDriver.h"

#include <cmath>

using irr::core::aabbox3df;
using irr::core::quaternion;
using irr::core::vector3df;

namespace
{
CSpecialFXManager* FlashFx(const CActorBase* actor)
{
    return actor->m_pAIManager ? actor->m_pAIManager->GetSpecialFXManager() : nullptr;
}
} // namespace

CBoss_CorlaFlash::CBoss_CorlaFlash()
{
    // Without a scene manager there is no trail, so the other methods test m_pTrail before using
    // it.
    if (irr::scene::ISceneManager* scene = CIrrDevice::GetSceneManager())
        m_pTrail = new CSfxTrailSceneNode(nullptr, scene, -1);
}

CBoss_CorlaFlash::~CBoss_CorlaFlash()
{
    if (!m_pTrail)
        return;
    // The effects manager has to forget the trail before this reference is dropped, or it could go
    // on using a trail that no longer exists.
    if (CSpecialFXManager* fx = FlashFx(this))
        if (m_bTrailRegistered)
            fx->RemoveTrailSfx(m_pTrail);
    m_pTrail->drop();
    m_pTrail = nullptr;
}

CBoss_CorlaFlash* CBoss_CorlaFlash::CreateTempActor(CGame* game, CAIManager* level)
{
    // A given level wins over the game's. A missing link anywhere gives null, and the cast also
    // gives null when the spawned actor is of another class.
    CAIManager* ai = level ? level : game ? game->GetAIManager() : nullptr;
    CActorsManager* actors = ai ? ai->GetActorsManager() : nullptr;
    CActorBase* made = actors ? actors->CreateTempActor(SPAWN_ID) : nullptr;
    return dynamic_cast<CBoss_CorlaFlash*>(made);
}

void CBoss_CorlaFlash::Initialize()
{
    CActor_Enemy::Initialize();
    Init();
    InitEx();
}

void CBoss_CorlaFlash::InitForTemp()
{
    CActor_Enemy::InitForTemp();
}

void CBoss_CorlaFlash::Init()
{
    LoadEnemyScene(SCENE_FILE);
    SetScale(1.0f, 1.0f, 1.0f);
    EnterState(STATE_START);
    if (m_pTrail)
    {
        irr::video::IVideoDriver* driver = CIrrDevice::GetVideoDriver();
        m_pTrail->getMaterial(0)->setTexture(0, driver ? driver->getTexture(TRAIL_TEXTURE) : nullptr);
        // The flag keeps a second Init from registering the trail twice and tells the destructor
        // whether there is anything to take off.
        if (CSpecialFXManager* fx = FlashFx(this))
            if (!m_bTrailRegistered)
            {
                fx->AddTrailSfx(m_pTrail);
                m_bTrailRegistered = true;
            }
    }
}

void CBoss_CorlaFlash::SetParam(vector3df from, vector3df to, float speed)
{
    // The cut goes toward zero: 33.9 is passed on as 33.
    CActor_Enemy::SetParam(from, to, std::trunc(speed));
}

bool CBoss_CorlaFlash::UpdatePos()
{
    // The step is not scaled by frame time. With steps of length 100 and a path of 950 the tenth
    // call reaches 1000 and returns true, 50 past the aim point; later calls stay true, because
    // the distance is measured from the start.
    m_vLinePos += m_vLineStep;
    m_fLineTravelled = (m_vLinePos - m_vLineStart).getLength();
    return m_fLineTravelled >= m_fLineLength;
}

// Builds the half-angle form without trigonometry: s / 2 is the cosine of half the turn and dx / s
// its sine. For dx = 1, dz = 0: c = 0, s = 1.414, giving (0, 0.707, 0, 0.707), a quarter turn
// about Y.
quaternion CBoss_CorlaFlash::FlightTurn(float dx, float dz)
{
    const float len = std::sqrt(dx * dx + dz * dz);
    // A purely vertical flight has no horizontal direction; it keeps the unturned model instead of
    // dividing by zero.
    if (len == 0.0f)
        return quaternion(0.0f, 0.0f, 0.0f, 1.0f);
    dx /= len;
    dz /= len;
    const float c = dz;
    if (c >= 1.0f)
        return quaternion(0.0f, 0.0f, 0.0f, 1.0f);
    // Straight backward would make s zero, so the half turn about Y is given directly.
    if (c <= -1.0f)
        return quaternion(0.0f, 1.0f, 0.0f, 0.0f);
    // (0, 0, 1) x (dx, 0, dz) = (0, dx, 0).
    const float s = std::sqrt((1.0f + c) * 2.0f);
    return quaternion(0.0f, dx / s, 0.0f, s / 2.0f);
}

void CBoss_CorlaFlash::InitForTemp(vector3df start, vector3df target, float speed)
{
    SetParam(start, target, speed);
    m_qTurn = FlightTurn(target.X - start.X, target.Z - start.Z);
    m_vPos = m_vPrevPos = start;
    if (m_pSceneNode)
    {
        // The node is placed before the clone is shown, so it does not appear at an earlier
        // position.
        m_pSceneNode->setPosition(start);
        m_pSceneNode->setRotation(m_qTurn);
    }
    SetVisiable(true);
    EnterState(STATE_START);
}

void CBoss_CorlaFlash::EnterState(int state)
{
    m_eState = state;
    switch (state)
    {
    case STATE_START:
        SetCurrentAnimation(0, true);
        break;
    case STATE_FLYING:
        SetCurrentAnimation(0, true);
        if (m_pTrail)
            m_pTrail->Start(STrailStartParam::GetStrongHitTrailParam());
        break;
    case STATE_GONE:
        m_eEnemyState = ENEMY_STATE_DISAPPEAR;
        if (m_pSceneNode)
            m_pSceneNode->setVisible(false);
        SetActive(false);
        RemoveSceneNode();
        break;
    default:
        break;
    }
}

void CBoss_CorlaFlash::Update()
{
    CActor_Enemy::Update();
    UpdateState();
    UpdateAttack();
    UpdateRotateAndPosition();
    UpdateForCameraClip();
}

void CBoss_CorlaFlash::UpdateState()
{
    if (m_eState == STATE_START)
    {
        // The first update only changes state; movement and trail points begin with the next one.
        EnterState(STATE_FLYING);
        return;
    }
    if (m_eState != STATE_FLYING)
        return;
    // The sound is restarted when it has run out, and clones in flight together share one playing
    // instance.
    if (CVazManager* vaz = CVazManager::GetVaz())
        if (!vaz->IsSoundPlaying(FLY_SOUND))
            vaz->PlaySound(FLY_SOUND, false, 0.0f);
    const bool arrived = UpdatePos();
    m_vPos = m_vLinePos;
    float ground = -65535.0f;
    // Where no height is found the clone flies on, so a gap in the ground does not end it.
    if (m_pBackGround && m_pBackGround->GetHeight(m_vPos.X, m_vPos.Z, 65535.0f, &ground, nullptr, nullptr, nullptr, 0,
                                                  nullptr) &&
        m_vPos.Y <= ground)
    {
        EnterState(STATE_GONE);
        return;
    }
    const CActorBase* hero = GetStageHero();
    // Distance counts only after the aim point, so a clone launched from more than 2000 away still
    // gets its flight.
    if (arrived && hero && (hero->m_vPos - m_vPos).getLength() > LOST_DISTANCE)
    {
        EnterState(STATE_GONE);
        return;
    }
    if (m_pTrail)
    {
        irr::scene::ISceneNode* dummy = m_pSceneNode ? m_pSceneNode->getSceneNodeFromName("Dummy01") : nullptr;
        vector3df point = m_vPos;
        if (dummy)
        {
            // Update places the node only after this step. Without moving it here first, the dummy
            // and the trail point would lag a frame behind.
            m_pSceneNode->setPosition(m_vPos);
            m_pSceneNode->updateAbsolutePosition(true);
            point = dummy->getAbsolutePosition();
        }
        m_pTrail->AddTrackPointWithNormal(point, vector3df(1.0f, 0.0f, 0.0f));
    }
}

void CBoss_CorlaFlash::UpdateAttack()
{
    // A gone clone lingers one update before the manager deletes it: it hits no more.
    if (m_eState == STATE_GONE)
        return;
    CActorBase* hero = GetStageHero();
    aabbox3df* own = GetAttackBox();
    if (!own || !hero || !hero->IsAttackAble(ATTACKTER_TYPE_COMBAT))
        return;
    aabbox3df* heroBox = hero->GetBeAttackBox();
    const CActor_Hero* real = dynamic_cast<const CActor_Hero*>(hero);
    // A hero standing on the clone is not hit by it.
    if (!heroBox || !BoxesOverlap(*own, *heroBox) || (real && real->m_pStandActor == this))
        return;
    HitTarget(hero, ATTACK_TYPE_NORMAL, DAMAGE);
    // Leaving on contact limits each clone to one hit.
    EnterState(STATE_GONE);
}

void CBoss_CorlaFlash::UpdateRotateAndPosition()
{
    if (m_pSceneNode)
    {
        m_pSceneNode->setPosition(m_vPos);
        m_pSceneNode->setRotation(m_qTurn);
    }
}

aabbox3df* CBoss_CorlaFlash::GetAttackBox()
{
    // The box is rebuilt round m_vPos on each call and the returned pointer is to a member, so the
    // next call overwrites it.
    m_AttackBox.MinEdge = m_vPos - vector3df(150.0f, 150.0f, 150.0f);
    m_AttackBox.MaxEdge = m_vPos + vector3df(150.0f, 150.0f, 150.0f);
    return &m_AttackBox;
}

aabbox3df* CBoss_CorlaFlash::GetBeAttackBox()
{
    m_BeAttackBox.MinEdge = vector3df(m_vPos.X - 200.0f, m_vPos.Y - 100.0f, m_vPos.Z - 200.0f);
    m_BeAttackBox.MaxEdge = vector3df(m_vPos.X + 200.0f, m_vPos.Y + 150.0f, m_vPos.Z + 200.0f);
    return &m_BeAttackBox;
}

int CBoss_CorlaFlash::BeAttacked(ATTACK_PARAM* /*hit*/)
{
    EnterState(STATE_STRUCK);
    return 1;
}

void CBoss_CorlaFlash::RemoveSceneNode()
{
    CActor_Enemy::RemoveSceneNode();
}
