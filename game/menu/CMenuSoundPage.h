// The options' modal sound page: three volume sliders (master, music, sound) and an OK button, shared by the
// front-end and the in-game options screens. The page also pauses the device's own music player while it is open.
#pragma once

#include "engine/core/rect.h"
#include "game/menu/CGameMenuItem.h"

class ASprite;
class CGame;
class CMouseEventManager;
class StringManager;

class CMenuSoundPage
{
public:
    enum SLIDER
    {
        SLIDER_MASTER = 0,
        SLIDER_MUSIC = 1,
        SLIDER_SOUND = 2,
        SLIDER_COUNT = 3,
    };
    //! A knob's travel in layout units: the value of a full volume.
    static constexpr int SLIDER_MAX = 182;
    static constexpr int REST_LEFT = 105;

    //! Knob values from the three volume settings (a volume outside 0..100 is taken at its nearest end, logged);
    //! grab strips at their values. The in-game page draws its knobs 3 units further left and its labels lower.
    void Init(CGame* game, bool inGame);

    //! Opens the page: confirm sound, the paused game music heard again in-game, the device player paused.
    void Open();
    bool IsOpen() const { return m_bOpen; }
    //! The page's touch handling for one frame, with the screen's captured touch; true when OK closed the page.
    bool Update(const CMouseEventManager* touches, const void*& captured);
    //! Bars, knobs, labels, the page frame and the OK label (the screen draws the dim overlay first).
    void Render(ASprite* menuBank, StringManager* strings);

    int GetValue(int slider) const { return m_nValue[slider]; }
    const irr::core::rect<int>& GetStrip(int slider) const { return m_rStrip[slider]; }
    bool IsGrabbed(int slider) const { return m_bGrab[slider]; }
    bool IsOkPressed() const { return m_bOkPressed; }
    bool IsDevicePlayerPaused() const { return m_bDevicePlayerPaused; }
    static const irr::core::rect<int>& GetOkRect();
    //! The OK text, placed on the OK rectangle.
    CGameMenuItem& GetOkLabel() { return m_OkLabel; }

    //! The value a setting of 0..100 shows (integer arithmetic) and the setting a value stores (truncated).
    static int ValueOfSetting(int setting) { return setting * SLIDER_MAX / 100; }
    static int SettingOfValue(int value) { return static_cast<int>(value * 100 / 182.0); }

private:
    void Drag(int slider, int x);
    void Release(int slider);
    void Close();

    CGame* m_pGame = nullptr;
    bool m_bInGame = false;
    bool m_bOpen = false;
    bool m_bOkPressed = false;
    bool m_bDevicePlayerPaused = false;
    int m_nValue[SLIDER_COUNT] = {};
    irr::core::rect<int> m_rStrip[SLIDER_COUNT];
    bool m_bGrab[SLIDER_COUNT] = {};
    int m_nLastX[SLIDER_COUNT] = {};
    CGameMenuItem m_OkLabel{nullptr};
};
