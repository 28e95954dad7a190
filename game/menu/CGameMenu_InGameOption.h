// The options of a running game (screen 3), opened from the pause menu of play or of a mini-game: the sound page,
// the control layout with the pad layout screen (play only) and the language, with an opening and closing
// animation; it returns to the pause menu of its session.
#pragma once

#include "game/menu/CGameMenuBase.h"
#include "game/menu/CMenuSoundPage.h"

class StringManager;

class CGameMenu_InGameOption : public CGameMenuBase
{
public:
    enum IGM_STATE
    {
        IGM_OPENING = 0,
        IGM_HOLD = 1,
        IGM_CLOSING = 2,
        IGM_CLOSED = 3,
    };
    enum TAB
    {
        TAB_NONE = -1,
        TAB_SOUND = 0,
        TAB_CONTROLS = 1,
        TAB_LANGUAGE = 2,
        TAB_COUNT = 3,
    };
    enum CHOICE
    {
        CHOICE_STICK = 0,
        CHOICE_PAD = 1,
        CHOICE_CUSTOMIZE = 2,
        CHOICE_COUNT = 3,
    };
    static constexpr int CELL_COUNT = 8;
    //! Text items: tab t's label is item t (Controls' is not drawn in a mini-game), the choices' labels follow.
    static constexpr int ITEM_CHOICE = TAB_COUNT;

    explicit CGameMenu_InGameOption(CHQGameWndSession* session);
    ~CGameMenu_InGameOption() override;

    void Initialize() override;
    void InitRect() override;
    int Update() override;
    //! -1 once the pad layout screen has replaced this one, else 0.
    int UpdatePadEvent() override;
    void Render() override;
    void Release() override;

    void EnterState(int state);
    void UpdateVoice();
    void RenderMenu();
    void RenderString();
    void RenderVoice();

    int GetState() const { return m_nState; }
    int GetTab() const { return m_nSelect; }
    int GetTabFont(int tab) const { return m_nTabFont[tab]; }
    int GetControlsChoice() const { return m_nControlsChoice; }
    int GetChoiceFont(int choice) const { return m_nChoiceFont[choice]; }
    int GetPressedCell() const { return m_nPressedCell; }
    bool IsBackPressed() const { return m_bBackPressed; }
    bool IsInMiniGame() const { return m_bMiniGame; }
    const CMenuSoundPage& GetSoundPage() const { return m_Sound; }
    CMenuSoundPage& GetSoundPage() { return m_Sound; }
    const irr::core::rect<int>& GetTabRect(int tab) const { return m_rTab[tab]; }
    const irr::core::rect<int>& GetChoiceRect(int choice) const { return m_rChoice[choice]; }
    const irr::core::rect<int>& GetCellRect(int cell) const { return m_rCell[cell]; }
    //! The animation the panel plays in the current state.
    int GetPanelAnim() const;

private:
    //! A mini-game has no Controls tab.
    bool IsTabOffered(int tab) const { return !(m_bMiniGame && tab == TAB_CONTROLS); }
    //! The first tab (0, 1, 2; 1 only in play) whose rectangle the test accepts, or -1.
    template <typename Test> int FindTab(Test test) const;
    void SelectTab(int tab);
    void Choose(int choice);

    int m_nState = IGM_OPENING;
    bool m_bMiniGame = false;
    ASpriteInstance* m_pPanel = nullptr;
    StringManager* m_pStringManager = nullptr;
    ASprite* m_pHudSprite = nullptr;
    ASprite* m_pFlagSprite = nullptr;
    int m_nTabFont[TAB_COUNT] = {4, 4, 4};
    int m_nControlsChoice = -1;
    int m_nChoiceFont[CHOICE_COUNT] = {4, 4, 4};
    int m_nPressedCell = -1;
    bool m_bBackPressed = false;
    CMenuSoundPage m_Sound;
    const void* m_pTouch = nullptr;
    irr::core::rect<int> m_rTab[TAB_COUNT];
    irr::core::rect<int> m_rChoice[CHOICE_COUNT];
    irr::core::rect<int> m_rCell[CELL_COUNT];
    irr::core::rect<int> m_rBack;
};
