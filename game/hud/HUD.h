// The heads-up display of play: hearts, lives and counters, hint boxes and toasts, fades, pop-ups, the troll game,
// the HUD's own touch buttons and the quick-time interaction button.
#pragma once

#include "engine/core/irrTypes.h"
#include "engine/core/rect.h"

#include "game/sprite/ASprite.h"

class ASpriteAnim2;
class ASpriteInstance;
class CAIManager;
class CBlackScreen;
class CActor_Hero;
class CActor_QTEReactor;
class CActorsManager;
class CGame;
class CGamePad;
class CGamePlay;
class CGameObjectManager;
class CPointTracerManager;
class StringManager;

//! Hint texts: types 6 to 39 open a hint box, 41 to 44 a toast; -1 ends the toast.
enum HINT_TYPE
{
    HINT_NONE = -1,
    HINT_FIRST_BOX = 6,
    HINT_FOLLOWED = 16,       //!< closing it opens HINT_FOLLOW_UP
    HINT_SECOND_STYLE = 18,   //!< from here on (except 21) the second box style
    HINT_FIRST_STYLE_21 = 21, //!< the one late type of the first style
    HINT_SMALL_ONLY = 31,     //!< always the small box
    HINT_GIFTS_MISSING = 32,
    HINT_TROLL = 36,
    HINT_FOLLOW_UP = 37,
    HINT_LAST_BOX = 39,
    HINT_FIRST_TOAST = 41,
    HINT_BLOCKING = 43, //!< stops the rest of the HUD from drawing
    HINT_TROLL_RETRY = 44,
    HINT_COUNT = 45,
};

//! Heart slot positions (five used).
extern const int SPRITE_HUD_HEART_X[10];
extern const int SPRITE_HUD_HEART_Y[10];

class HUD
{
public:
    // Sprite-table rows of the banks.
    static constexpr int BANK_HINT = 0;
    static constexpr int BANK_MENU = 1;
    static constexpr int BANK_QTE = 2;
    static constexpr int BANK_HUD1 = 4;
    static constexpr int BANK_HUD2 = 5;
    static constexpr int BANK_ACHIEVEMENT = 8;
    static constexpr int BANK_HELIX = 10;
    //! Taps of the debug gesture that must be passed, each within DEBUG_TAP_GAP_MS of the previous.
    static constexpr int DEBUG_TAPS = 4;
    static constexpr int DEBUG_TAP_GAP_MS = 1000;
    //! Panel presses this soon after the last panel action are ignored.
    static constexpr int PANEL_LOCK_MS = 300;
    static constexpr int HEART_COUNT = 5;

    //! Touch regions in layout units (edges inside).
    enum ERegion
    {
        REGION_PAUSE,
        REGION_MUSIC,
        REGION_PREVIOUS,
        REGION_PLAY,
        REGION_NEXT,
        REGION_LIST,
        REGION_DEBUG_KEY,
        REGION_RUN_TOGGLE,
        REGION_DEBUG_TAPS,
        REGION_HINT_CLOSE,
        REGION_COUNT,
    };
    //! Buttons with a pressed flag and the touch that pressed them.
    enum EButton
    {
        BUTTON_PAUSE,
        BUTTON_MUSIC,
        BUTTON_PREVIOUS,
        BUTTON_PLAY,
        BUTTON_NEXT,
        BUTTON_LIST,
        BUTTON_DEBUG_KEY,
        BUTTON_COUNT,
    };

    HUD();
    virtual ~HUD();
    HUD(const HUD&) = delete;
    HUD& operator=(const HUD&) = delete;

    //! Takes the game, its banks and string manager, creates the instances and decides on the music controls.
    void Init();
    //! Once per frame after the frame's update.
    void Update();
    //! The 2D pass of play.
    void Render();
    //! The HUD's own touch buttons, before the on-screen pad.
    void UpdatePadEvent();

    // Setters of the game's parts.
    void SetBonusActive(bool on);
    void SetBonusGiftActive(bool on);
    void SetLetterActive(bool on);
    void SetScaleCountActive(int target);
    void SetTrollGameActive(int script);
    void SetShowAchievementDialog(int stringId, int icon);
    void PlayGetOrLostScore(int amount, bool gained);
    void SetBlackScreenActive(int duration, int kind);
    void SetTextOutActive(bool boxed, int type, int value1, int value2, int duration);
    //! Whether the toast of hint type type is up.
    bool IsToastShown(int type) const { return m_bHintText && m_nHint == type; }
    void StopRenderHintAnim();
    void CheckGiftEat(int a, int b, int c);
    void Reset();

    // Drawn by the play session beside Render.
    void RenderBlackScreen();
    void RenderLifeHint();
    void StartInteractionButton(CActor_QTEReactor* reactor);
    void DrawInteractionButton();

    //! The string id of a hint type (0x1000 + n), -1 for a type without text.
    static int GetHintStringId(int type);

    //! Whether the user's own music is playing; the game refreshes it on pause and resume.
    irr::u8 GetUserMusicFlag() const { return m_bUserMusic; }
    void SetUserMusicFlag(irr::u8 playing) { m_bUserMusic = playing; }

    // The world the HUD reads; Init takes what is still null from the game.
    CGame* m_pGame = nullptr;
    CGamePlay* m_pGamePlay = nullptr;
    CAIManager* m_pAIManager = nullptr;
    CActorsManager* m_pActorsManager = nullptr;
    CGameObjectManager* m_pGameObjectManager = nullptr;
    CGamePad* m_pGamePad = nullptr;
    StringManager* m_pStringManager = nullptr;
    CBlackScreen* m_pBlackScreen = nullptr;

    // Banks (the game's; not owned).
    ASprite* m_pHintSprite = nullptr;
    ASprite* m_pMenuSprite = nullptr;
    ASprite* m_pQTESprite = nullptr;
    ASprite* m_pHUD1Sprite = nullptr;
    ASprite* m_pHUD2Sprite = nullptr;
    ASprite* m_pAchievementSprite = nullptr;
    ASprite* m_pHelixSprite = nullptr;

    // Instances.
    ASpriteInstance* m_pCoinSparkle = nullptr;
    ASpriteInstance* m_pPanelSlide = nullptr;
    ASpriteInstance* m_pButton3Prompt = nullptr;
    ASpriteInstance* m_pButton1Prompt = nullptr;
    ASpriteInstance* m_pBalanceRight = nullptr;
    ASpriteInstance* m_pBalanceLeft = nullptr;
    ASpriteInstance* m_pExtraLife = nullptr;
    ASpriteInstance* m_pHintBox = nullptr;
    ASpriteInstance* m_pAchieveBox = nullptr;
    ASpriteInstance* m_pInteractionGuide = nullptr;
    ASpriteInstance* m_pHearts[10] = {};
    ASpriteAnim2* m_pCursorAnim = nullptr;
    EXT_DRAW_INFO m_CursorDraw;

    // Interaction button.
    CPointTracerManager* m_pTracerManager = nullptr;
    //! The quick-time reactor (not owned).
    CActor_QTEReactor* m_pInteractionActor = nullptr;

    // Counters.
    bool m_bCoinGain = false;
    bool m_bBonusShown = true;
    int m_nBonusFrames = 0;
    bool m_bGiftShown = false;
    int m_nGiftFrames = 0;
    bool m_bLetterShown = false;
    int m_nLetterFrames = 0;
    bool m_bLetter[3] = {false, false, false};
    int m_nScaleCurrent = 0;
    int m_nScaleTarget = 0;
    int m_nScaleFrames = 0;

    // Hint box.
    irr::u8 m_bHintAnimation = 0; //!< shown
    bool m_bHintTextPhase = false;
    int m_nHintStyle = 0; //!< 0 first, 1 second
    int m_nHintLines = 0;
    int m_nHintScroll = 0;
    int m_nHintScrollDir = -1; //!< -1 up, 1 down
    bool m_bHintBig = false;
    int m_nHintString = -1;
    int m_nHintType = HINT_NONE;
    int m_nHintFrames = 0;
    int m_nHintDuration = 0;
    int m_nHintValue1 = 0;
    int m_nHintValue2 = 0;

    // Toast.
    irr::u8 m_bHintText = 0; //!< active
    int m_nHint = HINT_NONE; //!< its hint type
    bool m_bToastBoxed = false;
    int m_nToastString = -1;
    int m_nToastElapsed = 0;
    int m_nToastScroll = 0;
    float m_fFallStart = -100.f;
    float m_fBounceSpeed = 100000.f;
    bool m_bFalling = true;
    bool m_bBlinking = false;
    float m_fBlinkTime = 0.f;
    //! Where the falling line was drawn last (layout y).
    float m_fToastY = -100.f;

    // Achievement pop-up.
    bool m_bAchieveShown = false;
    bool m_bAchieveOpening = false;
    bool m_bAchieveClosing = false;
    int m_nAchieveString = 0;
    int m_nAchieveIcon = 0;
    int m_nAchieveFrames = 0;

    // Centre message: drawn while shown; nothing in play writes it (the chain witch asks for the button prompt).
    bool m_bCenterShown = false;
    int m_nCenterString = -1;
    int m_nCenterDuration = 0;
    irr::u32 m_nCenterStart = 0;

    // Troll game.
    bool m_bTrollActive = false;
    int m_nTrollGauge = 100;
    int m_nTrollScore = 0;
    int m_nTrollScript = -1;
    bool m_bTrollRunning = false;
    bool m_bReadyGoStarted = false;
    float m_fTrollTime = 0.f;

    // Score pop-up.
    bool m_bScoreActive = false;
    bool m_bScoreGained = false;
    int m_nScoreAmount = 0;
    int m_nScoreStep = 0;

    // Fade.
    bool m_bFadeActive = false;
    bool m_bFadeHelix = false;
    int m_nFadeKind = 0;
    int m_nFadeDuration = 0;
    irr::u32 m_nFadeStart = 0;

    // Extra life.
    bool m_bExtraLife = false;
    float m_fLifeGrowth = 0.f;
    bool m_bLifeGrowing = false;

    // Hearts: the state each slot was drawn in (-1 none yet, 0 full, 1 half, 2 empty) and whether it transitions.
    int m_nHeartState[HEART_COUNT] = {-1, -1, -1, -1, -1};
    bool m_bHeartMoving[HEART_COUNT] = {};

    // Balance cursor; nothing in play sets the intro and hide flags, so they stay off.
    int m_nCursorAngle = 0;
    bool m_bCursorIntro = false;
    bool m_bBalanceHide = false;

    // Touch buttons.
    irr::core::rect<int> m_rcRegion[REGION_COUNT];
    bool m_bPressed[BUTTON_COUNT] = {};
    const void* m_pPressTouch[BUTTON_COUNT] = {};
    bool m_bPanelOpening = false;
    bool m_bPanelClosing = false;
    bool m_bPanelOpen = false;
    irr::u32 m_nPanelActionTime = 0;
    bool m_bPanelActed = false;
    int m_nDebugTaps = 0;
    irr::u32 m_nDebugTapTime = 0;
    bool m_bDebugToggle = false;

protected:
    //! Plays a sound of the game's sound table.
    virtual void PlaySound(int id);
    //! Fades the music for the extra-life jingle.
    virtual void FadeOutMusic(float seconds);

private:
    CActor_Hero* GetHero() const;
    bool IsCinematicRun() const;
    int GetFrameMode() const;
    float GetFrameTime() const;
    int GetCoins() const;
    int GetLives() const;
    bool HasMusicControls() const;
    bool IsMuleHero(const CActor_Hero* hero) const;
    bool IsCartHero(const CActor_Hero* hero) const;
    bool BalanceDisplayOn(const CActor_Hero* hero) const;
    //! The gifts taken on the current level's stages, which the gift counter shows and the gift check compares.
    int GetLevelGifts() const;

    //! Draws every frame module of a frame of a bank.
    static void DrawFrame(ASprite* bank, int frame, int x, int y, int alpha = 255, int scaleX = 100, int scaleY = 100,
                          EXT_DRAW_INFO* ext = nullptr);
    //! Draws a number's decimal digits from a first digit frame, one place every step units; returns the x after.
    static int DrawDigits(ASprite* bank, int firstFrame, int value, int x, int y, int step, int alpha = 255,
                          int scale = 100);

    void UpdateTrollGame();
    void RenderTextOut();
    void RenderHintAnim();
    void RenderBonus();
    void RenderLifes(CActor_Hero* hero);
    void RenderLetter();
    void RenderGift();
    void RenderScaleCount();
    void RenderGetOrLostScore();
    void RenderAchieveAnim();
    //! Draws and steps the achievement box; when its animation is over starts next and returns true.
    bool PlayAchieveBox(int next);
    void RenderTrollGame();
    void RenderCursor(CActor_Hero* hero);
    void DrawFlyTarget(CActor_Hero* hero);
    void RenderMusicPanel();
    void RenderButtonPrompts();
    void RenderCenterMessage();
    void RenderExtraLife();
    //! The whole screen in pixels, as the fades and the scissor reset use it.
    static irr::core::rect<irr::s32> ScreenRect();
    void ResetScissor();
    //! Draws a page of text in a font slot; returns its line count (measures only unless draw).
    int TextPage(int slot, int stringId, int x, int y, int width, int flags, bool draw, int maxLines = 100);

    void UpdatePanelButtons(bool cinematic, bool blackRunning);

    irr::u8 m_bUserMusic = 0;
};
