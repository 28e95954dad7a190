// The melee villager: its state table, deaths, attack choice, ribbon and checkpoint record.
#include "game/enemies/CEnemy_VillagerNormal.h"

#include "game/common/CRandom.h"
#include "game/enemies/ai/CEnemyAI.h"
#include "game/enemies/tables/VillagerNormalAttack.h"

namespace
{
//! The body geom the kind blocks with, at set-up and when a record brings it back.
constexpr SEnemyBody VILLAGER_NORMAL_BODY{200.0f, 400.0f, 200.0f};

using Row = SEnemyStateRow;

// state, clip, loop, speed, sound, flags
const SEnemyStateRow VILLAGER_NORMAL_STATES[] = {
    {ENEMY_STATE_WAIT, 0, true, 0, -1, 0},
    {ENEMY_STATE_WALK, 1, true, 0, -1, 0},
    {ENEMY_STATE_RUN, 2, true, Row::KEEP_SPEED, -1, 0},
    {ENEMY_STATE_TURN_HOME, 1, true, 0, -1, 0},
    {ENEMY_STATE_TURN, 1, false, 0, -1, 0},
    {ENEMY_STATE_HURT, 5, false, Row::KEEP_SPEED, -1, Row::FACE_HERO},
    {ENEMY_STATE_GO_TO_POINT, 1, true, Row::KEEP_SPEED, -1, Row::FACE_HERO},
};

using Die = SEnemyDeathRow;
// kind, clip, loop, speed, flags, rise
const SEnemyDeathRow VILLAGER_NORMAL_DEATHS[] = {
    {0, 6, false, -10, Die::FACE_HERO | Die::COLLIDE, 0.0f},
    {1, 7, true, -60, Die::NO_CLIP | Die::FLING | Die::TRAIL, 300.0f},
    {2, 8, false, Row::KEEP_SPEED, 0, 0.0f},
    {3, 7, true, -48, Die::FACE_HERO | Die::BODY_HEIGHT | Die::NO_CLIP | Die::FLING | Die::TRAIL, 300.0f},
    {4, 8, false, 0, 0, 0.0f},
    {5, 11, false, Row::KEEP_SPEED, 0, 0.0f},
};
} // namespace

CEnemy_VillagerNormal::CEnemy_VillagerNormal()
{
    m_bKeepsRecord = true;
    m_bRecordKeepsActive = true;
    m_pStateTable = VILLAGER_NORMAL_STATES;
    // Counted from the array, so the size follows the table when rows are added or removed.
    m_nStateTableSize = static_cast<int>(sizeof VILLAGER_NORMAL_STATES / sizeof VILLAGER_NORMAL_STATES[0]);
}

void CEnemy_VillagerNormal::Initialize()
{
    CActor_Enemy::Initialize();
    Init();
    InitEx();
}

void CEnemy_VillagerNormal::Init()
{
    LoadEnemyScene(SCENE_FILE);
}

void CEnemy_VillagerNormal::InitEx()
{
    // Placing comes first, so the behaviour, the body geom and the recorded set-up position all
    // start from a villager already put in its place.
    UpdateRotateAndPosition();
    StartHomeBehaviour(ENEMY_AI_NORMAL, m_bTempActor);
    AddBodyGeom(VILLAGER_NORMAL_BODY);
    RecordSetUpPosition();
    LoadShadow();
}

// Only the attack and the turn home are handled here; all other states, deaths included, go on to
// ApplyVillagerEnding with this kind's death table. The row is applied before that, so whatever
// the switch sets has the last word.
void CEnemy_VillagerNormal::SetEnemyState(int state, int param)
{
    m_ePrevEnemyState = m_eEnemyState;
    m_eEnemyState = state;
    ApplyStateRow(state);
    switch (state)
    {
    case ENEMY_STATE_ATTACK:
        // ATTACK has no row in VILLAGER_NORMAL_STATES, so the stop and the clip must be set here.
        // The parameter is a swing index as CheckAttackTo returns it: 0 plays clip 3, 1 plays clip
        // 4.
        m_nMoveSpeed = 0;
        SetCurrentAnimation(param == 0 ? 3 : 4, false);
        PlaySoundInRange(SOUND_ATTACK, -1.0f, true);
        break;
    case ENEMY_STATE_TURN_HOME:
        m_nWalkPhase = 0;
        break;
    default:
        // Plain states such as WAIT and WALK arrive here too, after their row has been applied.
        // The parameter matters for a death, where it picks the row by its kind.
        ApplyVillagerEnding(state, param, VILLAGER_NORMAL_DEATHS,
                            static_cast<int>(sizeof VILLAGER_NORMAL_DEATHS / sizeof VILLAGER_NORMAL_DEATHS[0]));
        break;
    }
}

irr::core::aabbox3df* CEnemy_VillagerNormal::GetAttackBox()
{
    return GetTableAttackBox(g_VillagerNormalAttackTable);
}

int CEnemy_VillagerNormal::CheckAttackTo(CActorBase* target)
{
    const int swing = FindReachingSwing(target, g_VillagerNormalAttackTable, VILLAGER_NORMAL_ATTACK1_FIRST);
    // Only a result of 1 is rolled again, so -1 (nothing reaches) and 0 pass through unchanged. A
    // roll of 73 keeps swing 1, while a roll of 50 or less turns it into swing 0.
    if (swing == 1)
        return CRandom::Random(0, 100) > 50 ? 1 : 0;
    return swing;
}

void CEnemy_VillagerNormal::UpdateRotateAndPosition()
{
    CActor_Enemy::UpdateRotateAndPosition();
    PlaceBodyAndGeom(true);
}

void CEnemy_VillagerNormal::Load(void* buffer, int* size)
{
    RestoreFromRecord(buffer, size, VILLAGER_NORMAL_BODY);
}
