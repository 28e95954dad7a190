// Sprite drawing on Mesa, headless at 1024 x 768 (screen scale 1024 / 480): image modules at their layout position
// times the scale, flips, the clockwise turn, centred scales, rotation about the pivot, filled rectangles and the
// unscaled offsets of font banks, probed by pixels.
#include "engine/video/IImage.h"
#include "engine/video/ITexture.h"
#include "game/hero/CActor_Hero.h"
#include "game/input/CGamePad.h"
#include "game/level/CActorsManager.h"
#include "game/level/CGameObjectManager.h"
#include "game/sprite/ASprite.h"
#include "game/sprite/FontCharacterMaps.h"
#include "tools/content/CBitmapFontWriter.h"
#include "tools/content/CBspriteWriter.h"
#include "tests/engine/os/CCaptureLogger.h"
#include "tests/game/sprite/SpriteNestedBank.h"
#include "tests/game/sprite/SpriteScreenFixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

using namespace irr;

namespace
{
//! A bank that counts the modules it is asked to draw instead of drawing them.
class CSpriteDrawCountingBank : public ASprite
{
public:
    CSpriteDrawCountingBank() : ASprite(-1, true, true) {}
    void PaintModule(int, float, float, int, int, int, int, int, EXT_DRAW_INFO*) override { ++m_nDrawn; }
    int m_nDrawn = 0;
};

struct SRgb
{
    int r, g, b;
};

const SRgb RED{255, 0, 0}, GREEN{0, 255, 0}, BLUE{0, 0, 255}, WHITE{255, 255, 255}, BLACK{0, 0, 0};

class ASpriteDraw : public SpriteScreenFixture
{
protected:
    //! The test texture in the driver's cache (a bank removes its textures from the cache when destroyed).
    void addTexture()
    {
        // A 64 x 32 texture in four quadrants: red, green above; blue, white below.
        if (!m_driver->getTexture("sprite_test.tga"))
        {
            video::IImage* image = m_driver->createImage(video::ECF_A8R8G8B8, core::dimension2d<s32>(64, 32));
            for (s32 y = 0; y < 32; ++y)
                for (s32 x = 0; x < 64; ++x)
                    image->setPixel(x, y,
                                    y < 16
                                        ? (x < 32 ? video::SColor(255, 255, 0, 0) : video::SColor(255, 0, 255, 0))
                                        : (x < 32 ? video::SColor(255, 0, 0, 255) : video::SColor(255, 255, 255, 255)));
            m_driver->addTexture("sprite_test.tga", image);
            image->drop();
        }
    }

    //! A bank of the whole texture (module 0), a 5 x 6 rectangle (module 1), and an 8 x 8 red module (module 2);
    //! frame 0 places module 2 at offset (10, 0).
    ASprite* makeBank(bool scaleAll, bool scalePosition)
    {
        content::SBspriteModule whole;
        whole.Width = 64;
        whole.Height = 32;
        content::SBspriteModule rect;
        rect.Kind = 0xFE;
        rect.Colour = 0x00302010;
        rect.Width = 5;
        rect.Height = 6;
        content::SBspriteModule red;
        red.Width = 8;
        red.Height = 8;
        content::SBspriteBank bank;
        bank.Modules = {whole, rect, red};
        content::SBspriteFModule fm;
        fm.Index = 2;
        fm.X = 10;
        bank.FModules = {fm};
        content::SBspriteFrame frame;
        frame.ModuleCount = 1;
        bank.Frames = {frame};
        const std::vector<uint8_t> bytes = content::CBspriteWriter::write(bank);
        addTexture();
        ASprite* sprite = new ASprite(-1, scaleAll, scalePosition); // no table row: only the screen scale is set
        EXPECT_TRUE(sprite->Load(bytes.data(), static_cast<long>(bytes.size())));
        sprite->SetVideoDriver(m_driver);
        EXPECT_EQ(sprite->LoadTextures("sprite_test.tga"), 1);
        return sprite;
    }

    void begin()
    {
        m_driver->setClearColor(video::SColor(255, 0, 0, 0));
        m_driver->beginScene();
        m_driver->clearBuffers(3);
        m_driver->beginScene2D();
    }
    void end()
    {
        m_driver->endScene2D();
        m_driver->endScene();
    }

    //! A bank of a rendered font over its texture, added to the driver's cache under name.
    ASprite* fontBank(const content::SBitmapFont& rendered, const char* name)
    {
        video::IImage* image = m_driver->createImage(video::ECF_A8R8G8B8,
                                                     core::dimension2d<s32>(static_cast<s32>(rendered.Texture.Width),
                                                                            static_cast<s32>(rendered.Texture.Height)));
        for (uint32_t y = 0; y < rendered.Texture.Height; ++y)
            for (uint32_t x = 0; x < rendered.Texture.Width; ++x)
            {
                // The picture's words are 0xAARRGGBB; an SColor word keeps red lowest.
                const uint32_t p = rendered.Texture.at(x, y);
                image->setPixel(static_cast<s32>(x), static_cast<s32>(y),
                                video::SColor(p >> 24, (p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF));
            }
        m_driver->addTexture(name, image);
        image->drop();
        ASprite* font = new ASprite(-1, false, true);
        EXPECT_TRUE(font->Load(rendered.Bank.data(), static_cast<long>(rendered.Bank.size())));
        font->SetVideoDriver(m_driver);
        EXPECT_EQ(font->LoadTextures(name), 1);
        return font;
    }

    static ::testing::AssertionResult at(int x, int y, SRgb c)
    {
        unsigned char rgba[4] = {0, 0, 0, 0};
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(x, H - 1 - y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
        if (std::abs(rgba[0] - c.r) <= 3 && std::abs(rgba[1] - c.g) <= 3 && std::abs(rgba[2] - c.b) <= 3)
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure()
               << "(" << x << ", " << y << ") is " << int(rgba[0]) << "," << int(rgba[1]) << "," << int(rgba[2]);
    }
};
} // namespace

TEST_F(ASpriteDraw, ScreenScaleFollowsTheScreen)
{
    ASprite* s = makeBank(true, true);
    EXPECT_FLOAT_EQ(ASprite::m_minScreenScale, 1024.f / 480.f);
    EXPECT_EQ(s->GetTextureScale(), 1); // no "_x2" texture exists
    ASSERT_NE(m_driver->getTexture("sprite_test.tga"), nullptr);
    s->drop();
    // The last bank of a texture takes it out of the driver's cache.
    EXPECT_EQ(m_driver->getTexture("sprite_test.tga"), nullptr);
}

//! A font's advances read back from its bank as the text engine computes them.
struct SBspriteProbe
{
    ASprite* font;
    int advance(int glyph) const
    {
        ASprite::SFModule fm{}, first{};
        font->GetFModule(0, glyph, fm);
        font->GetFModule(0, 0, first);
        return font->GetModuleWidth(fm.index & 0xFF) + (fm.ox & 0xFFFF) + (first.ox & 0xFFFF);
    }
    int offset(int glyph) const
    {
        ASprite::SFModule fm{};
        font->GetFModule(0, glyph, fm);
        return fm.ox & 0xFFFF;
    }
    int blank() const
    {
        ASprite::SFModule first{};
        font->GetFModule(0, 0, first);
        return (first.ox & 0xFFFF) + font->GetModuleWidth(0);
    }
};

struct SQuadrantCase
{
    int flags;
    SRgb topLeft, topRight, bottomLeft, bottomRight;
};

TEST_F(ASpriteDraw, ImageModuleLandsAtItsScaledPositionWithFlips)
{
    // Layout (100, 50) to (164, 82) is screen (213, 106) to (349, 174).
    const SQuadrantCase cases[] = {
        {0, RED, GREEN, BLUE, WHITE},
        {1, GREEN, RED, WHITE, BLUE},
        {2, BLUE, WHITE, RED, GREEN},
        {3, WHITE, BLUE, GREEN, RED},
    };
    ASprite* s = makeBank(true, true);
    for (const SQuadrantCase& c : cases)
    {
        begin();
        s->PaintModule(0, 100, 50, c.flags, 0, 100, 100, 255, nullptr);
        end();
        EXPECT_TRUE(at(216, 109, c.topLeft)) << c.flags;
        EXPECT_TRUE(at(345, 109, c.topRight)) << c.flags;
        EXPECT_TRUE(at(216, 171, c.bottomLeft)) << c.flags;
        EXPECT_TRUE(at(345, 171, c.bottomRight)) << c.flags;
        EXPECT_TRUE(at(210, 140, BLACK)) << c.flags;
        EXPECT_TRUE(at(352, 140, BLACK)) << c.flags;
        EXPECT_TRUE(at(280, 103, BLACK)) << c.flags;
        EXPECT_TRUE(at(280, 177, BLACK)) << c.flags;
    }
    s->drop();
}

TEST_F(ASpriteDraw, FlagFourTurnsClockwiseIntoTheExchangedRectangle)
{
    ASprite* s = makeBank(true, true);
    begin();
    s->PaintModule(0, 100, 50, 4, 0, 100, 100, 255, nullptr);
    end();
    // Screen (213, 106) to (281, 243): 32 wide, 64 tall in layout units; the texture's top edge on the right.
    EXPECT_TRUE(at(216, 109, BLUE));
    EXPECT_TRUE(at(278, 109, RED));
    EXPECT_TRUE(at(216, 240, WHITE));
    EXPECT_TRUE(at(278, 240, GREEN));
    EXPECT_TRUE(at(285, 140, BLACK));
    EXPECT_TRUE(at(240, 246, BLACK));
    s->drop();
}

TEST_F(ASpriteDraw, ScaleXTwoHundredStaysCentred)
{
    ASprite* s = makeBank(true, true);
    begin();
    s->PaintModule(0, 100, 50, 0, 0, 200, 100, 255, nullptr);
    end();
    // 128 wide from layout x 68: screen 145 to 418; rows unchanged.
    EXPECT_TRUE(at(148, 109, RED));
    EXPECT_TRUE(at(415, 109, GREEN));
    EXPECT_TRUE(at(148, 171, BLUE));
    EXPECT_TRUE(at(142, 140, BLACK));
    EXPECT_TRUE(at(421, 140, BLACK));
    EXPECT_TRUE(at(280, 103, BLACK));
    s->drop();
}

TEST_F(ASpriteDraw, ExtAngleNinetyTurnsAboutTheCentre)
{
    ASprite* s = makeBank(true, true);
    EXT_DRAW_INFO ext;
    ext.angle = 90;
    begin();
    s->PaintModule(0, 100, 50, 0, 0, 100, 100, 255, &ext);
    end();
    // The quad (213, 106)-(349, 174) about (281, 140) becomes (247, 72)-(315, 208), top-left corner to top-right.
    EXPECT_TRUE(at(311, 76, RED));
    EXPECT_TRUE(at(251, 76, BLUE));
    EXPECT_TRUE(at(311, 204, GREEN));
    EXPECT_TRUE(at(251, 204, WHITE));
    EXPECT_TRUE(at(225, 140, BLACK));
    EXPECT_TRUE(at(340, 140, BLACK));
    s->drop();
}

TEST_F(ASpriteDraw, RectangleIsOpaqueInItsColourWhateverTheAlpha)
{
    ASprite* s = makeBank(true, true);
    begin();
    s->PaintModule(1, 10, 10, 0, 0, 100, 100, 0, nullptr);
    end();
    // Layout (10, 10)-(15, 16) is screen (21, 21)-(32, 34).
    EXPECT_TRUE(at(25, 25, SRgb{0x10, 0x20, 0x30}));
    EXPECT_TRUE(at(18, 25, BLACK));
    EXPECT_TRUE(at(25, 37, BLACK));
    s->drop();
}

TEST_F(ASpriteDraw, FontBanksKeepTheirOffsetsAndSizesInScreenPixels)
{
    // Scale-position banks: the layout position scales, the offset does not: left = trunc(0 s) + 10 = 10, right =
    // left + 8 = 18; top = trunc(100 s) = 213. The box's edge pixels blend with the texture's far side, so the
    // probes sit one pixel inside it.
    ASprite* font = makeBank(false, true);
    begin();
    font->PaintFModule(0, 0, 0, 100, 0);
    end();
    EXPECT_TRUE(at(11, 215, RED));
    EXPECT_TRUE(at(16, 215, RED));
    EXPECT_TRUE(at(9, 215, BLACK));
    EXPECT_TRUE(at(18, 215, BLACK));
    EXPECT_TRUE(at(12, 214, RED));
    EXPECT_TRUE(at(12, 212, BLACK));
    font->drop();

    // Scale-all banks scale the offset and the size: (10 s, 100 s) to (18 s, 108 s) = (21, 213)-(38, 230).
    ASprite* art = makeBank(true, true);
    begin();
    art->PaintFModule(0, 0, 0, 100, 0);
    end();
    EXPECT_TRUE(at(23, 220, RED));
    EXPECT_TRUE(at(36, 220, RED));
    EXPECT_TRUE(at(18, 220, BLACK));
    EXPECT_TRUE(at(41, 220, BLACK));
    art->drop();
}

TEST_F(ASpriteDraw, DejaVuGlyphsSitAtTheirAdvances)
{
    content::SBitmapFontOptions options;
    options.Outline = 0; // plain white glyphs
    content::SBitmapFont rendered;
    ASSERT_TRUE(content::CBitmapFontWriter::render(options, rendered));
    ASprite* font = fontBank(rendered, "font_test.tga");
    font->LoadCharacterMap();

    begin();
    font->DrawString(L"I I", 100, 100, 0);
    end();
    // Columns holding any bright pixel between the text's top and a line below it.
    std::vector<int> starts;
    bool inRun = false;
    for (int x = 200; x < 400; ++x)
    {
        bool lit = false;
        for (int y = 150; y < 280 && !lit; y += 1)
        {
            unsigned char rgba[4];
            glReadPixels(x, H - 1 - y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
            lit = rgba[0] > 128;
        }
        if (lit && !inRun)
            starts.push_back(x);
        inRun = lit;
    }
    ASSERT_EQ(starts.size(), 2u);
    // Pen steps in layout units: f = 15 / 32 of the glyph's and the blank's advances, truncated at each step.
    const float f = 15.f / 32.f;
    const float s = 1024.f / 480.f;
    SBspriteProbe probe{font};
    const int afterI = static_cast<int>(100 + f * probe.advance('I'));
    const int afterBlank = static_cast<int>(afterI + f * probe.blank());
    const int expected = static_cast<int>((afterBlank - 100) * s);
    EXPECT_NEAR(starts[1] - starts[0], expected, 3);
    // The first glyph's box starts at the pen: trunc((100 + bearing / s) s).
    EXPECT_NEAR(starts[0], static_cast<int>(100 * s), 4);
    font->drop();
}

TEST_F(ASpriteDraw, DejaVuPunctuationSitsOnTheLettersBaseline)
{
    // ':' and '.' end on the baseline like 'I'; ';' and ',' reach below it. Each case draws the letter and the sign
    // at several layout heights (every fraction of the scale) and compares the lowest lit rows.
    content::SBitmapFontOptions options;
    options.Outline = 0;
    content::SBitmapFont rendered;
    ASSERT_TRUE(content::CBitmapFontWriter::render(options, rendered));
    ASprite* font = fontBank(rendered, "font_baseline_test.tga");
    font->LoadCharacterMap();
    const auto lowestLitRow = [](int x0, int x1) {
        std::vector<unsigned char> rgba(static_cast<size_t>((x1 - x0) * H) * 4);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(x0, 0, x1 - x0, H, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
        // GL rows run bottom up: the first lit row from the bottom is the lowest on screen.
        for (int row = 0; row < H; ++row)
            for (int x = 0; x < x1 - x0; ++x)
                if (rgba[(static_cast<size_t>(row) * (x1 - x0) + x) * 4] > 128)
                    return H - 1 - row;
        return -1;
    };
    const SBspriteProbe probe{font};
    const float f = 15.f / 32.f;
    struct SSignCase
    {
        const wchar_t* text;
        bool below;
    };
    const SSignCase cases[] = {{L"I:", false}, {L"I.", false}, {L"I;", true}, {L"I,", true}};
    for (const SSignCase& c : cases)
        for (int y = 100; y < 115; ++y)
        {
            begin();
            font->DrawString(c.text, 100, y, 0);
            end();
            // 'I' starts at the pen's pixel; the sign's pen is one advance on, in whole layout units.
            const int letterX = static_cast<int>(100 * ASprite::m_minScreenScale);
            const int signX = static_cast<int>(static_cast<int>(100 + f * probe.advance('I')) *
                                               ASprite::m_minScreenScale);
            const int letter = lowestLitRow(letterX, signX);
            const int sign = lowestLitRow(signX, signX + 24);
            ASSERT_GE(letter, 0);
            ASSERT_GE(sign, 0);
            if (c.below)
                EXPECT_GT(sign, letter + 1) << static_cast<char>(c.text[1]) << " at " << y;
            else
                EXPECT_EQ(sign, letter) << static_cast<char>(c.text[1]) << " at " << y;
        }
    font->drop();
}

TEST_F(ASpriteDraw, AsianTitlesDrawTheirPixelsInTheirGlyphsAdvances)
{
    // The loading banks as the content builder renders them, with the demo's titles.
    const struct
    {
        int bank;
        std::wstring text;
    } cases[] = {
        {29, L"\uD654\uBA74\uC744\uD130\uCE58"},       // Korean
        {26, L"\u753B\u9762\u3092\u30BF\u30C3\u30C1"}, // Japanese
        {32, L"\u89E6\u6478\u5C4F\u5E55"},             // Chinese
    };
    std::vector<unsigned char> frame(static_cast<size_t>(W) * H * 4);
    //! Lit pixels (any bright red) in the screen columns [x0, x1), over the whole height.
    auto lit = [&](int x0, int x1)
    {
        int n = 0;
        for (int y = 0; y < H; ++y)
            for (int x = x0 < 0 ? 0 : x0; x < x1 && x < W; ++x)
                n += frame[(static_cast<size_t>(y) * W + x) * 4] > 128 ? 1 : 0;
        return n;
    };
    auto grab = [&]
    {
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, W, H, GL_RGBA, GL_UNSIGNED_BYTE, frame.data());
    };
    for (const auto& c : cases)
    {
        const SFontCharacterMap* map = FontCharacterMaps::ForBank(c.bank);
        content::SBitmapFontOptions options;
        options.FallbackFiles = content::CBitmapFontWriter::asianFallbacks();
        options.Codes.assign(map->map, map->map + map->count);
        options.Outline = 0; // plain white glyphs
        options.TopOffset -= 5;
        content::SBitmapFont rendered;
        std::string error;
        ASSERT_TRUE(content::CBitmapFontWriter::render(options, rendered, &error)) << error;
        const std::string texture = "font_cjk_test_" + std::to_string(c.bank) + ".png";
        ASprite* font = fontBank(rendered, texture.c_str());
        font->SetCharacterMap(map->map);
        font->SetFontKind(map->language == 5, map->language == 6, map->language == 7, map->count);

        begin();
        font->DrawString(c.text.c_str(), 100, 100, 0);
        end();
        grab();
        // Each glyph's pixels lie between its pen position and the next one; every character fills many of them.
        const float f = 15.f / 32.f;
        const float s = 1024.f / 480.f;
        SBspriteProbe probe{font};
        int pen = 100;
        for (size_t i = 0; i < c.text.size(); ++i)
        {
            int glyph = 0;
            while (glyph < map->count && map->map[glyph] != c.text[i])
                ++glyph;
            ASSERT_LT(glyph, map->count);
            // An Asian font's spacing is module 0's width, not frame module 0's offset.
            const int advance = font->GetModuleWidth(glyph) + probe.offset(glyph) + font->GetModuleWidth(0);
            const int next = static_cast<int>(pen + f * advance);
            EXPECT_GT(lit(static_cast<int>(pen * s), static_cast<int>(next * s)), 40)
                << "bank " << c.bank << " glyph " << i;
            pen = next;
        }
        EXPECT_EQ(lit(0, static_cast<int>(100 * s) - 2), 0) << c.bank;
        EXPECT_EQ(lit(static_cast<int>(pen * s) + 2, W), 0) << c.bank;

        // Codes outside the map draw nothing.
        begin();
        font->DrawString(L"\uE000\uE001", 100, 100, 0);
        end();
        grab();
        EXPECT_EQ(lit(0, W), 0) << c.bank;
        font->drop();
    }
}

TEST_F(ASpriteDraw, DoubleSizeTexturesDoubleTheCornersOfBanksThatScaleAll)
{
    content::SBspriteModule module;
    module.Width = 32;
    module.Height = 16;
    const std::vector<uint8_t> bytes = content::CBspriteWriter::write(content::CBspriteWriter::moduleBank({module}));
    const SQuadrantCase expected[] = {{0, RED, GREEN, BLUE, WHITE}, {0, RED, RED, RED, RED}};
    for (bool scaleAll : {true, false})
    {
        // Only the double-size picture exists: its four quadrants fill a 64 x 32 texture. A bank takes its
        // textures out of the cache when it goes, so each bank gets it anew.
        addTexture();
        video::ITexture* big = m_driver->getTexture("sprite_test.tga");
        ASSERT_NE(big, nullptr);
        m_driver->renameTexture(big, "double_x2.tga");
        ASprite* s = new ASprite(-1, scaleAll, true);
        ASSERT_TRUE(s->Load(bytes.data(), static_cast<long>(bytes.size())));
        s->SetVideoDriver(m_driver);
        ASSERT_EQ(s->LoadTextures("double.tga"), 1);
        EXPECT_EQ(s->GetTextureScale(), 2);
        begin();
        s->PaintModule(0, 100, 50, 0, 0, 100, 100, 255, nullptr);
        end();
        // Scale-all: (213, 106)-(281, 140) shows the whole double texture; position-only banks (fonts) keep the
        // corners and show its top-left quarter over a 32 x 16 pixel box from (213, 106).
        const SQuadrantCase& c = expected[scaleAll ? 0 : 1];
        const int right = scaleAll ? 277 : 242;
        const int bottom = scaleAll ? 137 : 119;
        EXPECT_TRUE(at(216, 109, c.topLeft)) << scaleAll;
        EXPECT_TRUE(at(right, 109, c.topRight)) << scaleAll;
        EXPECT_TRUE(at(216, bottom, c.bottomLeft)) << scaleAll;
        EXPECT_TRUE(at(right, bottom, c.bottomRight)) << scaleAll;
        EXPECT_TRUE(at(right + 8, bottom, BLACK)) << scaleAll;
        s->drop();
    }
}

TEST_F(ASpriteDraw, PadKnobIsDrawnThirtyUnitsOutAlongTheStick)
{
    // Frame 0 (the stick's base) is empty; frame 1 (the knob) is the 8 x 8 red quadrant at its origin.
    content::SBspriteModule red;
    red.Width = 8;
    red.Height = 8;
    content::SBspriteBank bank;
    bank.Modules = {red};
    bank.FModules = {content::SBspriteFModule{}};
    content::SBspriteFrame base, knob;
    knob.ModuleCount = 1;
    bank.Frames = {base, knob};
    const std::vector<uint8_t> bytes = content::CBspriteWriter::write(bank);
    addTexture();
    ASprite* sprite = new ASprite(-1, true, true);
    ASSERT_TRUE(sprite->Load(bytes.data(), static_cast<long>(bytes.size())));
    sprite->SetVideoDriver(m_driver);
    ASSERT_EQ(sprite->LoadTextures("sprite_test.tga"), 1);

    CActor_Hero hero;
    CGameObjectManager objects;
    objects.m_pHero = &hero;
    CActorsManager actors;
    actors.m_pGameObjectManager = &objects;
    CGamePad pad(nullptr);
    pad.m_pActorsManager = &actors;
    pad.Init();
    pad.m_pSprite = sprite;
    pad.m_nPadType = CGamePad::PAD_TYPE_D;
    // A finger far to the right of the centre: the knob offset is clamped to 30 units.
    pad.m_pPadD->dDeltaX = 30.0;
    pad.m_pPadD->dDeltaY = 0.0;

    begin();
    pad.Render();
    end();
    // Knob at layout (10 + 20 + 30, 310 - 28) = (60, 282): screen (128, 601.6) to (145, 618.7).
    EXPECT_TRUE(at(136, 610, RED));
    EXPECT_TRUE(at(125, 610, BLACK));
    EXPECT_TRUE(at(148, 610, BLACK));
    // Where the knob rests without an offset, layout (30, 282), nothing is drawn.
    EXPECT_TRUE(at(72, 610, BLACK));
    pad.m_pSprite = nullptr;
    sprite->drop();
}

TEST(ASpriteDrawBudgetTest, NestedFramesDrawWithinOnePaintCallsBudget)
{
    struct Row
    {
        int fanOut, levels;
        int minDrawn, maxDrawn;
        size_t logLines;
    };
    const Row rows[] = {
        {4, 3, 64, 64, 0},                                           // every module of a small nest
        {2, 8, 256, 256, 0},                                         // the deepest nesting followed in full
        {4, 8, ASprite::PAINT_BUDGET / 2, ASprite::PAINT_BUDGET, 1}, // 65536 asked for
        {3, 9, 0, 0, 1}, // 6561 frames followed to the depth limit, nothing drawn
    };
    for (const Row& row : rows)
    {
        const std::vector<uint8_t> bytes = spritetest::nestedBankBytes(row.fanOut, row.levels);
        irr::test::CScopedCaptureLogger log;
        CSpriteDrawCountingBank* bank = new CSpriteDrawCountingBank();
        ASSERT_TRUE(bank->Load(bytes.data(), static_cast<long>(bytes.size())));
        bank->PaintFModule(0, 0, 0, 0, 0);
        const int first = bank->m_nDrawn;
        EXPECT_GE(first, row.minDrawn) << row.fanOut << "^" << row.levels;
        EXPECT_LE(first, row.maxDrawn) << row.fanOut << "^" << row.levels;
        // The budget is each call's own; the bank says it ran out once.
        bank->PaintFModule(0, 0, 0, 0, 0);
        EXPECT_EQ(bank->m_nDrawn, 2 * first);
        // A whole frame is one paint call too: its frame modules share the budget.
        bank->m_nDrawn = 0;
        bank->PaintFrame(0, 0, 0);
        EXPECT_GE(bank->m_nDrawn, first);
        EXPECT_LE(bank->m_nDrawn, ASprite::PAINT_BUDGET);
        size_t budgetLines = 0;
        for (const auto& entry : log->entries)
            budgetLines += entry.text.find("paint call") != std::string::npos ? 1 : 0;
        EXPECT_EQ(budgetLines, row.logLines) << row.fanOut << "^" << row.levels;
        bank->drop();
    }
}
