// The fairground basketball game: the player flicks the ball from the bottom of the screen into a basket that slides
// from side to side; every basket scores 10, a level's score makes the basket faster or moves it back and adds time,
// and the game ends when the time runs out. The ball keeps the clock, level and score.
#pragma once

#include "game/minigame/CMiniGame_Actor_Ball.h"
#include "game/minigame/CMiniGame_Actor_Basket.h"
#include "game/minigame/CMiniGame_Base.h"

class ASprite;

//! A level: the total score that ends it, and the time its start adds (ms).
struct SBasketballLevel
{
    int nScore;
    int nTimeBonus;
};
extern const SBasketballLevel g_LevelInfo[7];

class CMiniGame_Basketball : public CMiniGame_Base
{
public:
    static constexpr int LEVEL_COUNT = 7;
    static constexpr const char* STAGE_FILE = "Actors/stage_game.bdae";
    static constexpr int MUSIC = 299;
    //! The result stays on screen this long after the end before the game is over.
    static constexpr float END_DELAY_MS = 3000.0f;
    enum EGameState
    {
        STATE_WAITING = 0,
        STATE_PLAYING = 1,
        STATE_ENDED = 2,
    };

    CMiniGame_Basketball();
    ~CMiniGame_Basketball() override;

    bool IsGameOver() override;
    MINIGAME_TYPE GetType() override { return MINIGAME_BASKETBALL; }
    void Initialize() override;
    void Update(float dt) override;
    void Render() override {}
    void Render2D() override;
    //! Draws the ball's trail over the scene.
    void RenderSFX() override;

    CMiniGame_Actor_Basket m_Basket;
    CMiniGame_Actor_Ball m_Ball;
    CMiniGame_Actor_Base m_Stage;
    int m_nGameState = STATE_WAITING;
    ASprite* m_pHintSprite = nullptr;
    ASprite* m_pHud1Sprite = nullptr;
    ASprite* m_pHud2Sprite = nullptr;
    ASprite* m_pQteSprite = nullptr;
    float m_fEndTime = 0.0f;
};
