// The help and about screen of the front end (screen 5): five entries (achievements, help, about, more games,
// share), a back button, the help pages or the scrolling credits beside them, and the hidden tap sequence in the top
// corners that switches the cheat flag.
#pragma once

#include "game/menu/CGameMenuBase.h"
#include "game/menu/CMenuHelpPages.h"

class StringManager;

class CGameMenu_Info : public CGameMenuBase
{
public:
    static constexpr int ENTRY_COUNT = 5;
    static constexpr int FONT_ENTRY = 4;
    static constexpr int FONT_SELECTED = 2;
    static constexpr float CREDITS_START = 100.f;
    //! The corners to tap in turn: 1 the left zone, 2 the right one.
    static constexpr const char* GESTURE = "22221222";
    static constexpr int GESTURE_LENGTH = 8;
    //! Front-end exit codes of the more-games page and the share link.
    static constexpr int EXIT_MORE_GAMES = 9;
    static constexpr int EXIT_SHARE = 7;

    explicit CGameMenu_Info(CHQGameWndSession* session);
    ~CGameMenu_Info() override;

    void Initialize() override;
    void InitRect() override;
    int Update() override;
    int UpdatePadEvent() override;
    void Render() override;
    void Release() override;

    void UpdateHelp();
    void RenderHelp();
    void RenderAbout();

    bool IsHelpOpen() const { return m_bHelp; }
    bool IsCreditsOpen() const { return m_bCredits; }
    int GetHelpPage() const { return m_Help.GetPage(); }
    float GetScroll() const { return m_fScroll; }
    float GetScrollEnd() const { return m_fCreditsEnd; }
    bool IsDragging() const { return m_bDragging; }
    bool IsBackPressed() const { return m_bBackPressed; }
    int GetEntryFont(int entry) const { return entry == m_nSelect ? FONT_SELECTED : FONT_ENTRY; }
    const irr::core::rect<int>& GetEntryRect(int entry) const { return m_rEntry[entry]; }
    const irr::core::rect<int>& GetBackRect() const { return m_rBack; }

private:
    void Select(int entry);
    void UpdateGesture(const struct STouchEvent* touch);
    void UpdateCredits();

    StringManager* m_pStringManager = nullptr;
    irr::core::rect<int> m_rEntry[ENTRY_COUNT];
    irr::core::rect<int> m_rBack;
    bool m_bBackPressed = false;
    const void* m_pTouch = nullptr;
    bool m_bHelp = false;
    CMenuHelpPages m_Help{CMenuHelpPages::INFO};
    bool m_bCredits = false;
    float m_fScroll = CREDITS_START;
    //! Where the credits, laid out when they open, have left the window and start over.
    float m_fCreditsEnd = 0.f;
    bool m_bDragging = false;
    int m_nDragY = 0;
    const void* m_pDragTouch = nullptr;
    irr::core::rect<int> m_rDrag;
    irr::core::rect<int> m_rZone[2];
    //! The from value to restore when the achievements switch is refused, -1 none pending.
    int m_nReturnTo = -1;
};
