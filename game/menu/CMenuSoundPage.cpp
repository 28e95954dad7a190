// The sound page: sliders that follow their finger in layout units, apply the volume at once and save on release.
#include "game/menu/CMenuSoundPage.h"

#include "game/audio/CVazManager.h"
#include "game/audio/VazSoundManager.h"
#include "game/flow/CGame.h"
#include "game/input/CMouseEventManager.h"
#include "game/menu/CGameMenuBase.h"
#include "game/menu/MenuSettings.h"
#include "game/sprite/ASprite.h"
#include "game/sprite/StringManager.h"

namespace
{
struct SSliderRow
{
    int setting;
    const char* name;
    int restTop, restBottom; //!< the grab strip's rows; it spans x 105..275 at rest
    int barY;                //!< where the bar frame is drawn; the knob sits 5 units lower
    int label;
    int labelY[2];           //!< front end, in-game
};
// The rows must keep the order of SLIDER, because its values index this table.
const SSliderRow ROWS[CMenuSoundPage::SLIDER_COUNT] = {
    {SETTING_MASTER_VOLUME, "master volume", 34, 100, 100, 1101, {82, 95}},
    {SETTING_MUSIC_VOLUME, "music volume", 117, 180, 180, 1103, {162, 175}},
    {SETTING_SOUND_VOLUME, "sound volume", 197, 260, 260, 1102, {242, 255}},
};
constexpr int REST_RIGHT = 275;
const irr::core::rect<int> OK_RECT(377, 270, 480, 320);
constexpr int BAR_FRAME = 34;
constexpr int KNOB_FRAME = 35;
constexpr int PAGE_FRAME = 46;
constexpr int OK_TEXT = 1104;
constexpr int FONT_OK = 7, FONT_OK_PRESSED = 8;

// Both edges shift by the knob value, so the strip's left edge minus REST_LEFT gives the value
// back: 91 spans 196..366.
irr::core::rect<int> RestStrip(int slider, int shift)
{
    return irr::core::rect<int>(CMenuSoundPage::REST_LEFT + shift, ROWS[slider].restTop, REST_RIGHT + shift,
                                ROWS[slider].restBottom);
}
} // namespace

const irr::core::rect<int>& CMenuSoundPage::GetOkRect()
{
    return OK_RECT;
}

// Reads the settings but writes none. A setting of 75 gives the value 136 (136.5 truncated) and a
// strip starting at 241.
void CMenuSoundPage::Init(CGame* game, bool inGame)
{
    m_pGame = game;
    m_bInGame = inGame;
    m_OkLabel.m_nStringID = OK_TEXT;
    m_OkLabel.PlaceOn(OK_RECT);
    for (int i = 0; i < SLIDER_COUNT; ++i)
    {
        m_nValue[i] = ValueOfSetting(MenuSettingClamped(game, ROWS[i].setting, 0, 100, ROWS[i].name));
        m_rStrip[i] = RestStrip(i, m_nValue[i]);
        m_bGrab[i] = false;
    }
}

void CMenuSoundPage::Open()
{
    CVazManager* vaz = m_pGame ? m_pGame->GetVazManager() : nullptr;
    if (vaz)
        vaz->PlaySound(MENU_SOUND_CONFIRM, false);
    m_bOpen = true;
    if (m_bInGame && vaz)
        vaz->ResumeCurMusic(0);
    // The flag is set only if the device player was running, so Close does not start a player that
    // was silent before.
    VazSoundManager* player = m_pGame ? m_pGame->GetVazSoundManager() : nullptr;
    if (player && player->Ipod_IsPlaying())
    {
        player->Ipod_Pause();
        m_bDevicePlayerPaused = true;
    }
}

// The captured touch belongs to the screen and is changed here: a press on OK or on a strip takes
// it, and a handled release clears it. Without a captured touch neither a drag nor a release is
// looked at.
bool CMenuSoundPage::Update(const CMouseEventManager* touches, const void*& captured)
{
    if (!touches)
        return false;
    if (const STouchEvent* e = touches->isRegionClicked(&OK_RECT))
    {
        m_bOkPressed = true;
        captured = e->pTouch;
    }
    // One slider at most is grabbed by a press; the inner loop lets go of the others, so a move
    // cannot drag two knobs.
    for (int i = 0; i < SLIDER_COUNT; ++i)
        if (const STouchEvent* e = touches->isRegionClicked(&m_rStrip[i]))
        {
            for (int k = 0; k < SLIDER_COUNT; ++k)
                m_bGrab[k] = k == i;
            m_nLastX[i] = e->x;
            captured = e->pTouch;
            break;
        }
    if (captured)
        if (const STouchEvent* e = touches->isMoved(captured))
        {
            // Dragging comes before the release test below, so a move and a release that arrive in
            // the same frame both count.
            for (int i = 0; i < SLIDER_COUNT; ++i)
                if (m_bGrab[i])
                    Drag(i, e->x);
            // Only the front end's OK follows a sliding finger.
            if (!m_bInGame)
            {
                const STouchEvent* over = touches->isRegionMoved(&OK_RECT);
                m_bOkPressed = over != nullptr;
                if (over)
                    captured = over->pTouch;
            }
        }
    if (!captured || !touches->isUnClicked(captured))
        return false;
    // Kept aside because releasing a slider clears captured, while the OK test still needs to know
    // which finger was lifted.
    const void* touch = captured;
    for (int i = 0; i < SLIDER_COUNT; ++i)
        if (m_bGrab[i])
        {
            Release(i);
            captured = nullptr;
        }
    // OK needs both the pressed state and a release inside its rectangle, so in-game a finger that
    // slid off the button does not close the page.
    if (m_bOkPressed && touches->isRegionUnClicked(&OK_RECT, touch))
    {
        captured = nullptr;
        Close();
        return true;
    }
    return false;
}

// Moves the strip by the finger's step since the last event, reads the knob value from the strip,
// then applies it to the audio and to the setting. The setting is stored on each step but saved
// only by Release.
void CMenuSoundPage::Drag(int slider, int x)
{
    const float p = GetWidthProportion();
    irr::core::rect<int>& strip = m_rStrip[slider];
    const int dx = x - m_nLastX[slider];
    strip.UpperLeftCorner.X = static_cast<int>(strip.UpperLeftCorner.X + dx * p);
    strip.LowerRightCorner.X = static_cast<int>(strip.LowerRightCorner.X + dx * p);
    m_nLastX[slider] = x;
    // At either end the strip is rebuilt from its rest position, which keeps its width and drops
    // the overshoot: from 180, a step of 10 units gives 190 and is taken back to 182. As the last
    // x is already updated, the knob follows at once when the finger turns round.
    int value = strip.UpperLeftCorner.X - REST_LEFT;
    if (value < 0)
    {
        value = 0;
        strip = RestStrip(slider, 0);
    }
    else if (value > SLIDER_MAX)
    {
        value = SLIDER_MAX;
        strip = RestStrip(slider, SLIDER_MAX);
    }
    m_nValue[slider] = value;
    CVazManager* vaz = m_pGame ? m_pGame->GetVazManager() : nullptr;
    // A paused manager is woken before the new volume is set. In the front end the master slider
    // also starts the music.
    if (vaz && vaz->IsPaused())
    {
        vaz->UnpauseAll();
        if (!m_bInGame && slider == SLIDER_MASTER)
            vaz->PlayMusic(true);
    }
    // The audio gets 0..1 and the setting 0..100: a value of 91 gives 0.5 and 50. A value of 1 is
    // stored as 0.
    const float volume = static_cast<float>(value / 182.0);
    if (vaz)
    {
        if (slider == SLIDER_MASTER)
            vaz->SetMasterVolume(volume);
        else if (slider == SLIDER_MUSIC)
            vaz->SetMusicVolume(volume);
        else
            vaz->SetSoundVolume(volume);
    }
    if (m_pGame)
        m_pGame->SetSettingInt(ROWS[slider].setting, SettingOfValue(value));
}

// Saves once at the end of a drag. The confirm sound then plays at the new master or sound volume.
void CMenuSoundPage::Release(int slider)
{
    m_bGrab[slider] = false;
    if (!m_pGame)
        return;
    m_pGame->SaveSetting();
    // The music slider is heard through the music itself.
    if (slider != SLIDER_MUSIC && m_pGame->GetVazManager())
        m_pGame->GetVazManager()->PlaySound(MENU_SOUND_CONFIRM, false);
}

// In-game this pauses the music again that Open had resumed, so the two must stay a pair. The
// silence test below reads the settings that Drag stored.
void CMenuSoundPage::Close()
{
    m_bOkPressed = false;
    m_bOpen = false;
    CVazManager* vaz = m_pGame ? m_pGame->GetVazManager() : nullptr;
    if (m_bInGame && vaz)
        vaz->PauseCurMusic(0);
    if (vaz)
        vaz->PlaySound(MENU_SOUND_CONFIRM, false);
    // The device's player comes back only when the game's own music is silent; the flag stays set.
    VazSoundManager* player = m_pGame ? m_pGame->GetVazSoundManager() : nullptr;
    if (player && m_bDevicePlayerPaused &&
        (m_pGame->GetSettingInt(SETTING_MASTER_VOLUME) <= 0 || m_pGame->GetSettingInt(SETTING_MUSIC_VOLUME) <= 0))
        player->Ipod_Play();
}

void CMenuSoundPage::Render(ASprite* menuBank, StringManager* strings)
{
    // The knob's x is its value plus a fixed start, so a full volume stands at 395 in the front
    // end and 392 in-game.
    const int knobX = m_bInGame ? 210 : 213;
    const int column = m_bInGame ? 1 : 0;
    for (int i = 0; i < SLIDER_COUNT; ++i)
    {
        if (menuBank)
        {
            menuBank->PaintFrame(BAR_FRAME, 45, ROWS[i].barY);
            menuBank->PaintFrame(KNOB_FRAME, m_nValue[i] + knobX, ROWS[i].barY + 5);
        }
        if (strings)
            strings->DrawString(4, ROWS[i].label, 41, ROWS[i].labelY[column], m_bInGame ? 6 : 4);
    }
    if (menuBank)
        menuBank->PaintFrame(PAGE_FRAME, 0, 335);
    m_OkLabel.Draw(m_bOkPressed ? FONT_OK_PRESSED : FONT_OK);
}
