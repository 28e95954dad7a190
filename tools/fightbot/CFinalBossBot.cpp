/*
 * Reads the running game once a frame and turns what it finds into timed touches, moving through
 * the steps from waiting for the fight to the end of the run. During the fight, Fight picks one
 * aim a frame and passes it to Steer and Attack, which append the touches. Those two keep separate
 * times before which a new call is dropped, so an aim takes hold by being asked for again on later
 * frames. A failure leaves the step as it is and is read through Failure(). Notes gather in
 * m_Notes and are handed over when Frame ends.
 */
#include "tools/fightbot/CFinalBossBot.h"
#include "tools/fightbot/CTouchKeys.h"

#include "game/bosses/CActor_Boss_TarvikPobo.h"
#include "game/bosses/CActor_WeaponChain.h"
#include "game/bosses/CActor_WeaponEgg.h"
#include "game/camera/CGameCamera.h"
#include "game/flow/CGame.h"
#include "game/flow/CGamePlay.h"
#include "game/flow/CGameSelect.h"
#include "game/hero/CActor_Hero.h"
#include "game/level/CAIManager.h"
#include "game/level/CActorsManager.h"
#include "game/level/CBackGround.h"
#include "game/menu/CGameMenuBase.h"
#include "game/menu/CGameMenu_InGameAbout.h"
#include "game/menu/CGameMenu_Main.h"

#include <cmath>
#include <cstdio>

using irr::core::vector3df;
using platform::SReplayEvent;

namespace
{

// The fingers on the on-screen controls: the direction pad floats where its finger first moves, the attack button is
// fixed.
constexpr int kStickFinger = 2;
constexpr int kStickX = CTouchKeys::STICK_X;
constexpr int kStickY = CTouchKeys::STICK_Y;
constexpr int kButtonFinger = 1;
constexpr int kAttackX = CTouchKeys::ATTACK_X;
constexpr int kAttackY = CTouchKeys::ATTACK_Y;
// A finger of its own, so that a tap cannot be taken for the stick or the button, which may still
// be down.
constexpr int kTapFinger = 3;
//! The final boss's level type.
constexpr int kBossType = 205;
//! Apart by more than a game frame (about two ticks of the fixed step).
constexpr uint32_t kGap = 70;
//! The bot gives up on a fight longer than this (about 20 minutes of play).
constexpr int kFightFrames = 20000;

SReplayEvent Touch(uint32_t ms, SReplayEvent::EKind kind, int finger, int x, int y)
{
    SReplayEvent e;
    e.ms = ms;
    e.kind = kind;
    e.id = finger;
    e.x = x;
    e.y = y;
    return e;
}

} // namespace

// One call handles one step, and a new step is first handled on the next call; the exception is
// the wait for the fight, which runs straight on into Fight in the same frame.
void CFinalBossBot::Frame(uint32_t nowMs, std::vector<SReplayEvent>& out, std::vector<std::string>& notes)
{
    ++m_nFrame;
    CGame* game = CGame::GetGame();
    if (!game)
        return;
    const uint32_t at = nowMs + 1;
    switch (m_nStep)
    {
    case STEP_WAIT_FIGHT:
    case STEP_FIGHT:
    {
        CGamePlay* play = game->GetState() == GAMESTATE_GAMEPLAY ? game->GetGamePlay() : nullptr;
        if (play && play->GetGameMenu() == GAMEMENU_INGAME_ABOUT)
        {
            // No hero is needed here: letting go of the stick returns before Steer looks at him.
            Steer(at, -1, nullptr, out);
            Note("The goose is down: its key-9 script opens the ending, the credits over the dimmed game.");
            m_nStep = STEP_ENDING;
            break;
        }
        if (play && play->GetGameMenu() == GAMEMENU_GAMEOVER)
        {
            m_Failure = "the hero's lives ran out";
            break;
        }
        CAIManager* ai = game->GetAIManager();
        CActorsManager* actors = ai ? ai->GetActorsManager() : nullptr;
        auto* boss = actors ? dynamic_cast<CActor_Boss_TarvikPobo*>(actors->FindFirstActor(kBossType)) : nullptr;
        CActor_Hero* hero = actors ? actors->GetHero() : nullptr;
        // Any of these can be absent, for instance outside play; the bot then makes no touches and
        // looks again next frame.
        if (!play || !boss || !hero)
            break;
        if (m_nStep == STEP_WAIT_FIGHT)
        {
            // Tested only before the fight starts: once the step is STEP_FIGHT, a cinematic no
            // longer holds Fight back.
            if (boss->GetState() == CActor_Boss_TarvikPobo::STATE_CREATE || hero->m_bInCinematic)
                break;
            Note("Stage 18 in play: the fight begins.");
            m_nStep = STEP_FIGHT;
            // The frame that the kFightFrames limit is counted from, so time spent waiting is not
            // charged to the fight.
            m_nFightFrom = m_nFrame;
        }
        Fight(at, boss, hero, out);
        break;
    }
    case STEP_ENDING:
    {
        // The ending takes a tap only after its first two seconds: one in the first second goes unheeded.
        CGamePlay* play = game->GetState() == GAMESTATE_GAMEPLAY ? game->GetGamePlay() : nullptr;
        auto* ending = play ? dynamic_cast<CGameMenu_InGameAbout*>(play->GetGameMenuScreen()) : nullptr;
        if (ending && !m_bEarlyTap && ending->GetTimer() > CGameMenu_InGameAbout::TAP_AFTER_MS / 2)
        {
            Note("A tap within the credits' first two seconds, which they do not take.");
            Tap(at, 512, 384, out);
            // Lets this tap happen once; later frames then fall through to the branch below, which
            // waits for 500 ms past the limit.
            m_bEarlyTap = true;
        }
        else if (ending && ending->GetTimer() > CGameMenu_InGameAbout::TAP_AFTER_MS + 500)
        {
            Note("Past the credits' first two seconds a tap ends play for the front end.");
            Tap(at, 512, 384, out);
            m_nStep = STEP_TITLE;
            m_nTitleFrames = 0;
        }
        break;
    }
    case STEP_TITLE:
    {
        auto* front = game->GetState() == GAMESTATE_FRONTEND
                          ? dynamic_cast<CGameSelect*>(game->GetSession(GAMESTATE_FRONTEND))
                          : nullptr;
        if (front && front->GetMenu() == GAMEMENU_MAIN)
        {
            const auto* title = dynamic_cast<const CGameMenu_Main*>(front->GetMenuScreen());
            // Checked on each frame the main menu is up, before the frame is counted, so an offer
            // that appears late still fails the run.
            if (title && title->IsContinueOffered())
            {
                m_Failure = "the title offers CONTINUE after the ending";
                break;
            }
            // Some frames of the title for its pictures, then the end of the run.
            if (++m_nTitleFrames == 40)
            {
                Note("The title, without CONTINUE; the run ends.");
                SReplayEvent quit;
                quit.ms = at;
                quit.kind = SReplayEvent::Quit;
                out.push_back(quit);
                m_nStep = STEP_DONE;
            }
        }
        break;
    }
    case STEP_DONE:
        break;
    }
    // The breaks above all lead here, so the notes of a frame that ends in failure are handed over
    // too.
    notes.insert(notes.end(), m_Notes.begin(), m_Notes.end());
    m_Notes.clear();
}

// Tells what changed since the last frame, then works down a list of cases in order of priority,
// each returning once it has answered. Cases that depend on the hero's hands come before the
// choice of a target, so he never sets off for something new while carrying a weapon. The caller
// must have found boss and hero, and with them the managers that are used here unchecked.
void CFinalBossBot::Fight(uint32_t at, CActor_Boss_TarvikPobo* boss, CActor_Hero* hero, std::vector<SReplayEvent>& out)
{
    using B = CActor_Boss_TarvikPobo;
    CActorsManager* actors = CGame::GetGame()->GetAIManager()->GetActorsManager();
    const int state = boss->GetState();
    // What happened, as comments of the replay.
    if (boss->m_nPhase != m_nPhase)
    {
        m_nPhase = boss->m_nPhase;
        Note("The goose's phase " + std::to_string(m_nPhase) + ".");
    }
    if (boss->m_nHP != m_nBossHP)
    {
        // m_nBossHP starts at -1, so the first reading is stored without a note and only later
        // changes are told.
        if (m_nBossHP >= 0)
            Note("The goose's hit points: " + std::to_string(boss->m_nHP) + ".");
        m_nBossHP = boss->m_nHP;
    }
    int witches = 0;
    for (int i = 0; i < B::SUMMON_SLOTS; ++i)
        witches += boss->Summon(i) ? 1 : 0;
    // Told when the count leaves zero; another witch joining one already there gives no new note.
    if (witches > 0 && m_nWitches == 0)
        Note(witches == 1
                 ? "It summons a witch: the hero runs to her and strikes her."
                 : "It summons " + std::to_string(witches) + " witches: the hero runs to each and strikes her.");
    m_nWitches = witches;
    if (state == B::STATE_LOCKED && m_nBossState != B::STATE_LOCKED)
        Note("The chain thrown at the goose locks it and pulls it home; the hero waits for the lock's blows.");
    m_nBossState = state;
    if (hero->m_nHP <= 0 && m_nHeroHP > 0)
        Note("The hero is beaten and starts again at the arena's start; the goose keeps its hit points.");
    m_nHeroHP = hero->m_nHP;
    // A fight begun at frame 500 is given up at frame 20501, the first with a difference above
    // 20000.
    if (m_nFrame - m_nFightFrom > kFightFrames)
    {
        m_Failure = "the goose still flies after " + std::to_string(kFightFrames) + " frames";
        return;
    }
    const int hs = hero->m_nState;
    // Relies on the weapon states lying next to each other in the hero's enum. Outside them the
    // flag is cleared, so that the next weapon taken up is told of again.
    if (hs < HERO_STATE_WAITWITHWEAPON || hs > HERO_STATE_WEAPONATTACK)
        m_bHolding = false;
    // A stick held while the hero stands idle was let go by the game (his death and new start reset the pad).
    m_nIdleHeld = m_bStickDown && m_nStickDir >= 0 && hs == HERO_STATE_WAIT ? m_nIdleHeld + 1 : 0;
    // It takes nine such frames in a row. The stick's opening touches alone are spread over 140
    // ms, during which the hero may still stand idle, so a short count would lift a finger that
    // had just gone down. Lifting it makes the next Steer start again with a fresh press.
    if (m_nIdleHeld > 8)
    {
        Steer(at, -1, hero, out);
        m_nIdleHeld = 0;
        return;
    }
    // Pulled home, the goose waits for the hero to stand still before its lock's scripted blows.
    if (state == B::STATE_LOCKED && boss->m_bQTE)
    {
        Steer(at, -1, hero, out);
        return;
    }
    if (hs == HERO_STATE_WAITWITHWEAPON || hs == HERO_STATE_RUNWITHWEAPON)
    {
        CActorBase* held = hero->m_pWeaponActor;
        // Whatever is held that is not a chain, a null pointer included, goes on to the egg's
        // handling below.
        if (dynamic_cast<CActor_WeaponChain*>(held))
        {
            if (!m_bHolding)
                Note("The chain witch's chain taken up: the hero carries it towards the goose and throws it.");
            m_bHolding = true;
            // The chain flies where he faces: he carries it to 600 short of the goose, facing it, and throws.
            const int face = CTouchKeys::FacingTo(hero->m_vPos, boss->m_vPos);
            // Beyond 700 he keeps running at the goose. From 700 inwards the stick is let go
            // first, and the throw waits until the finger is up and he no longer runs; a release
            // that Steer drops is asked for again next frame, as m_bStickDown is still set.
            if (CTouchKeys::GroundDistance(hero->m_vPos, boss->m_vPos) > 700.0f)
                Steer(at, face, hero, out);
            else if (m_bStickDown || hs == HERO_STATE_RUNWITHWEAPON)
                Steer(at, -1, hero, out);
            else
                Attack(at, out);
            return;
        }
        // An egg homes in on the goose by itself.
        if (!m_bHolding)
            Note("An egg taken up and thrown back at the goose.");
        m_bHolding = true;
        Steer(at, -1, hero, out);
        if (hs == HERO_STATE_WAITWITHWEAPON)
            Attack(at, out);
        return;
    }
    if (hs == HERO_STATE_PICKWEAPON || hs == HERO_STATE_WEAPONATTACK)
    {
        // The pick-up or the throw is under way: no new press until the hero's state moves on.
        Steer(at, -1, hero, out);
        return;
    }
    // What to go for: a summoned witch, the chain lying about, the goose grounded under its ring, an egg.
    CActorBase* target = nullptr;
    // True when the target is to be picked up rather than struck, which decides how the approach
    // ends.
    bool weapon = false;
    float best = 1e9f;
    for (int i = 0; i < B::SUMMON_SLOTS; ++i)
    {
        CActorBase* witch = boss->Summon(i);
        // A slot may be filled before its witch is active; she counts in the note above but is not
        // yet run to.
        if (!witch || !witch->IsActivate())
            continue;
        const float d = CTouchKeys::GroundDistance(hero->m_vPos, witch->m_vPos);
        if (d < best)
        {
            best = d;
            target = witch;
        }
    }
    // One lying on the ground is wanted; a chain in another state is passed over and the search
    // goes on.
    if (!target)
        if (auto* chain = dynamic_cast<CActor_WeaponChain*>(actors->FindFirstActor(CActor_WeaponChain::SPAWN_ID)))
            if (chain->GetState() == CActor_WeaponChain::CHAIN_ON_GROUND)
            {
                target = chain;
                weapon = true;
            }
    if (!target && state == B::STATE_BIG_LIGHT && boss->m_nBigLightStep == 3)
        target = boss;
    // Eggs come last and only in phases below 2. No target means that best is still 1e9 here, so
    // the nearest egg wins whatever its distance.
    if (!target && boss->m_nPhase < 2)
        for (int i = 0; i < actors->m_nActorCount; ++i)
        {
            CActorBase* egg = actors->m_ppActors[i];
            if (!egg || egg->m_nType != CActor_WeaponEgg::SPAWN_ID || !egg->IsActivate() || !egg->IsWeaponActor())
                continue;
            const float d = CTouchKeys::GroundDistance(hero->m_vPos, egg->m_vPos);
            if (d < best)
            {
                best = d;
                target = egg;
                weapon = true;
            }
        }
    if (!target)
    {
        Steer(at, -1, hero, out);
        return;
    }
    if (weapon)
    {
        // No distance is measured for a pick-up: he runs on until the game names the target as his
        // weapon actor, and then the attack button is pressed.
        if (hero->m_pWeaponActor == target)
        {
            Steer(at, -1, hero, out);
            Attack(at, out);
        }
        else
            Steer(at, CTouchKeys::FacingTo(hero->m_vPos, target->m_vPos), hero, out);
        return;
    }
    // At a distance of 300 the goose is struck, while a witch is still run towards.
    const float reach = target == boss ? 350.0f : 280.0f;
    if (CTouchKeys::GroundDistance(hero->m_vPos, target->m_vPos) > reach)
        Steer(at, CTouchKeys::FacingTo(hero->m_vPos, target->m_vPos), hero, out);
    else
    {
        // Both may go out in the same millisecond, since they use different fingers and separate
        // timers.
        Steer(at, -1, hero, out);
        Attack(at, out);
    }
}

// A call before m_nStickFreeAt changes nothing at all, neither touches nor the stick's state. The
// stick's fields describe the touches already queued, which may still lie ahead of the game.
void CFinalBossBot::Steer(uint32_t at, int facing, CActor_Hero* hero, std::vector<SReplayEvent>& out)
{
    // Touches on one finger lie kGap apart, so that each reaches the game in a frame of its own.
    if (at < m_nStickFreeAt)
        return;
    if (facing < 0)
    {
        if (m_bStickDown)
        {
            // The finger leaves from where the last move put it, so lifting it does not also shift
            // it.
            out.push_back(Touch(at, SReplayEvent::Up, kStickFinger, kStickX + m_nStickDx, kStickY + m_nStickDy));
            m_nStickFreeAt = at + kGap;
        }
        m_bStickDown = false;
        m_nStickDir = -1;
        return;
    }
    uint32_t when = at;
    if (!m_bStickDown)
    {
        // The first move inside the direction pad's area puts its centre there.
        out.push_back(Touch(when, SReplayEvent::Down, kStickFinger, kStickX, kStickY));
        // One pixel to the right makes this a real move and sets the centre at kStickX + 1;
        // StickOffset adds the same 1 to its dx.
        out.push_back(Touch(when + kGap, SReplayEvent::Move, kStickFinger, kStickX + 1, kStickY));
        // With at = 1000 the press is due at 1000, the centring move at 1070 and the aimed move at
        // 1140, and the stick is free again at 1210.
        when += 2 * kGap;
        m_bStickDown = true;
        m_nStickDir = -1;
    }
    else if (m_nStickDir >= 0 && CTouchKeys::AngleApart(m_nStickDir, facing) < 0x300)
        return;
    // Reached by a fresh stick or a turn of at least 0x300, 768 of 65536 or about 4.2 degrees.
    // m_nStickDir holds the direction last sent, not last asked for, so small drifts add up until
    // they pass that limit.
    const CGameCamera* camera = hero && hero->m_pBackGround ? hero->m_pBackGround->m_pCamera : nullptr;
    CTouchKeys::StickOffset(camera, facing, m_nStickDx, m_nStickDy);
    out.push_back(Touch(when, SReplayEvent::Move, kStickFinger, kStickX + m_nStickDx, kStickY + m_nStickDy));
    m_nStickDir = facing;
    m_nStickFreeAt = when + kGap;
}

// Pressed at 1000, the button is released at 1070 and can be pressed again from 1210; calls in
// between are dropped, so Fight may ask on every frame.
void CFinalBossBot::Attack(uint32_t at, std::vector<SReplayEvent>& out)
{
    if (at < m_nAttackFreeAt)
        return;
    out.push_back(Touch(at, SReplayEvent::Down, kButtonFinger, kAttackX, kAttackY));
    out.push_back(Touch(at + kGap, SReplayEvent::Up, kButtonFinger, kAttackX, kAttackY));
    m_nAttackFreeAt = at + 3 * kGap;
}

// Has no timer against repeats: the callers see to it by setting m_bEarlyTap or moving to the next
// step.
void CFinalBossBot::Tap(uint32_t at, int x, int y, std::vector<SReplayEvent>& out)
{
    out.push_back(Touch(at, SReplayEvent::Down, kTapFinger, x, y));
    out.push_back(Touch(at + 2 * kGap, SReplayEvent::Up, kTapFinger, x, y));
}
