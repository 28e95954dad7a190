// The pumpkin: its states and clips, the explosion, the landing effect and its checkpoint record.
#include "game/enemies/CEnemy_Pumpkin.h"

#include "game/audio/CVazManager.h"
#include "game/enemies/ai/CEnemyAI.h"
#include "game/enemies/tables/JumperAttack.h"
#include "game/level/CGameObjectManager_WayPoint.h"
#include "game/physics/CM3DXPhysicsGeom.h"
#include "game/sfx/SSfx3DSprite.h"

#include "engine/scene/ISceneNode.h"
#include "engine/scene/ITimelineController.h"

#include <cstring>

namespace
{
//! The body geom the pumpkin blocks with, at set-up and when a record brings it back.
constexpr SEnemyBody PUMPKIN_BODY{200.0f, 200.0f, 200.0f};
} // namespace

CEnemy_Pumpkin::CEnemy_Pumpkin() : CEnemy_Jumper(SHADOW_FADE), m_pLandEffect(new SSfx3DSprite())
{
    m_bKeepsRecord = true;
    // The record keeps where it stands at the save (a restore does not read it back).
    m_bRecordWhereStanding = true;
}

CEnemy_Pumpkin::~CEnemy_Pumpkin()
{
    // The effect is made in the constructor and owned here, so it exists even when its file fails
    // to load; only its node may then be missing.
    delete m_pLandEffect;
    m_pLandEffect = nullptr;
}

// Serves both the first set-up and a restart. The pumpkin goes to its first way point if it has
// one, then the jump behaviour is initialised again; a behaviour already present is reused and not
// replaced.
void CEnemy_Pumpkin::StartJumping()
{
    CGameObject_WayPoint* first = FindStartWayPoint();
    if (first)
        SetPosition(first->m_Record.Pos[0], first->m_Record.Pos[1], first->m_Record.Pos[2], false);
    if (!m_pCurAI)
        SetEnemyAI(ENEMY_AI_JUMP);
    if (!m_pCurAI)
        return;
    // Both calls receive addresses of locals, so the behaviour must read them before this method
    // returns. first itself may be null here.
    m_pCurAI->Init(&first, JumpMode());
    int hurtOnTouch = 1;
    m_pCurAI->InitPlus(&hurtOnTouch, 0);
}

void CEnemy_Pumpkin::Initialize()
{
    CActor_Enemy::Initialize();
    // The hit points start at 1 or more: a level value of 0 becomes 1, while 3 stays.
    if (PROPERTY_GET(0) < 1)
        PROPERTY_SET(0, 1);
    LoadModel(SCENE_FILE, MODEL_SCALE);
    if (m_pSceneManager && m_pLandEffect->Load(EFFECT_FILE, SSfx3DSprite::AnimFinishedNew, false, m_pSceneManager))
    {
        if (m_pLandEffect->m_pTimeline)
            m_pLandEffect->m_pTimeline->jumpTo(0);
        // Hidden until a landing shows it in Update.
        m_pLandEffect->SetVisible(false);
    }
    // This may move the pumpkin to its way point, so it comes before the lines that take m_vPos as
    // the set-up place and the effect's place.
    StartJumping();
    RecordSetUpPosition();
    m_vLandEffectPos = m_vPos;
    m_pLandEffect->SetPosition(m_vLandEffectPos);
    LoadShadow();
    UpdateRotateAndPosition();
    AddBodyGeom(PUMPKIN_BODY);
}

void CEnemy_Pumpkin::Update()
{
    CActor_Enemy::Update();
    // The node test covers an effect that failed to load.
    if (m_eEnemyState != ENEMY_STATE_LANDING || !IsCurrentAnimPlayToTime(50) || !m_pLandEffect->m_pNode)
        return;
    // The landing puff plays where the pumpkin was set up; it does not follow it.
    m_pLandEffect->SetVisible(true);
    m_pLandEffect->SetPosition(m_vLandEffectPos);
    if (irr::scene::ITimelineController* timeline = m_pLandEffect->m_pTimeline)
    {
        timeline->jumpTo(0);
        timeline->setClip(0);
        timeline->setLoop(false);
    }
    // Clears the mark left by the previous play, so that each landing can show the effect afresh.
    m_pLandEffect->m_bFinished = false;
}

void CEnemy_Pumpkin::SetEnemyState(int state, int param)
{
    // The previous state is saved before the new one overwrites it. This happens for every value,
    // including those the switch has no case for.
    m_ePrevEnemyState = m_eEnemyState;
    m_eEnemyState = state;
    const bool once = JumpMode() == MODE_CLIP_ONCE;
    switch (state)
    {
    case ENEMY_STATE_WAIT:
        m_nMoveSpeed = 0;
        break;
    case ENEMY_STATE_WALK:
        m_nMoveSpeed = 0;
        SetCurrentAnimation(CLIP_JUMP, true);
        PlayEnemySound(SOUND_HOP, SOUND_RANGE, false);
        break;
    case ENEMY_STATE_REST:
    case ENEMY_STATE_PRE_DIE:
        SetCurrentAnimation(CLIP_JUMP, true);
        break;
    case ENEMY_STATE_HURT:
        // BeAttacked passes 1 for a hip attack, which picks the clip after CLIP_HURT; other hits
        // pass 0.
        SetCurrentAnimation(CLIP_HURT + (param != 0 ? 1 : 0), true);
        break;
    // The explosion is spawned first, then the pumpkin is switched off, emptied, hidden and
    // stripped of its body geom before DefeatDie. Property 0 is cleared here as well because this
    // state can be set without a hit having emptied it.
    case ENEMY_STATE_DIE:
        CreateCaster(EXPLOSION_SPAWN_ID, nullptr);
        SetActive(false);
        if (CVazManager* vaz = CVazManager::GetVaz())
            vaz->PlaySoundChannel(SOUND_BOMB, false, 2.0f);
        PROPERTY_SET(0, 0);
        if (m_pSceneNode)
            m_pSceneNode->setVisible(false);
        RemoveBodyGeom();
        DefeatDie();
        break;
    case ENEMY_STATE_TAKE_OFF:
        m_nMoveSpeed = 0;
        // With MODE_CLIP_ONCE the jump clip plays a single time here and on landing; in other
        // modes it loops.
        SetCurrentAnimation(CLIP_JUMP, !once);
        break;
    case ENEMY_STATE_LANDING:
        m_nMoveSpeed = 0;
        SetCurrentAnimation(CLIP_JUMP, !once);
        PlayEnemySound(SOUND_HOP, SOUND_RANGE, false);
        break;
    default:
        break;
    }
}

// The result is 0 on every path, so callers learn nothing from it. An ordinary hit empties the
// pumpkin, whatever its damage, and scatters the awards.
int CEnemy_Pumpkin::BeAttacked(ATTACK_PARAM* hit)
{
    if (!hit)
        return 0;
    if (m_eEnemyState != ENEMY_STATE_PRE_DIE && JumpMode() != 0)
    {
        PROPERTY_SET(0, 0);
        SetEnemyState(ENEMY_STATE_HURT, hit->Type == ATTACK_TYPE_HERO_HIP ? 1 : 0);
        AddAwardBouns();
    }
    else
    {
        // Reached in the pre-die state or with jump mode 0: hit points stay and no awards fall.
        // SetEnemyState has no case for this state, so clip and speed stay as they were.
        SetEnemyState(ENEMY_STATE_ATTACK, 0);
    }
    return 0;
}

bool CEnemy_Pumpkin::IsAttackAble(ATTACKTER_TYPE type)
{
    return m_eEnemyState != ENEMY_STATE_DIE_FALL && CActor_Enemy::IsAttackAble(type);
}

irr::core::aabbox3df* CEnemy_Pumpkin::GetAttackBox()
{
    // This half turn cancels the one GetJumperBox subtracts, so the box turns by the facing alone:
    // 0x4000 + 0x8000 - 0x8000 is 0x4000.
    return GetJumperBox(g_PumpkinAttackTable, 0x8000);
}

irr::core::aabbox3df* CEnemy_Pumpkin::GetBeAttackBox()
{
    return GetAttackBox();
}

void CEnemy_Pumpkin::UpdateRotateAndPosition()
{
    CEnemy_Jumper::UpdateRotateAndPosition();
    if (!m_pPhysicsGeom)
        return;
    // The geom follows the centre of the attack box, so it rises with the jump. Without a box it
    // falls back to the body height, and its bounds are refreshed only after the move.
    if (const irr::core::aabbox3df* box = GetAttackBox())
        m_pPhysicsGeom->m_vPosition = box->getCenter();
    else
        m_pPhysicsGeom->m_vPosition.set(m_vPos.X, BodyHeight(), m_vPos.Z);
    m_pPhysicsGeom->UpdateAABB();
}

void CEnemy_Pumpkin::RestartBehaviour()
{
    StartJumping();
    // Keeps the leap back to the way point from counting as movement.
    m_vPrevPos = m_vPos;
}

void CEnemy_Pumpkin::Load(void* buffer, int* size)
{
    // The saved place is not used: the pumpkin starts over from its way point, or where it is without one.
    unsigned char record[RECORD_SIZE];
    if (buffer)
    {
        std::memcpy(record, buffer, RECORD_SIZE);
        // Works on a copy, so the caller's buffer stays as it was. Bytes 8 to 19, the three floats
        // of the saved place, are replaced by the current position; this relies on X, Y and Z
        // lying next to each other.
        std::memcpy(record + 8, &m_vPos.X, 12);
    }
    if (!RestoreFromRecord(buffer ? record : nullptr, size, PUMPKIN_BODY))
        return;
    // Read only after a successful restore, when m_vPos is final; a puff still showing from before
    // is hidden.
    m_vLandEffectPos = m_vPos;
    m_pLandEffect->SetVisible(false);
    m_pLandEffect->SetPosition(m_vLandEffectPos);
}
