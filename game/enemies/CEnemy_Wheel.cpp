// The wheel: its clips by state, its box and its start on the way point.
#include "game/enemies/CEnemy_Wheel.h"

#include "game/enemies/ai/CEnemyAI.h"
#include "game/enemies/tables/JumperAttack.h"
#include "game/level/CGameObjectManager_WayPoint.h"

namespace
{
// state, clip, loop, speed, sound, flags
const SEnemyStateRow WHEEL_STATES[] = {
    {ENEMY_STATE_WAIT, -1, false, 0, -1, 0},
    {ENEMY_STATE_WALK, 0, true, 0, -1, 0},
    {ENEMY_STATE_TAKE_OFF, 1, false, 0, -1, 0},
    {ENEMY_STATE_LANDING, 2, false, 0, -1, 0},
};
} // namespace

CEnemy_Wheel::CEnemy_Wheel() : CEnemy_Jumper(SHADOW_FADE)
{
    m_pStateTable = WHEEL_STATES;
    m_nStateTableSize = static_cast<int>(sizeof WHEEL_STATES / sizeof WHEEL_STATES[0]);
}

void CEnemy_Wheel::Initialize()
{
    CActor_Enemy::Initialize();
    LoadModel(SCENE_FILE, 1.0f);
    CGameObject_WayPoint* first = FindStartWayPoint();
    if (first)
        SetPosition(first->m_Record.Pos[0], first->m_Record.Pos[1], first->m_Record.Pos[2], false);
    SetEnemyAI(ENEMY_AI_JUMP);
    if (m_pCurAI)
        m_pCurAI->Init(&first, 0);
    LoadShadow();
    UpdateRotateAndPosition();
}

irr::core::aabbox3df* CEnemy_Wheel::GetAttackBox()
{
    return GetJumperBox(g_WheelAttackTable, 0x4000);
}
