// The rodeo on a rocking horse: the horse rocks wider and faster level by level, the rocking pushes the rider toward
// the low end of the seat, and the player keeps the rider on with two keys or by tilting the device. A level is won
// by staying on until its time is out; a fall ends the game.
#pragma once

#include "game/minigame/CMiniGame_Actor_Base.h"
#include "game/minigame/CMiniGame_Actor_Hero.h"
#include "game/minigame/CMiniGame_Base.h"

class ASprite;
class CMiniGame_BonusEmitter;

class CMiniGame_Cowboy : public CMiniGame_Base
{
public:
    static constexpr int LEVEL_COUNT = 7;
    //! Frames between the end of play and the game's answer that it is over.
    static constexpr int OVER_DELAY = 40;
    //! The level-up pause.
    static constexpr float LEVEL_UP_PAUSE_MS = 1000.0f;
    //! The swing's speed at a middle crossing per unit of swing and speed factor, in radians a frame.
    static constexpr float SWING_STEP = 0.02f;
    static constexpr int MUSIC = 301;
    static constexpr const char* HORSE_TOP_FILE = "Actors/trojan_t.bdae";
    static constexpr const char* HORSE_BASE_FILE = "Actors/trojan_d.bdae";
    static constexpr const char* STAGE_FILE = "Actors/stage_game.bdae";

    //! One row of the level table: length (ms), swing and speed factors.
    struct SLevel
    {
        float Length;
        float Swing;
        float Speed;
    };
    //! The row of a level; every level outside the table plays as level 0.
    static const SLevel& LevelInfo(int level);

    CMiniGame_Cowboy() = default;
    ~CMiniGame_Cowboy() override;

    void UpdateLevel(float dt) override;
    void EnterLevel(int level) override;
    bool IsGameOver() override;
    MINIGAME_TYPE GetType() override { return MINIGAME_COWBOY; }
    void Initialize() override;
    void Update(float dt) override;
    void Render() override {}
    void Render2D() override;

    //! Paints a number with the HUD1 digits at 80 %, 14 units a digit (1 shifted 4 right, 5 to 7 shifted 2); a
    //! clock shows minutes:seconds without leading zeros; centred starts 7 units a digit to the left. Returns the x
    //! after the last digit.
    int PaintNumber(int value, int x, int y, int, bool clock, bool centred);
    //! Paints one digit at (x, y).
    void PaintOneNum(int digit, int x, int y);

    //! Ends the game: it answers over once the 40-frame delay has run.
    void SetGameOver();
    //! The balance marker's x for a side position, within the bar.
    static int MarkerX(float side);

    int m_nOverWait = 0;
    float m_fTimeLeft = 0.0f;
    float m_fLevelTime = 0.0f;
    float m_fSwingBase = 1.0f;
    float m_fSpeedBase = 1.0f;
    float m_fPauseLeft = 0.0f;
    int m_bOver = 0;
    float m_fSwing = 1.0f;
    float m_fSpeed = 1.0f;
    float m_fAngle = 0.0f;
    float m_fAngleSpeed = SWING_STEP;
    float m_fAngleBrake = 0.001f;
    CMiniGame_Actor_Base m_Stage;
    CMiniGame_Actor_Base m_HorseTop;
    CMiniGame_Actor_Base m_HorseBase;
    CMiniGame_Actor_Hero m_Hero;
    ASprite* m_pHintSprite = nullptr;
    ASprite* m_pHud1Sprite = nullptr;
    ASprite* m_pHud2Sprite = nullptr;
    CMiniGame_BonusEmitter* m_pBonusEmitter = nullptr;

private:
    void Swing();
    void LoadStage();
};
