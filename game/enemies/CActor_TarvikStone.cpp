/*
 * Moves a boulder along its way points and turns contact with a living hero into damage and a
 * burst. METHOD_ACTIVATE rebuilds the route and starts the roll, StepRoll follows the line leg by
 * leg and tests the touch, and UpdateAttack leads to the burst, which ends in the gone state after
 * a fixed time. The position runs from m_vLinePos into m_vPos, and from there to the touch box and
 * the burst sprite. Load undoes whatever state was reached and leaves the stone still, ready to be
 * activated again.
 */
#include "game/enemies/CActor_TarvikStone.h"

#include "game/actors/ATTACK_PARAM.h"
#include "game/level/CAIManager.h"
#include "game/level/CGameObjectManager_WayPoint.h"
#include "game/sfx/CSpecialFXManager.h"

#include "engine/scene/ISceneNode.h"
#include "engine/scene/ITimelineController.h"

#include <cstring>
#include <iterator>

using irr::core::vector3df;

namespace
{
using Stone = CActor_TarvikStone;

// The falling stone shares its step with the still one, so it can still hurt the hero and burst.
// The gone state has no step: Load is what brings the stone out of it.
const SActorStateRow STONE_STATES[] = {
    {Stone::STATE_STILL, ACTOR_STATE_HANDLER(Stone, EnterStill), ACTOR_STATE_HANDLER(Stone, AttackIfNear)},
    {Stone::STATE_ROLL, ACTOR_STATE_HANDLER(Stone, EnterRoll), ACTOR_STATE_HANDLER(Stone, StepRoll)},
    {Stone::STATE_BURST, ACTOR_STATE_HANDLER(Stone, EnterBurst), ACTOR_STATE_HANDLER(Stone, StepBurst)},
    {Stone::STATE_FALL, ACTOR_STATE_HANDLER(Stone, EnterFall), ACTOR_STATE_HANDLER(Stone, AttackIfNear)},
    {Stone::STATE_GONE, ACTOR_STATE_HANDLER(Stone, EnterGone), nullptr},
};

constexpr int CLIP_STILL = 0;
constexpr int CLIP_ROLL = 1;
constexpr int CLIP_FALL = 2;

CSpecialFXManager* StoneFx(const CActorBase* actor)
{
    return actor->m_pAIManager ? actor->m_pAIManager->GetSpecialFXManager() : nullptr;
}
} // namespace

const SShakeScreenNewStartPrarm& CActor_TarvikStone::RollShake()
{
    // Built on the first call and shared by later ones. The direction has length 1, with y to z as
    // 10 to 3.
    static const SShakeScreenNewStartPrarm shake = []
    {
        SShakeScreenNewStartPrarm s;
        s.Direction.set(0.0f, 0.95782626f, 0.28734788f);
        s.Peak = 20;
        s.Base = 20;
        s.Rise = 0;
        s.Hold = 100;
        s.Fall = 0;
        return s;
    }();
    return shake;
}

CActor_TarvikStone::CActor_TarvikStone()
{
    SetStateTable(STONE_STATES, static_cast<int>(std::size(STONE_STATES)));
    // Blows pass through it: it bursts only against the hero. It blocks nothing either.
    RefuseHits(STATE_STILL, STATE_GONE);
    m_bHasBody = false;
}

void CActor_TarvikStone::Init()
{
    LoadEnemyScene(SCENE_FILE);
    ApplyScale(SCALE);
    // Read before SetUpRoute, which hands the speed on to the first segment.
    m_nRollSpeed = PROPERTY_GET(2);
    SetUpRoute();
    EnterState(STATE_STILL);
    // The burst effect is loaded once; a repeated Init keeps the one it has.
    if (m_Break.m_pNode || !m_pSceneManager)
        return;
    if (m_Break.Load(BURST_FILE, nullptr, true, m_pSceneManager) && m_Break.m_pTimeline)
        m_Break.m_pTimeline->jumpTo(0);
}

void CActor_TarvikStone::SetUpRoute()
{
    StartRoute();
    // Without its first way point the stone keeps its own place.
    if (m_pFromWayPoint)
        m_vPos = m_vPrevPos = m_pFromWayPoint->GetPosition();
    m_vHome = m_vPos;
    SetSegment();
}

void CActor_TarvikStone::SetSegment()
{
    // With an end missing, the line set earlier stays as it was. Steps that use it therefore test
    // m_pToWayPoint first.
    if (m_pFromWayPoint && m_pToWayPoint)
        SetParam(m_pFromWayPoint->GetPosition(), m_pToWayPoint->GetPosition(), static_cast<float>(m_nRollSpeed));
}

void CActor_TarvikStone::METHOD_ACTIVATE(int on)
{
    // A burst stone is broken until a checkpoint brings it back.
    if (on != 1 || m_eState == STATE_BURST || m_eState == STATE_GONE)
        return;
    SetUpRoute();
    // A route of one way point has nowhere to roll: the stone stays still on it.
    EnterState(m_pToWayPoint ? STATE_ROLL : STATE_STILL);
}

void CActor_TarvikStone::SetEnemyState(int state, int /*param*/)
{
    if (state == ENEMY_STATE_SCARED)
        EnterState(STATE_FALL);
}

// --- states ------------------------------------------------------------------------------------------------------

void CActor_TarvikStone::EnterStill()
{
    CActorBase::SetCurrentAnimation(CLIP_STILL, true);
}

void CActor_TarvikStone::EnterRoll()
{
    CActorBase::SetCurrentAnimation(CLIP_ROLL, true);
    if (CSpecialFXManager* fx = StoneFx(this))
        fx->OpenSfxShakeScreenNew(RollShake());
}

void CActor_TarvikStone::StepRoll()
{
    if (m_pToWayPoint)
    {
        // NextLeg is asked only when the leg has ended. On a route A, B, C the stone reaches B,
        // takes the leg B to C with a rumble, and at C finds no further leg, which leaves
        // m_pToWayPoint null.
        const bool ended = UpdatePos();
        m_vPos = m_vLinePos;
        if (ended && NextLeg())
        {
            SetSegment();
            PlaySoundInRange(ROLL_SOUND, -1.0f, false);
        }
    }
    // At the route's end it stops.
    if (!m_pToWayPoint)
        EnterState(STATE_STILL);
    // Tested after the move, so the box stands at this frame's position. It also runs in the frame
    // the stone stops, and may then turn the still state into the burst.
    UpdateAttack();
}

void CActor_TarvikStone::EnterBurst()
{
    // The model is only hidden here; its node stays until EnterGone removes it.
    if (m_pSceneNode)
        m_pSceneNode->setVisible(false);
    m_Break.SetPosition(m_vPos);
    m_Break.SetVisible(true);
    m_nBreakTime = RealTimeMs();
    PlaySoundInRange(BURST_SOUND, -1.0f, false);
}

void CActor_TarvikStone::StepBurst()
{
    // Unsigned subtraction, right across a wrap of the clock. At 500 ms the burst still shows, at
    // 501 it is over.
    if (RealTimeMs() - m_nBreakTime > BURST_MS)
        EnterState(STATE_GONE);
}

void CActor_TarvikStone::EnterFall()
{
    m_eEnemyState = ENEMY_STATE_DIE;
    RemoveBodyGeom();
    CActorBase::SetCurrentAnimation(CLIP_FALL, false);
}

void CActor_TarvikStone::EnterGone()
{
    // Load reverses these steps: it adds the node, activates the stone and clears the enemy state.
    // A step added here needs its counterpart there.
    m_Break.SetVisible(false);
    m_eEnemyState = ENEMY_STATE_DISAPPEAR;
    SetActive(false);
    RemoveSceneNode();
}

// --- the touch ---------------------------------------------------------------------------------------------------

irr::core::aabbox3df* CActor_TarvikStone::GetAttackBox()
{
    // Lies along the world axes and does not turn with the stone. At (1000, 0, 2000) it spans x
    // 850 to 1150, y 0 to 400 and z 1800 to 2200.
    m_AttackBox.MinEdge.set(m_vPos.X - BOX_HALF_X, m_vPos.Y, m_vPos.Z - BOX_HALF_Z);
    m_AttackBox.MaxEdge.set(m_vPos.X + BOX_HALF_X, m_vPos.Y + BOX_HEIGHT, m_vPos.Z + BOX_HALF_Z);
    return &m_AttackBox;
}

void CActor_TarvikStone::UpdateAttack()
{
    // Keeps one contact from hurting twice, since the hero usually still overlaps the stone as it
    // bursts.
    if (m_eState == STATE_BURST || m_eState == STATE_GONE)
        return;
    CActorBase* hero = Hero();
    const irr::core::aabbox3df* body = hero ? hero->GetBeAttackBox() : nullptr;
    const irr::core::aabbox3df* box = GetAttackBox();
    // A hero without hit points neither takes damage nor sets off the burst.
    if (!body || !box || !BoxesOverlap(*box, *body) || hero->m_nHP <= 0)
        return;
    HitTarget(hero, ATTACK_TYPE_NORMAL, TOUCH_DAMAGE);
    EnterState(STATE_BURST);
}

void CActor_TarvikStone::AttackIfNear()
{
    // The box's ground corners lie 250 from the position (150 by 200), so a range of 500 leaves
    // room for the hero's own box.
    if (HeroWithin(TOUCH_RANGE))
        UpdateAttack();
}

void CActor_TarvikStone::UpdateRotateAndPosition()
{
    CEnemy_StateDriven::UpdateRotateAndPosition();
    m_Break.SetPosition(m_vPos);
}

// --- the record --------------------------------------------------------------------------------------------------

void CActor_TarvikStone::Save(void* buffer, int* size)
{
    if (!RecordBuffer(buffer, size, static_cast<int>(sizeof(SStoneRecord))))
        return;
    SStoneRecord record;
    record.nActive = IsActivate() ? 1 : 0;
    record.fX = m_vPos.X;
    record.fY = m_vPos.Y;
    record.fZ = m_vPos.Z;
    record.nState = m_eState;
    record.nFromWayPoint = WayPointId(m_pFromWayPoint);
    record.nToWayPoint = WayPointId(m_pToWayPoint);
    // Copied as bytes, so the caller's buffer needs no particular alignment. The struct's layout
    // is the saved format, and Load must read the same 28 bytes.
    std::memcpy(buffer, &record, sizeof record);
}

void CActor_TarvikStone::Load(void* buffer, int* size)
{
    if (!RecordBuffer(buffer, size, static_cast<int>(sizeof(SStoneRecord))))
        return;
    SStoneRecord record;
    std::memcpy(&record, buffer, sizeof record);
    // The node has to go back first, as EnterGone may have taken it out of the scene.
    AddNodeToScene();
    PlaceFromRecord(record.fX, record.fY, record.fZ);
    m_pFromWayPoint = FindWayPoint(record.nFromWayPoint);
    m_pToWayPoint = FindWayPoint(record.nToWayPoint);
    // The segment is set from its start, not from the saved place. The stone stands still after
    // loading, and the next activation lays the route out afresh.
    SetSegment();
    // A burst that was showing goes with whatever the stone was doing.
    m_Break.SetVisible(false);
    // Clears the dying or disappeared mark that EnterFall or EnterGone left.
    m_eEnemyState = ENEMY_STATE_NONE;
    SetActive(true);
    SetVisiable(true);
    UpdateRotateAndPosition();
    EnterState(STATE_STILL);
    // A roll cut short by the load would otherwise leave its shake running.
    if (CSpecialFXManager* fx = StoneFx(this))
    {
        fx->SetSfxShakeScreenSwingForSustainType(0);
        fx->CloseSfxShakeScreen();
    }
}
