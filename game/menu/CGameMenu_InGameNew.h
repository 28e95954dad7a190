// The pause menu of play (screen 2) and of a mini-game (screen 16): restart from the checkpoint or the stage (or the
// mini-game), options, quit, help and resume, with a YES/NO question before restarting or quitting.
#pragma once

#include "game/menu/CGameMenuBase.h"
#include "game/menu/CMenuChoiceBox.h"
#include "game/menu/CMenuHelpPages.h"

class StringManager;

class CGameMenu_InGameNew : public CGameMenuBase
{
public:
    enum IGM_STATE
    {
        IGM_OPENING = 0,
        IGM_HOLD = 1,
        IGM_CLOSING = 2,
        IGM_CLOSED = 3,
    };
    enum QUESTION
    {
        QUESTION_NONE = 0,
        QUESTION_RESTART,
        QUESTION_ITEM1,
        QUESTION_QUIT,
    };
    static constexpr int ITEM_COUNT = 5;
    static constexpr int HELP_PAGES = CMenuHelpPages::PAGES;
    static constexpr int STAGE_RELOADED_ON_RESTART = 22;
    static constexpr int SOUND_PAUSE = 289;
    static constexpr int SOUND_UNPAUSE = 290;

    explicit CGameMenu_InGameNew(CHQGameWndSession* session);
    ~CGameMenu_InGameNew() override;

    void Initialize() override;
    void InitRect() override;
    int Update() override;
    int UpdatePadEvent() override;
    void Render() override;
    void Release() override;

    void EnterState(int state);
    int UpdateYESNO();
    void UpdateHelp();
    void RenderForStateHold();
    void RenderYESNO();
    void RenderHelp();

    //! The value a mini-game restart hands back to its session.
    void SetRestartArgument(int argument) { m_nRestartArgument = argument; }
    int GetState() const { return m_nState; }
    int GetQuestion() const { return m_nQuestion; }
    bool IsHelpOpen() const { return m_bHelp; }
    int GetHelpPage() const { return m_Help.GetPage(); }
    //! The font slot the item's text is drawn in: 2 while selected, else 4.
    int GetItemFont(int item) const;
    bool IsInMiniGame() const { return m_bMiniGame; }
    int GetCheatTaps() const { return m_nCheatTaps; }
    const irr::core::rect<int>& GetItemRect(int item) const { return m_rItem[item]; }

private:
    void Select(int item);
    void Ask(int question);
    void CarryOut(int question);

    int m_nState = IGM_OPENING;
    StringManager* m_pStringManager = nullptr;
    ASpriteInstance* m_pPanel = nullptr;
    ASpriteInstance* m_pPress = nullptr;
    bool m_bPressRunning = false;
    irr::core::rect<int> m_rItem[ITEM_COUNT];
    irr::core::rect<int> m_rResume;
    bool m_bResumePressed = false;
    const void* m_pTouch = nullptr;
    bool m_bHelp = false;
    CMenuHelpPages m_Help{CMenuHelpPages::PAUSE};
    int m_nQuestion = QUESTION_NONE;
    irr::core::rect<int> m_rYesNo[2];
    CMenuChoiceBox m_YesNo;
    bool m_bGoOptions = false;
    int m_nRestartArgument = 0;
    int m_nCheatTaps = 0;
    bool m_bMiniGame = false;
};
