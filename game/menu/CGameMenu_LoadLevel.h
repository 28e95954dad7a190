// Level select: one picture slide per level reached, moved by arrows or swipes, the level's name above it, Play
// and Back; a difficulty box before the first game, and the stage grid while the cheat flag is set.
#pragma once

#include "game/menu/CGameMenuBase.h"
#include "game/menu/CMenuChoiceBox.h"
#include "game/menu/CMenuSlides.h"

class StringManager;

class CGameMenu_LoadLevel : public CGameMenuBase
{
public:
    static constexpr int LEVEL_COUNT = 11;
    static constexpr int FIRST_LEVEL_BANK = 33;
    static constexpr int NAME_BOX_WIDTH = 310;
    static constexpr int GRID_CELLS = 40;
    //! The Play button's text follows the items of the level names, which are never drawn.
    static constexpr int ITEM_PLAY = 14;

    enum START_STATE
    {
        START_CHOOSING = 0,
        START_BACK = 1,
        START_PLAY = 2,
        START_DIFFICULTY = 3,
    };

    explicit CGameMenu_LoadLevel(CHQGameWndSession* session);
    ~CGameMenu_LoadLevel() override;

    void Initialize() override;
    void InitRect() override;
    int Update() override;
    int UpdatePadEvent() override;
    void Render() override;
    void Release() override;

    void MoveSlide_Left();
    void MoveSlide_Right();
    int UpdateDiff();
    void RenderDiff();
    //! Draws the shown level's name, scrolling it through its box when it is wider (one step a call).
    void RenderName();
    int UpdatePadEvent_Cheat();

    //! The highest slide index that can be shown.
    int GetHighestIndex() const;
    //! Sets up the name scroll for a name of width (scrolling only above the box width).
    void SetNameWidth(int width);
    //! One frame of the name scroll.
    void StepNameScroll();

    int GetStartState() const { return m_nStartState; }
    bool IsSlideSettled() const { return m_Slides.IsSettled(); }
    int GetSlideOffset() const { return m_Slides.GetOffset(); }
    bool IsGridOpen() const { return m_bGridOpen; }
    bool IsClickRunning() const { return m_bClickRunning; }
    bool IsNameScrolling() const { return m_bTitleScrolling; }
    int GetNameScrollMin() const { return m_nTitleMin; }
    int GetNameScrollMax() const { return m_nTitleMax; }
    int GetNameScrollPos() const { return m_nTitlePos; }
    const irr::core::rect<int>& GetGridCell(int k) const { return m_rGrid[k]; }
    const irr::core::rect<int>& GetPlayRect() const { return m_rPlay; }
    const irr::core::rect<int>& GetBackRect() const { return m_rBack; }
    const irr::core::rect<int>& GetDifficultyRect(int i) const { return m_rDiff[i]; }
    //! The Play button's text.
    CGameMenuItem* GetPlayLabel() const { return GetMenuItem(ITEM_PLAY); }
    CMenuChoiceBox& GetDifficultyBox() { return m_Diff; }

private:
    void MeasureName();
    //! One slide on (forward) or back, the name measured again and the browse sound played when it starts.
    void MoveSlide(bool forward);
    void StartClick(int x, int y);
    void ChooseStage(int stage);
    void DrawMenuFrame(int frame, int x, int y);

    ASprite* m_pHUDSprite = nullptr;
    ASprite* m_pLevelSprite[LEVEL_COUNT] = {};
    ASpriteInstance* m_pClick = nullptr;
    StringManager* m_pStringManager = nullptr;
    irr::core::rect<int> m_rLeft, m_rRight, m_rBack, m_rPlay;
    bool m_bLeftPressed = false, m_bRightPressed = false, m_bBackPressed = false, m_bPlayPressed = false;
    int m_nGridFont = 1;
    const void* m_pTouch = nullptr;
    CMenuSlides m_Slides;
    bool m_bGridOpen = false;
    irr::core::rect<int> m_rGrid[GRID_CELLS];
    irr::core::rect<int> m_rGridOpen;
    const void* m_pGridTouch = nullptr;
    bool m_bClickRunning = false;
    int m_nStartState = START_CHOOSING;
    int m_nTitleMin = 0, m_nTitleMax = 0, m_nTitlePos = 0;
    int m_nTitlePause = 0;
    bool m_bTitleIncreasing = false;
    bool m_bTitleScrolling = false;
    irr::core::rect<int> m_rDiff[3];
    CMenuChoiceBox m_Diff;
};
