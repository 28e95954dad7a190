// The walking plant: its set-up, its speeds by state and its flight off with a trail.
#include "game/enemies/CEnemy_Wood.h"

#include "game/enemies/ai/CEnemyAI.h"

#include "engine/scene/ISceneNodeAnimator.h"

namespace
{
//! The body geom the plant blocks with.
constexpr SEnemyBody WOOD_BODY{200.0f, 400.0f, 200.0f};
} // namespace

CEnemy_Wood::~CEnemy_Wood()
{
    if (m_pAnimator)
        m_pAnimator->drop();
    m_pAnimator = nullptr;
}

void CEnemy_Wood::Initialize()
{
    CActor_Enemy::Initialize();
    Init();
    InitEx();
}

void CEnemy_Wood::Init()
{
    // Without a model (or a scene manager) it stays out of play, as every kind does.
    LoadEnemyScene(SCENE_FILE);
}

void CEnemy_Wood::InitEx()
{
    UpdateRotateAndPosition();
    StartHomeBehaviour(ENEMY_AI_NORMAL, m_bTempActor);
    AddBodyGeom(WOOD_BODY);
    LoadShadow();
}

int CEnemy_Wood::CheckAttackTo(CActorBase* target)
{
    return target && target->GetBeAttackBox() ? 0 : -1;
}

void CEnemy_Wood::UpdateRotateAndPosition()
{
    CActor_Enemy::UpdateRotateAndPosition();
    PlaceBodyAndGeom(true);
}

void CEnemy_Wood::SetEnemyState(int state, int param)
{
    m_ePrevEnemyState = m_eEnemyState;
    m_eEnemyState = state;
    switch (state)
    {
    case ENEMY_STATE_WAIT:
    case ENEMY_STATE_WALK:
    case ENEMY_STATE_ATTACK:
    case ENEMY_STATE_TURN:
        m_nMoveSpeed = 0;
        break;
    case ENEMY_STATE_TURN_HOME:
        m_nMoveSpeed = 0;
        m_nWalkPhase = 0;
        break;
    case ENEMY_STATE_HURT:
    case ENEMY_STATE_GO_TO_POINT:
        FaceToHero();
        break;
    case ENEMY_STATE_DIE:
        if (param == 0)
        {
            FaceToHero();
            m_nMoveSpeed = -10;
            m_bCollideWhileDying = true;
        }
        RemoveBodyGeom();
        AddDieFlyingEffect();
        if (param == 1)
        {
            m_nMoveSpeed = -60;
            m_bClipWhileDying = false;
            m_fMaxRiseSpeed = 50.0f;
        }
        else if (param == 3)
        {
            FaceToHero();
            m_nMoveSpeed = -48;
            m_fRiseSpeed = 50.0f;
            m_fBodyHeight = m_vPos.Y + 300.0f;
            m_fMaxRiseSpeed = 50.0f;
            m_bClipWhileDying = false;
        }
        else if (param == 4)
        {
            m_nMoveSpeed = 0;
        }
        break;
    case ENEMY_STATE_PRE_DIE:
        FaceToHero();
        m_fBodyHeight = m_vPos.Y;
        m_fRiseSpeed = 25.0f;
        SetEnemyState(ENEMY_STATE_DIE, 1);
        break;
    case ENEMY_STATE_DISAPPEAR:
        // Beaten wood enemies are not counted as defeats.
        Disappear();
        break;
    default:
        break;
    }
}
