// Base of every touch menu screen: the owning session, the text items, the timed wait before leaving, the dimmed
// opening and closing ramp, the exit flag and the switch request that the front end reads.
#pragma once

#include "engine/core/irrArray.h"
#include "engine/core/rect.h"

class ASprite;
class ASpriteInstance;
class CGame;
class CGameMenuItem;
class CHQGameWndSession;

//! Sprite banks, fonts and numbers the menu screens share.
namespace menu_common
{
constexpr int BANK_MENU = 1;
constexpr int BANK_HUD = 4;
constexpr int BANK_FLAGS = 6;
//! The menu sprite's press animation.
constexpr int CLICK_ANIM = 2;
constexpr int FONT_PLAIN = 4;
constexpr int FONT_LIT = 2;
//! The font of the selects' slide names.
constexpr int FONT_SLIDE_NAME = 1;
//! The frame of the flags bank that pictures each language (0 English .. 7 Chinese), on every page that offers them.
constexpr int FLAG_FRAME[8] = {0, 1, 2, 3, 4, 6, 5, 7};
//! The top of the difficulty dialog's heading (the title menu's and the level select's): below the select's name bar,
//! which ends at y 102, and above the choices, from y 152.
constexpr int DIFFICULTY_HEADING_Y = 116;
//! Lives a new game starts with, by difficulty.
constexpr int LIVES_BY_DIFFICULTY[3] = {5, 4, 2};
} // namespace menu_common

//! Screen numbers; the play session reads -1 as "close the open screen".
enum GAMEMENU_TYPE
{
    GAMEMENU_NONE = -1,
    GAMEMENU_MAIN = 0,
    GAMEMENU_LOADLEVEL = 1,
    GAMEMENU_INGAME = 2,
    GAMEMENU_INGAME_OPTION = 3,
    GAMEMENU_OPTION = 4,
    GAMEMENU_INFO = 5,
    GAMEMENU_MINIGAME = 6,
    GAMEMENU_CUSTOMIZE = 7,
    GAMEMENU_GAMEOVER = 12,
    GAMEMENU_REPORT_RESULT = 15,
    GAMEMENU_MINIGAME_INGAME = 16,
    GAMEMENU_MINIGAME_REPORT_RESULT = 17,
    GAMEMENU_PLAYLIST = 18,
    GAMEMENU_ACHIEVEMENT = 19,
    GAMEMENU_INGAME_ABOUT = 20,
};

//! Sounds every screen uses.
enum MENU_SOUND
{
    MENU_SOUND_BACK = 286,
    MENU_SOUND_BROWSE = 287,
    MENU_SOUND_CONFIRM = 288,
};

class CGameMenuBase
{
public:
    explicit CGameMenuBase(CHQGameWndSession* session);
    virtual ~CGameMenuBase();
    CGameMenuBase(const CGameMenuBase&) = delete;
    CGameMenuBase& operator=(const CGameMenuBase&) = delete;

    virtual void EndMenuAnim(int anim);
    virtual void StartMenuAnim(int anim);
    //! Draws the dim overlay of the opening or closing ramp.
    virtual void Render();
    virtual void RenderMenuItem();
    //! Finishes the opening or closing animation; returns -1.
    virtual int Update();
    virtual int UpdateKeyEvent() { return -1; }
    //! 0 nothing chosen this frame, 1 an action ran, -1 (the base) not handled.
    virtual int UpdatePadEvent() { return -1; }
    virtual void OnRelase() {}
    //! Deletes the items, leaving null entries; safe to run more than once.
    virtual void Release();
    virtual void Initialize();
    virtual void InitRect() {}
    virtual void InitSprite(int bank, int x, int y);
    virtual void InitMenuItem(int count, int firstString, int font);
    //! Adds the text item that names a touch zone, its middle on the zone's middle; returns the item's index.
    int AddLabel(int stringId, const irr::core::rect<int>& zone);
    //! Draws an item in a font slot: the screen keeps which slot each label shows (plain, lit or pressed).
    void DrawMenuItem(int index, int font);

    void Exit() { m_bExit = true; }
    void WaitToExit(int delayMs, int param1, int param2);
    //! True once the deadline passed, or when the clock lies more than 4 s before it (it jumped back).
    bool UpdateWaitToExit();
    //! A black see-through rectangle over the whole screen.
    void DrawBackGround(int alpha);
    //! Draws a select screen's slide name (string id) over its box; a name wider than the box, scrolling, is drawn
    //! offset units aside and cut off at the box's ends. Its rows are kept whole: a line of the font reaches further
    //! down than the box.
    void DrawSlideName(int stringId, bool scrolling, int offset);

    //! The ramp's alpha for a frame counter: opening (min(n, 17) * 80 / 17) or closing.
    static int RampAlpha(int frame, bool opening);
    //! A rectangle given in 1024 x 768 reference pixels, in layout units (truncated).
    static irr::core::rect<int> RefRect(int left, int top, int right, int bottom);

    bool IsExit() const { return m_bExit; }
    bool IsChangeMenu() const { return m_bChangeMenu; }
    int GetNextMenu() const { return m_nNextMenu; }
    int GetFromMenu() const { return m_nFromMenu; }
    void SetFromMenu(int from) { m_nFromMenu = from; }
    int GetSelect() const { return m_nSelect; }
    bool IsMusicOn() const { return m_bMusicOn; }
    int GetMenuItemCount() const { return m_nMenuItemCount; }
    CGameMenuItem* GetMenuItem(int index) const;
    int GetAnimFrame() const { return m_nAnimFrame; }

    int m_nWaitNow = 0;
    int m_nWaitEnd = 0;
    int m_nWaitParam1 = 0;
    int m_nWaitParam2 = 0;
    int m_bWaitToExit = 0;
    ASpriteInstance* m_pMenuAnim = nullptr;
    ASprite* m_pMenuAnimSprite = nullptr;
    ASprite* m_pMenuSprite = nullptr;
    int m_nAnimFrame = 0;

protected:
    //! Asks the front end to open another screen, handing on the from value.
    void ChangeMenu(int next)
    {
        m_bChangeMenu = true;
        m_nNextMenu = next;
    }
    //! Plays an interface sound once.
    void PlaySound(int id);
    //! Takes a sprite bank of the game and keeps it for the screen's life: the game drops a font's bank whenever
    //! the string manager releases its fonts, and a screen that draws with one must not be left holding freed memory.
    ASprite* KeepSprite(int bank);
    //! Whether a panel's opening or closing animation is over; a bank without that animation has nothing to wait
    //! for.
    static bool IsPanelAnimOver(const ASpriteInstance* panel, const ASprite* bank);

    CHQGameWndSession* m_pSession;
    CGame* m_pGame;
    int m_nSelect = -1;
    bool m_bChangeMenu = false;
    int m_nNextMenu = -1;
    int m_nFromMenu = 0;
    bool m_bMusicOn = false;
    bool m_bEndAnim = false;
    bool m_bStartAnim = false;
    int m_nMenuItemCount = 0;
    irr::core::array<CGameMenuItem*> m_vMenuItem;
    bool m_bExit = false;
    bool m_bShow = true;

private:
    //! The banks KeepSprite took, each holding one reference of the screen's.
    irr::core::array<ASprite*> m_vKeptSprites;
};
