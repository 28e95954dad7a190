// The credits.
#include "game/menu/CMenuCredits.h"

#include "game/flow/CGame.h"
#include "game/level/CAIManager.h"
#include "game/sprite/ASprite.h"
#include "game/sprite/StringManager.h"
#include "game/system/CIrrDevice.h"

#include "engine/video/IVideoDriver.h"

namespace
{
constexpr int FONT_MEASURE = 4;
} // namespace

const CMenuCredits::SPlacement CMenuCredits::INFO = {{100, 94, 480, 300}, 308, -199, 499, 1, 4, 6, -6200.f};
const CMenuCredits::SPlacement CMenuCredits::ENDING = {{0, 24, 480, 250}, 240, -279, 549, 9, 2, -1, -5200.f};

bool CMenuCredits::IsSixtyMsFrames(CGame* game)
{
    CAIManager* ai = game ? game->GetAIManager() : nullptr;
    return ai && ai->GetAIFPSMode() == 0;
}

float CMenuCredits::Wrap(float offset, float end)
{
    if (offset > TOP)
        return end;
    if (offset < end)
        return TOP;
    return offset;
}

float CMenuCredits::Step(float offset, bool sixtyMsFrames, float end)
{
    return Wrap(offset - (sixtyMsFrames ? 1.f : 0.5f), end);
}

int CMenuCredits::Render(CGame* game, StringManager* strings, const SPlacement& p, float offset)
{
    if (!strings)
        return 0;
    irr::video::IVideoDriver* driver = CIrrDevice::GetVideoDriver();
    if (driver)
        driver->setScissor(
            irr::core::rect<int>(static_cast<int>(p.Window.UpperLeftCorner.X * GetWidthProportionS2R()),
                                 static_cast<int>(p.Window.UpperLeftCorner.Y * GetHeightProportionS2R()),
                                 static_cast<int>(p.Window.LowerRightCorner.X * GetWidthProportionS2R()),
                                 static_cast<int>(p.Window.LowerRightCorner.Y * GetHeightProportionS2R())));
    const ASprite* measureFont = strings->GetFont(FONT_MEASURE);
    const int lineHeight = measureFont ? measureFont->GetModuleHeight(0) & 0xFF : 0;
    const int gap = strings->IsAsianLanguage() ? 4 : 12;
    const int spacing = strings->GetFontLineSpace(FONT_MEASURE);
    int extra = 0;
    int lastY = 0;
    for (int k = 0; k < COUNT; ++k)
    {
        const int id = FIRST + k;
        const int lines = strings->DrawPage(FONT_MEASURE, id, 600, 86, 1, 300, 0, false, false);
        const int y = static_cast<int>(150.f + 20.f * k + offset + extra);
        lastY = y;
        if (id == VERSION_ENTRY)
            extra += 20;
        if (lines > 1)
            extra += lines * lineHeight + (lines - 1) * gap;
        if (y < p.BandTop || y > p.BandBottom)
            continue;
        if (p.Slot4Spacing >= 0)
            strings->SetFontLineSpace(FONT_MEASURE, p.Slot4Spacing);
        if (id == VERSION_ENTRY)
        {
            strings->DrawString(p.BodyFont, id, p.CentreX, y, 1);
            strings->DrawString(p.BodyFont, L"V1.0.0d", p.CentreX, y + 20, 1);
        }
        else
        {
            const wchar_t* text = strings->GetString(id);
            const bool heading = text && text[0] == L'\\' && text[1] == L'0';
            strings->DrawPage(heading ? p.HeadingFont : p.BodyFont, id, p.CentreX, y, 1, 300);
        }
        if (p.Slot4Spacing >= 0)
            strings->SetFontLineSpace(FONT_MEASURE, spacing);
    }
    if (driver)
    {
        const irr::core::dimension2d<int> size = GetScreenSize();
        const int scale = game ? game->GetGameScale() : 1;
        driver->setScissor(irr::core::rect<int>(0, 0, size.Width * scale, size.Height * scale));
    }
    return lastY;
}
