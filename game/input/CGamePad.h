// The on-screen steering control (the eight-way stick or the direction pad) and the three action buttons of play:
// turns the frame's touches into pad keys and draws itself from the HUD sprite bank.
#pragma once

#include "engine/core/rect.h"

class CGame;
class ASprite;
class CActorsManager;
class CActor_Hero;
class CMouseEventManager;
class CTouchPad;
class CPad;
class HUD;
struct STouchEvent;
struct SHeldTouch;

//! Direction codes: bit sums of 1 up, 2 down, 4 left, 8 right.
enum PAD_DIR
{
    PAD_DIR_NONE = 0,
    PAD_DIR_UP = 1,
    PAD_DIR_DOWN = 2,
    PAD_DIR_LEFT = 4,
    PAD_DIR_UP_LEFT = 5,
    PAD_DIR_DOWN_LEFT = 6,
    PAD_DIR_RIGHT = 8,
    PAD_DIR_UP_RIGHT = 9,
    PAD_DIR_DOWN_RIGHT = 10,
};

//! One steering control's placement and finger state, in layout units (480 x 360).
struct SPadLayout
{
    irr::core::rect<int> rcArea;
    irr::core::rect<int> rcCapture;
    int nDrawX = 0;
    int nDrawY = 0;
    int nHomeX = 0;
    int nHomeY = 0;
    int nCentreX = 0;
    int nCentreY = 0;
    int nTouchX = 0;
    int nTouchY = 0;
    double dDeltaX = 0.0;
    double dDeltaY = 0.0;
    double dAngle = -1.0; //!< degrees counter-clockwise from right; -1 while no finger steers
    int nLength = 0;
    int nDir = PAD_DIR_NONE;
    unsigned char bActive = 0;
    unsigned char bTracking = 0;
    unsigned char bDragging = 0;
    const void* pTouch = nullptr;
};

class CGamePad
{
public:
    //! Keys of the buttons and of the four directions.
    enum
    {
        KEY_BUTTON1 = 1,
        KEY_BUTTON2 = 2,
        KEY_BUTTON3 = 3,
        KEY_STICK = 4,
        KEY_UP = 10,
        KEY_LEFT = 11,
        KEY_RIGHT = 12,
        KEY_DOWN = 13,
    };
    //! The steering control in use, as the settings' control type chooses it: 0 the eight-way stick (Pad_8, eight
    //! directions round a fixed centre), any other value the direction pad (Pad_D, a round pad whose thumb floats
    //! under the finger and reads its reach for analogue running).
    enum
    {
        PAD_TYPE_8 = 0,
        PAD_TYPE_D = 1,
    };

    explicit CGamePad(CGame* game);
    ~CGamePad();
    CGamePad(const CGamePad&) = delete;
    CGamePad& operator=(const CGamePad&) = delete;

    //! Creates and places both controls and the buttons, takes the sprite bank and the chosen control.
    void Init();
    void InitPad_8();
    void InitPad_D();
    void InitOther();

    //! The per-frame touch handling.
    void Update();
    //! Draws the steering control and the buttons in the 2D pass.
    void Render();
    //! Whether the roar button (button 3) is drawn in this frame: offered, on a stage that has it, to the hero
    //! himself. The HUD draws the ring that calls for it only round the drawn button.
    bool IsButton3Shown() const;
    //! Lets go of both steering controls and buttons 1 and 2.
    void Clean();

    //! The direction pad's thumb direction in radians with 0 up; -1 with the stick or while no finger steers.
    double GetCurrentAngle() const;
    //! The direction pad finger's full distance from the centre; 0 with the stick.
    int GetCurrentLength() const;
    //! The direction code of an angle in degrees, compared in single precision.
    static int GetDirection(double angle);

    SPadLayout* m_pPad8 = nullptr; //!< the eight-way stick
    SPadLayout* m_pPadD = nullptr; //!< the direction pad
    irr::core::rect<int> m_rcButton1;
    irr::core::rect<int> m_rcButton2;
    irr::core::rect<int> m_rcButton3;
    CGame* m_pGame;
    ASprite* m_pSprite = nullptr;
    //! Where the hero is found; taken from the game's level at Init (the level may hand over another).
    CActorsManager* m_pActorsManager = nullptr;
    //! The play HUD whose toast blocks the pad; null when none.
    HUD* m_pHUD = nullptr;
    int m_bButton1Down = 0;
    int m_bButton2Down = 0;
    int m_bButton3Down = 0;
    const void* m_pButton1Touch = nullptr;
    const void* m_pButton2Touch = nullptr;
    const void* m_pButton3Touch = nullptr;
    int m_nPadType = PAD_TYPE_8; //!< PAD_TYPE_8 or PAD_TYPE_D
    unsigned char m_bButtonTapped = 0;
    unsigned char m_bButton3Request = 0;
    unsigned char m_bButton3Enabled = 0;
    unsigned char m_bButton1Request = 1;
    unsigned char m_bButton1Enabled = 1;
    unsigned char m_bButton1Prompt = 0;
    //! The pad stopped early in a frame (a blocking toast, a cinematic, a black screen): in the next frame it runs,
    //! a steering control without a finger takes up a finger still down, as if it came down there then; the
    //! direction pad's thumb, when that finger came down on it and has moved, is dragged from there to where it is.
    unsigned char m_bTakeUpHeld = 0;

private:
    //! The eight-way stick: a fixed centre, the stick (frame 52) drawn tilted toward the held direction (53 to 60).
    void UpdatePad_8();
    void RenderPad_8();
    //! The direction pad: its round pad (frame 0) with the thumb (frame 1, lit by 69) following the finger up to its
    //! rim.
    void UpdatePad_D();
    void RenderPad_D();
    void RenderOther();

    //! Takes a finger coming down (or taken up while down) as the control's steering finger; inArea when it is on
    //! the control itself. The eight-way stick reads its direction at once.
    void Capture(SPadLayout* pad, const STouchEvent* touch, bool inArea);
    //! After the pad stopped early: a finger still down that the control takes up, if it has none.
    void TakeUpHeld(SPadLayout* pad);
    const SHeldTouch* FindHeldSteeringFinger(const SPadLayout* pad) const;
    //! The direction pad's drag begins: its centre in use moves to centre (layout units).
    void StartDrag(SPadLayout* pad, const irr::core::position2d<int>& centre);
    //! The dragged thumb follows the finger at `at`, kept on its pad, and presses the direction it points.
    void SteerThumb(SPadLayout* pad, const STouchEvent* at);
    //! Fills nTouch, dDelta, nLength and dAngle of the layout from a screen position against its centre in use.
    void Evaluate(SPadLayout* pad, const STouchEvent* event);
    //! Sets nDir from dAngle and reports its keys down when the length passes the dead zone.
    void PressDirection(SPadLayout* pad, int deadZone);
    void ReleaseDirectionKeys();
    //! Back to idle when its finger lifts: keys up, run ramp reset, finger forgotten.
    void ReleasePad(SPadLayout* pad);
    void ReleasePad_8();
    void ReleasePad_D();
    //! A finger coming down on the button's rectangle r presses it (PressButton) and marks the frame's tap.
    void TapButton(const irr::core::rect<int>& r, int key, int& down, const void*& touch);
    //! The button's key down and the finger of e kept as its own.
    void PressButton(const STouchEvent* e, int key, int& down, const void*& touch);
    void ReleaseButton(int key, int& down, const void*& touch);

    //! Places a steering control at the player's offset (x and y in the settings at offsetSetting): its area, the
    //! draw point's height and its home centre as for no offset, the draw point 10 in; its capture is the screen.
    void PlacePad(SPadLayout* pad, int offsetSetting, const irr::core::rect<int>& area, int drawY, int homeX,
                  int homeY);
    CActor_Hero* GetHero() const;
    bool IsCompanion(const CActor_Hero* hero) const;
    //! Reads one int of the settings block (0 without a game).
    int GetSettingInt(int offset) const;
    void Paint(int frame, int x, int y);

    CMouseEventManager* Events() const;
    CTouchPad* Touch() const;
    CPad* Pad() const;
};
