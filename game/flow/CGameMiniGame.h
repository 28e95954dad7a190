// State 9, a mini-game: frames the game object the factory makes with an intro black screen (story runs), a
// description page that waits for a touch, a three-two-one-go countdown and play with its pause button, flying
// awards, the level-up banner and the pause, options and result menus. The session forces 30 ms frames while it
// lives.
#pragma once

#include "game/flow/CHQGameWndSession.h"

class ASprite;
class ASpriteInstance;
class CGameMenuBase;
class CMiniGame_Base;
class StringManager;

enum MINIGAME_TYPE
{
    MINIGAME_COWBOY = 0,
    MINIGAME_ARCHERY = 1,
    MINIGAME_BASKETBALL = 2,
    MINIGAME_DANCING = 3,
};

enum MINIGAME_STATE
{
    MINIGAME_STATE_INTRO = 0,
    MINIGAME_STATE_DESCRIPTION = 1,
    MINIGAME_STATE_COUNTDOWN = 2,
    MINIGAME_STATE_PLAY = 3,
};

//! What a game hands the session at its end: the level reached (from 0), the game's level count and the score.
struct ReportMiniGame
{
    int level;
    int levelCount;
    int score;
};

class CGameMiniGame : public CHQGameWndSession
{
public:
    static constexpr int TIME_LIMIT = 3000000;
    //! The "time nearly up" message shows this long before the limit.
    static constexpr int TIME_WARNING = 2000;
    static constexpr int BLACK_DURATION = 3000;
    //! The intro's black never fades below this alpha before it goes.
    static constexpr int BLACK_MIN_ALPHA = 150;
    static constexpr int DESCRIPTION_ALPHA = 156;
    static constexpr int COUNTDOWN_END = 80;
    static constexpr int SOUND_PAUSE = 289;
    static constexpr int LOADING_CLOCK_STEP = 20;

    //! A flying award: a number rising from where it was earned, fading as it goes.
    struct SFlyingNumber
    {
        float pos[2] = {};
        float start[2] = {};
        float target[2] = {};
        float distance = 0.f;
        bool active = false;
        int value = 0;
        int alpha = 0;
    };
    //! The level-up banner's flight from the screen's middle to its corner.
    struct SLevelUp
    {
        float pos[2] = {};
        float start[2] = {};
        float target[2] = {};
        float travel = 0.f;
        bool arrived = false;
        bool active = false;
        int alpha = 0;
    };

    explicit CGameMiniGame(int type);
    ~CGameMiniGame() override;

    bool InitiaState() override;
    void InitiaFinished() override;
    void DrawLoadingBar() override;
    void RenderPrivateData() override;

    void EnterState(int state);
    //! Replaces the open menu: 16 the pause menu, 17 the result, 3 the options; -1 closes it.
    void EnterGameMenu(int type, int) override;
    void Pause();
    void Resume();

    void SetReprotInfo(const ::ReportMiniGame& info);
    void SetReprotInfo(int level, int levelCount, int score) { SetReprotInfo(::ReportMiniGame{level, levelCount, score}); }
    //! The result the result screen shows: the level reached (from 0), the game's level count and the score.
    const int* ReportMiniGame() const { return m_aReport; }
    //! Flying awards from a point in screen pixels: the score rises to the top, the time to the middle.
    void StartAinmWardScore(int x, int y, int value);
    void StartAinmWardTime(int x, int y, int value);
    void StartAnimLevelUp();
    //! Draws a number with the HUD's digits at 80 %; a time as mm:ss. Returns the x after the last digit.
    int PaintNumber(int value, int x, int y, int, int alpha, bool asTime, bool rightAligned);

    //! A measured frame time kept within the frame mode's range (max 40 before play, 45 in play, mode 1).
    static int ClampFrameTime(int ms, int frameMode, int maxMode1);
    //! The intro's black alpha t ms after the session's start: 255 during the black, then fading to at least 150.
    static int IntroBlackAlpha(int t);
    //! The pause menu's form for a kind: 1 for the cowboy, 4 for archery, the kind for the others.
    static int PauseMenuMode(int kind);

    int GetType() const { return m_nType; }
    void SetStoryFlag(unsigned char flag) { m_bStoryFlag = flag; }
    unsigned char GetStoryFlag() const { return m_bStoryFlag; }
    bool IsStoryRun() const { return m_bStoryFlag != 0; }
    void SetNewLevelReached(bool reached) { m_bNewLevelReached = reached; }
    bool IsNewLevelReached() const { return m_bNewLevelReached; }
    void SetTimeLimit(int ms) { m_nTimeLimit = ms; }
    int GetTimeLimit() const { return m_nTimeLimit; }

    bool HasGameMenu() const { return m_pMenu != nullptr; }
    int GetGameMenuType() const { return m_nMenuType; }
    CGameMenuBase* GetGameMenuScreen() const { return m_pMenu; }
    //! MINIGAME_STATE: 0 and 1 are the intro and description, which a pause does not interrupt.
    int GetMiniGameState() const { return m_nState; }
    bool IsPaused() const { return m_bPaused; }
    bool IsPausePressed() const { return m_bPausePressed; }
    bool IsTimeNearlyUp() const { return m_bTimeNearlyUp; }
    bool IsGameDrawing2D() const { return m_bGameDraw2D; }
    bool IsBlackScreenOn() const { return m_bBlackScreen; }
    int GetCountdownStep() const { return m_nCountdownStep; }
    int GetElapsed() const { return m_nElapsed; }
    //! The frame time of the last scene update and of the last game update.
    int GetSceneFrameTime() const { return m_nSceneFrameTime; }
    int GetGameFrameTime() const { return m_nGameFrameTime; }
    CMiniGame_Base* GetMiniGame() const { return m_pMiniGame; }
    //! Replaces the game the session frames (the session owns and deletes it).
    void SetMiniGame(CMiniGame_Base* game);
    const SFlyingNumber& GetScoreAward() const { return m_ScoreAward; }
    const SFlyingNumber& GetTimeAward() const { return m_TimeAward; }
    const SLevelUp& GetLevelUp() const { return m_LevelUp; }
    int GetSavedFrameMode() const { return m_nSavedFrameMode; }
    //! The kind of mini-game to play next, for an exit that asks for another one.
    void SetNextMiniGame(int kind) { m_nExitArgument = kind; }
    //! How often the games asked for the banner and the awards, and the last award asked for: x, y and its value.
    int GetLevelUpStarts() const { return m_nLevelUpStarts; }
    int GetTimeAwards() const { return m_nTimeAwards; }
    int GetScoreAwards() const { return m_nScoreAwards; }
    const int* GetLastTimeAward() const { return m_aTimeAward; }
    const int* GetLastScoreAward() const { return m_aScoreAward; }

private:
    //! The frame time since the previous measured frame, clamped.
    int MeasureFrame(int maxMode1);
    //! Touches of the frame; true when the pause button was released inside its rectangle.
    bool UpdatePadEvent();
    void Update();
    void Render2D();
    void RenderIntro();
    void RenderDescription();
    void RenderCountdown();
    void RenderFlyingNumber(SFlyingNumber& award);
    void RenderLevelUp();
    void StartFlyingNumber(SFlyingNumber& award, int x, int y, int value, float targetY);
    int FrameMode() const;

    CMiniGame_Base* m_pMiniGame = nullptr;
    int m_nTimeLimit = TIME_LIMIT;
    int m_nSavedFrameMode = 1;
    unsigned int m_nPrevTime = 0;
    StringManager* m_pStringManager = nullptr;
    ASprite* m_pSprite4 = nullptr;
    ASprite* m_pSprite7 = nullptr;
    ASprite* m_pSprite3 = nullptr;
    ASpriteInstance* m_pDescriptionAnim = nullptr;
    ASpriteInstance* m_pIntroAnim = nullptr;
    bool m_bIntroDone = false;
    int m_aPauseRect[4] = {0, 0, 50, 50};
    int m_aSecondRect[4] = {430, 270, 480, 320};
    const void* m_pTouch = nullptr;
    unsigned int m_nStartTime = 0;
    int m_nElapsed = 0;
    bool m_bTimeNearlyUp = false;
    unsigned char m_bStoryFlag = 0;
    bool m_bNewLevelReached = false;
    bool m_bPausePressed = false;
    CGameMenuBase* m_pMenu = nullptr;
    bool m_bPaused = false;
    int m_aReport[3] = {};
    int m_nType;
    int m_nState = MINIGAME_STATE_INTRO;
    SFlyingNumber m_ScoreAward;
    SFlyingNumber m_TimeAward;
    ASpriteInstance* m_pLevelUpAnim = nullptr;
    SLevelUp m_LevelUp;
    int m_nMenuType = -1;
    ASpriteInstance* m_pStatusAnim = nullptr;
    bool m_bBlackScreen = false;
    int m_nBlackDuration = BLACK_DURATION;
    unsigned int m_nBlackStart = 0;
    bool m_bGameDraw2D = true;
    int m_nCountdownStep = 0;
    int m_nPromptFrame = 0;
    int m_nSceneFrameTime = 0;
    int m_nGameFrameTime = 0;
    int m_nLevelUpStarts = 0;
    int m_nTimeAwards = 0;
    int m_nScoreAwards = 0;
    int m_aTimeAward[3] = {};
    int m_aScoreAward[3] = {};
};
