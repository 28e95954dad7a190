// The number painter and the heads-up display that archery, basketball and dancing share; the games differ only in
// what they hand over. The session paints its flying numbers with the same painter.
#pragma once

class ASprite;
class CGame;

class CMiniGame_Hud
{
public:
    //! Sprite banks of the hint, HUD1 and HUD2 pictures.
    static constexpr int BANK_HINT = 0;
    static constexpr int BANK_HUD1 = 4;
    static constexpr int BANK_HUD2 = 5;
    //! Digits are frames DIGIT_FRAME + digit of the HUD1 bank, drawn at DIGIT_SCALE percent.
    static constexpr int DIGIT_FRAME = 94;
    static constexpr int COLON_FRAME = 76;
    static constexpr int DIGIT_SCALE = 80;
    //! The score's right edge: numbers end near here, 14 units a digit.
    static constexpr int SCORE_RIGHT = 447;

    //! Paints a number with the HUD1 digits at 80 %, each advancing 0.8 of its frame's width; a clock shows mm:ss
    //! of a count of seconds; centred starts 7 units a digit to the left. Negative values paint as 0. Returns the x
    //! after the last digit.
    static int PaintNumber(ASprite* hud1, int value, int x, int y, bool clock, bool centred, int alpha = 255);
    //! Digits of a number as the painter writes it.
    static int DigitCount(int value);
    //! Every module of a frame at (x, y), scaled in percent.
    static void PaintFrame(ASprite* bank, int frame, int x, int y, int scaleX = 100, int scaleY = 100, int alpha = 255);

    //! What one game shows on the shared display.
    struct SInfo
    {
        int Level = 0;         //!< 0-based; the caption shows level + 1
        bool Story = false;    //!< a story run: no caption, the total score alone
        int SecondsLeft = 0;   //!< the clock
        int ScoreModule = 0;   //!< the score icon: a module of the hint bank, where and how large
        int ScoreIconX = 0, ScoreIconY = 0, ScoreIconScale = 100;
        int Score = 0;         //!< the level score, or the total in a story run
        int Target = 0;        //!< the level's target
        bool FinalLevel = false;   //!< no target: the end sign instead
        bool CentredTotal = false; //!< the story run's total painted centred
        int EndMessage = -1;       //!< string id of the end message while the game-over delay runs; -1 none
        int EndAlign = 1;          //!< its alignment flag
    };
    //! The display in the 480 x 360 layout: level caption, clock icon and time, score icon, score over target, end
    //! message.
    static void Render2D(CGame* game, const SInfo& info);
};
