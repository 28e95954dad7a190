// The pad layout screen (screen 7) of play: the movement control of the current layout and the three action
// buttons are dragged to new places, each by its own finger; reset puts them home, back re-places the live pad
// and returns to the in-game options. The offsets stay in the settings block in memory (no save here).
#pragma once

#include "game/menu/CGameMenuBase.h"

class StringManager;

class CGameMenu_Customize : public CGameMenuBase
{
public:
    enum CONTROL
    {
        CONTROL_STICK = 0, //!< the eight-way stick, control layout 0
        CONTROL_PAD = 1,   //!< the direction pad, control layout 1
        CONTROL_BUTTON1 = 2,
        CONTROL_BUTTON2 = 3,
        CONTROL_BUTTON3 = 4,
        CONTROL_COUNT = 5,
    };
    //! The text items: the reset and the back button's labels.
    enum ITEM
    {
        ITEM_RESET = 0,
        ITEM_BACK = 1,
    };
    //! A resting control is drawn this much lower, indexed by the frame parity.
    static const int dither[2];

    //! One draggable control: its offset from home and the finger that holds it.
    struct SControl
    {
        int offsetX = 0;
        int offsetY = 0;
        irr::core::rect<int> rect;
        bool held = false;
        const void* touch = nullptr;
        int lastX = 0;
        int lastY = 0;
    };

    explicit CGameMenu_Customize(CHQGameWndSession* session);
    ~CGameMenu_Customize() override;

    void Initialize() override;
    void InitRect() override;
    //! Toggles the frame parity, then the touch handling.
    int Update() override;
    //! 1 once back has handed over to the in-game options (the screen no longer exists), else 0.
    int UpdatePadEvent() override;
    void Render() override;
    void Release() override;
    //! The eight-way stick's picture, as play's RenderPad_8 draws it.
    void RenderPad_8();
    void RenderOther();

    int GetLayout() const { return m_nLayout; }
    int GetParity() const { return m_nParity; }
    const SControl& GetControl(int control) const { return *m_pControl[control]; }
    int GetResetFont() const { return m_nResetFont; }
    int GetBackFont() const { return m_nBackFont; }
    //! The reset and back buttons; their labels are text items ITEM_RESET and ITEM_BACK.
    const irr::core::rect<int>& GetResetRect() const { return m_rReset; }
    const irr::core::rect<int>& GetBackRect() const { return m_rBack; }
    //! Where the control's (first) picture is drawn now, jiggle included.
    irr::core::position2d<int> GetPicturePosition(int control) const;

private:
    //! Takes the control's offset to its ranges (from the settings, logged when outside) and places it.
    void Place(int control, bool fromSettings);
    void ResetAll();

    StringManager* m_pStringManager = nullptr;
    ASprite* m_pHudSprite = nullptr;
    int m_nLayout = 0;
    int m_nParity = 0;
    //! The two movement controls are allocated by Initialize; the buttons live in the screen.
    SControl* m_pControl[CONTROL_COUNT] = {};
    SControl m_Button[3];
    irr::core::rect<int> m_rReset;
    irr::core::rect<int> m_rBack;
    int m_nResetFont = 7;
    int m_nBackFont = 7;
    const void* m_pTouch = nullptr;
};
