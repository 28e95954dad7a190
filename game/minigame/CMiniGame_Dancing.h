// The dancing game: the hero dances a sequence of instrument sounds, the player repeats it on four buttons within a
// window; quick answers score more, the total sets the level, and the game ends when its clock runs out.
#pragma once

#include "game/minigame/CMiniGame_Actor_Garvo.h"
#include "game/minigame/CMiniGame_Base.h"

#include "engine/core/rect.h"

class ASprite;

//! The instrument a prompt plays; button i answers instrument i.
enum INSTRUMENT_TYPE
{
    INSTRUMENT_LAUGH = 0,
    INSTRUMENT_MULE = 1,
    INSTRUMENT_BURP = 2,
    INSTRUMENT_FART = 3,
};

enum MINIGAME_DANCING_STATE
{
    DANCING_STATE_WAIT = 0,     //!< the count-down
    DANCING_STATE_NEW_ROUND = 1,
    DANCING_STATE_SHOW = 2,     //!< the hero dances the sequence
    DANCING_STATE_READY = 3,
    DANCING_STATE_REPEAT = 4,   //!< the player's window
    DANCING_STATE_RESULT = 5,
    DANCING_STATE_TIME_UP = 6,
    DANCING_STATE_FINAL = 7,    //!< the clock ran out at the last level
};

//! One prompt of a round: when it plays (ms into the showing), when it was answered (ms into the window, 0 until
//! then) and its instrument.
struct SDancePrompt
{
    float m_fPressTime = 0.0f;
    float m_fPlayTime = 0.0f;
    int m_nInstrument = 0;
};

//! Prompts a round holds; rounds use the first g_InstrumentNum[level] of them.
constexpr int DANCE_PROMPTS = 6;
constexpr int DANCE_BUTTONS = 4;
constexpr int DANCE_LEVELS = 6;
//! Prompts a round plays, by level.
extern const int g_InstrumentNum[DANCE_LEVELS];
//! The beat in ms, by level mod 2.
extern const int g_Cadence[2];
//! The total that ends each level.
extern const int g_LevelScore[DANCE_LEVELS];
//! The time bonus in ms on entering a level.
extern const int g_AwardTime[DANCE_LEVELS];
//! The button bit of each button; a press answers a prompt when the bits of the button and the instrument agree.
extern const int S_PRESS_BUTTON[DANCE_BUTTONS];
//! The sound of each prompt of the current round, drawn at the start of every round.
extern int g_DanceSoundID[DANCE_PROMPTS];

class CMiniGame_Dancing : public CMiniGame_Base
{
public:
    //! Score of a round answered below two thirds of the window, and of a slower one.
    static constexpr int PERFECT_POINTS = 30;
    static constexpr int GOOD_POINTS = 20;
    static constexpr int START_TIME_MS = 50000;
    static constexpr int MUSIC_JINGLE = 300;

    CMiniGame_Dancing();
    ~CMiniGame_Dancing() override;

    bool IsGameOver() override;
    MINIGAME_TYPE GetType() override { return MINIGAME_DANCING; }
    //! Reseeds the shared generator from the real-time clock, loads the hero and the stage, switches the session's
    //! overall limit off, places the camera and starts the jingle.
    void Initialize() override;
    void Update(float dt) override;
    void Render() override {}
    void Render2D() override;

    void InitMiniGameData();
    void EnterState(MINIGAME_DANCING_STATE state);
    void UpdateState(float dt);
    //! The hint bank's frame of an instrument's button, idle or pressed; -1 for an unknown instrument.
    static int GetMoudleByInstrmentID(INSTRUMENT_TYPE instrument, bool pressed);

    //! Prompts of the current level's rounds, and its beat.
    int PromptCount() const;
    int Cadence() const;
    //! The player's window in state 4: (n + 3) beats.
    int RepeatWindow() const;
    //! A last answer strictly before this many ms into the window is perfect.
    int PerfectLimit() const;

    CMiniGame_Actor_Garvo m_Hero;
    CMiniGame_Actor_Base m_Stage;
    ASprite* m_pHud1Sprite = nullptr;
    ASprite* m_pHintSprite = nullptr;
    int m_nPromptIndex = -1;
    int m_nStateTime = 0;
    int m_nAfterTime = 0;
    //! 0 none yet, 1 too slow, 2 wrong button, 4 good, 6 perfect.
    int m_nResult = 0;
    MINIGAME_DANCING_STATE m_nState = DANCING_STATE_WAIT;
    SDancePrompt m_Prompt[DANCE_PROMPTS];
    irr::core::rect<int> m_ButtonRect[DANCE_BUTTONS];
    const void* m_pButtonTouch[DANCE_BUTTONS] = {};
    bool m_bButtonPressed[DANCE_BUTTONS] = {};
    float m_fRoundClock = 0.0f;
    int m_nDanceLevel = 0;
    int m_nTotalScore = 0;
    int m_nTimeLeft = START_TIME_MS;

private:
    //! Plays a prompt's sound and lets the hero dance to it.
    void PlayPrompt(int soundId);
    //! The first button pressed in this frame in button order, -1 none.
    int FirstPressedButton() const;
};
