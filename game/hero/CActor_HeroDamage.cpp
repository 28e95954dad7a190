// The hero taking hits: which hits count, the difficulty rule, invulnerability, hurt, burnt feet, faint, death and the
// respawn.
#include "game/hero/CActor_Hero.h"

#include "game/bosses/CBoss_Dragon.h"
#include "game/camera/CGameCamera.h"
#include "game/flow/CBlackScreen.h"
#include "game/flow/CGame.h"
#include "game/flow/CGamePlay.h"
#include "game/input/CGamePad.h"
#include "game/level/CBackGround.h"
#include "game/level/CGameObjectManager.h"
#include "game/level/CGameObject_Application.h"
#include "game/level/CGameObjectManager_WayPoint.h"
#include "game/sfx/CSfxHitChipParticle.h"
#include "game/sfx/CSpecialFXManager.h"

#include "engine/os/Printer.h"
#include "engine/scene/ISceneNode.h"

using irr::core::vector3df;

// Nothing is clamped here; the caller keeps the range. A lethal hit in BeAttacked first writes the
// negative remainder and then writes 0.
void CActor_Hero::WriteHp(int hp)
{
    // The hit points live in two places; every change writes both.
    m_nHP = hp;
    PROPERTY_SET(0, hp);
}

// A pure query. BeAttacked doesn't call it but makes its own, different test, so a change to the
// rules here doesn't change which hits cost hit points.
bool CActor_Hero::IsAttackAble(ATTACKTER_TYPE attacker)
{
    // Hits from mechanisms ignore invulnerability and the hurt states; only death stops them here.
    if (attacker == ATTACKTER_TYPE_MECHANISM)
        return m_nState != HERO_STATE_DIE;
    switch (m_nState)
    {
    case HERO_STATE_DIE:
    case HERO_STATE_HURT:
    case HERO_STATE_ROAR:
    case HERO_STATE_HURTHIP:
    case HERO_STATE_WEAPONATTACK:
        return false;
    default:
        return m_nInvincible <= 0;
    }
}

// Returns 0 when the hit makes the hero faint or kills him, and 1 otherwise. A hit that was
// ignored also gives 1, so the result doesn't tell whether damage was done.
int CActor_Hero::BeAttacked(ATTACK_PARAM* hit)
{
    if (!hit)
        return 1;
    // For hero type 174 these attackers cost nothing: the hit ends in a sound, started only if it
    // isn't already playing, so hits in quick succession don't stack it.
    if (m_nType == 174 && hit->Attacker)
    {
        const int t = hit->Attacker->m_nType;
        if (t == 29 || t == 30 || t == 134 || t == 209 || t == 210 || t == 211)
        {
            if (!IsSoundPlaying(277))
                PlaySound(277);
            return 1;
        }
    }
    // While the hero is in BEBOUND only a hit of type 15 gets through.
    if (m_nState == HERO_STATE_DIE || m_nInvincible != 0 || m_nState == HERO_STATE_CATCH ||
        m_nState == HERO_STATE_WHIRL || (m_nState == HERO_STATE_BEBOUND && hit->Type != 15))
        return 1;
    // A hit of type 17 takes no hit points and grants no invulnerability. The state's first step
    // runs at once instead of waiting for the next update.
    if (hit->Type == 17)
    {
        EndTrails();
        SetState(HERO_STATE_FAINT, 0, 0);
        ProcessState_Faint();
        return 0;
    }
    SetAnimSpeed(1.0f);
    // Type 11 counts as 10 whatever its Damage says. Difficulty 2 doubles the result, so 15
    // becomes 30. Difficulty 0 takes 10 off but never goes below 10: 35 becomes 25, while 15 and
    // even 5 become 10.
    int d = hit->Type == 11 ? 10 : hit->Damage;
    const int difficulty = GetDifficulty();
    if (difficulty == 2)
        d *= 2;
    else if (difficulty == 0)
        d = d - 10 < 10 ? 10 : d - 10;
    // Kept for ProcessState_Hurt, which pushes the hero away from this actor.
    m_pLastAttacker = hit->Attacker;
    m_bUntouched = 0;
    if (CSpecialFXManager* fx = GetEffectsManager())
        if (CSfxHitChipParticle* chip = fx->GetHitChipParticle())
            chip->Play(m_vFootPos + vector3df(0.0f, 250.0f, 100.0f), vector3df(0.0f, 0.0f, 0.0f), false);
    WriteHp(m_nHP - d);
    PlaySound(272);
    if (m_nHP <= 0)
    {
        WriteHp(0);
        SetState(HERO_STATE_DIE, 0, 0);
        return 0;
    }
    // Set before the rope and wall branches return, so a hanging hero gets the same grace time.
    m_nInvincible = InvincibleFrames();
    // On a rope or a wall the hero takes the blow where he hangs.
    if (m_nState == HERO_STATE_ROPE)
    {
        if (m_nSubState != 1 && m_nSubState != 7 && m_nSubState != 8)
        {
            m_nSubState = 7;
            SetCurrentAnimation(136, false);
        }
        return 1;
    }
    if (m_nState == HERO_STATE_CLIMBWALL)
    {
        // ProcessState_ClimbWall leaves sub state 3 for clinging when the clip ends. A blow during
        // the pull over the edge (sub state 1) therefore breaks it off, and holding up starts it
        // again.
        if (m_nSubState != 3 && m_nSubState != 4)
        {
            m_nSubState = 3;
            SetCurrentAnimation(10, false);
        }
        return 1;
    }
    if (m_nState == HERO_STATE_BALANCE)
        BeAttackedOnBalance();
    else if (hit->Type == 14)
        SetState(HERO_STATE_HURTHIP, 0, 1);
    else
        SetState(HERO_STATE_HURT, hit->Type == 5 ? 1 : 0, 0);
    return 1;
}

void CActor_Hero::ProcessState_Hurt()
{
    if (m_bFlyStage)
    {
        if (m_bAnimEnd)
            SetState(HERO_STATE_FLY, 0, 0);
        return;
    }
    // On these ground kinds, unless an actor carries him, the hero keeps sliding while hurt and
    // goes back to the slide, not to Wait.
    if ((m_nGroundKind == 1 || m_nGroundKind == 4) && !m_pStandActor)
    {
        m_fSpeed = m_fSlideSpeed;
        if (m_bAnimEnd)
        {
            SetState(HERO_STATE_SLIDE, 0, 0);
            return;
        }
    }
    // The direction is worked out anew on each call, and the push uses the speed before it drops
    // by 5. A speed of 40 is used up after eight calls.
    if (m_nCurAnim == 37 && m_pLastAttacker)
    {
        vector3df away = m_vPos - m_pLastAttacker->m_vPos;
        away.normalize();
        m_vPushVelocity = away * m_fSpeed;
        m_bUsePushVelocity = 1;
        if (m_fSpeed > 0.0f)
        {
            m_fSpeed -= 5.0f;
            if (m_fSpeed < 0.0f)
                m_fSpeed = 0.0f;
        }
    }
    // Sinks 50 a call and stops at the ground: from 120 above it the heights are 70, 20 and 0. If
    // the clip ends sooner, the rest becomes a ledge fall.
    m_fBodyY = m_fBodyY - 50.0f < m_vGroundPoint.Y ? m_vGroundPoint.Y : m_fBodyY - 50.0f;
    if (!m_bAnimEnd)
        return;
    if (m_fBodyY > m_vGroundPoint.Y)
        StartLedgeFall(m_fBodyY);
    else
        SetState(HERO_STATE_WAIT, 0, 0);
}

void CActor_Hero::ProcessState_HurtFeet()
{
    const float f = GetTimeFactor();
    CGamePad* gamePad = GetGamePad();
    // A missing pad reads as -1, the value for no stick input, so the stick branch below is
    // entered only with a pad.
    const double stick = gamePad ? gamePad->GetCurrentAngle() : -1.0;
    if (stick != -1.0)
    {
        CheckInputDirection();
        m_fSpeed = (gamePad->GetCurrentLength() < 30 ? m_fWalkSpeed : m_fRunSpeed) * f;
        TurnTowardsTarget(8000);
    }
    else if (IsDirectionHeld())
    {
        CheckInputDirection();
        m_fSpeed = m_fRunSpeed * f;
        TurnTowardsTarget(8000);
    }
    if (m_bAnimEnd)
    {
        // Renewed here so that the grace time counts from the recovery, not from the burn.
        m_nInvincible = InvincibleFrames();
        SetState(HERO_STATE_WAIT, 0, 0);
    }
}

void CActor_Hero::ProcessState_Faint()
{
    if (m_bAnimEnd && m_nCurAnim != 141)
    {
        SetCurrentAnimation(141, true);
        if (m_pDizzyNode)
            m_pDizzyNode->setVisible(true);
        m_bDizzyShown = 1;
    }
    // The faint ends by the clock, not by a clip. If the first clip ends in this same call, the
    // dizzy node is shown and hidden again at once.
    if (GetRealTimeMs() - m_nFaintStart > 3000u)
    {
        if (m_pDizzyNode)
            m_pDizzyNode->setVisible(false);
        m_bDizzyShown = 0;
        SetState(HERO_STATE_WAIT, 0, 0);
    }
}

void CActor_Hero::ProcessState_Die()
{
    m_fBodyY = m_fBodyY - 50.0f < m_vGroundPoint.Y ? m_vGroundPoint.Y : m_fBodyY - 50.0f;
    EndTrails();
    if (!m_bAnimEnd || m_bDeathHandled)
        return;
    // The state keeps running after its clip has ended; this latch keeps the fade or the menu from
    // being started again on each call.
    m_bDeathHandled = 1;
    if (GetLives() > 0)
    {
        CBlackScreen* black = m_pBlackScreen ? m_pBlackScreen : (m_pGame ? m_pGame->GetBlackScreen() : nullptr);
        if (black)
            black->EnterState(BLACK_STATE_LEVEL_CLOSE, true);
        m_nDeathOutcome = 1;
    }
    else
    {
        CGamePlay* play = m_pGame ? m_pGame->GetGamePlay() : nullptr;
        if (play)
        {
            play->Pause();
            play->EnterGameMenu(12, 0);
        }
        m_nDeathOutcome = 2;
    }
}

void CActor_Hero::PlaceAtRespawnPoint()
{
    CGameCamera* camera = GetCamera();
    const int stage = m_pBackGround ? m_pBackGround->m_nStage : -1;
    int facing = m_nStartFacing;
    // Type 193 doesn't use camera checkpoints: it returns to a fixed spot, or on stage 20 to its
    // level record.
    if (m_nType == 193 && stage != 20)
    {
        m_vPos.set(0.0f, 0.0f, 3590.0f);
        facing = 0;
    }
    else if (m_nType != 193 && camera && camera->m_pCheckPointNode)
    {
        m_vPos = camera->m_pCheckPointNode->vPos;
        facing = GetCameraViewDir();
    }
    else
    {
        // No checkpoint to go back to (a stage without routes, or a checkpoint file naming a missing node):
        // the hero returns to where its level record placed it.
        if (m_nType != 193)
            irr::os::Printer::log("Hero: no camera checkpoint; respawning at the level record's position",
                                  irr::ELL_WARNING);
        m_vPos.set(static_cast<float>(m_nStartX), static_cast<float>(m_nStartY), static_cast<float>(m_nStartZ));
    }
    m_vFootPos = m_vPos;
    // Angles have 65536 steps to a turn, so the mask brings -0x4000 to 0xC000. All four are set
    // together, leaving no turn to finish.
    m_nFacing = m_nTargetFacing = m_nAngleY = m_nCameraYaw = facing & 0xFFFF;
    if (!camera)
        return;
    camera->RespawnAtCP();
    // Read again because the camera has only now been put back at its checkpoint.
    if (m_nType != 193 && camera->m_pCheckPointNode)
        m_nFacing = m_nTargetFacing = m_nAngleY = m_nCameraYaw = GetCameraViewDir();
}

void CActor_Hero::RunDeathEvent()
{
    // The level's event of kind 2, key 1, on the way point of the camera's current checkpoint.
    CGameCamera* camera = GetCamera();
    CGameObjectManager* objects = GetGameObjectManager();
    if (!camera || !camera->m_pCheckPointNode || !camera->m_pCheckPointNode->pWayPoint || !objects)
        return;
    const int script = GetEventScriptID(2, 1, camera->m_pCheckPointNode->pWayPoint);
    CGameObject_Application* application = objects->GetApplication();
    if (script >= 0 && application)
        application->METHOD_EXECUTESCRIPT(script);
}

// With keepHp set, both the hit points and the lives stay as they are.
void CActor_Hero::Die(int keepHp, int lifeHint)
{
    PlaceAtRespawnPoint();
    if (!keepHp)
        WriteHp(100);
    PutOnGround();
    m_nGroundKind = 0;
    // These belong to the place and the fight he has left, so they're dropped before the new state
    // is entered.
    m_pStandActor = m_pAheadActor = m_pFaceTarget = m_pLastAttacker = nullptr;
    m_pWitchStand = nullptr;
    if (m_bFlyStage)
    {
        SetState(HERO_STATE_FLY, 0, 1);
        m_fBoostTime = 0.0f;
        if (m_pWindNode)
            m_pWindNode->setVisible(false);
    }
    else
        SetState(HERO_STATE_WAIT, 0, 1);
    RunDeathEvent();
    if (!keepHp)
        LoseLife();
    if (m_pGame)
        m_pGame->SaveSetting();
    // The dragon's fire and laser go out with the hero's respawn.
    if (CBoss_Dragon* dragon = dynamic_cast<CBoss_Dragon*>(m_pDragon))
        dragon->DisableAllFireAndLaser();
    m_nInvincible = InvincibleFrames();
    if (lifeHint)
        if (CGamePlay* play = m_pGame ? m_pGame->GetGamePlay() : nullptr)
            play->EnableLifeHint();
    m_nDeathOutcome = 0;
}
