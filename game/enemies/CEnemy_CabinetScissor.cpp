/*
 * Flies a thrown weapon along a straight line with an arc laid over it and ends it at its first
 * blow. Init must come before InitForTemp, because Init enters the idle state and would stop a
 * flight already begun. In flight, UpdatePos advances the line and lifts the arc point, StepFlying
 * copies that point into m_vPos, and the hit test and the node read it in the same update. Every
 * way out of the flight leads to EnterGone, except a hit taken, which stops the scissor in the
 * air.
 */
#include "game/enemies/CEnemy_CabinetScissor.h"

#include "game/actors/ATTACK_PARAM.h"
#include "game/camera/CGameCamera.h"
#include "game/hero/CActor_Hero.h"
#include "game/level/CAIManager.h"
#include "game/level/CActorsManager.h"
#include "game/level/CBackGround.h"

#include "engine/scene/ISceneNode.h"

#include <cmath>
#include <iterator>

using irr::core::aabbox3df;
using irr::core::vector3df;

namespace
{
using Scissor = CEnemy_CabinetScissor;

// The numbers jump from 1 to 7, so a row goes by its state number and not by its place in the
// table. The stopped row has no handlers: the scissor hangs where it was, yet UpdateAttack still
// cuts with it.
const SActorStateRow SCISSOR_STATES[] = {
    {Scissor::STATE_IDLE, ACTOR_STATE_HANDLER(Scissor, EnterIdle), nullptr},
    {Scissor::STATE_FLYING, ACTOR_STATE_HANDLER(Scissor, EnterFlying), ACTOR_STATE_HANDLER(Scissor, StepFlying)},
    {Scissor::STATE_STOPPED, nullptr, nullptr},
    {Scissor::STATE_GONE, ACTOR_STATE_HANDLER(Scissor, EnterGone), nullptr},
};

constexpr int CLIP_SPIN = 0;
//! Where the look for the ground under the scissor starts.
constexpr float GROUND_LOOK_TOP = 65535.0f;
} // namespace

CEnemy_CabinetScissor::CEnemy_CabinetScissor()
{
    SetStateTable(SCISSOR_STATES, static_cast<int>(std::size(SCISSOR_STATES)));
    m_bHasBody = false;
}

CEnemy_CabinetScissor* CEnemy_CabinetScissor::CreateTempActor(CAIManager* level)
{
    CActorsManager* actors = level ? level->GetActorsManager() : nullptr;
    // No level, no manager, no actor made and an actor of another class all come back as null, so
    // one test covers them.
    return actors ? dynamic_cast<CEnemy_CabinetScissor*>(actors->CreateTempActor(SPAWN_ID)) : nullptr;
}

void CEnemy_CabinetScissor::Init()
{
    LoadEnemyScene(SCENE_FILE);
    ApplyScale(MODEL_SCALE);
    EnterState(STATE_IDLE);
}

void CEnemy_CabinetScissor::InitForTemp(const vector3df& start, const vector3df& target, float speed)
{
    m_vStart = start;
    m_vTarget = target;
    // As a whole number, held in the int range.
    m_nSpeed = ClampedProduct(1, speed);
    SetParam(start, target, speed);
    m_vArcPos = start;
    // The blades point along the throw.
    vector3df along = target - start;
    if (along.getLengthSQ() != 0.0f)
        along.normalize();
    if (m_pSceneNode)
        m_pSceneNode->setRotation(CGameCamera::ShortestArc(vector3df(0.0f, 1.0f, 0.0f), along));
    m_vPos = m_vPrevPos = start;
    UpdateRotateAndPosition();
    SetVisiable(true);
    EnterState(STATE_FLYING);
}

// --- the path ------------------------------------------------------------------------------------------------------

bool CEnemy_CabinetScissor::UpdatePos()
{
    // Unlike the enemies' walk it is not held at the end: the scissor flies on along the line.
    m_vLinePos += m_vLineStep;
    // Measured to the point on the straight line, not along the arc, so the rise has no say in
    // when the path counts as done.
    m_fLineTravelled = (m_vLinePos - m_vLineStart).getLength();
    // The rise goes onto a copy; added to m_vLinePos itself, each update's height would pile up on
    // the last.
    m_vArcPos = m_vLinePos;
    // A path of no length has no arc to rise on.
    if (m_fLineLength > 0.0f)
    {
        const double t = static_cast<double>(m_fLineTravelled) / static_cast<double>(m_fLineLength);
        // A quarter of the way along, the rise is 500 - 125 = 375; at 1.2 of the length it is 2400
        // - 2880 = -480, which is what brings the scissor down after its point.
        const double rise = static_cast<double>(ARC) * t - static_cast<double>(ARC) * t * t;
        // Its whole part, held in the int range.
        m_vArcPos.Y += static_cast<float>(ClampedProduct(1, static_cast<float>(rise)));
    }
    return m_fLineTravelled >= m_fLineLength;
}

// --- the frame -----------------------------------------------------------------------------------------------------

void CEnemy_CabinetScissor::Update()
{
    CActorBase::Update();
    UpdateState();
    UpdateAttack();
    UpdateRotateAndPosition();
}

void CEnemy_CabinetScissor::UpdateRotateAndPosition()
{
    // Update still comes here after EnterGone has removed the node in the same update, hence the
    // test.
    if (m_pSceneNode)
        m_pSceneNode->setPosition(m_vPos);
    PlaceBodyGeom(m_vPos, 0.0f);
}

void CEnemy_CabinetScissor::EnterIdle()
{
    m_nStartTime = RealTimeMs();
    CActorBase::SetCurrentAnimation(CLIP_SPIN, true);
}

void CEnemy_CabinetScissor::EnterFlying()
{
    CActorBase::SetCurrentAnimation(CLIP_SPIN, true);
}

void CEnemy_CabinetScissor::StepFlying()
{
    const bool reached = UpdatePos();
    m_vPos = m_vArcPos;
    float ground = 0.0f;
    const bool found = m_pBackGround && m_pBackGround->GetHeight(m_vPos.X, m_vPos.Z, GROUND_LOOK_TOP, &ground, nullptr,
                                                                 nullptr, nullptr, 0, nullptr);
    // Missing ground ends the flight as well; otherwise a scissor past the level's edge would fly
    // on for as long as the hero stayed near.
    if (!found || m_vPos.Y <= ground)
    {
        EnterState(STATE_GONE);
        return;
    }
    // Past its point it flies on and falls while the hero is near; else it goes.
    if (reached && HeroFartherThan(KEEP_FLYING_RANGE))
        EnterState(STATE_GONE);
}

void CEnemy_CabinetScissor::EnterGone()
{
    m_eEnemyState = ENEMY_STATE_DISAPPEAR;
    if (m_pSceneNode)
        m_pSceneNode->setVisible(false);
    SetActive(false);
    RemoveSceneNode();
}

bool CEnemy_CabinetScissor::HeroFartherThan(float distance) const
{
    const CActorBase* hero = Hero();
    // Squares are compared to spare the root: a hero exactly 2000 away gives 4000000 on both sides
    // and still counts as near.
    return !hero || (hero->m_vPos - m_vPos).getLengthSQ() > distance * distance;
}

// --- hits ----------------------------------------------------------------------------------------------------------

void CEnemy_CabinetScissor::UpdateAttack()
{
    // Only a thrown scissor cuts: not one waiting for its throw, nor one already gone.
    if (m_eState == STATE_IDLE || m_eState == STATE_GONE)
        return;
    CActorBase* hero = GetStageHero();
    if (!hero || !TargetTouches(hero, *GetAttackBox(), ATTACKTER_TYPE_COMBAT))
        return;
    if (const CActor_Hero* standing = dynamic_cast<const CActor_Hero*>(hero))
        if (standing->m_pStandActor == this)
            return;
    HitTarget(hero, ATTACK_TYPE_NORMAL, DAMAGE);
    // Going at once makes this the only blow: the next test finds STATE_GONE and returns.
    EnterState(STATE_GONE);
}

aabbox3df* CEnemy_CabinetScissor::GetAttackBox()
{
    m_AttackBox =
        aabbox3df(m_vPos - vector3df(BOX_HALF, BOX_HALF, BOX_HALF), m_vPos + vector3df(BOX_HALF, BOX_HALF, BOX_HALF));
    return &m_AttackBox;
}

aabbox3df* CEnemy_CabinetScissor::GetBeAttackBox()
{
    m_BeAttackBox = aabbox3df(m_vPos.X - 200.0f, m_vPos.Y - 100.0f, m_vPos.Z - 200.0f, m_vPos.X + 200.0f,
                              m_vPos.Y + 150.0f, m_vPos.Z + 200.0f);
    return &m_BeAttackBox;
}

int CEnemy_CabinetScissor::BeAttacked(ATTACK_PARAM* /*hit*/)
{
    EnterState(STATE_STOPPED);
    return 1;
}

// --- no record -----------------------------------------------------------------------------------------------------

void CEnemy_CabinetScissor::Save(void* /*buffer*/, int* size)
{
    if (size)
        *size = 0;
}

void CEnemy_CabinetScissor::Load(void* /*buffer*/, int* size)
{
    if (size)
        *size = 0;
}
