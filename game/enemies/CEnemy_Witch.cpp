// The witch: her state table, deaths, melee box, ribbon and checkpoint record.
#include "game/enemies/CEnemy_Witch.h"

#include "game/common/CRandom.h"
#include "game/enemies/ai/CEnemyAI.h"
#include "game/enemies/tables/WitchAttack.h"

#include "engine/scene/ISceneNode.h"

namespace
{
using Row = SEnemyStateRow;

// state, clip, loop, speed, sound, flags
const SEnemyStateRow WITCH_STATES[] = {
    {ENEMY_STATE_WAIT, 0, true, Row::KEEP_SPEED, -1, 0},
    {ENEMY_STATE_TURN, 0, true, Row::KEEP_SPEED, -1, 0},
    {ENEMY_STATE_ATTACK, 1, false, 0, -1, 0},
    {ENEMY_STATE_HURT, 2, false, Row::KEEP_SPEED, CEnemy_Witch::SOUND_INJURE, Row::FACE_HERO},
    {ENEMY_STATE_DIE_FALL, 4, false, Row::KEEP_SPEED, -1, 0},
    {ENEMY_STATE_DROP_IN, 8, true, Row::KEEP_SPEED, -1, 0},
    {ENEMY_STATE_LANDED, 9, false, Row::KEEP_SPEED, -1, 0},
};

constexpr SEnemyBody WITCH_BODY{200.0f, 400.0f, 200.0f};
} // namespace

CEnemy_Witch::CEnemy_Witch()
{
    m_bKeepsRecord = true;
    // Her record keeps where she is at the save, not where she was set up.
    m_bRecordWhereStanding = true;
    m_pStateTable = WITCH_STATES;
    // Follows the array's length, so a new row needs no change here.
    m_nStateTableSize = static_cast<int>(sizeof WITCH_STATES / sizeof WITCH_STATES[0]);
}

void CEnemy_Witch::Initialize()
{
    CActor_Enemy::Initialize();
    Init();
    InitEx();
}

void CEnemy_Witch::Init()
{
    if (LoadEnemyScene(SCENE_FILE))
        SetScale(1.2f, 1.2f, 1.2f);
}

void CEnemy_Witch::InitEx()
{
    UpdateRotateAndPosition();
    StartHomeBehaviour(ENEMY_AI_RANGE, 1);
    AddBodyGeom(WITCH_BODY);
    LoadShadow();
}

// The two summon properties are written before InitEx starts the behaviour, so they are already in
// place when it begins. The summoned mark, set last, makes Die give up her place in the final
// boss's slots.
void CEnemy_Witch::InitForCreateByPobo(irr::core::vector3df position)
{
    CActor_Enemy::InitForCreate(position);
    PROPERTY_SET(6, SUMMONED_RANGE);
    PROPERTY_SET(7, SUMMONED_DELAY);
    InitEx();
    InitiaForCameraClip();
    UpdateForCameraClip();
    CalculateToHeroDistance();
    SetEnemyState(ENEMY_STATE_WAIT, 0);
    m_bCollideWhileDying = false;
    m_bSummoned = true;
}

void CEnemy_Witch::SetEnemyState(int state, int param)
{
    m_ePrevEnemyState = m_eEnemyState;
    m_eEnemyState = state;
    ApplyStateRow(state);
    switch (state)
    {
    case ENEMY_STATE_ATTACK:
        PlaySoundInRange(SOUND_CAST_FIRST + CRandom::Random(0, 2), -1.0f, false);
        break;
    case ENEMY_STATE_DIE:
        Die(param);
        break;
    case ENEMY_STATE_SEIZED:
        SeizedOutOfPlay();
        break;
    case ENEMY_STATE_PRE_DIE:
        FlingFromPreDie(50.0f);
        break;
    case ENEMY_STATE_DIE_FALL:
        // She falls slowly.
        if (m_pCurAI)
            m_pCurAI->m_fFallGravity = 0.1f;
        // Remembered for Die, which then plays clip 5 whatever the kind of death.
        m_bFell = true;
        break;
    case ENEMY_STATE_DISAPPEAR:
        // A beaten witch is not counted as a defeat.
        Disappear();
        break;
    case ENEMY_STATE_DROP_IN:
        // The parameter is the height she drops from. Her present height is saved as the landing
        // height before it is overwritten: at Y 312.7 with a parameter of 2000 she lands at 312
        // and starts at 2000.
        m_nDropHeight = param;
        m_nLandHeight = static_cast<int>(m_vPos.Y);
        m_vPos.Y = static_cast<float>(param);
        break;
    default:
        break;
    }
}

// Takes the place of a death table: kind 0 is set up first, the switch adds speed, flight and clip
// for kinds 1 to 4, and any other kind keeps its speed and clip 3.
void CEnemy_Witch::Die(int kind)
{
    if (kind == 0)
    {
        FaceToHero();
        m_nMoveSpeed = -10;
        m_bCollideWhileDying = true;
    }
    RemoveBodyGeom();
    // The ribbon follows the drawn body: one not yet in the air starts it where she stands.
    if (m_fRiseSpeed == 0.0f)
        m_fBodyHeight = m_vPos.Y;
    AddDieFlyingEffect();
    int clip = 3;
    switch (kind)
    {
    // The body height isn't touched here, so a witch already rising is flung on from the height
    // she had; kind 3 always starts from her position.
    case 1:
        m_nMoveSpeed = -60;
        m_bClipWhileDying = false;
        m_fRiseSpeed = m_fMaxRiseSpeed = 300.0f;
        break;
    case 3:
        // Half a turn from the hero's heading, with the mask keeping it within one turn: 0xC000
        // plus 0x8000 is 0x14000, which wraps to 0x4000. Without a hero her angle stays.
        if (const CActorBase* hero = GetStageHero())
            m_nAngleY = (hero->m_nAngleY + 0x8000) & 0xFFFF;
        m_nMoveSpeed = -48;
        m_fBodyHeight = m_vPos.Y;
        m_fRiseSpeed = m_fMaxRiseSpeed = 300.0f;
        break;
    case 2:
    case 4:
        m_nMoveSpeed = 0;
        clip = 6;
        break;
    default:
        break;
    }
    // Comes after the switch so that it overrides the clip chosen by kind, clip 6 included.
    if (m_bFell)
        clip = 5;
    if (m_bSummoned)
        LeaveFinalBossSlots();
    // Only clip 3 loops; clips 5 and 6 play once.
    SetCurrentAnimation(clip, clip == 3);
}

irr::core::aabbox3df* CEnemy_Witch::GetAttackBox()
{
    return GetTableAttackBox(g_WitchAttackTable);
}

void CEnemy_Witch::UpdateRotateAndPosition()
{
    CActor_Enemy::UpdateRotateAndPosition();
    PlaceBodyAndGeom(true);
}

void CEnemy_Witch::Load(void* buffer, int* size)
{
    // Only a record that was restored puts her back to waiting; when the restore fails her state
    // is left alone.
    if (RestoreFromRecord(buffer, size, WITCH_BODY))
        SetEnemyState(ENEMY_STATE_WAIT, 0);
}
