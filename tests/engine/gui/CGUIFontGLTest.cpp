// The GUI's bitmap font and the static text that draws with it, on Mesa: the built-in font of the demo bundle, its
// measures, its pixels, word wrap, and font files that cannot be used.
#include "engine/gui/CGUIEnvironment.h"
#include "engine/gui/CGUIFont.h"
#include "engine/gui/CGUIStaticText.h"
#include "engine/io/CFileSystem.h"
#include "engine/io/IReadFile.h"
#include "tests/SharedDemoBundle.h"
#include "tests/engine/video/GLDriverFixture.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace
{

using namespace irr;

class GUIFontGLTest : public gltest::GLDriverFixture
{
protected:
    void SetUp() override
    {
        GLDriverFixture::SetUp();
        if (HasFatalFailure())
            return;
        fileSystem = io::createFileSystem();
        const std::string archive = (testsupport::sharedDemoBundle() / "data.bar").string();
        ASSERT_TRUE(fileSystem->addZipFileArchive(archive.c_str(), true, false));
        gui = new gui::CGUIEnvironment(fileSystem, m_driver, nullptr);
        font = static_cast<gui::CGUIFont*>(gui->getBuiltInFont());
        ASSERT_NE(font, nullptr);
    }

    void TearDown() override
    {
        if (gui)
            gui->drop();
        if (fileSystem)
            fileSystem->drop();
        std::error_code ignored;
        if (!dir.empty())
            std::filesystem::remove_all(dir, ignored);
        GLDriverFixture::TearDown();
    }

    //! Draws the environment's elements in 2D over clear.
    void drawGUI(video::SColor clear)
    {
        beginFrame(clear);
        m_driver->beginScene2D();
        gui->drawAll();
        m_driver->endScene2D();
        m_driver->endScene();
    }

    //! Pixels that differ from the clear colour, inside and outside area.
    void countChanged(const core::rect<s32>& area, const gltest::SPixel& clear, int& inside, int& outside)
    {
        inside = outside = 0;
        for (int y = 0; y < Height; ++y)
            for (int x = 0; x < Width; ++x)
                if (!gltest::near(pixel(x, y), clear.r, clear.g, clear.b, 2))
                    (area.isPointInside(core::position2d<s32>(x, y)) ? inside : outside) += 1;
    }

    //! A folder of this test with the bundle's font texture copied into it.
    std::filesystem::path folderWithTexture()
    {
        dir = std::filesystem::temp_directory_path() /
              ("guifont-" + std::to_string(reinterpret_cast<uintptr_t>(this)) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir);
        io::IReadFile* png = fileSystem->createAndOpenFile("GUI/builtinfont.png");
        EXPECT_NE(png, nullptr);
        if (png)
        {
            std::vector<char> bytes(static_cast<size_t>(png->getSize()));
            png->read(bytes.data(), static_cast<u32>(bytes.size()));
            png->drop();
            std::ofstream(dir / "font.png", std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        }
        return dir;
    }

    io::IFileSystem* fileSystem = nullptr;
    gui::CGUIEnvironment* gui = nullptr;
    gui::CGUIFont* font = nullptr;
    std::filesystem::path dir;
};

TEST_F(GUIFontGLTest, BuiltInFontHasAGlyphForEveryPrintableCharacterOnOneLineHeight)
{
    EXPECT_EQ(font->getType(), gui::EGFT_BITMAP);
    EXPECT_EQ(gui->getBuiltInFont(), font); // read once
    ASSERT_EQ(font->getTextureCount(), 1u);
    ASSERT_NE(font->getTexture(0), nullptr);
    const s32 line = font->getLineHeight();
    EXPECT_GE(line, 12);
    EXPECT_LE(line, 24);
    // A character the font lacks is drawn as its stand-in.
    const gui::SGUIFontGlyph* standIn = font->getGlyph(static_cast<wchar_t>(0x4E00));
    ASSERT_NE(standIn, nullptr);
    std::wstring characters;
    for (wchar_t c = 33; c < 127; ++c)
        characters += c;
    characters += L"\u00e9\u00fc\u00df\u00c5";
    for (wchar_t c : characters)
    {
        SCOPED_TRACE(static_cast<int>(c));
        const gui::SGUIFontGlyph* glyph = font->getGlyph(c);
        ASSERT_NE(glyph, nullptr);
        EXPECT_NE(glyph, standIn);
        EXPECT_GT(glyph->SourceRect.getWidth(), 2);
        EXPECT_EQ(glyph->SourceRect.getHeight(), line);
    }
    EXPECT_GT(font->getAdvance(L'W'), font->getAdvance(L'i'));
}

TEST_F(GUIFontGLTest, MeasuresLinesTabsAndPositions)
{
    const s32 line = font->getLineHeight();
    const s32 ab = font->getAdvance(L'a') + font->getAdvance(L'b');
    struct SCase
    {
        const wchar_t* Text;
        s32 Width;
        s32 Height;
    };
    const SCase cases[] = {
        {L"", 0, line},
        {L"ab", ab, line},
        {L"ab\na", ab, 2 * line},
        {L"a\r\nab\r\n", ab, 3 * line},
        {L"\t", 4 * font->getAdvance(L' '), line},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(testing::Message() << static_cast<const void*>(c.Text));
        const core::dimension2d<s32> size = font->getDimension(c.Text);
        EXPECT_EQ(size.Width, c.Width);
        EXPECT_EQ(size.Height, c.Height);
    }
    font->setKerningWidth(2);
    font->setKerningHeight(3);
    EXPECT_EQ(font->getDimension(L"ab\na").Width, ab + 4);
    EXPECT_EQ(font->getDimension(L"ab\na").Height, 2 * line + 3);
    font->setKerningWidth(0);
    font->setKerningHeight(0);

    EXPECT_EQ(font->getCharacterFromPos(L"ab", 0), 0);
    EXPECT_EQ(font->getCharacterFromPos(L"ab", font->getAdvance(L'a') + 1), 1);
    EXPECT_EQ(font->getCharacterFromPos(L"ab", ab + 1), -1);
    EXPECT_EQ(font->getCharacterFromPos(nullptr, 0), -1);
    EXPECT_EQ(font->getDimension(nullptr).Width, 0);
}

TEST_F(GUIFontGLTest, DrawsInsideItsMeasureAndItsClipOnly)
{
    const wchar_t* text = L"Hg";
    const core::dimension2d<s32> size = font->getDimension(text);
    const core::rect<s32> area(10, 20, 10 + size.Width, 20 + size.Height);
    struct SCase
    {
        const char* Name;
        bool Clip;
    };
    for (const SCase& c : {SCase{"whole", false}, SCase{"clipped to the left half", true}})
    {
        SCOPED_TRACE(c.Name);
        const core::rect<s32> clip(0, 0, 10 + size.Width / 2, Height);
        beginFrame(video::SColor(255, 0, 0, 128));
        m_driver->beginScene2D();
        font->draw(text, core::rect<s32>(10, 20, 60, 60), video::SColor(255, 255, 255, 255), false, false,
                   c.Clip ? &clip : nullptr);
        m_driver->endScene2D();
        m_driver->endScene();
        core::rect<s32> expected = area;
        if (c.Clip)
            expected.clipAgainst(clip);
        int inside = 0, outside = 0;
        countChanged(expected, gltest::SPixel{0, 0, 128, 255}, inside, outside);
        EXPECT_GT(inside, 15);
        EXPECT_EQ(outside, 0);
    }
}

TEST_F(GUIFontGLTest, StaticTextDrawsItsTextInItsRectangleWrappedAtItsWidth)
{
    gui::IGUIStaticText* label =
        gui->addStaticText(L"Frame 30 Time 12", core::rect<s32>(4, 10, 60, 90), false, true, nullptr, -1, false);
    ASSERT_NE(label, nullptr);
    drawGUI(video::SColor(255, 0, 80, 0));
    int inside = 0, outside = 0;
    countChanged(core::rect<s32>(4, 10, 60, 90), gltest::SPixel{0, 80, 0, 255}, inside, outside);
    EXPECT_GT(inside, 40);
    EXPECT_EQ(outside, 0);

    // Without text, only the background and border show.
    label->setText(L"");
    label->setDrawBackground(true);
    label->setDrawBorder(true);
    drawGUI(video::SColor(255, 0, 80, 0));
    const gltest::SPixel border = pixel(4, 50), background = pixel(30, 50);
    EXPECT_TRUE(gltest::near(border, 0xA0, 0xA0, 0xA0)) << gltest::describe(border);
    EXPECT_FALSE(gltest::near(background, 0, 80, 0, 2)) << gltest::describe(background);
    EXPECT_TRUE(gltest::near(pixel(70, 50), 0, 80, 0)) << gltest::describe(pixel(70, 50));
}

TEST_F(GUIFontGLTest, WordWrapBreaksAtTheLastSpaceThatFits)
{
    gui::CGUIStaticText* label = static_cast<gui::CGUIStaticText*>(
        gui->addStaticText(L"", core::rect<s32>(0, 0, 10, 10), false, true, nullptr, -1, false));
    const s32 word = font->getDimension(L"word").Width;
    const s32 two = font->getDimension(L"word word").Width;
    struct SCase
    {
        const wchar_t* Text;
        s32 Width;
        const wchar_t* Expected;
    };
    const SCase cases[] = {
        {L"word word word", two, L"word word\nword"},
        {L"word word word", word, L"word\nword\nword"},
        {L"word\nword word", 1000, L"word\nword word"},
        {L"wordwordword word", word, L"wordwordword\nword"}, // too long a word stands alone
        {L"", word, L""},
    };
    for (const SCase& c : cases)
    {
        label->setText(c.Text);
        EXPECT_EQ(std::wstring(label->wrappedText(font, c.Width).c_str()), std::wstring(c.Expected));
    }
    label->setWordWrap(false);
    label->setText(L"word word word");
    EXPECT_EQ(std::wstring(label->wrappedText(font, word).c_str()), L"word word word");
}

TEST_F(GUIFontGLTest, FontFilesThatCannotBeUsedGiveNoFont)
{
    const std::filesystem::path folder = folderWithTexture();
    const std::string texture = "<Texture index=\"0\" filename=\"font.png\" hasAlpha=\"true\" />";
    struct SCase
    {
        const char* Name;
        std::string Text;
        bool Loads;
    };
    const SCase cases[] = {
        {"good", "<font type=\"bitmap\">" + texture + "<c c=\"A\" r=\"0, 0, 8, 14\" /></font>", true},
        {"not XML", "this is not a font", false},
        {"vector type", "<font type=\"vector\">" + texture + "<c c=\"A\" r=\"0, 0, 8, 14\" /></font>", false},
        {"no glyph", "<font type=\"bitmap\">" + texture + "</font>", false},
        {"glyph beyond the texture", "<font type=\"bitmap\">" + texture + "<c c=\"A\" r=\"0, 0, 8, 9999\" /></font>",
         false},
        {"negative corner", "<font type=\"bitmap\">" + texture + "<c c=\"A\" r=\"-4, 0, 8, 14\" /></font>", false},
        {"reversed rectangle", "<font type=\"bitmap\">" + texture + "<c c=\"A\" r=\"8, 0, 0, 14\" /></font>", false},
        {"rectangle of three numbers", "<font type=\"bitmap\">" + texture + "<c c=\"A\" r=\"0, 0, 8\" /></font>",
         false},
        {"glyph of a missing texture",
         "<font type=\"bitmap\">" + texture + "<c c=\"A\" r=\"0, 0, 8, 14\" i=\"3\" /></font>", false},
        {"texture file missing",
         "<font type=\"bitmap\"><Texture index=\"0\" filename=\"gone.png\" /><c c=\"A\" r=\"0, 0, 8, 14\" /></font>",
         false},
        {"texture index gap",
         "<font type=\"bitmap\"><Texture index=\"2\" filename=\"font.png\" /><c c=\"A\" r=\"0, 0, 8, 14\" /></font>",
         false},
        {"glyph without character", "<font type=\"bitmap\">" + texture + "<c r=\"0, 0, 8, 14\" /></font>", false},
    };
    int n = 0;
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.Name);
        const std::string file = (folder / ("font" + std::to_string(n++) + ".xml")).string();
        std::ofstream(file) << "<?xml version=\"1.0\"?>\n" << c.Text;
        gui::CGUIFont loaded(m_driver, fileSystem);
        EXPECT_EQ(loaded.load(file.c_str()), c.Loads);
        EXPECT_EQ(loaded.getGlyph(L'A') != nullptr, c.Loads);
        // The environment remembers a font that failed and does not read it again.
        EXPECT_EQ(gui->getFont(file.c_str()) != nullptr, c.Loads);
        std::filesystem::remove(file);
        EXPECT_EQ(gui->getFont(file.c_str()) != nullptr, c.Loads);
    }
    // A font asked for before its file is there (an archive not yet mounted) is read once the file has come.
    const std::string late = (folder / "late.xml").string();
    EXPECT_EQ(gui->getFont(late.c_str()), nullptr);
    EXPECT_EQ(gui->getFont(late.c_str()), nullptr);
    std::ofstream(late) << "<?xml version=\"1.0\"?>\n<font type=\"bitmap\">" << texture
                        << "<c c=\"A\" r=\"0, 0, 8, 14\" /></font>";
    EXPECT_NE(gui->getFont(late.c_str()), nullptr);

    gui::CGUIFont missing(m_driver, fileSystem);
    EXPECT_FALSE(missing.load((folder / "none.xml").string().c_str()));
    EXPECT_FALSE(missing.load(nullptr));
}

} // namespace
