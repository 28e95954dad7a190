// Every hint the demo raises, shown by the HUD from the demo's own banks and string packs on Mesa in each language: a
// hint box draws its box and, inside it, its title and its whole text at every frame until it closes (no line cut
// off by the box's edges while the text scrolls); a falling line shows whole on the screen. The texts are each
// language's own, in glyphs of the fonts that draw them.
#include "tests/game/hud/HUDFixture.h"

#include "tests/SharedDemoBundle.h"

#include "game/sprite/FontCharacterMaps.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace
{
//! The hints the demo raises: the heroes of its rides, its stages' scripts and its pickups; each shown as its raiser
//! shows it.
struct SDemoHint
{
    int type;
    bool boxed;
    int duration;
    const char* raisedBy;
};
const SDemoHint kDemoHints[] = {
    {20, true, 30, "the cart as its stage starts (steering)"},
    {15, true, 30, "the cart before its countdown"},
    {21, true, 30, "the mule as its stage starts"},
    {24, true, 30, "the mule before its countdown (steering)"},
    {36, true, 0, "stage 1's whack-a-mole holes as their game starts, and a restart in it"},
    {33, true, 0, "the final boss's chain lying on the ground"},
    {34, true, 0, "the final boss's chain carried too long"},
    {43, false, 0, "the level's key taken (a falling line)"},
    {44, false, 0, "the whack-a-mole game lost (a falling line)"},
};
//! The first box style's title and the second's.
constexpr int kHintTitle[2] = {1138, 1139};
//! The text's visible rows in layout units as the HUD shows them: from 65, 66 high in the small box, 120 in the big.
constexpr int kHintTextTop = 65;

//! The demo's string file of a language, as the bundle holds it.
std::vector<uint8_t> HintStrings(int language)
{
    static const std::vector<content::CDemoBundle::SEntry> packs = testsupport::demoBundleEntries("garvostrings.bar");
    const char* file = StringManager::GetStringFileName(language);
    if (!file)
        return {};
    const std::string name = std::string(file).substr(std::strncmp(file, "./", 2) == 0 ? 2 : 0);
    for (const content::CDemoBundle::SEntry& e : packs)
        if (e.Name == name)
            return e.Data;
    return {};
}

std::string HintUtf8(const wchar_t* text)
{
    std::string out;
    for (const wchar_t* c = text; c && *c; ++c)
    {
        const unsigned u = static_cast<unsigned>(*c);
        if (u < 0x80)
            out += static_cast<char>(u);
        else if (u < 0x800)
            out += {static_cast<char>(0xC0 | (u >> 6)), static_cast<char>(0x80 | (u & 0x3F))};
        else
            out += {static_cast<char>(0xE0 | (u >> 12)), static_cast<char>(0x80 | ((u >> 6) & 0x3F)),
                    static_cast<char>(0x80 | (u & 0x3F))};
    }
    return out;
}

class HintBoxTextTest : public HUDFixture
{
protected:
    //! A part of the picture read back: one word a screen pixel (its red, green and blue bytes; alpha cleared),
    //! row 0 at the top.
    struct SPicture
    {
        int x0 = 0, y0 = 0, w = 0, h = 0;
        std::vector<uint32_t> px;
        const uint32_t* row(int y) const { return px.data() + static_cast<size_t>(y - y0) * static_cast<size_t>(w); }
    };
    //! The screen pixels from (x0, y0), w x h.
    static SPicture grab(int x0, int y0, int w, int h)
    {
        SPicture p{x0, y0, w, h, std::vector<uint32_t>(static_cast<size_t>(w) * static_cast<size_t>(h))};
        std::vector<uint32_t> gl(p.px.size());
        glPixelStorei(GL_PACK_ALIGNMENT, 4);
        glReadPixels(x0, H - y0 - h, w, h, GL_RGBA, GL_UNSIGNED_BYTE, gl.data());
        // GL rows run bottom up.
        for (int y = 0; y < h; ++y)
        {
            const uint32_t* from = gl.data() + static_cast<size_t>(h - 1 - y) * static_cast<size_t>(w);
            uint32_t* to = p.px.data() + static_cast<size_t>(y) * static_cast<size_t>(w);
            for (int x = 0; x < w; ++x)
                to[x] = from[x] & 0x00FFFFFFu;
        }
        return p;
    }
    //! Whether two read-back pixels differ by at most 8 in each colour.
    static bool alike(uint32_t a, uint32_t b)
    {
        if (a == b)
            return true;
        for (int shift = 0; shift < 24; shift += 8)
        {
            const int d = static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF);
            if (d > 8 || d < -8)
                return false;
        }
        return true;
    }
    //! The hint box's instance alone on black, as the HUD draws it.
    void drawBoxOnly()
    {
        irr::video::IVideoDriver* d = driver();
        d->setClearColor(irr::video::SColor(255, 0, 0, 0));
        d->beginScene();
        d->clearBuffers(3);
        d->beginScene2D();
        hud().m_pHintBox->Draw();
        d->endScene2D();
        d->endScene();
    }
    //! Loads a language's demo strings into the HUD's string manager, its fonts to come.
    void useLanguage(int language)
    {
        const std::vector<uint8_t> bytes = HintStrings(language);
        ASSERT_FALSE(bytes.empty()) << language;
        m_Strings.SetLanguage(language);
        ASSERT_TRUE(m_Strings.LoadStringData(language, bytes.data(), static_cast<long>(bytes.size())));
        m_Strings.FreeAllFontRes();
    }
    static int screen(double layout) { return static_cast<int>(layout * W / 480.0); }
};
} // namespace

TEST_F(HintBoxTextTest, EveryHintBoxTheDemoRaisesShowsItsTitleAndWholeTextInsideItsBox)
{
    hud().Init();
    hud().SetBonusActive(false);
    // The right part of the screen, where the box stands, and well round it.
    const int x0 = screen(230), y0 = 0, w = W - x0, h = screen(220);
    for (int language = 0; language < 8; ++language)
    {
        useLanguage(language);
        if (HasFatalFailure())
            return;
        // Two types of the same text, style and duration show alike: the first of them stands for both.
        std::vector<std::vector<int>> looks;
        for (const SDemoHint& hint : kDemoHints)
        {
            if (!hint.boxed)
                continue;
            const std::vector<int> look = {HUD::GetHintStringId(hint.type), hint.type <= 17 || hint.type == 21,
                                           hint.duration};
            if (std::find(looks.begin(), looks.end(), look) != looks.end())
                continue;
            looks.push_back(look);
            SCOPED_TRACE(std::string("language ") + std::to_string(language) + ", hint " + std::to_string(hint.type) +
                         ", raised by " + hint.raisedBy);
            const wchar_t* text = m_Strings.GetString(HUD::GetHintStringId(hint.type));
            ASSERT_TRUE(text && *text) << "no text";
            // The rest of the HUD alone, then the hint over it.
            renderFrame();
            const SPicture rest = grab(x0, y0, w, h);
            hud().SetTextOutActive(true, hint.type, -1, -1, hint.duration);
            ASSERT_TRUE(hud().m_bHintAnimation);
            const wchar_t* title = m_Strings.GetString(kHintTitle[hud().m_nHintStyle]);
            ASSERT_TRUE(title && *title) << "no title";
            // Rows just inside the visible text's top and bottom edges: text there is cut off by them.
            const int edgeTop = screen(kHintTextTop);
            const int edgeBottom = screen(kHintTextTop + (hud().m_bHintBig ? 120 : 66));
            SPicture box;
            int textFrames = 0, failures = 0;
            for (int frame = 0; hud().m_bHintAnimation && frame < 400; ++frame)
            {
                renderFrame();
                // The box never shows empty: its title and text are in it from the first frame it is drawn.
                if (!hud().m_bHintTextPhase)
                {
                    if (failures++ < 3)
                        ADD_FAILURE() << "frame " << frame << ": the box drawn without its title and text";
                    continue;
                }
                if (textFrames++ % 3 != 0) // every third frame is enough to follow the scrolling
                    continue;
                const SPicture shown = grab(x0, y0, w, h);
                if (box.px.empty())
                {
                    drawBoxOnly();
                    box = grab(x0, y0, w, h);
                }
                // The text's pixels: what the hint shows unlike its box and unlike the HUD under it.
                int titlePixels = 0, textPixels = 0, outside = 0, cut = 0;
                const int titleBottom = screen(kHintTextTop - 10);
                for (int y = y0; y < y0 + h; ++y)
                {
                    const uint32_t *c = shown.row(y), *b = box.row(y), *r = rest.row(y);
                    const bool edge =
                        (y >= edgeTop - 1 && y <= edgeTop + 2) || (y >= edgeBottom - 3 && y <= edgeBottom);
                    for (int x = 0; x < w; ++x)
                    {
                        if (alike(c[x], b[x]) || alike(c[x], r[x]))
                            continue;
                        outside += b[x] == 0 ? 1 : 0;
                        (y < titleBottom ? titlePixels : textPixels) += 1;
                        cut += edge ? 1 : 0;
                    }
                }
                if ((titlePixels < 100 || textPixels < 100 || outside > 0 || cut > 0) && failures++ < 3)
                    ADD_FAILURE() << "frame " << frame << " (scroll " << hud().m_nHintScroll << ", "
                                  << hud().m_nHintLines << " lines of \"" << HintUtf8(text) << "\"): title pixels "
                                  << titlePixels << ", text pixels " << textPixels << ", pixels off the box " << outside
                                  << ", text pixels at the visible rows' edges " << cut;
            }
            EXPECT_GT(textFrames, 20) << "the text shows for less than a second";
            EXPECT_FALSE(hud().m_bHintAnimation) << "the box does not close";
            hud().StopRenderHintAnim();
        }
    }
}

TEST_F(HintBoxTextTest, EveryFallingLineTheDemoRaisesShowsWholeOnTheScreen)
{
    hud().Init();
    hud().SetBonusActive(false);
    for (int language = 0; language < 8; ++language)
    {
        useLanguage(language);
        if (HasFatalFailure())
            return;
        for (const SDemoHint& hint : kDemoHints)
        {
            if (hint.boxed)
                continue;
            SCOPED_TRACE(std::string("language ") + std::to_string(language) + ", hint " + std::to_string(hint.type) +
                         ", raised by " + hint.raisedBy);
            const wchar_t* text = m_Strings.GetString(HUD::GetHintStringId(hint.type));
            ASSERT_TRUE(text && *text) << "no text";
            // The line falls from above the screen to settle at y 170.
            const int h = screen(230);
            renderFrame();
            const SPicture rest = grab(0, 0, W, h);
            hud().SetTextOutActive(false, hint.type, -1, -1, 0);
            int shownFrames = 0, settled = 0;
            for (int frame = 0; hud().m_bHintText && frame < 400; ++frame)
            {
                renderFrame();
                if (frame % 2 != 0)
                    continue;
                const SPicture shown = grab(0, 0, W, h);
                int pixels = 0, left = W, right = -1;
                for (int y = 0; y < h; ++y)
                {
                    const uint32_t *c = shown.row(y), *r = rest.row(y);
                    for (int x = 0; x < W; ++x)
                    {
                        if (c[x] == 0 || alike(c[x], r[x]))
                            continue;
                        ++pixels;
                        left = std::min(left, x);
                        right = std::max(right, x);
                    }
                }
                if (pixels == 0)
                    continue;
                ++shownFrames;
                settled += hud().m_bBlinking ? 1 : 0;
                EXPECT_TRUE(left > 2 && right < W - 3)
                    << "frame " << frame << ": \"" << HintUtf8(text) << "\" from x " << left << " to " << right;
            }
            EXPECT_GT(shownFrames, 5);
            EXPECT_GT(settled, 0) << "the line never settles";
            hud().SetTextOutActive(false, -1, -1, -1, 0);
        }
    }
}

TEST(DemoHintTexts, EveryHintTheDemoRaisesHasItsLanguagesOwnTextInGlyphsOfItsFonts)
{
    // Korean, Japanese and Chinese: the small font draws the box titles, the loading font the texts and the falling
    // lines (their first banks: small, black and loading follow).
    const int firstBank[3] = {27, 24, 30};
    StringManager english(0);
    const std::vector<uint8_t> englishBytes = HintStrings(0);
    ASSERT_TRUE(english.LoadStringData(0, englishBytes.data(), static_cast<long>(englishBytes.size())));
    for (int language = 0; language < 8; ++language)
    {
        SCOPED_TRACE(language);
        const std::vector<uint8_t> bytes = HintStrings(language);
        StringManager strings(language);
        ASSERT_TRUE(strings.LoadStringData(language, bytes.data(), static_cast<long>(bytes.size())));
        std::vector<std::pair<int, int>> texts; // id and font kind
        for (const SDemoHint& hint : kDemoHints)
            texts.push_back({HUD::GetHintStringId(hint.type), 2});
        for (int title : kHintTitle)
            texts.push_back({title, 0});
        for (const auto& [id, kind] : texts)
        {
            const wchar_t* text = strings.GetString(id);
            ASSERT_TRUE(text && *text) << id;
            if (language > 0)
                EXPECT_NE(std::wstring(text), std::wstring(english.GetString(id))) << id << " is the English text";
            if (language < 5)
                continue;
            const SFontCharacterMap* map = FontCharacterMaps::ForBank(firstBank[language - 5] + kind);
            ASSERT_NE(map, nullptr);
            for (const wchar_t* c = text; *c; ++c)
                EXPECT_TRUE(std::binary_search(map->map, map->map + map->count, static_cast<unsigned short>(*c)))
                    << map->name << " lacks U+" << std::hex << static_cast<int>(*c) << std::dec << " of " << id;
        }
    }
}
