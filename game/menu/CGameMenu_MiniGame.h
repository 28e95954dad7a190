// Mini-game select of the front end: one slide per carnival mini-game, moved by arrows or swipes, its name above it,
// Play (only on a playable slide) and Back to the options. Locked slides are dimmed and show the lock.
#pragma once

#include "game/menu/CGameMenuBase.h"
#include "game/menu/CMenuSlides.h"

class StringManager;

class CGameMenu_MiniGame : public CGameMenuBase
{
public:
    static constexpr int SLIDE_COUNT = 3;
    //! The Play button's text, the screen's only item.
    static constexpr int ITEM_PLAY = 0;
    static constexpr int NAME_BOX_WIDTH = 310;
    static constexpr int LOCK_FRAME = 3;
    static constexpr int LOCKED_DIM = 120;
    //! Slide frames of the mini-game bank lie 768 below the layout (the bank's data places them back).
    static constexpr int SLIDE_Y = 768;

    explicit CGameMenu_MiniGame(CHQGameWndSession* session);
    ~CGameMenu_MiniGame() override;

    void Initialize() override;
    void InitRect() override;
    int Update() override;
    int UpdatePadEvent() override;
    void Render() override;
    void Release() override;

    void MoveSlide_Left();
    void MoveSlide_Right();
    //! Draws the shown slide's name, scrolling it through its box when it is wider (one step a call).
    void RenderName();

    //! Whether slide index can be played: below the unlocked count, or any while the cheat flag is set.
    bool IsPlayable(int index) const;
    //! The front end's exit code that starts the mini-game of a slide.
    static int ExitCodeOf(int index);
    //! Sets up the name scroll for a name of width (scrolling only above the box width).
    void SetNameWidth(int width);
    //! One frame of the name scroll: one unit, turning at once at either end.
    void StepNameScroll();

    bool IsSlideSettled() const { return m_Slides.IsSettled(); }
    int GetSlideOffset() const { return m_Slides.GetOffset(); }
    bool IsPlayPressed() const { return m_bPlayPressed; }
    bool IsNameScrolling() const { return m_bTitleScrolling; }
    int GetNameScrollMin() const { return m_nTitleMin; }
    int GetNameScrollMax() const { return m_nTitleMax; }
    int GetNameScrollPos() const { return m_nTitlePos; }
    const irr::core::rect<int>& GetPlayRect() const { return m_rPlay; }
    const irr::core::rect<int>& GetBackRect() const { return m_rBack; }
    //! The Play button's text.
    CGameMenuItem* GetPlayLabel() const { return GetMenuItem(ITEM_PLAY); }

private:
    void MeasureName();
    //! One slide on (forward) or back, the browse sound played and the name measured again when it starts.
    void MoveSlide(bool forward);
    void DrawMenuFrame(int frame, int x, int y);
    void DrawSlide(int index, int x);

    ASprite* m_pMiniGameSprite = nullptr;
    StringManager* m_pStringManager = nullptr;
    irr::core::rect<int> m_rLeft, m_rRight, m_rBack, m_rPlay;
    const void* m_pTouch = nullptr;
    bool m_bLeftPressed = false, m_bRightPressed = false, m_bBackPressed = false, m_bPlayPressed = false;
    CMenuSlides m_Slides;
    int m_nTitleMin = 0, m_nTitleMax = 0, m_nTitlePos = 0;
    bool m_bTitleIncreasing = false;
    bool m_bTitleScrolling = false;
};
