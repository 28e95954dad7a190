// The ranged villager: its state and death tables, the fire-brand thrower's touch and its checkpoint record.
#include "game/enemies/CEnemy_VillagerRange.h"

#include "game/enemies/ai/CEnemyAI.h"
#include "game/enemies/ai/CEnemyAI_Range.h"
#include "game/enemies/tables/VillagerRangeAttack.h"

#include "engine/collada/CColladaDatabase.h"
#include "engine/collada/CSceneNodeAnimator.h"
#include "engine/scene/ISceneNode.h"

namespace
{
//! The body geom the kind blocks with, at set-up and when a record brings it back.
constexpr SEnemyBody VILLAGER_RANGE_BODY{200.0f, 400.0f, 200.0f};

using Row = SEnemyStateRow;
using Die = SEnemyDeathRow;

// state, clip, loop, speed, sound, flags
const SEnemyStateRow VILLAGER_RANGE_STATES[] = {
    {ENEMY_STATE_NONE, 0, true, 0, -1, 0},
    {ENEMY_STATE_WAIT, 0, true, 0, -1, 0},
    {ENEMY_STATE_ATTACK, 2, false, 0, -1, 0},
    {ENEMY_STATE_TURN, 9, true, 0, -1, 0},
    {ENEMY_STATE_SCARED, 1, true, Row::KEEP_SPEED, -1, 0},
    {ENEMY_STATE_HURT, 3, false, Row::KEEP_SPEED, -1, Row::FACE_HERO},
    {ENEMY_STATE_GO_TO_POINT, 9, true, Row::KEEP_SPEED, -1, Row::FACE_HERO},
};

// kind, clip, loop, speed, flags, rise: every death starts the ribbon.
const SEnemyDeathRow VILLAGER_RANGE_DEATHS[] = {
    {0, 4, false, -10, Die::FACE_HERO | Die::COLLIDE | Die::TRAIL, 0.0f},
    {1, 5, true, -60, Die::NO_CLIP | Die::FLING | Die::TRAIL, 300.0f},
    {2, 6, false, Row::KEEP_SPEED, Die::TRAIL, 0.0f},
    {3, 5, true, -48, Die::TURN_AWAY | Die::BODY_HEIGHT | Die::FLING | Die::TRAIL, 300.0f},
    {4, 6, false, 0, Die::TRAIL, 0.0f},
    {5, 9, false, Row::KEEP_SPEED, Die::TRAIL, 0.0f},
};
} // namespace

CEnemy_VillagerRange::CEnemy_VillagerRange()
{
    m_bKeepsRecord = true;
    m_pStateTable = VILLAGER_RANGE_STATES;
    m_nStateTableSize = static_cast<int>(sizeof VILLAGER_RANGE_STATES / sizeof VILLAGER_RANGE_STATES[0]);
}

void CEnemy_VillagerRange::Initialize()
{
    CActor_Enemy::Initialize();
    Init();
    InitEx();
}

void CEnemy_VillagerRange::Init()
{
    if (!LoadEnemyScene(SCENE_FILE))
        return;
    // The clips live in a file of their own; without it a scene that carries its own animator keeps that.
    irr::collada::CSceneNodeAnimator* animator =
        irr::collada::CColladaDatabase::constructAnimator(ANIM_FILE, &irr::collada::CColladaDatabase::DefaultFactory);
    if (!animator)
        return;
    m_pSceneNode->addAnimator(animator);
    m_pAnimator = animator;
    m_pTimeline = animator->getTimelineCtrl();
}

int CEnemy_VillagerRange::ThrowMode() const
{
    return m_nType == FIRE_BRAND_TYPE ? CEnemyAI_Range::THROW_FIRE_BRAND : CEnemyAI_Range::THROW_STONE;
}

void CEnemy_VillagerRange::InitEx()
{
    UpdateRotateAndPosition();
    // A thrower keeps no home: it only ever turns to the hero.
    StartBehaviour(ENEMY_AI_RANGE, ThrowMode());
    AddBodyGeom(VILLAGER_RANGE_BODY);
    RecordSetUpPosition();
    LoadShadow();
}

void CEnemy_VillagerRange::SetEnemyState(int state, int param)
{
    m_ePrevEnemyState = m_eEnemyState;
    m_eEnemyState = state;
    ApplyStateRow(state);
    ApplyVillagerEnding(state, param, VILLAGER_RANGE_DEATHS,
                        static_cast<int>(sizeof VILLAGER_RANGE_DEATHS / sizeof VILLAGER_RANGE_DEATHS[0]));
}

irr::core::aabbox3df* CEnemy_VillagerRange::GetAttackBox()
{
    return GetTableAttackBox(g_VillagerRangeAttackTable);
}

void CEnemy_VillagerRange::Update()
{
    CActor_Enemy::Update();
    // The touch runs only while the thrower lives: a dying one would be flung again, and hit the hero, every update.
    if (m_nType != FIRE_BRAND_TYPE || !m_pTarget || !IsLiving())
        return;
    if ((m_pTarget->m_vPos - m_vPos).getLength() >= TOUCH_DISTANCE)
        return;
    HitTarget(m_pTarget, ATTACK_TYPE_HEAVY, 0);
    SetEnemyState(ENEMY_STATE_PRE_DIE, 0);
}

void CEnemy_VillagerRange::UpdateRotateAndPosition()
{
    CActor_Enemy::UpdateRotateAndPosition();
    PlaceBodyAndGeom(false);
}

void CEnemy_VillagerRange::Load(void* buffer, int* size)
{
    RestoreFromRecord(buffer, size, VILLAGER_RANGE_BODY);
}
