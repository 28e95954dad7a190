#include "game/enemies/CEnemy_SkeletonBody.h"

#include "game/actors/ai/CActor_AITacticPatrol.h"
#include "game/actors/ai/IActor_AI.h"

CEnemy_SkeletonBody::CEnemy_SkeletonBody()
{
    m_Body.fWidth = m_Body.fDepth = BODY_WIDTH;
    m_Body.fHeight = BODY_HEIGHT;
}

irr::core::aabbox3df* CEnemy_SkeletonBody::GetBeAttackBox()
{
    return FacingHitBox(HIT_HALF_WIDTH, HIT_HEIGHT, HIT_HALF_DEPTH);
}

bool CEnemy_SkeletonBody::LoadSkeletonScene(const char* file)
{
    if (!LoadEnemyScene(file))
        return false;
    ModifyMaterialType(m_pSceneNode, "all_add", MATERIAL_ADD);
    ApplyScale(MODEL_SCALE);
    LoadShadow();
    return true;
}

void CEnemy_SkeletonBody::StartPatrol(IActor_AI* patrol, int radius, int notice)
{
    m_pTarget = Hero();
    if (!patrol)
        return;
    SAITacticPatrolParam p;
    p.vStart = m_vPos;
    p.vHome = m_vHomePos;
    p.nPatrolKind = PATROL_WALK_FIRST;
    p.nStartFacing = m_nAngleY;
    p.fRadius = static_cast<float>(radius);
    p.fWalkSpeed = PATROL_WALK_SPEED;
    p.fTurnSpeed = PATROL_TURN_SPEED;
    p.pOwner = this;
    p.pTarget = m_pTarget;
    p.fNoticeDistance = static_cast<float>(notice);
    patrol->Initialize(&p);
}

bool CEnemy_SkeletonBody::FollowPatrol(IActor_AI* patrol)
{
    if (!patrol)
        return false;
    patrol->Update(FrameMs());
    SAITacticPatrolState state;
    patrol->GetAIStateData(&state);
    m_vPos = state.vPos;
    m_nAngleY = state.nFacing;
    return state.bNotice != 0;
}

void CEnemy_SkeletonBody::StartCollapse(IActor_AI* die)
{
    StartFlight(die, COLLAPSE_STRENGTH, COLLAPSE_KIND, true, true);
    RemoveBodyGeom();
    PlaySoundInRange(SOUND_DEAD, -1.0f, true);
}

int CEnemy_SkeletonBody::TakeBlow(const ATTACK_PARAM& hit, int hurtState, int dieState)
{
    const int hp = PROPERTY_GET(0) - hit.Damage;
    if (hp > 0)
    {
        PROPERTY_SET(0, hp);
        EnterState(hurtState);
        AddAttackEffect();
        return 1;
    }
    PROPERTY_SET(0, 0);
    EnterState(dieState);
    AddAttackEffect();
    AddAwardBouns();
    return 0;
}

void CEnemy_SkeletonBody::PlayNearSound(int id)
{
    if (HeroWithin(SOUND_RANGE))
        PlaySoundInRange(id, -1.0f, true);
}

void CEnemy_SkeletonBody::OnRecordLoaded(bool alive)
{
    if (alive)
        m_vHomePos = m_vPos;
}
