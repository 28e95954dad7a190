// The title menu: Continue (with a game in progress and a valid checkpoint), New game with its confirmation and
// difficulty boxes, Select level, Options, the online client, Help and the catalog corner.
#pragma once

#include "game/menu/CGameMenuBase.h"
#include "game/menu/CMenuChoiceBox.h"

class StringManager;

class CGameMenu_Main : public CGameMenuBase
{
public:
    //! Buttons, numbered as with Continue offered.
    enum BUTTON
    {
        BUTTON_CONTINUE = 0,
        BUTTON_NEWGAME,
        BUTTON_SELECTLEVEL,
        BUTTON_OPTIONS,
        BUTTON_ONLINE,
        BUTTON_HELP,
        BUTTON_COUNT
    };
    static constexpr int BANK_MENU = 1;
    static constexpr int BANK_MOREGAME = 9;

    explicit CGameMenu_Main(CHQGameWndSession* session);
    ~CGameMenu_Main() override;

    void Initialize() override;
    void InitRect() override;
    void InitMenuItem(int count, int firstString, int font) override;
    int Update() override;
    int UpdatePadEvent() override;
    void Render() override;
    void Release() override;

    void InitMenuAnim();
    void SetSelectedIndex(int index, bool unused);
    int UpdateYESNO();
    int UpdateDiff();
    void RenderYESNO();
    void RenderDiff();

    //! The checkpoint file holds a whole checkpoint (a damaged one is kept beside it and is not valid).
    static bool IsCheckpointValid();

    bool IsContinueOffered() const { return m_bContinue; }
    int GetBarState() const { return m_nBarState; }
    bool IsConfirmOpen() const { return m_bConfirmOpen; }
    bool IsDiffOpen() const { return m_bDiffOpen; }
    bool IsClickRunning() const { return m_bMenuClick || m_bDialogClick; }
    bool IsCornerPressed() const { return m_bCornerPressed; }
    //! The highlighted button in the numbering with Continue, -1 none.
    int GetHighlightedButton() const;
    const irr::core::rect<int>& GetButtonRect(int button) const { return m_rButton[button]; }

private:
    void StartClick(int x, int y, bool dialog);
    void StartNewGame(int difficulty);
    //! Carries out the highlighted choice once the bar has closed; returns Update's result.
    int CarryOutChoice();
    int CornerCheck();
    void DrawFrame(int frame, int x, int y, int scale = 100);

    StringManager* m_pStringManager = nullptr;
    int m_nBarState = 0;
    ASpriteInstance* m_pBarOpen = nullptr;
    ASpriteInstance* m_pBarClose = nullptr;
    ASpriteInstance* m_pClick = nullptr;
    ASprite* m_pMoreGameSprite = nullptr;
    bool m_bMenuClick = false;
    bool m_bDialogClick = false;
    bool m_bChoicePending = false;
    irr::core::rect<int> m_rButton[BUTTON_COUNT];
    irr::core::rect<int> m_rCorner;
    irr::core::rect<int> m_rYesNo[2];
    irr::core::rect<int> m_rDiff[3];
    irr::core::rect<int> m_rBack;
    CMenuChoiceBox m_YesNo;
    CMenuChoiceBox m_Diff;
    const void* m_pTouch = nullptr;
    bool m_bContinue = false;
    bool m_bConfirmOpen = false;
    bool m_bDiffOpen = false;
    int m_nItemCount = 0;
    bool m_bCornerPressed = false;
    bool m_bCatalogChosen = false;
    int m_nDialogPhase = 0;
};
