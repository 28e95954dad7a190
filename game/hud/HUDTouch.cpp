// The HUD's own touch buttons: pause, the music panel, the debug key and tap gesture, the run toggle and the hint
// box's close area.
#include "game/hud/HUD.h"

#include "game/audio/VazSoundManager.h"
#include "game/flow/CBlackScreen.h"
#include "game/flow/CGame.h"
#include "game/flow/CGamePlay.h"
#include "game/hero/CActor_Hero.h"
#include "game/input/CMouseEventManager.h"
#include "game/input/CPad.h"
#include "game/input/CTouchPad.h"
#include "game/level/CGameObjectManager.h"

#include "engine/os/Timer.h"

namespace
{
constexpr int KEY_DEBUG_DISPLAY = 14;
constexpr int KEY_PAUSE = 16;
constexpr int KEY_DEBUG_STATE = 22;
constexpr int SOUND_BUTTON = 288;
constexpr int MENU_SONG_LIST = 18;
constexpr int BLACK_RUNNING = 1;
constexpr int BLACK_CLOSED = 2;
} // namespace

// Presses are latched first and lifts handled after, so a tap whose start and end arrive in one
// update can still complete. Past the guards m_pGame is known to be non-null.
void HUD::UpdatePadEvent()
{
    CMouseEventManager* events = m_pGame ? m_pGame->GetMouseEventManager() : nullptr;
    if (!events)
        return;
    if (IsCinematicRun() || (m_pGamePlay && m_pGamePlay->IsPaused()) ||
        (m_pGameObjectManager && m_pGameObjectManager->m_bLoading != 0))
        return;
    CBlackScreen* black = m_pBlackScreen;
    const int blackState = black ? black->GetBackState() : 0;
    // A level close or open keeps the HUD deaf while it runs and while the screen stays closed.
    if (black && (black->GetKind() == 2 || black->GetKind() == 3) &&
        (blackState == BLACK_RUNNING || blackState == BLACK_CLOSED))
        return;
    CTouchPad* touchPad = m_pGame->GetTouchPad();
    CPad* pad = m_pGame->GetPad();
    const bool cinematic = IsCinematicRun();
    const bool blackRunning = blackState == BLACK_RUNNING;

    // Remembers the finger along with the flag. The release test asks after that finger and not
    // the region, so lifting it away from the button still counts as letting go.
    auto press = [&](int region, int button)
    {
        if (const STouchEvent* e = events->isRegionClicked(&m_rcRegion[region]))
        {
            m_bPressed[button] = true;
            m_pPressTouch[button] = e->pTouch;
            return true;
        }
        return false;
    };
    auto released = [&](int button) { return m_bPressed[button] && events->isUnClicked(m_pPressTouch[button]); };

    if (press(REGION_PAUSE, BUTTON_PAUSE) && touchPad)
        touchPad->Touch(KEY_PAUSE);
    const bool music = HasMusicControls();
    if (music)
    {
        // No new press is taken while the panel is opening or closing, so one slide is not
        // answered with a second.
        if (!m_bPanelOpening && !m_bPanelClosing)
            press(REGION_MUSIC, BUTTON_MUSIC);
        // Each button finds its region by its distance from the first, so the region and button
        // constants from previous to list must keep the same order without gaps.
        if (m_bPanelOpen)
            for (int b = BUTTON_PREVIOUS; b <= BUTTON_LIST; ++b)
                press(REGION_PREVIOUS + (b - BUTTON_PREVIOUS), b);
    }
    if (m_pGame->m_bDebugAllowed && events->isRegionClicked(&m_rcRegion[REGION_DEBUG_TAPS]))
    {
        const irr::u32 now = irr::os::Timer::getRealTime();
        // The unsigned difference stays right when the timer wraps: from 0xFFFFFFF0 to 0x10 is 32
        // ms. A tap after a gap longer than DEBUG_TAP_GAP_MS starts a new count at 1.
        m_nDebugTaps = (now - m_nDebugTapTime > static_cast<irr::u32>(DEBUG_TAP_GAP_MS)) ? 1 : m_nDebugTaps + 1;
        // Tap number DEBUG_TAPS + 1 of a quick series is the first to flip the toggle. The key is
        // sent down on one flip and up on the next.
        if (m_nDebugTaps > DEBUG_TAPS)
        {
            m_bDebugToggle = !m_bDebugToggle;
            if (pad)
                pad->KeyClick(KEY_DEBUG_STATE, m_bDebugToggle);
        }
        m_nDebugTapTime = now;
    }
    if (released(BUTTON_PAUSE))
    {
        const bool blocking = m_bHintText && m_nHint == HINT_BLOCKING;
        if (!cinematic && !blackRunning && !blocking && touchPad)
            touchPad->UnTouch(KEY_PAUSE);
        m_bPressed[BUTTON_PAUSE] = false;
    }
    if (music)
        UpdatePanelButtons(cinematic, blackRunning);
    if (m_pGame->m_bDebugAllowed)
    {
        if (press(REGION_DEBUG_KEY, BUTTON_DEBUG_KEY) && pad)
            pad->KeyClick(KEY_DEBUG_DISPLAY, true);
        if (released(BUTTON_DEBUG_KEY))
        {
            if (pad)
                pad->KeyClick(KEY_DEBUG_DISPLAY, false);
            m_bPressed[BUTTON_DEBUG_KEY] = false;
        }
    }
    // Acts on touch down, with no latch and no wait for the lift.
    if (events->isRegionClicked(&m_rcRegion[REGION_RUN_TOGGLE]))
        if (CActor_Hero* hero = GetHero())
            hero->m_bRunToggle = hero->m_bRunToggle == 0 ? 1 : 0;
    if (events->isRegionClicked(&m_rcRegion[REGION_HINT_CLOSE]) && m_bHintAnimation && m_bHintTextPhase)
        StopRenderHintAnim();
}

// Relies on UpdatePadEvent having checked m_pGame and the event manager, as neither is checked
// again here. The player may be missing and is tested before each use.
void HUD::UpdatePanelButtons(bool cinematic, bool blackRunning)
{
    CMouseEventManager* events = m_pGame->GetMouseEventManager();
    VazSoundManager* player = m_pGame->GetVazSoundManager();
    auto released = [&](int button) { return m_bPressed[button] && events->isUnClicked(m_pPressTouch[button]); };
    if (released(BUTTON_MUSIC))
    {
        if (!cinematic && !blackRunning)
        {
            if (m_bPanelOpen)
                m_bPanelClosing = true;
            else
                m_bPanelOpening = true;
            PlaySound(SOUND_BUTTON);
        }
        m_bPressed[BUTTON_MUSIC] = false;
    }
    if (!m_bPanelOpen)
        return;
    const irr::u32 now = irr::os::Timer::getRealTime();
    // For PANEL_LOCK_MS after an action the latched presses are thrown away, so a finger still
    // down must press again to count. m_bPanelActed keeps the time from being compared before
    // there has been an action.
    if (m_bPanelActed && now - m_nPanelActionTime < static_cast<irr::u32>(PANEL_LOCK_MS))
    {
        for (int b = BUTTON_PREVIOUS; b <= BUTTON_LIST; ++b)
            m_bPressed[b] = false;
        return;
    }
    static const int ORDER[4] = {BUTTON_PREVIOUS, BUTTON_NEXT, BUTTON_PLAY, BUTTON_LIST};
    // At most one button is served per call, in this order. If two fingers lift together, the
    // second latch is left over and the lock drops it on the next call.
    for (int button : ORDER)
    {
        if (!released(button))
            continue;
        PlaySound(SOUND_BUTTON);
        m_bPressed[button] = false;
        switch (button)
        {
        case BUTTON_PREVIOUS:
            if (player)
            {
                player->Ipod_Previous();
                m_bUserMusic = player->Ipod_IsPlaying();
            }
            break;
        case BUTTON_NEXT:
            if (player)
            {
                player->SetRepeatModeToAll();
                player->Ipod_Next();
                m_bUserMusic = player->Ipod_IsPlaying();
            }
            break;
        case BUTTON_PLAY:
            if (player)
            {
                // m_bUserMusic still holds the state before the tap here; the flip comes after the
                // call.
                if (m_bUserMusic)
                    player->Ipod_Pause();
                else
                    player->Ipod_Play();
            }
            m_bUserMusic = !m_bUserMusic;
            break;
        default:
            // ORDER holds four buttons, so this case is BUTTON_LIST. A menu already up is left
            // alone, but the panel closes either way, and returning here starts no lock.
            if (m_pGamePlay && !m_pGamePlay->HasGameMenu())
            {
                m_pGamePlay->EnterGameMenu(MENU_SONG_LIST, 0);
                // A screen the session cannot open has already resumed play: pausing then would leave play
                // halted with no screen to resume it.
                if (m_pGamePlay->HasGameMenu())
                    m_pGamePlay->Pause();
            }
            m_bPanelClosing = true;
            return;
        }
        m_nPanelActionTime = now;
        m_bPanelActed = true;
        return;
    }
}
