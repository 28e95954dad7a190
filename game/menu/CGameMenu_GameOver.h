// The game over screen (screen 12): a fading message, then the question whether to continue: YES restarts the level
// from its first stage with the lives of the difficulty, NO returns to the front end.
#pragma once

#include "game/menu/CGameMenuBase.h"

class StringManager;

class CGameMenu_GameOver : public CGameMenuBase
{
public:
    enum
    {
        STATE_MESSAGE = 1,
        STATE_QUESTION = 2
    };
    static constexpr int MESSAGE_MS = 2000;
    //! The answers' texts among the screen's items.
    enum
    {
        ITEM_YES = 0,
        ITEM_NO = 1
    };

    explicit CGameMenu_GameOver(CHQGameWndSession* session);
    ~CGameMenu_GameOver() override;

    void Initialize() override;
    void InitRect() override;
    int Update() override;
    int UpdatePadEvent() override;
    void Render() override;

    //! The message's alpha for the time it has been shown: in over the first second, out over the second.
    static int MessageAlpha(int timer);
    //! Lives a continued game starts with: 5 easy, 4 normal, 2 otherwise.
    static int LivesForDifficulty(int difficulty);

    int GetState() const { return m_nState; }
    int GetTimer() const { return m_nTimer; }
    int GetYesFont() const { return m_nYesFont; }
    int GetNoFont() const { return m_nNoFont; }
    const irr::core::rect<int>& GetYesRect() const { return m_rYes; }
    const irr::core::rect<int>& GetNoRect() const { return m_rNo; }

private:
    void Answer(bool yes);

    StringManager* m_pStringManager = nullptr;
    int m_nState = STATE_MESSAGE;
    int m_nTimer = 0;
    irr::core::rect<int> m_rYes;
    irr::core::rect<int> m_rNo;
    int m_nYesFont = 7;
    int m_nNoFont = 7;
    const void* m_pTouch = nullptr;
};
