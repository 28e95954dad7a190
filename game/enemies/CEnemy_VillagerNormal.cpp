// The melee villager: its state table, deaths, attack choice, ribbon and checkpoint record.
#include "game/enemies/CEnemy_VillagerNormal.h"

#include "game/common/CRandom.h"
#include "game/common/CVectorHelper.h"
#include "game/enemies/ai/CEnemyAI.h"
#include "game/enemies/tables/VillagerNormalAttack.h"
#include "game/level/CAIManager.h"
#include "game/level/CBackGround.h"
#include "game/physics/CM3DXPhysics.h"
#include "game/physics/CM3DXPhysicsGeom.h"
#include "game/sfx/CSfxTrailSceneNode.h"

#include "engine/scene/ISceneManager.h"
#include "engine/scene/ISceneNode.h"
#include "engine/scene/ISceneNodeAnimator.h"

#include <cstring>

namespace
{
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
} // namespace

CEnemy_VillagerNormal::CEnemy_VillagerNormal()
{
    m_pStateTable = VILLAGER_NORMAL_STATES;
    m_nStateTableSize = static_cast<int>(sizeof VILLAGER_NORMAL_STATES / sizeof VILLAGER_NORMAL_STATES[0]);
}

CEnemy_VillagerNormal::~CEnemy_VillagerNormal()
{
    StopDieTrail();
    if (m_pAnimator)
        m_pAnimator->drop();
    m_pAnimator = nullptr;
}

void CEnemy_VillagerNormal::Initialize()
{
    CActor_Enemy::Initialize();
    Init();
    InitEx();
}

void CEnemy_VillagerNormal::Init()
{
    LoadModel(SCENE_FILE);
}

void CEnemy_VillagerNormal::InitEx()
{
    UpdateRotateAndPosition();
    m_nTargetAngle = m_nHomeAngle = m_nAngleY;
    m_vHomePosition = m_vPos;
    SetEnemyAI(ENEMY_AI_NORMAL);
    if (m_pCurAI)
        m_pCurAI->Init(m_pProperty, m_bTempActor);
    AddBodyGeom(200.0f, 400.0f, 200.0f);
    std::memcpy(m_aSaveBlock + 8, &m_vPos.X, 12);
    LoadShadow();
    m_pDieTrail = nullptr;
    m_bDieTrailOn = false;
}

void CEnemy_VillagerNormal::StopDieTrail()
{
    if (m_pDieTrail && m_bDieTrailOn)
        m_pDieTrail->m_bFading = true;
    m_pDieTrail = nullptr;
    m_bDieTrailOn = false;
}

void CEnemy_VillagerNormal::AddDieFlyingEffect()
{
    m_pDieTrail = StartDieTrail();
    m_bDieTrailOn = m_pDieTrail != nullptr;
}

void CEnemy_VillagerNormal::SetEnemyState(int state, int param)
{
    m_ePrevEnemyState = m_eEnemyState;
    m_eEnemyState = state;
    ApplyStateRow(state);
    switch (state)
    {
    case ENEMY_STATE_ATTACK:
        m_nMoveSpeed = 0;
        SetCurrentAnimation(param == 0 ? 3 : 4, false);
        PlayEnemySound(SOUND_ATTACK, -1.0f, true);
        break;
    case ENEMY_STATE_TURN_HOME:
        m_nWalkPhase = 0;
        break;
    case ENEMY_STATE_DIE:
        RemoveBodyGeom();
        switch (param)
        {
        case 0:
            FaceToHero();
            m_nMoveSpeed = -10;
            m_bCollideWhileDying = true;
            SetCurrentAnimation(6, false);
            break;
        case 1:
        case 3:
            if (param == 3)
            {
                FaceToHero();
                m_fBodyHeight = m_vPos.Y;
            }
            m_nMoveSpeed = param == 3 ? -48 : -60;
            m_bClipWhileDying = false;
            m_fRiseSpeed = m_fMaxRiseSpeed = 300.0f;
            if (!m_bDieTrailOn)
                AddDieFlyingEffect();
            SetCurrentAnimation(7, true);
            break;
        case 4:
            m_nMoveSpeed = 0;
            SetCurrentAnimation(8, false);
            break;
        default: // 2 and 5
            SetCurrentAnimation(param + 6, false);
            break;
        }
        break;
    case ENEMY_STATE_PRE_DIE:
        FaceToHero();
        m_fBodyHeight = m_vPos.Y;
        m_fRiseSpeed = 25.0f;
        SetEnemyState(ENEMY_STATE_DIE, 1);
        break;
    case ENEMY_STATE_DISAPPEAR:
        RemoveBodyGeom();
        StopDieTrail();
        m_bCollideWhileDying = false;
        if (m_bCountDefeat)
            DefeatDie();
        break;
    default:
        break;
    }
}

irr::core::aabbox3df* CEnemy_VillagerNormal::GetAttackBox()
{
    return GetTableAttackBox(g_VillagerNormalAttackTable);
}

int CEnemy_VillagerNormal::CheckAttackTo(CActorBase* target)
{
    irr::core::aabbox3df* body = target ? target->GetBeAttackBox() : nullptr;
    if (!body)
        return -1;
    const int kept = m_nAngleY;
    if (m_fHeroDistance < 400.0f)
        m_nAngleY = CVectorHelper::DegreeFromCoordinate(target->m_vPos.X - m_vPos.X, target->m_vPos.Z - m_vPos.Z);
    bool hits[VILLAGER_NORMAL_ATTACK_ENTRIES] = {};
    static const int FRAMES[VILLAGER_NORMAL_ATTACK_ENTRIES] = {172, 173, 174, 222, 223, 224};
    for (int i = 0; i < VILLAGER_NORMAL_ATTACK_ENTRIES; ++i)
    {
        irr::core::aabbox3df box;
        hits[i] = GetTableEntryBox(g_VillagerNormalAttackTable, FRAMES[i], m_nAngleY, box) && BoxesOverlap(box, *body);
    }
    if (hits[0] || hits[1] || hits[2])
        return 0;
    if (hits[3] || hits[4] || hits[5])
        return CRandom::Random(0, 100) > 50 ? 1 : 0;
    m_nAngleY = kept;
    return -1;
}

void CEnemy_VillagerNormal::Update()
{
    CActor_Enemy::Update();
    if (m_bVisible && m_pDieTrail)
        AddDieTrailPoint(m_pDieTrail);
}

void CEnemy_VillagerNormal::UpdateRotateAndPosition()
{
    CActor_Enemy::UpdateRotateAndPosition();
    PlaceFlungModel();
    UpdateBodyGeom();
}

void CEnemy_VillagerNormal::Save(void* buffer, int* size)
{
    // The position part holds the set-up place, written once by InitEx.
    SaveStatusRecord(m_aSaveBlock, buffer, size, m_bActive, nullptr);
}

void CEnemy_VillagerNormal::Load(void* buffer, int* size)
{
    int hp = 0;
    int active = 0;
    if (!LoadStatusRecord(m_aSaveBlock, buffer, size, hp, active, nullptr))
        return;
    if (!(hp > 0 || (hp == -100 && active)))
    {
        RestoreBeaten();
        return;
    }
    std::memcpy(&m_vPos.X, m_aSaveBlock + 8, 12);
    m_vHomePosition = m_vPos;
    if (m_pCurAI)
        m_pCurAI->Init(m_pProperty, m_bTempActor);
    RestoreLiving(hp, 200.0f, 400.0f, 200.0f);
    StopDieTrail();
}
