/*
 * Paints numbers out of digit frames and, with them, the shared display of a minigame. A game
 * fills an SInfo each time it draws and passes it to Render2D, which fetches the sprite banks and
 * strings from the game and keeps no state between calls. Text built with snprintf goes digit by
 * digit to the painter, and the x that comes back places whatever follows. Numbers are set from
 * the right by counting digits first, so DigitCount and PaintNumber have to agree on the text.
 */
#include "game/minigame/CMiniGame_Hud.h"

#include "game/flow/CGame.h"
#include "game/sprite/ASprite.h"
#include "game/sprite/StringManager.h"

#include <cstdio>
#include <cwchar>

namespace
{
constexpr int BANK_MINIGAME = 7;
constexpr int FRAME_CAPTION = 5, FRAME_CLOCK = 39, FRAME_SLASH = 138, FRAME_END_SIGN = 145;
constexpr int STRING_LEVEL = 1090;
constexpr int FONT_CAPTION = 9, FONT_END = 11;

//! One digit (0..9); returns the x after it.
int PaintDigit(ASprite* hud1, int digit, int x, int y, int alpha)
{
    const int frame = CMiniGame_Hud::DIGIT_FRAME + digit;
    CMiniGame_Hud::PaintFrame(hud1, frame, x, y, CMiniGame_Hud::DIGIT_SCALE, CMiniGame_Hud::DIGIT_SCALE, alpha);
    int width = hud1->GetFrameWidth(frame);
    if (width <= 0 && hud1->GetFModules(frame) > 0) // a bank without frame rectangles: the module's width
    {
        ASprite::SFModule fm;
        // Only the low byte of the frame module's index is used to look up the module.
        if (hud1->GetFModule(frame, 0, fm))
            width = hud1->GetModuleWidth(fm.index & 0xFF);
    }
    // The factor matches DIGIT_SCALE, so digits stand as close as at full size: a frame 20 wide
    // advances 16.
    return x + static_cast<int>(width * 0.8f);
}

int PaintDigits(ASprite* hud1, const char* text, int x, int y, int alpha)
{
    // The text may hold digits only, as each character is turned straight into a frame offset.
    for (const char* c = text; *c; ++c)
        x = PaintDigit(hud1, *c - '0', x, y, alpha);
    return x;
}
} // namespace

int CMiniGame_Hud::DigitCount(int value)
{
    char text[16];
    // snprintf returns the length written. Negatives count as 0, one digit, just as PaintNumber
    // paints them.
    return std::snprintf(text, sizeof text, "%d", value < 0 ? 0 : value);
}

void CMiniGame_Hud::PaintFrame(ASprite* bank, int frame, int x, int y, int scaleX, int scaleY, int alpha)
{
    if (!bank)
        return;
    for (int i = 0; i < bank->GetFModules(frame); ++i)
        bank->PaintFModule(frame, i, x, y, 0, 0, 0, alpha, 0, scaleX, scaleY);
}

int CMiniGame_Hud::PaintNumber(ASprite* hud1, int value, int x, int y, bool clock, bool centred, int alpha)
{
    if (!hud1)
        return x;
    if (value < 0)
        value = 0;
    char minutes[8] = {}, seconds[8] = {}, text[16] = {};
    int digits;
    if (clock)
    {
        // Minutes wrap at an hour: 3725 seconds show as 02:05.
        std::snprintf(minutes, sizeof minutes, "%02d", value / 60 % 60);
        std::snprintf(seconds, sizeof seconds, "%02d", value % 60);
        digits = 4;
    }
    else
        digits = std::snprintf(text, sizeof text, "%d", value);
    // Half of the 14 units a digit is reckoned to take.
    if (centred)
        x -= 7 * digits;
    if (!clock)
        return PaintDigits(hud1, text, x, y, alpha);
    x = PaintDigits(hud1, minutes, x, y, alpha);
    PaintFrame(hud1, COLON_FRAME, x + 2, y + 4, DIGIT_SCALE, DIGIT_SCALE, alpha);
    return PaintDigits(hud1, seconds, x + 8, y, alpha);
}

void CMiniGame_Hud::Render2D(CGame* game, const SInfo& info)
{
    if (!game)
        return;
    ASprite* hud1 = game->GetSprite(CMiniGame_Hud::BANK_HUD1);
    StringManager* strings = game->GetStringManager();
    if (!info.Story)
    {
        PaintFrame(game->GetSprite(BANK_MINIGAME), FRAME_CAPTION, 360, 10, 120, 200);
        if (strings)
        {
            strings->DrawString(FONT_CAPTION, STRING_LEVEL, 370, 30, 0);
            wchar_t number[16];
            std::swprintf(number, sizeof number / sizeof number[0], L"%d", info.Level + 1);
            const int language = strings->GetLanguage();
            const int y = language == 5 || language == 7 ? 35 : language == 6 ? 34 : 36;
            strings->DrawString(FONT_CAPTION, number, 430, y, 0);
        }
    }
    PaintFrame(game->GetSprite(CMiniGame_Hud::BANK_HUD2), FRAME_CLOCK, 24, 320, 120, 100);
    PaintNumber(hud1, info.SecondsLeft, 8, 280, true, false);
    if (ASprite* hint = game->GetSprite(CMiniGame_Hud::BANK_HINT))
        hint->PaintModule(info.ScoreModule, static_cast<float>(info.ScoreIconX), static_cast<float>(info.ScoreIconY),
                          0, 0, info.ScoreIconScale, info.ScoreIconScale, 255, nullptr);
    if (info.Story)
        PaintNumber(hud1, info.Score, SCORE_RIGHT - 14 * DigitCount(info.Score), 280, false, info.CentredTotal);
    else
    {
        // The end sign is given the room of two digits. With a score of 60 and a target of 100 the
        // line starts at 447 - 14 * 5 = 377.
        const int right = info.FinalLevel ? 2 : DigitCount(info.Target);
        int x = PaintNumber(hud1, info.Score, SCORE_RIGHT - 14 * (DigitCount(info.Score) + right), 280, false, false);
        PaintFrame(hud1, FRAME_SLASH, x, 280, DIGIT_SCALE, DIGIT_SCALE);
        if (info.FinalLevel)
            PaintFrame(hud1, FRAME_END_SIGN, x + 18, 286);
        else
            PaintNumber(hud1, info.Target, x + 16, 280, false, false);
    }
    // Drawn last, over the rest of the display.
    if (info.EndMessage >= 0 && strings)
        strings->DrawString(FONT_END, info.EndMessage, 240, 160, info.EndAlign);
}
