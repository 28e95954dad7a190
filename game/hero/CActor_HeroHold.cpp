// The hero taking hold of props with the attack button (a chest shaken open in his hands, a prison switch turned with
// a wrench; mirrors and statues go to the push file), and the besom that cinematics make him take up and ride.
#include "game/hero/CActor_Hero.h"

#include "game/bosses/CActor_Weapon.h"
#include "game/common/CVectorHelper.h"
#include "game/flow/CGame.h"
#include "game/props/CActor_Chest.h"
#include "game/props/CActor_PrisonSwitch.h"
#include "game/sfx/CSpecialFXManager.h"
#include "game/system/CDevice.h"

#include "engine/scene/ITimelineController.h"

#include <cstdlib>

using irr::core::vector3df;

namespace
{
//! How far the hero turns to a held prop a frame (no time factor).
constexpr int kHoldTurn = 4000;

//! m_nAngleY turned towards want by at most kHoldTurn.
int TurnTowards(int from, int want)
{
    // Angles are 16-bit, 0x10000 to a full turn, so the mask carries a turn past zero. With from
    // at 0xF000 and a difference of 8192, the step is capped at 4000 and gives 65440; the next
    // call reaches 69440, which wraps to 3904.
    int diff = CVectorHelper::DegreeDiff(from, want);
    diff = diff > kHoldTurn ? kHoldTurn : diff < -kHoldTurn ? -kHoldTurn : diff;
    return (from + diff) & 0xFFFF;
}

//! The hold point: half the prop's size out along the heading from its place.
vector3df HoldPointOf(const CActorBase* prop, int heading)
{
    const vector3df out = CVectorHelper::Vec3FromDegreeAndLen(prop->GetChestSize() / 2.0f, heading);
    return vector3df(prop->m_vPos.X + out.X, prop->m_vPos.Y, prop->m_vPos.Z + out.Z);
}

//! Moves pos (x and z) step towards point, onto it when nearer than a step; true once within 3 of it (arrived).
bool StepOnto(vector3df& pos, const vector3df& point, float step)
{
    // The height is left out, so pos.Y never changes and a prop on a step is still reached.
    vector3df to(point.X - pos.X, 0.0f, point.Z - pos.Z);
    const float dist = to.getLength();
    if (dist <= 3.0f)
        return true;
    // With a step of 20 and 50 to go, two calls leave 10 and the third snaps onto the point. A
    // distance of exactly one step moves the full step but still reports false; the next call
    // reports the arrival.
    if (dist < step)
    {
        pos.X = point.X;
        pos.Z = point.Z;
        return true;
    }
    to.setLength(step);
    pos += to;
    return false;
}
} // namespace

// Returns true when the attack press is used up, and Wait and Run then end their step for the
// frame. The prop itself is chosen by MoveHero, which looks for one within reach after the
// movement.
bool CActor_Hero::CheckHoldChest()
{
    if (!m_pHoldActor || !(m_nKeyPressed & KEY_ATTACK))
        return false;
    // The hold kind picks the hero's state and the cast then checks the prop's class. If a chest
    // or switch cast fails, the prop is left alone and the hold state's own cast sends the hero
    // back to Wait.
    switch (m_pHoldActor->m_nHoldKind)
    {
    case 1:
        SetState(HERO_STATE_HOLDCHEST, 0, 0);
        if (CActor_Chest* chest = dynamic_cast<CActor_Chest*>(m_pHoldActor))
            chest->EnterState(ACTOR_CHEST_STATE_LIFTED, 0);
        break;
    case 2:
        SetState(HERO_STATE_HOLDWRENCH, 0, 0);
        if (CActor_PrisonSwitch* lever = dynamic_cast<CActor_PrisonSwitch*>(m_pHoldActor))
            lever->EnterState(CActor_PrisonSwitch::ACTOR_PRISONSWITCH_READY);
        break;
    case 3:
        SetState(HERO_STATE_HOLDMIRROR, 0, 0);
        break;
    case 4:
        SetState(HERO_STATE_PUSH, 0, 0);
        break;
    default:
        break; // an unknown kind takes the press and does nothing
    }
    return true;
}

// A shake can come from the attack button or from the device being shaken. The hero's own device
// pointer is preferred, then the game's; with neither, the button alone counts.
bool CActor_Hero::IsShakeAsked()
{
    if (m_nKeyPressed & KEY_ATTACK)
        return true;
    CGame* game = m_pGame ? m_pGame : CGame::GetGame();
    CDevice* device = m_pShakeDevice ? m_pShakeDevice : game ? game->GetDevice() : nullptr;
    return device && device->IsShaked();
}

// Called straight after a clip change, so that the new clip is already one frame in when it is
// shown. Both clip clocks move by the frame time cut to whole units.
void CActor_Hero::AdvanceAnimOneFrame()
{
    const int step = static_cast<int>(m_fFrameTime);
    m_nAnimTime += step;
    m_nAnimTimer += step;
    if (m_pTimeline)
    {
        const int len = GetCurrentClipLength();
        // A looping clip wraps and a one-shot clip stops at its end: at time 1016 with a length of
        // 1000 they give 16 and 1000. A length of zero gives 0 and keeps the modulo from dividing
        // by zero.
        const int local = len > 0 ? (m_bAnimLoop ? m_nAnimTime % len : (m_nAnimTime < len ? m_nAnimTime : len)) : 0;
        m_pTimeline->jumpTo(m_pTimeline->getCurrentClipStart() + local);
    }
}

// Needs m_pHoldActor to be set, since the chest's place and heading are read from it at once.
void CActor_Hero::EnterHoldChest()
{
    m_fSpeed = 0.0f;
    m_nSubState = 0;
    m_nChestShakeCount = 0;
    m_bChestShakeAgain = 0;
    const CActorBase* chest = m_pHoldActor;
    const int toHero = CVectorHelper::DegreeFromCoordinate(m_vPos.X - chest->m_vPos.X, m_vPos.Z - chest->m_vPos.Z);
    // A quarter turn (0x4000) or more between the chest's heading and the direction to the hero
    // means he stands on its back half. The side is settled once here, because his later steps to
    // the hold point would change the angle.
    m_bChestFromBehind = std::abs(CVectorHelper::DegreeDiff(chest->m_nAngleY, toHero)) >= 0x4000 ? 1 : 0;
    SetCurrentAnimation(26, false);
    if (CSpecialFXManager* fx = GetEffectsManager())
    {
        // Hint 0 is the one MoveHero shows for a prop within reach; hint 1 takes its place for the
        // hold, so each way out of ProcessState_HoldChest has to close it.
        fx->CloseHintEffect(0);
        fx->OpenHintEffect(1);
    }
}

// The sub-state numbers do not follow the order of play: 0 is the lift, 2 the chest held, 1 a
// shake, 3 the opening. One request leads from 0 to 2, and another from 2 to 1.
void CActor_Hero::ProcessState_HoldChest()
{
    CActor_Chest* chest = dynamic_cast<CActor_Chest*>(m_pHoldActor);
    CSpecialFXManager* fx = GetEffectsManager();
    if (!chest)
    {
        // The chest went away: the hold ends as an opened chest's does.
        if (fx)
            fx->CloseHintEffect(1);
        SetState(HERO_STATE_WAIT, 0, 0);
        return;
    }
    // 1. face the chest's front (or its back when taken from behind)
    const int side = (chest->m_nAngleY + (m_bChestFromBehind ? 0 : 0x8000)) & 0xFFFF;
    m_nAngleY = TurnTowards(m_nAngleY, side);
    // MoveHero copies m_nFacing into m_nAngleY, so a turn written to m_nAngleY alone would be
    // lost.
    m_nFacing = m_nAngleY;
    // 2. stand at the hold point
    const vector3df point = HoldPointOf(chest, (chest->m_nAngleY + (m_bChestFromBehind ? 0x8000 : 0)) & 0xFFFF);
    // The arrival result is not used: the sub-states go on while the hero is still stepping into
    // place, unlike the wrench's.
    StepOnto(m_vPos, point, GetFrameMode() == 0 ? 160.0f : 80.0f);
    // 3.
    auto putDown = [&]
    {
        SetState(HERO_STATE_RUN, 0, 0);
        if (fx)
            fx->CloseHintEffect(1);
        chest->EnterState(ACTOR_CHEST_STATE_IDLE, 0);
    };
    switch (m_nSubState)
    {
    case 0:
        if (!m_bAnimEnd)
            break;
        // A held direction is tested before a shake, so walking off puts the chest down even if
        // both come in the same frame.
        if (IsDirectionHeld())
        {
            putDown();
        }
        else if (IsShakeAsked())
        {
            m_nSubState = 2;
            SetCurrentAnimation(27, true);
            AdvanceAnimOneFrame();
        }
        break;
    case 2:
        if (IsDirectionHeld())
        {
            putDown();
        }
        else if (IsShakeAsked())
        {
            m_nSubState = 1;
            SetCurrentAnimation(30, false);
            AdvanceAnimOneFrame();
        }
        break;
    case 1:
        // This counts frames spent shaking, not shakes. Odd counts pay a bonus, so frames 1, 3 and
        // 5 pay and 2 and 4 do not; the count runs on into the next shake of the same hold.
        ++m_nChestShakeCount;
        if (m_nChestShakeCount & 1)
            chest->AddAwardBonus2();
        // Another shake is asked for only in the second half of this one.
        if (m_nAnimTime < GetCurrentClipLength() / 2)
            m_bChestShakeAgain = 0;
        else if (IsShakeAsked())
            m_bChestShakeAgain = 1;
        if (!m_bAnimEnd)
            break;
        // The coins are looked at when the clip ends, so a chest emptied halfway still finishes
        // its shake before it opens.
        if (chest->m_nCoinsLeft > 0)
        {
            if (m_bChestShakeAgain)
            {
                m_nSubState = 1;
                SetCurrentAnimation(30, false);
                chest->EnterState(ACTOR_CHEST_STATE_SHAKEN, 0);
            }
            else
            {
                m_nSubState = 2;
                SetCurrentAnimation(27, true);
            }
            AdvanceAnimOneFrame();
        }
        else
        {
            chest->EnterState(ACTOR_CHEST_STATE_OPEN, 0);
            SetCurrentAnimation(28, false);
            m_nSubState = 3;
        }
        break;
    case 3:
        if (m_bAnimEnd)
        {
            SetState(HERO_STATE_WAIT, 0, 0);
            if (fx)
                fx->CloseHintEffect(1);
        }
        break;
    default:
        break;
    }
}

// Sub-state 0 walks the hero to the switch, 1 starts the pull in a single frame, and 2 waits for
// the clip to end.
void CActor_Hero::ProcessState_HoldWrench()
{
    CActor_PrisonSwitch* lever = dynamic_cast<CActor_PrisonSwitch*>(m_pHoldActor);
    if (!lever)
    {
        SetState(HERO_STATE_WAIT, 0, 0);
        return;
    }
    // Always worked from the switch's front, whatever side the hero came from.
    m_nAngleY = TurnTowards(m_nAngleY, (lever->m_nAngleY + 0x8000) & 0xFFFF);
    m_nFacing = m_nAngleY;
    const vector3df point = HoldPointOf(lever, lever->m_nAngleY);
    const bool arrived = StepOnto(m_vPos, point, 20.0f);
    switch (m_nSubState)
    {
    case 0:
        // Both conditions are needed: the pull must not start while he is still walking up, nor
        // cut the opening clip short.
        if (arrived && m_bAnimEnd)
            m_nSubState = 1;
        break;
    case 1:
        lever->EnterState(CActor_PrisonSwitch::ACTOR_PRISONSWITCH_PULLING);
        SetCurrentAnimation(73, false);
        m_nSubState = 2;
        break;
    case 2:
        if (m_bAnimEnd)
            SetState(HERO_STATE_WAIT, 0, 0);
        break;
    default:
        break;
    }
}

// A missing or different weapon actor leaves besom null; the hero's clips then play without moving
// the prop.
void CActor_Hero::EnterHoldBesom(int a)
{
    CActor_Weapon* besom = dynamic_cast<CActor_Weapon*>(m_pWeaponActor);
    m_nSubState = a;
    switch (a)
    {
    case 0:
        SetCurrentAnimation(196, false);
        break;
    case 1:
        SetCurrentAnimation(0, true);
        if (besom)
            besom->ResetTranslation(0);
        break;
    case 2:
        SetCurrentAnimation(46, true);
        break;
    case 3:
        SetCurrentAnimation(197, false);
        if (besom)
            besom->ResetTranslation(1);
        break;
    case 4:
    case 6:
        SetCurrentAnimation(185, false);
        break;
    default:
        break; // 5: the clip runs on
    }
}

// There are two chains here: 0 to 1 and then 2 or 3, and 4 to 5 to 6 and back to Wait. Sub-states
// 0, 1 and 4 return early, so jumping out is possible just from the others.
void CActor_Hero::ProcessState_HoldBesom()
{
    CActor_Weapon* besom = dynamic_cast<CActor_Weapon*>(m_pWeaponActor);
    bool jumpCheck = false;
    switch (m_nSubState)
    {
    case 0:
        if (besom && IsCurrentAnimPlayToTime(900))
            besom->EnterState(CActor_Weapon::ACTOR_WEAPON_IN_HAND);
        if (m_bAnimEnd)
        {
            SetState(HERO_STATE_HOLDBESOM, 1, 0);
            if (besom)
                besom->ResetTranslation(0);
        }
        return;
    case 1:
        if (IsDirectionHeld())
            SetState(HERO_STATE_HOLDBESOM, 2, 0);
        // Tested after the direction, so a jump pressed while steering has the last word and asks
        // for sub-state 3.
        if (m_nKeyPressed & KEY_JUMP)
        {
            SetState(HERO_STATE_HOLDBESOM, 3, 0);
            if (besom)
                besom->ResetTranslation(1);
        }
        return;
    case 4:
        if (besom && IsCurrentAnimPlayToTime(10))
            besom->EnterState(CActor_Weapon::ACTOR_WEAPON_IN_HAND);
        if (m_bAnimEnd)
            SetState(HERO_STATE_HOLDBESOM, 5, 0);
        return;
    case 5:
        if (m_nKeyHeld & KEY_ATTACK)
            SetState(HERO_STATE_HOLDBESOM, 6, 0);
        jumpCheck = true;
        break;
    case 6:
        if (m_bAnimEnd)
            SetState(HERO_STATE_WAIT, 0, 0);
        jumpCheck = true;
        break;
    case 2:
    case 3:
        jumpCheck = true;
        break;
    default:
        return;
    }
    if (jumpCheck && (m_nKeyPressed & KEY_JUMP))
    {
        SetState(HERO_STATE_JUMP, 0, 0);
        // Runs the jump's first step in this same frame, as Run does, so the press costs no idle
        // frame.
        ProcessState_Jump();
    }
}
