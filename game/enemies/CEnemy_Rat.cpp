// The rat: its states, its move with the drop limit, its boxes.
#include "game/enemies/CEnemy_Rat.h"

#include "game/actors/CAttackBoxHelper.h"
#include "game/audio/CVazManager.h"
#include "game/common/CVectorHelper.h"
#include "game/enemies/ai/CEnemyAI.h"
#include "game/level/CBackGround.h"
#include "game/physics/CM3DXPhysicsGeom.h"

#include "engine/os/Printer.h"
#include "engine/scene/ISceneManager.h"
#include "engine/scene/ISceneNode.h"

using irr::core::vector3df;

namespace
{
using Row = SEnemyStateRow;

// state, clip, loop, speed, sound, flags
const SEnemyStateRow RAT_STATES[] = {
    {ENEMY_STATE_WAIT, 0, true, 0, -1, 0},
    {ENEMY_STATE_ATTACK, -1, false, 0, -1, 0},
};

// The bite and the body as fixed boxes about the rat's feet, turned with the facing.
const float RAT_ORIGIN[3] = {0.0f, 0.0f, 0.0f};
// The first three numbers are the low corner and the last three the high corner: the bite reaches
// 80 to each side on the ground and 50 up from the feet.
const float RAT_BITE_BOUNDS[6] = {-80.0f, 0.0f, -80.0f, 80.0f, 50.0f, 80.0f};
const float RAT_BODY_BOUNDS[6] = {-100.0f, 0.0f, -50.0f, 100.0f, 280.0f, 50.0f};

// Builds a table of a single entry, so 0 is the one index the box getters pass. The table keeps
// the pointers it is given and copies no numbers, so bounds must point at an array that lives as
// long as the table, as the constants above do.
SAttackBoxTable FixedBox(const float* bounds)
{
    SAttackBoxTable t;
    t.nCount = 1;
    t.pPosition = RAT_ORIGIN;
    t.pBounding = bounds;
    return t;
}

const SAttackBoxTable RAT_BITE_BOX = FixedBox(RAT_BITE_BOUNDS);
const SAttackBoxTable RAT_BODY_BOX = FixedBox(RAT_BODY_BOUNDS);
} // namespace

CEnemy_Rat::CEnemy_Rat()
{
    m_pStateTable = RAT_STATES;
    m_nStateTableSize = static_cast<int>(sizeof RAT_STATES / sizeof RAT_STATES[0]);
}

// Loads what InitForCreate later relies on, the model and the run-to behaviour, but gives the rat
// no place of its own yet.
void CEnemy_Rat::InitForTemp()
{
    LoadEnemyScene(SCENE_FILE);
    UpdateRotateAndPosition();
    SetEnemyAI(ENEMY_AI_RUN_TO);
    AddBodyGeom(200.0f, 260.0f, 50.0f);
    if (m_pSceneNode)
        m_pSceneNode->setScale(vector3df(1.2f, 1.2f, 1.2f));
    // Without a model the rat stays out of play.
    SetActive(m_pSceneNode != nullptr);
}

void CEnemy_Rat::InitForCreate(vector3df pos)
{
    if (m_pSceneNode)
    {
        m_pSceneNode->setVisible(true);
        m_pSceneNode->setPosition(pos);
    }
    // Both positions change together, so the jump to the spawn point leaves no difference between
    // the present and the previous place.
    m_vPos = m_vPrevPos = pos;
    // The run target must be filled in by now; left alone it is the point 0, 0, 0.
    if (m_pCurAI)
        m_pCurAI->Init(m_nRunTarget, 0);
    PutOnGround();
    LoadShadow();
}

// The old state is saved before it is overwritten, and the table row is applied before the switch,
// so a clip or speed chosen in a case has the last word. The table has rows for waiting and
// attacking only; the dying states get their set-up here.
void CEnemy_Rat::SetEnemyState(int state, int param)
{
    m_ePrevEnemyState = m_eEnemyState;
    m_eEnemyState = state;
    ApplyStateRow(state);
    switch (state)
    {
    case ENEMY_STATE_ATTACK:
        if (m_fHeroDistance < BITE_SOUND_RANGE)
            if (CVazManager* vaz = CVazManager::GetVaz())
                vaz->PlaySoundChannel(SOUND_BITE, false, 4.0f);
        break;
    case ENEMY_STATE_DIE:
        RemoveBodyGeom();
        // In this state param selects the kind of death. A value without a case still loses the
        // geom but keeps the clip and speed it had.
        switch (param)
        {
        case 2:
            SetCurrentAnimation(3, false);
            break;
        case 0:
        case 3:
            // Thrown up and back.
            FaceToHero();
            // A negative speed moves the rat against its facing in MoveEnemy, and since it has
            // just turned to the hero, that is away from him.
            m_nMoveSpeed = -48;
            m_bClipWhileDying = false;
            m_fRiseSpeed = m_fMaxRiseSpeed = 50.0f;
            m_fBodyHeight = m_vPos.Y + 300.0f;
            SetCurrentAnimation(1, true);
            break;
        case 4:
            m_nMoveSpeed = 0;
            SetCurrentAnimation(2, false);
            break;
        default:
            break;
        }
        break;
    case ENEMY_STATE_PRE_DIE:
        m_fBodyHeight = m_vPos.Y;
        m_fMaxRiseSpeed = -50.0f;
        m_fRiseSpeed = 0.0f;
        RemoveBodyGeom();
        if (m_pSceneNode)
            m_pSceneNode->setVisible(false);
        SetActive(false);
        break;
    case ENEMY_STATE_DISAPPEAR:
        RemoveBodyGeom();
        m_bCollideWhileDying = false;
        break;
    default:
        break;
    }
}

void CEnemy_Rat::MoveEnemy()
{
    m_vMoveVelocity = CVectorHelper::Vec3FromDegreeAndLen(static_cast<float>(m_nMoveSpeed), m_nAngleY);
    const vector3df step = m_vMoveVelocity * GetCurFrameUseTimeScaleFactor();
    const int s = m_eEnemyState;
    // Attacking and dying rats move straight through the level unless m_bCollideWhileDying is set;
    // the other states need the background's collision move.
    const bool plain = (s == ENEMY_STATE_ATTACK || s == ENEMY_STATE_DIE || s == ENEMY_STATE_PRE_DIE ||
                        s == ENEMY_STATE_DIE_FALL) &&
                       !m_bCollideWhileDying;
    if (plain || !m_pBackGround)
    {
        m_vPos += step;
        return;
    }
    const float before = m_vPos.Y;
    _M3DXIntersect_Info info{};
    int ground = -1;
    m_pBackGround->MoveWithSpeed(m_vPos, step, m_pTarget, 1, &info, &ground, &m_vGroundNormal);
    // Only falls are limited, not climbs. From a height of 500 with ground found at 350, the drop
    // of 150 is cut to 100 and the rat ends this update at 400.
    if (before - m_vPos.Y > MAX_DROP)
        m_vPos.Y = before - MAX_DROP;
}

// The box is rebuilt in a member on each call, so the returned pointer stays the rat's own and its
// contents change with the next call.
irr::core::aabbox3df* CEnemy_Rat::GetAttackBox()
{
    CAttackBoxHelper::GetAttackBox(RAT_BITE_BOX, 0, m_nAngleY, m_vPos, m_AttackBox);
    return &m_AttackBox;
}

irr::core::aabbox3df* CEnemy_Rat::GetBeAttackBox()
{
    CAttackBoxHelper::GetAttackBox(RAT_BODY_BOX, 0, m_nAngleY, m_vPos, m_BeAttackBox);
    return &m_BeAttackBox;
}

void CEnemy_Rat::UpdateRotateAndPosition()
{
    CActor_Enemy::UpdateRotateAndPosition();
    PlaceBodyAndGeom(true);
}
