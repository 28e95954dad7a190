// The ending (screen 20): the credits scroll over the dimmed game; a tap after about two seconds ends play for the
// front end.
#pragma once

#include "game/menu/CGameMenuBase.h"
#include "game/menu/CMenuCredits.h"

class StringManager;

class CGameMenu_InGameAbout : public CGameMenuBase
{
public:
    static constexpr int CREDIT_FIRST = CMenuCredits::FIRST;
    static constexpr int CREDIT_COUNT = CMenuCredits::COUNT;
    static constexpr float SCROLL_TOP = CMenuCredits::TOP;
    static constexpr int TAP_AFTER_MS = 2000;

    explicit CGameMenu_InGameAbout(CHQGameWndSession* session);
    ~CGameMenu_InGameAbout() override;

    void Initialize() override;
    void InitRect() override {}
    int Update() override;
    int UpdatePadEvent() override;
    void Render() override;

    void RenderAbout();

    float GetScroll() const { return m_fScroll; }
    //! Where the credits, laid out when the screen opened, have left the window and start over.
    float GetScrollEnd() const { return m_fEnd; }
    int GetTimer() const { return m_nTimer; }
    //! The y of the last credit entry drawn by the last RenderAbout, for checks of the layout.
    int GetLastEntryY() const { return m_nLastEntryY; }

private:
    StringManager* m_pStringManager = nullptr;
    float m_fScroll = 100.f;
    float m_fEnd = 0.f;
    const void* m_pTouch = nullptr;
    int m_nTimer = 0;
    int m_nPrompt = 0;
    int m_nLastEntryY = 0;
};
