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
// Lays out the credit entries in one column and draws those near the window at a scroll offset.
// LayOut does the walking for both users: End runs it with an empty callback to learn the total
// length, and Render runs it with one that draws. The caller keeps the offset, moves it with Step
// or Wrap, and passes the same placement to End and Render so that the wrap fits the window.
constexpr int FONT_MEASURE = 4;
constexpr int FIRST_Y = 150;
constexpr int ROW = 20;

//! Lays the entries out down from FIRST_Y at offset 0: entry(id, y) for each in turn, y the top its text is drawn at.
//! Returns the y where the credits end: the row after the last entry that has any text (blank rows close the groups).
template <class FEntry> int LayOut(StringManager* strings, FEntry&& entry)
{
    int end = FIRST_Y;
    const ASprite* measureFont = strings ? strings->LoadFont(FONT_MEASURE) : nullptr;
    const int lineHeight = measureFont ? measureFont->GetModuleHeight(0) & 0xFF : 0;
    const int gap = strings && strings->IsAsianLanguage() ? 4 : 12;
    int extra = 0;
    for (int k = 0; k < CMenuCredits::COUNT; ++k)
    {
        const int id = CMenuCredits::FIRST + k;
        const int lines = strings ? strings->DrawPage(FONT_MEASURE, id, 600, 86, 1, 300, 0, false, false) : 1;
        entry(id, FIRST_Y + ROW * k + extra);
        // Added after the entry is placed, so only the entries below move down to make room for
        // the version line.
        if (id == CMenuCredits::VERSION_ENTRY)
            extra += ROW;
        // Room for a wrapped entry, on top of its normal row. Three lines of height 14 with a gap
        // of 12 add 3 * 14 + 2 * 12 = 66.
        if (lines > 1)
            extra += lines * lineHeight + (lines - 1) * gap;
        const wchar_t* text = strings ? strings->GetString(id) : nullptr;
        // Without strings each row counts as text, giving 150 + 20 * 272 + 20 = 5610.
        if (!strings || (text && text[0] != 0))
            end = FIRST_Y + ROW * (k + 1) + extra;
    }
    return end;
}
} // namespace

// Values follow the member order of SPlacement, so a change there has to be repeated in both
// placements.
const CMenuCredits::SPlacement CMenuCredits::INFO = {{100, 94, 480, 300}, 308, -199, 499, 1, 4, 6};
const CMenuCredits::SPlacement CMenuCredits::ENDING = {{0, 24, 480, 250}, 240, -279, 549, 9, 2, -1};

bool CMenuCredits::IsSixtyMsFrames(CGame* game)
{
    CAIManager* ai = game ? game->GetAIManager() : nullptr;
    return ai && ai->GetAIFPSMode() == 0;
}

float CMenuCredits::End(StringManager* strings, const SPlacement& p)
{
    const int length = LayOut(strings, [](int, int) {});
    // At this offset the end row sits exactly on the window's top edge: a length of 5610 and a top
    // of 94 give -5516.
    return static_cast<float>(p.Window.UpperLeftCorner.Y - length);
}

float CMenuCredits::Wrap(float offset, float end)
{
    if (offset > TOP)
        return end;
    // Restarting at TOP puts the first entry at 150 + 170 = 320, below the bottom edge of both
    // windows, so the credits scroll in from outside.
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
    const int spacing = strings->GetFontLineSpace(FONT_MEASURE);
    int lastY = 0;
    LayOut(strings,
           [&](int id, int top)
           {
               const int y = static_cast<int>(static_cast<float>(top) + offset);
               // Set before the band test, so the result covers entries that are not drawn.
               lastY = y;
               // Only an entry's top is tested. The band starts far above the window because a
               // long entry may still reach into it.
               if (y < p.BandTop || y > p.BandBottom)
                   return;
               if (p.Slot4Spacing >= 0)
                   strings->SetFontLineSpace(FONT_MEASURE, p.Slot4Spacing);
               if (id == VERSION_ENTRY)
               {
                   strings->DrawString(p.BodyFont, id, p.CentreX, y, 1);
                   strings->DrawString(p.BodyFont, L"V1.0.0d", p.CentreX, y + ROW, 1);
               }
               else
               {
                   const wchar_t* text = strings->GetString(id);
                   const bool heading = text && text[0] == L'\\' && text[1] == L'0';
                   strings->DrawPage(heading ? p.HeadingFont : p.BodyFont, id, p.CentreX, y, 1, 300);
               }
               // Restored per entry, because LayOut measures the next entry with this same font.
               if (p.Slot4Spacing >= 0)
                   strings->SetFontLineSpace(FONT_MEASURE, spacing);
           });
    if (driver)
    {
        const irr::core::dimension2d<int> size = GetScreenSize();
        const int scale = game ? game->GetGameScale() : 1;
        // Opens the clip to the full screen again; otherwise later drawing would stay cut to the
        // credits window.
        driver->setScissor(irr::core::rect<int>(0, 0, size.Width * scale, size.Height * scale));
    }
    return lastY;
}
