// The normal behaviour: guard or patrol, chase, attack, go home.
#include "game/enemies/ai/CEnemyAI_Normal.h"

#include "game/audio/CVazManager.h"
#include "game/common/CVectorHelper.h"
#include "game/enemies/CActor_Enemy.h"

namespace
{
// Runs an enemy that guards or patrols around its home point, chases a target that comes close,
// attacks it and walks home afterwards. Init sets the ranges and the first state and has to run
// before UpdateEnemyState, which handles the enemy's current state once per call. State, angles,
// speed and walk phase live on the enemy, not here. One call may set the state several times and
// the last one stands, so the order of the checks decides between walking, chasing and attacking.
float FullDistSq(const irr::core::vector3df& a, const irr::core::vector3df& b)
{
    return (a - b).getLengthSQ();
}
} // namespace

void CEnemyAI_Normal::Init(void* /*data*/, int flag)
{
    // The properties come through the enemy's checked access: the design record is outside data.
    CActor_Enemy* e = m_pEnemy;
    m_bGuard = e->PROPERTY_GET(6) == 0;
    const float range = static_cast<float>(e->PROPERTY_GET(7));
    // The chase range is capped at 1000 and the home range is kept squared, to compare with
    // squared distances: a property of 600 gives 600 and 360000, one of 2500 gives 1000 and
    // 6250000.
    e->m_fChaseRange = 1000.0f;
    e->m_fHomeRangeSq = range * range;
    if (range < e->m_fChaseRange)
        e->m_fChaseRange = range;
    m_bWideRange = flag != 0;
    if (m_bGuard || m_bWideRange)
        e->SetEnemyState(ENEMY_STATE_WAIT, 1);
    else
        e->SetEnemyState(ENEMY_STATE_WALK, 0);
    // Comes last so that it replaces the ranges computed above; 1.0e8 is 10000 squared, so both
    // ranges agree.
    if (m_bWideRange)
    {
        e->m_fChaseRange = 10000.0f;
        e->m_fHomeRangeSq = 1.0e8f;
    }
}

// The second test measures the target from home, not from the enemy, so a target right beside the
// enemy but past the home range is ignored.
bool CEnemyAI_Normal::TargetInReach(CActorBase* target) const
{
    const CActor_Enemy* e = m_pEnemy;
    return e->m_fHeroDistance <= e->m_fChaseRange &&
           TruncatedDistSq(target->m_vPos, e->m_vHomePosition) < e->m_fHomeRangeSq;
}

// A result of -1 means no attack; any other value, 0 included, is handed to the state change as
// its variant.
bool CEnemyAI_Normal::AttackCheck(CActorBase* target)
{
    const int k = m_pEnemy->CheckAttackTo(target);
    if (k == -1)
        return false;
    m_pEnemy->SetEnemyState(ENEMY_STATE_ATTACK, k);
    return true;
}

void CEnemyAI_Normal::ChaseCheck(CActorBase* target)
{
    if (!TargetInReach(target))
        return;
    // The run is set first so that an attack already possible replaces it in the same update.
    m_pEnemy->SetEnemyState(ENEMY_STATE_RUN, 0);
    // Noticing a target ends guard duty: in this class only Init can set the flag again, so the
    // enemy patrols after its next finished wait.
    m_bGuard = false;
    AttackCheck(target);
}

// The mask wraps a negative angle into 0 to 0xFFFF, so -0x4000 becomes 0xC000. The turn home ends
// on exact equality with m_nAngleY, so the range matters.
int CEnemyAI_Normal::AngleToHome() const
{
    const CActor_Enemy* e = m_pEnemy;
    return CVectorHelper::DegreeFromCoordinate(e->m_vHomePosition.X - e->m_vPos.X,
                                               e->m_vHomePosition.Z - e->m_vPos.Z) &
           0xFFFF;
}

void CEnemyAI_Normal::ArriveHome()
{
    CActor_Enemy* e = m_pEnemy;
    // Snapping to the exact point removes the overshoot of the walk home.
    e->m_vPos = e->m_vHomePosition;
    e->SetEnemyState(ENEMY_STATE_TURN, 0);
    e->m_nTargetAngle = e->m_nHomeAngle;
}

void CEnemyAI_Normal::UpdateEnemyState()
{
    CActor_Enemy* e = m_pEnemy;
    CActorBase* t = e->m_pTarget;
    switch (e->m_eEnemyState)
    {
    case ENEMY_STATE_WAIT:
        if (!m_bGuard && e->IsAnimationEnd())
            e->SetEnemyState(ENEMY_STATE_WALK, 0);
        ChaseCheck(t);
        break;
    case ENEMY_STATE_PLAYOUT:
    case ENEMY_STATE_SCARED_END:
        if (e->IsAnimationEnd())
            e->SetEnemyState(ENEMY_STATE_WAIT, m_bGuard);
        break;
    case ENEMY_STATE_WALK:
        UpdateEnemyWalk(t);
        ChaseCheck(t);
        break;
    case ENEMY_STATE_RUN:
        UpdateEnemyRun(t);
        break;
    case ENEMY_STATE_ATTACK:
        UpdateAttack(t);
        break;
    case ENEMY_STATE_TURN_HOME:
        Accelerate(5.0f, WALK_SPEED);
        // Stands still while turning. Once the angle matches, the start point and the squared
        // distance are recorded, which the walk home needs to know when to stop.
        if (e->m_nAngleY != e->m_nTargetAngle)
        {
            e->m_nMoveSpeed = 0;
            e->StickRotationAngleToTarget(0x4000);
        }
        else
        {
            e->m_fReturnDistSq = FullDistSq(e->m_vPos, e->m_vHomePosition);
            e->m_fReturnWalkedSq = 0.0f;
            e->m_vReturnStart = e->m_vPos;
            e->SetEnemyState(ENEMY_STATE_GO_HOME, 0);
        }
        // A target in reach can start an attack from here, but not a run. Otherwise being within
        // 80 of home (6400 squared) counts as arrived.
        if (TargetInReach(t))
        {
            m_bGuard = false;
            AttackCheck(t);
        }
        else if (FullDistSq(e->m_vPos, e->m_vHomePosition) <= 6400.0f)
        {
            ArriveHome();
        }
        break;
    case ENEMY_STATE_GO_HOME:
        Accelerate(5.0f, WALK_SPEED);
        // Arrival is judged by the distance from the start: 500 to go stores 250000, and at 510
        // the 260100 exceeds it.
        e->m_fReturnWalkedSq = FullDistSq(e->m_vPos, e->m_vReturnStart);
        if (TargetInReach(t))
        {
            m_bGuard = false;
            AttackCheck(t);
        }
        else if (e->m_fReturnWalkedSq > e->m_fReturnDistSq)
        {
            ArriveHome();
        }
        break;
    case ENEMY_STATE_TURN:
        if (e->IsAnimationEnd() && e->m_nAngleY == e->m_nTargetAngle)
            e->SetEnemyState(ENEMY_STATE_WAIT, 0);
        e->StickRotationAngleToTarget(0x800);
        ChaseCheck(t);
        break;
    case ENEMY_STATE_SCARED:
        e->m_nMoveSpeed = 0;
        if (e->IsAnimationEnd())
            e->SetEnemyState(ENEMY_STATE_SCARED_END, 0);
        break;
    case ENEMY_STATE_HURT:
        e->m_fHurtTime += e->m_fFrameTime;
        if (e->IsAnimationEnd())
        {
            e->m_fHurtTime = 0.0f;
            e->SetEnemyState(ENEMY_STATE_WAIT, m_bGuard);
        }
        e->m_nMoveSpeed = static_cast<int>(Factor() * -10.0f);
        break;
    case ENEMY_STATE_PRE_DIE:
        UpdateEnemyPreDie();
        break;
    case ENEMY_STATE_GO_TO_POINT:
        e->m_nMoveSpeed = WALK_SPEED;
        e->RotateToAim(m_vDestVec);
        if (e->m_nType == 52)
            e->PutOnGround();
        if (e->CheckEnemyOverDest(m_vDestVec, 50))
        {
            e->SetEnemyState(ENEMY_STATE_WAIT, m_bGuard);
            e->RotateToAim(m_vDestVec);
        }
        break;
    default:
        UpdateDeathState(e->m_eEnemyState);
        break;
    }
}

void CEnemyAI_Normal::UpdateAttack(CActorBase* t)
{
    CActor_Enemy* e = m_pEnemy;
    if (e->m_nType == 52 && e->IsCurrentAnimPlayToTime(300))
        if (CVazManager* vaz = CVazManager::GetVaz())
            vaz->PlaySound(390, false, 0.0f);
    if (e->IsAnimationEnd())
    {
        const bool again = AttackCheck(t);
        // The home range has the last word: an enemy outside it turns home even if another attack
        // was just started.
        if (TruncatedDistSq(e->m_vPos, e->m_vHomePosition) >= e->m_fHomeRangeSq)
        {
            e->SetEnemyState(ENEMY_STATE_TURN_HOME, 0);
            e->m_nTargetAngle = AngleToHome();
        }
        else if (!again)
        {
            if (!TargetInReach(t))
            {
                e->SetEnemyState(ENEMY_STATE_TURN_HOME, 1);
                e->m_nTargetAngle = AngleToHome();
            }
            else
            {
                e->SetEnemyState(ENEMY_STATE_RUN, 0);
                m_bGuard = false;
            }
        }
    }
    irr::core::aabbox3df* box = e->GetAttackBox();
    if (box && CActor_Enemy::TargetTouches(t, *box))
        m_pEnemy->HitTarget(t, ATTACK_TYPE_NORMAL);
}

// Patrols a line through home in phases: 0 walks out, 1 waits for the half turn, 2 walks back past
// home to the far edge, 3 waits for the turn to the home angle, 4 gets up to speed and starts
// over.
void CEnemyAI_Normal::UpdateEnemyWalk(CActorBase* /*target*/)
{
    CActor_Enemy* e = m_pEnemy;
    Accelerate(5.0f, WALK_SPEED);
    // Full walking speed is required, so an enemy still speeding up after a turn at the edge is
    // not sent round again.
    const bool out = e->m_nMoveSpeed == WALK_SPEED &&
                     TruncatedDistSq(e->m_vPos, e->m_vHomePosition) >= e->m_fHomeRangeSq;
    switch (e->m_nWalkPhase)
    {
    case 0:
        if (out)
        {
            e->m_nWalkPhase = 1;
            // Half a turn is 0x8000: a home angle of 0xC000 gives 0x14000, masked to 0x4000.
            e->m_nTargetAngle = (e->m_nHomeAngle + 0x8000) & 0xFFFF;
            e->SetEnemyState(ENEMY_STATE_TURN, 0);
        }
        break;
    case 1:
        if (e->m_nAngleY != e->m_nTargetAngle)
            e->m_nMoveSpeed = 0;
        else
            e->m_nWalkPhase = 2;
        break;
    case 2:
        if (out)
        {
            e->m_nWalkPhase = 3;
            e->m_nTargetAngle = e->m_nHomeAngle;
            e->SetEnemyState(ENEMY_STATE_TURN, 0);
        }
        break;
    case 3:
        if (e->m_nAngleY != e->m_nTargetAngle)
            e->m_nMoveSpeed = 0;
        else
            e->m_nWalkPhase = 4;
        break;
    case 4:
        if (e->m_nMoveSpeed == WALK_SPEED)
            e->m_nWalkPhase = 0;
        break;
    default:
        break;
    }
    e->StickRotationAngleToTarget(0x800);
}

// Reach is not tested while running: the chase lasts until an attack starts or the enemy itself,
// at full speed, is outside its home range.
void CEnemyAI_Normal::UpdateEnemyRun(CActorBase* t)
{
    CActor_Enemy* e = m_pEnemy;
    Accelerate(10.0f, RUN_SPEED);
    e->m_nTargetAngle = CVectorHelper::DegreeFromCoordinate(t->m_vPos.X - e->m_vPos.X, t->m_vPos.Z - e->m_vPos.Z);
    // Replaces the speed just built up; as it differs from RUN_SPEED, an enemy backing off does
    // not turn home below.
    if (e->m_fHeroDistance < BACK_OFF_DISTANCE)
        e->m_nMoveSpeed = BACK_OFF_SPEED;
    // The difference is taken unwrapped: a target just across 0 turns the long way at the fast rate.
    const int diff = e->m_nTargetAngle - e->m_nAngleY;
    e->StickRotationAngleToTarget(diff < -0x800 || diff > 0x800 ? 0x800 : 0x100);
    if (AttackCheck(t))
        return;
    if (e->m_nMoveSpeed == RUN_SPEED && TruncatedDistSq(e->m_vPos, e->m_vHomePosition) >= e->m_fHomeRangeSq)
    {
        e->SetEnemyState(ENEMY_STATE_TURN_HOME, 0);
        e->m_nTargetAngle = AngleToHome();
    }
}
