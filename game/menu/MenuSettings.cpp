// Range-checked settings and the language change of the option screens.
#include "game/menu/MenuSettings.h"

#include "game/flow/CGame.h"
#include "game/sprite/ASprite.h"
#include "game/sprite/StringManager.h"

#include "engine/os/Printer.h"

#include <cstdio>

// Each entry equals its index, so a slot number passes through unchanged. A different order of
// languages needs a change here only.
const int LANGUAGE[8] = {0, 1, 2, 3, 4, 5, 6, 7};

// Without a game the fallback comes back and no line is logged. The settings themselves are not
// corrected.
int MenuSettingInRange(const CGame* game, int offset, int low, int high, int fallback, const char* name)
{
    if (!game)
        return fallback;
    const int value = game->GetSettingInt(offset);
    if (value >= low && value <= high)
        return value;
    char line[128];
    std::snprintf(line, sizeof line, "menu: %s %d outside %d..%d, taken as %d", name, value, low, high, fallback);
    irr::os::Printer::log(line, irr::ELL_WARNING);
    return fallback;
}

// The nearest end is worked out first and handed on as the fallback, so the range test and the log
// stay in one place: 130 in 0..100 is logged and returned as 100. Without a game the result is
// low.
int MenuSettingClamped(const CGame* game, int offset, int low, int high, const char* name)
{
    const int value = game ? game->GetSettingInt(offset) : low;
    const int nearest = value < low ? low : value > high ? high : value;
    return MenuSettingInRange(game, offset, low, high, nearest, name);
}

// An index out of range changes and saves nothing. Without a string manager the choice is still
// stored.
void MenuApplyLanguage(CGame* game, int language)
{
    if (!game || language < 0 || language >= LANGUAGE_COUNT)
        return;
    if (StringManager* strings = game->GetStringManager())
    {
        strings->SetLanguage(language);
        strings->RefreshPacks(1);
    }
    game->SetSettingInt(SETTING_LANGUAGE, language);
    game->SaveSetting();
}

void MenuDrawLayoutPicture(const CGame* game, ASprite* hud, int x, int y)
{
    if (!hud)
        return;
    // The pad of play's own pictures: the eight-way stick for layout 0, else the direction pad with its thumb.
    if (game && game->GetSettingInt(SETTING_CONTROL_TYPE) == 0)
        hud->PaintFrame(52, x + 5, y - 20);
    else
    {
        hud->PaintFrame(0, x, y);
        hud->PaintFrame(1, x + 20, y - 28);
    }
}
