// The hero's side of the level script and of cinematics, the actor pointers it drops, and its checkpoint record.
#include "game/hero/CActor_Hero.h"

#include "game/bosses/projectiles/CActor_WeaponFlyApple.h"
#include "game/flow/CAchievementManager.h"
#include "game/flow/CGame.h"
#include "game/flow/SettingsLayout.h"
#include "game/hud/HUD.h"
#include "game/level/CAIManager.h"
#include "game/level/CActorsManager.h"
#include "game/level/CBackGround.h"
#include "game/level/CGameObjectManager.h"
#include "game/level/CGameObjectManager_Actor.h"
#include "game/physics/CM3DXPhysicsGeom.h"
#include "game/props/CActor_Chest.h"

#include "engine/os/Byteswap.h"
#include "engine/os/Printer.h"
#include "engine/scene/ISceneManager.h"
#include "engine/scene/ISceneNode.h"

#include <cstring>

void CActor_Hero::ExecuteMethod(int method, int argc, int* args)
{
    if (method == 8 || method == 9 || method == 16)
    {
        if (argc < 1 || !args)
        {
            irr::os::Printer::log("Hero: a script method without its argument is ignored", irr::ELL_WARNING);
            return;
        }
        if (method == 8)
            METHOD_SETHP(args[0]);
        else if (method == 9)
            METHOD_SETEFFECT(args[0]);
        else if (m_nType == 193)
            METHOD_BIND(args[0]);
        else
            METHOD_SETACCELERATE(args[0]);
        return;
    }
    CActorBase::ExecuteMethod(method, argc, args);
}

void CActor_Hero::METHOD_BIND(int on)
{
    irr::scene::ISceneNode* parent = nullptr;
    if (on == 1)
    {
        parent = m_pDragon && m_pDragon->m_pSceneNode ? m_pDragon->m_pSceneNode->getSceneNodeFromName("Dummy02")
                                                      : nullptr;
        // Bound to nothing, the hero would be placed at the world's origin: he stays as he is.
        if (!parent)
        {
            irr::os::Printer::log("Hero: no dragon with \"Dummy02\" to bind to; the hero stays free",
                                  irr::ELL_WARNING);
            return;
        }
    }
    else if (on == 0)
        parent = m_pSceneManager ? m_pSceneManager->getRootSceneNode() : nullptr;
    m_nDragonBind = on;
    if (parent && m_pSceneNode)
        parent->addChild(m_pSceneNode);
}

void CActor_Hero::UpdateRotateAndPosition_InBind()
{
    if (!m_pSceneNode)
        return;
    m_pSceneNode->setRotation(irr::core::quaternion(0.0f, 0.0f, 0.0f, 1.0f));
    m_pSceneNode->setPosition(irr::core::vector3df(0.0f, 0.0f, 0.0f));
    // The parents may have moved this frame: their places are renewed from the top down.
    irr::scene::ISceneNode* chain[32];
    int count = 0;
    for (irr::scene::ISceneNode* n = m_pSceneNode; n && count < 32; n = n->getParent())
        chain[count++] = n;
    while (count > 0)
        chain[--count]->updateAbsolutePosition(false);
    const irr::core::vector3df p = m_pSceneNode->getAbsolutePosition();
    m_vFootPos = p;
    m_vPos = p;
    if (m_pPhysicsGeom)
    {
        m_pPhysicsGeom->m_vPosition = p;
        m_pPhysicsGeom->UpdateAABB();
    }
}

int CActor_Hero::ScriptHp(int hp)
{
    // A script's value below 0 is outside data: the hero's hit points never go below 0.
    if (hp >= 0)
        return hp;
    irr::os::Printer::log("Hero: a script set hit points below 0; 0 is taken", irr::ELL_WARNING);
    return 0;
}

void CActor_Hero::METHOD_SETHP(int hp)
{
    hp = ScriptHp(hp);
    const bool wasAlive = m_nHP > 0;
    WriteHp(hp);
    if (wasAlive && hp <= 0)
    {
        PlaySound(369);
        CAchievementManager::GetInstance()->CompleteOne(ACHIEVE_COUNT_FALL);
    }
}

void CActor_Hero::UpdateEvent()
{
    // The hero's triggers are crossed by its feet; nothing fires while it plays a cinematic part.
    if (!m_bInCinematic)
        FireTriggerEvents(m_vFootPos, m_vPrevFootPos);
}

void CActor_Hero::OnTriggerEvent(int script)
{
    EndTrails();
    CActorBase::OnTriggerEvent(script);
    // The blocking toast hides the pad until closed: walking on through a trigger closes it.
    HUD* hud = GetHUD();
    if (hud && hud->IsToastShown(HINT_BLOCKING))
        hud->SetTextOutActive(false, HINT_NONE, -1, -1, 0);
}

void CActor_Hero::StartCinematic()
{
    StopSound(405);
    EndTrails();
    m_fSpeed = 0.0f;
    // A chest in his hands is put down.
    if (m_nState == HERO_STATE_HOLDCHEST)
        if (CActor_Chest* chest = dynamic_cast<CActor_Chest*>(m_pHoldActor))
            chest->EnterState(ACTOR_CHEST_STATE_IDLE, 0);
    m_pHoldActor = nullptr;
    // The controls are not read while a cinematic plays: no press may outlive its frame into the besom's step.
    m_nKeyPressed = m_nKeyHeld = 0;
    if (m_nType != 116 && m_nType != 174)
        ResetMultiAnimator();
}

void CActor_Hero::EndCinematic()
{
    if (m_nType != 116 && m_nType != 174)
        ResetMultiAnimator();
    SetState(HERO_STATE_WAIT, 0, 0);
}

void CActor_Hero::UpdateCinematic()
{
    // The base glides the hero by the cinematic's steps (not while the cinematic holds it still).
    CActorBase::UpdateCinematic();
    m_vFootPos = m_vPos;
    m_vGroundPoint = m_vPos;
}

bool CActor_Hero::IsCinematicCanRun()
{
    if (m_nState == HERO_STATE_DIE)
        return false;
    if (IsCurrentJumpLikeState())
        m_vPos.Y = m_fBodyY;
    return true;
}

void CActor_Hero::SetCinematicActorState(int state)
{
    if (state >= 2 && state <= 8)
    {
        SetState(HERO_STATE_HOLDBESOM, state - 2, 0);
        // Taking the besom up (2) or again (6) looks for it within reach.
        if (state == 2 || state == 6)
        {
            CActorsManager* actors = m_pBackGround ? m_pBackGround->m_pActorsManager : nullptr;
            m_pWeaponActor = actors ? actors->IsHeroNearWeaponActor() : nullptr;
        }
    }
    else if (state == 9)
        SetState(HERO_STATE_WAIT, 0, 0);
}

void CActor_Hero::CheckTmpPtrRefrence(CActorBase* actor)
{
    if (!actor)
        return;
    CActorBase** kept[] = {&m_pStandActor, &m_pFaceTarget,  &m_pLastAttacker, &m_pAheadActor,
                           &m_pHoldActor,  &m_pWeaponActor, &m_pSwingActor,   &m_pClimbWall,
                           &m_pWitchStand, &m_pBindWitch,   &m_pDragon};
    for (CActorBase** p : kept)
        if (*p == actor)
            *p = nullptr;
    if (m_pLastSwingActor == actor)
        m_pLastSwingActor = nullptr;
    if (m_pCaughtWitch == actor)
        m_pCaughtWitch = nullptr;
    // A homing apple's target may go while the apple flies: it flies on straight; an apple deleted by someone else
    // leaves its slot empty.
    for (CActor_WeaponFlyApple*& apple : m_pFlyApple)
    {
        if (apple && static_cast<CActorBase*>(apple) == actor)
            apple = nullptr;
        else if (apple && apple->m_pTarget == actor)
            apple->m_pTarget = nullptr;
    }
}

void CActor_Hero::Save(void* buffer, int* size)
{
    if (size)
        *size = RECORD_SIZE;
    if (!buffer)
        return;
    if (m_bDeathHandled)
    {
        // The death is being handled: the last record stands (or, before any, the current values with full health).
        if (!m_bLastRecordValid)
        {
            const int hp = m_nHP;
            m_nHP = 100;
            m_bDeathHandled = 0;
            Save(m_LastRecord, nullptr);
            m_bLastRecordValid = 1;
            m_bDeathHandled = 1;
            m_nHP = hp;
        }
        std::memcpy(buffer, m_LastRecord, RECORD_SIZE);
        return;
    }
    // The stage's counts are the collected ones (the saved stage result), not what the stage holds: a respawn
    // brings back the pickups taken after the checkpoint, and without their counts put back they would count twice.
    const int* stage = m_pGame && m_pBackGround ? m_pGame->GetStageResult(m_pBackGround->m_nStage) : nullptr;
    const int values[8] = {m_nHP,
                           m_pGame ? m_pGame->GetSettingInt(SETTING_COINS) : 0,
                           stage ? stage[3] : 0,
                           GetLives(),
                           stage ? stage[0] : 0,
                           stage ? stage[3] : 0,
                           stage ? stage[1] : 0,
                           stage ? stage[2] : 0};
    unsigned char* out = static_cast<unsigned char*>(buffer);
    for (int i = 0; i < 8; ++i)
        irr::os::Byteswap::writeLittle32(out + 4 * i, static_cast<irr::u32>(values[i]));
    if (out != m_LastRecord)
    {
        std::memcpy(m_LastRecord, out, RECORD_SIZE);
        m_bLastRecordValid = 1;
    }
}

void CActor_Hero::Load(void* buffer, int* size)
{
    if (size)
        *size = RECORD_SIZE;
    if (buffer && m_bActive)
    {
        const unsigned char* in = static_cast<const unsigned char*>(buffer);
        auto at = [in](int offset) { return static_cast<int>(irr::os::Byteswap::readLittle32(in + offset)); };
        int hp = at(0);
        if (hp < 0)
        {
            irr::os::Printer::log("Hero: a checkpoint with negative hit points is read as 0", irr::ELL_WARNING);
            hp = 0;
        }
        WriteHp(hp);
        if (m_nState != HERO_STATE_DIE)
        {
            int lives = at(12);
            if (lives < 0 || lives > 99)
            {
                irr::os::Printer::log("Hero: the checkpoint's lives are outside 0 to 99; kept within",
                                      irr::ELL_WARNING);
                lives = lives < 0 ? 0 : 99;
            }
            SetLives(lives);
        }
        if (int* stage = m_pGame && m_pBackGround ? m_pGame->GetStageResult(m_pBackGround->m_nStage) : nullptr)
        {
            stage[0] = at(16);
            stage[1] = at(24);
            stage[3] = at(20);
            stage[2] = at(28);
        }
        if (m_pGame)
            m_pGame->SetSettingInt(SETTING_COINS, at(4));
        std::memcpy(m_LastRecord, in, RECORD_SIZE);
        m_bLastRecordValid = 1;
    }
    m_pStandActor = m_pAheadActor = m_pFaceTarget = m_pLastAttacker = nullptr;
    m_pWitchStand = nullptr;
}
