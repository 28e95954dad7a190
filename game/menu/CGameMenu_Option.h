// The front end's options (screen 4): tabs for the mini-game select, the sound page, the control layout and a
// language carousel, and a back button to the title menu.
#pragma once

#include "game/menu/CGameMenuBase.h"
#include "game/menu/CMenuSoundPage.h"

class StringManager;

class CGameMenu_Option : public CGameMenuBase
{
public:
    enum TAB
    {
        TAB_NONE = -1,
        TAB_MINIGAMES = 0,
        TAB_SOUND = 1,
        TAB_CONTROLS = 2,
        TAB_LANGUAGE = 3,
        TAB_COUNT = 4,
    };
    static constexpr int SLOT_COUNT = 4;
    //! Text items: tab t's label is item t, the two control choices' labels follow.
    static constexpr int ITEM_CHOICE = TAB_COUNT;
    //! The flag module of each language in the flags bank.
    static const int LANGUAGE_SPRITE_ID[8];

    explicit CGameMenu_Option(CHQGameWndSession* session);
    ~CGameMenu_Option() override;

    void Initialize() override;
    void InitRect() override;
    //! The touch handling: 1 when a release ran an action, else 0.
    int Update() override;
    int UpdatePadEvent() override;
    //! Draws the screen, then runs the touch handling once more.
    void Render() override;
    void Release() override;
    void RenderVoice();

    int GetTab() const { return m_nSelect; }
    int GetTabFont(int tab) const { return m_nTabFont[tab]; }
    int GetControlsChoice() const { return m_nControlsChoice; }
    int GetChoiceFont(int choice) const { return m_nChoiceFont[choice]; }
    int GetCarouselOffset() const { return m_nCarousel; }
    int GetPressedSlot() const { return m_nPressedSlot; }
    int GetArrowPressed() const { return m_nArrow; }
    bool IsBackPressed() const { return m_bBackPressed; }
    //! The language slot k shows.
    int GetSlotLanguage(int slot) const { return (m_nCarousel + slot) % 8; }
    const CMenuSoundPage& GetSoundPage() const { return m_Sound; }
    CMenuSoundPage& GetSoundPage() { return m_Sound; }
    const irr::core::rect<int>& GetTabRect(int tab) const { return m_rTab[tab]; }
    const irr::core::rect<int>& GetChoiceRect(int choice) const { return m_rChoice[choice]; }
    const irr::core::rect<int>& GetSlotRect(int slot) const { return m_rSlot[slot]; }

private:
    void SelectTab(int tab);
    void Choose(int layout);
    void ChoiceFromLayout();

    StringManager* m_pStringManager = nullptr;
    ASprite* m_pHudSprite = nullptr;
    ASprite* m_pFlagSprite = nullptr;
    int m_nTabFont[TAB_COUNT] = {4, 4, 4, 4};
    int m_nControlsChoice = -1;
    int m_nChoiceFont[2] = {4, 4};
    int m_nCarousel = 0;
    int m_nPressedSlot = -1;
    int m_nArrow = 0;
    bool m_bBackPressed = false;
    CMenuSoundPage m_Sound;
    const void* m_pTouch = nullptr;
    irr::core::rect<int> m_rTab[TAB_COUNT];
    irr::core::rect<int> m_rChoice[2];
    irr::core::rect<int> m_rUp;
    irr::core::rect<int> m_rDown;
    irr::core::rect<int> m_rSlot[SLOT_COUNT];
    irr::core::rect<int> m_rBack;
};
