// Texts that share the screen with other pictures, drawn for real on Mesa from the demo content: each stands on its
// own ground with room round it. The sound page's labels on the page's panel, nothing of the options' list under
// them; the achievement pop-up's title, picture and text inside its panel, the panel whole on the screen above the
// pad's third button and its ring; the mini-game select's name box clear of each slide's picture; the difficulty
// heading of the level select clear of its bars; the credits' words whole; no line of a neighbouring picture along
// the pad's picture.
#include "tests/ContrastRatio.h"
#include "tests/game/menu/MenuViewFixture.h"

#include "game/flow/SettingsLayout.h"
#include "game/hud/AchievementPanel.h"
#include "game/hud/HUD.h"
#include "game/menu/CGameMenu_LoadLevel.h"
#include "game/menu/CGameMenu_MiniGame.h"
#include "game/menu/CGameMenu_Option.h"
#include "game/menu/CMenuCredits.h"
#include "game/sprite/ASprite.h"
#include "game/sprite/StringManager.h"
#include "tools/content/CDemoAchievementBox.h"
#include "tools/content/CDemoCredits.h"
#include "tools/content/CDemoHintBoxes.h"
#include "tools/content/CDemoHud.h"
#include "tools/content/CDemoMenus.h"
#include "tools/content/CDemoScreenTexts.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace
{
using content::CDemoMenus;

constexpr unsigned ROOM_KEY = 0xFFFF00FFu; // under everything: no picture uses it

bool RoomNear(unsigned a, unsigned b, int tolerance = 4)
{
    for (int shift : {16, 8, 0})
        if (std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)) > tolerance)
            return false;
    return true;
}

//! A box of screen pixels (inclusive); empty while right < left.
struct SRoomBox
{
    int Left = CMenuScreenView::WIDTH, Top = CMenuScreenView::HEIGHT, Right = -1, Bottom = -1;
    bool empty() const { return Right < Left; }
    void add(int x, int y)
    {
        Left = std::min(Left, x);
        Top = std::min(Top, y);
        Right = std::max(Right, x);
        Bottom = std::max(Bottom, y);
    }
    SRoomBox grown(int by) const { return {Left - by, Top - by, Right + by, Bottom + by}; }
    bool inside(int x, int y) const { return x >= Left && x <= Right && y >= Top && y <= Bottom; }
};

std::ostream& operator<<(std::ostream& out, const SRoomBox& b)
{
    return out << "(" << b.Left << ", " << b.Top << ")-(" << b.Right << ", " << b.Bottom << ")";
}

//! A layout length in screen pixels.
int RoomPx(int units)
{
    return CMenuScreenView::pixel(units);
}

class LabelRoomDrawTest : public MenuViewFixture<>
{
protected:
    //! What paint alone draws over the key (looked for in the rows from top to bottom, screen pixels): the mask of
    //! its pixels and their box.
    SRoomBox drawnAlone(const std::function<void()>& paint, std::vector<char>* mask = nullptr, int top = 0,
                        int bottom = CMenuScreenView::HEIGHT - 1)
    {
        m_View.draw(ROOM_KEY, paint);
        SRoomBox box;
        if (mask)
            mask->assign(static_cast<size_t>(CMenuScreenView::WIDTH) * CMenuScreenView::HEIGHT, 0);
        for (int x = 0; x < CMenuScreenView::WIDTH; ++x)
            for (int y = top; y <= bottom; ++y)
                if (!RoomNear(m_View.at(x, y), ROOM_KEY & 0xFFFFFFu, 2))
                {
                    box.add(x, y);
                    if (mask)
                        (*mask)[static_cast<size_t>(y) * CMenuScreenView::WIDTH + x] = 1;
                }
        return box;
    }
    //! Whether any pixel of the last picture inside box is near colour.
    bool anyIn(const SRoomBox& box, unsigned colour, int tolerance = 4) const
    {
        for (int x = std::max(0, box.Left); x <= std::min(CMenuScreenView::WIDTH - 1, box.Right); ++x)
            for (int y = std::max(0, box.Top); y <= std::min(CMenuScreenView::HEIGHT - 1, box.Bottom); ++y)
                if (RoomNear(m_View.at(x, y), colour, tolerance))
                    return true;
        return false;
    }
    StringManager* strings() { return m_game->GetStringManager(); }
    void useLanguage(int language)
    {
        strings()->SetLanguage(language);
        strings()->LoadString(language);
        strings()->FreeAllFontRes();
    }
};
} // namespace

TEST_F(LabelRoomDrawTest, TheSoundPagesLabelsStandOnItsPanelWithNothingOfTheOptionsListUnderThem)
{
    enterFrontEnd();
    frontEnd()->EnterMenu(GAMEMENU_OPTION, 0);
    auto* menu = static_cast<CGameMenu_Option*>(screen());
    ASSERT_NE(menu, nullptr);
    tap(100, 115); // Sound
    ASSERT_TRUE(menu->GetSoundPage().IsOpen());
    // The three labels as the front end's page draws them: font slot 4, anchor 4, at (41, y).
    struct SLabel
    {
        int Id, Y;
    };
    const SLabel labels[] = {{1101, 82}, {1103, 162}, {1102, 242}};
    const unsigned panel = CDemoMenus::KEY_SOUND_PANEL & 0xFFFFFFu;
    for (int language : {0, 1, 2, 6})
    {
        useLanguage(language);
        for (const SLabel& label : labels)
        {
            SCOPED_TRACE(::testing::Message() << "language " << language << ", label " << label.Id);
            std::vector<char> mask;
            const SRoomBox text = drawnAlone([&] { strings()->DrawString(4, label.Id, 41, label.Y, 4); }, &mask);
            ASSERT_FALSE(text.empty()) << "the label draws nothing";
            m_View.draw(ROOM_KEY, [menu] { menu->Render(); });
            ASSERT_TRUE(menu->GetSoundPage().IsOpen());
            // Round the label, four units each way, only the panel shows where the label has no pixel of its own;
            // the label's fill stands out from it.
            const SRoomBox room = text.grown(RoomPx(4));
            int foreign = 0;
            std::map<unsigned, int> letters;
            for (int x = room.Left; x <= room.Right; ++x)
                for (int y = room.Top; y <= room.Bottom; ++y)
                {
                    const unsigned c = m_View.at(x, y);
                    if (mask[static_cast<size_t>(y) * CMenuScreenView::WIDTH + x])
                        ++letters[c];
                    else if (!RoomNear(c, panel))
                        ++foreign;
                }
            EXPECT_EQ(foreign, 0) << "pixels of something else round the label in " << room;
            int total = 0;
            for (const auto& entry : letters)
                total += entry.second;
            double best = 0;
            for (const auto& [colour, count] : letters)
                if (count * 10 >= total)
                    best = std::max(best, testsupport::contrastRatio(testsupport::relativeLuminance(colour),
                                                                     testsupport::relativeLuminance(panel)));
            EXPECT_GE(best, 4.5) << "the label's fill against the panel";
        }
    }
}

TEST_F(LabelRoomDrawTest, TheAchievementPopUpStandsOnTheScreenWithItsTextsInsideAboveThePadsThirdButtonAndItsRing)
{
    using content::CDemoAchievementBox;
    using content::CDemoHintBoxes;
    enterFrontEnd();
    ASprite* menuBank = m_game->GetSprite(HUD::BANK_MENU);
    ASprite* hud1 = m_game->GetSprite(HUD::BANK_HUD1);
    ASprite* pictures = m_game->GetSprite(HUD::BANK_ACHIEVEMENT);
    ASSERT_TRUE(menuBank && hud1 && pictures);
    // The open panel where the pop-up draws it: its face and its title band, and where its rim lies.
    const SRoomBox panel = drawnAlone([menuBank] { menuBank->PaintFrame(51, -44, 300); });
    ASSERT_FALSE(panel.empty());
    SRoomBox face, band;
    for (int x = panel.Left; x <= panel.Right; ++x)
        for (int y = panel.Top; y <= panel.Bottom; ++y)
        {
            if (RoomNear(m_View.at(x, y), CDemoHintBoxes::PANEL & 0xFFFFFFu, 2))
                face.add(x, y);
            if (RoomNear(m_View.at(x, y), CDemoHintBoxes::BAND & 0xFFFFFFu, 2))
                band.add(x, y);
        }
    ASSERT_FALSE(face.empty());
    ASSERT_FALSE(band.empty());
    auto rimAt = [this](const SRoomBox& room)
    {
        int n = 0;
        for (int x = std::max(0, room.Left); x <= std::min(CMenuScreenView::WIDTH - 1, room.Right); ++x)
            for (int y = std::max(0, room.Top); y <= std::min(CMenuScreenView::HEIGHT - 1, room.Bottom); ++y)
                n += RoomNear(m_View.at(x, y), 0xE8B848u, 6) || RoomNear(m_View.at(x, y), 0x1E120Au, 6);
        return n;
    };
    // Whole on the screen, its rim clear of the screen's edges.
    EXPECT_GT(panel.Left, 0);
    EXPECT_GT(panel.Top, 0);
    EXPECT_LT(panel.Right, CMenuScreenView::WIDTH - 1) << "the panel " << panel << " runs off the right edge";
    // The pad's third button where the pad draws it, its offsets at rest, and every frame of the ring that calls for
    // it (HUD1 animation 19, drawn at the button's point).
    const SRoomBox button = drawnAlone([hud1] { hud1->PaintFrame(6, 417, 185); });
    ASSERT_FALSE(button.empty());
    EXPECT_LT(panel.Bottom, button.Top) << "the panel " << panel << " over the button " << button;
    ASSERT_GT(hud1->GetAFrames(19), 0);
    for (int k = 0; k < hud1->GetAFrames(19); ++k)
    {
        const SRoomBox ring = drawnAlone([hud1, k] { hud1->PaintAFrame(19, k, 417, 185, 0); });
        ASSERT_FALSE(ring.empty()) << k;
        EXPECT_LT(panel.Bottom, ring.Top) << "the panel " << panel << " over the button's ring " << ring;
    }
    const SRoomBox picture = drawnAlone([pictures] { pictures->PaintFrame(0, 257, ACHIEVEMENT_PICTURE_Y); });
    EXPECT_TRUE(face.inside(picture.Left, picture.Top) && face.inside(picture.Right, picture.Bottom))
        << "picture " << picture << " beyond the face " << face;

    // Two units of room round the title; the text's line keeps to the face, a unit and a pixel clear of its edge
    // (the face's rim lies two units further).
    const int room = RoomPx(2), textRoom = RoomPx(1) + 1;
    for (int language = 0; language < 8; ++language)
    {
        SCOPED_TRACE(::testing::Message() << "language " << language);
        useLanguage(language);
        // The title, right-aligned on the band's middle: inside the band, clear of any rim.
        const SRoomBox title = drawnAlone(
            [this] { strings()->DrawString(0, 0x581C, ACHIEVEMENT_TITLE_RIGHT, ACHIEVEMENT_TITLE_Y, 0x08 | 0x02); });
        ASSERT_FALSE(title.empty());
        EXPECT_GE(title.Left, band.Left + room) << title;
        EXPECT_GE(title.Top, band.Top + room) << title;
        EXPECT_LE(title.Bottom, band.Bottom - room) << title;
        EXPECT_LE(title.Right, band.Right - room) << title;
        m_View.draw(ROOM_KEY, [menuBank] { menuBank->PaintFrame(51, -44, 300); });
        EXPECT_EQ(rimAt(title.grown(room)), 0) << "the panel's rim within room of the title " << title;
        // Every achievement's title as the pop-up lays it out: a page beside the picture's foot, inside the face.
        for (int k = 0; k < content::CDemoScreenTexts::ACHIEVEMENT_COUNT; ++k)
        {
            const int id = content::CDemoScreenTexts::TITLE_FIRST + k;
            const SRoomBox text = drawnAlone(
                [this, id]
                {
                    strings()->DrawPage(4, strings()->GetString(id), ACHIEVEMENT_TEXT_X, ACHIEVEMENT_TEXT_Y, 0, 4, 0, 0,
                                        ACHIEVEMENT_TEXT_WIDTH, 0, false, true, true);
                });
            ASSERT_FALSE(text.empty()) << id;
            EXPECT_TRUE(face.grown(-textRoom).inside(text.Left, text.Top) &&
                        face.grown(-textRoom).inside(text.Right, text.Bottom))
                << "achievement " << k << "'s title " << text << " beyond the face " << face;
        }
    }
}

TEST_F(LabelRoomDrawTest, TheMiniGameSelectsNameBoxLiesOnEachSlidesBackgroundClearOfItsPicture)
{
    enterFrontEnd();
    m_game->SetSettingInt(SETTING_MINIGAME_LEVEL, 3); // every slide open: none dimmed
    frontEnd()->EnterMenu(GAMEMENU_MINIGAME, 0);
    auto* menu = dynamic_cast<CGameMenu_MiniGame*>(screen());
    ASSERT_NE(menu, nullptr);
    // The basketball's court under its wall, the dancing hall, the archery's sky: round the name's box the slide shows
    // its background alone, clear of the basket, the arrows and the target.
    const char* const names[] = {"basketball", "dancing", "archery"};
    for (int slide = 0; slide < 3; ++slide)
    {
        SCOPED_TRACE(names[slide]);
        while (menu->GetSelect() < slide)
        {
            menu->MoveSlide_Right();
            frames(8);
        }
        ASSERT_EQ(menu->GetSelect(), slide);
        frames(2);
        m_View.draw(ROOM_KEY, [menu] { menu->Render(); });
        // A band four units wide round the name box (30, 72)-(340, 102).
        const unsigned background = content::CDemoHud::frameColour(7, slide) & 0xFFFFFFu;
        int other = 0;
        for (int x = RoomPx(26); x <= RoomPx(344); ++x)
            for (int y = RoomPx(68); y <= RoomPx(106); ++y)
            {
                const bool inBox =
                    x > RoomPx(30) + 1 && x < RoomPx(340) - 1 && y > RoomPx(72) + 1 && y < RoomPx(102) - 1;
                if (!inBox && !RoomNear(m_View.at(x, y), background) &&
                    !RoomNear(m_View.at(x, y), CDemoMenus::KEY_LEVEL_NAME_BOX & 0xFFFFFFu))
                    ++other;
            }
        EXPECT_EQ(other, 0) << "pixels of the slide's picture round the name's box";
    }
}

TEST_F(LabelRoomDrawTest, TheLevelSelectsDifficultyHeadingLiesClearOfItsBarsAndReads)
{
    enterFrontEnd();
    frontEnd()->EnterMenu(GAMEMENU_LOADLEVEL, 0);
    auto* menu = dynamic_cast<CGameMenu_LoadLevel*>(screen());
    ASSERT_NE(menu, nullptr);
    frames(2);
    // The level's name bar where the screen draws it, above the choices' row.
    const int choicesTop = RoomPx(menu->GetDifficultyRect(0).UpperLeftCorner.Y);
    m_View.draw(ROOM_KEY, [menu] { menu->Render(); });
    SRoomBox bar;
    for (int x = 0; x < CMenuScreenView::WIDTH; ++x)
        for (int y = 0; y < choicesTop; ++y)
            if (RoomNear(m_View.at(x, y), CDemoMenus::KEY_LEVEL_NAME_BOX & 0xFFFFFFu))
                bar.add(x, y);
    ASSERT_FALSE(bar.empty());
    // On a first start Play asks for the difficulty over the dimmed screen.
    const irr::core::rect<int>& play = menu->GetPlayRect();
    tap(play.getCenter().X, play.getCenter().Y);
    for (int i = 0; i < 20 && menu->IsClickRunning(); ++i)
        frame();
    ASSERT_EQ(menu->GetStartState(), CGameMenu_LoadLevel::START_DIFFICULTY);
    // Above the choices' faces only the heading is drawn undimmed: its letters are what shows light there.
    const int room = RoomPx(2);
    for (int language = 0; language < 8; ++language)
    {
        SCOPED_TRACE(::testing::Message() << "language " << language);
        useLanguage(language);
        m_View.draw(ROOM_KEY, [menu] { menu->Render(); });
        SRoomBox heading;
        std::map<unsigned, int> light;
        for (int x = 0; x < CMenuScreenView::WIDTH; ++x)
            for (int y = 0; y < choicesTop; ++y)
                if (testsupport::relativeLuminance(m_View.at(x, y)) > 0.4)
                {
                    heading.add(x, y);
                    ++light[m_View.at(x, y)];
                }
        ASSERT_FALSE(heading.empty()) << "no heading";
        const SRoomBox clear = heading.grown(room);
        EXPECT_TRUE(clear.Bottom < bar.Top || clear.Top > bar.Bottom)
            << "the heading " << heading << " on the bar " << bar;
        EXPECT_LT(clear.Bottom, choicesTop) << "the heading " << heading << " on the choices";
        // Its fill against the brightest of the ground in a band round it, clear of its letters' edges.
        double ground = 0;
        const SRoomBox round = heading.grown(RoomPx(4));
        for (int x = std::max(0, round.Left); x <= std::min(CMenuScreenView::WIDTH - 1, round.Right); ++x)
            for (int y = std::max(0, round.Top); y <= std::min(choicesTop - 1, round.Bottom); ++y)
                if (!clear.inside(x, y))
                    ground = std::max(ground, testsupport::relativeLuminance(m_View.at(x, y)));
        unsigned fill = 0;
        int most = 0;
        for (const auto& [colour, count] : light)
            if (count > most)
            {
                most = count;
                fill = colour;
            }
        EXPECT_GE(testsupport::contrastRatio(testsupport::relativeLuminance(fill), ground), 4.5);
    }
}

TEST_F(LabelRoomDrawTest, ThePadsPictureHasNoLineOfItsNeighbourAlongItsEdge)
{
    enterFrontEnd();
    ASprite* hud1 = m_game->GetSprite(HUD::BANK_HUD1);
    ASSERT_NE(hud1, nullptr);
    // The direction pad as the options' controls page draws it, at (295, 300): its module spans (308, 185)-(398,
    // 275), the pad a round plate of radius 45 round the module's middle (353, 230). In the module's corners, and
    // two units beyond its edges, nothing shows.
    std::vector<char> mask;
    drawnAlone([hud1] { hud1->PaintFrame(0, 295, 300); }, &mask);
    const double middleX = RoomPx(353), middleY = RoomPx(230), plate = RoomPx(46);
    int stray = 0;
    for (int x = RoomPx(306); x <= RoomPx(400); ++x)
        for (int y = RoomPx(183); y <= RoomPx(277); ++y)
            if (std::hypot(x - middleX, y - middleY) > plate)
                stray += mask[static_cast<size_t>(y) * CMenuScreenView::WIDTH + x];
    EXPECT_EQ(stray, 0);
}

TEST_F(LabelRoomDrawTest, EveryCreditLineDrawsItsWordsWholeAndSpacesAsGaps)
{
    enterFrontEnd();
    const CMenuCredits::SPlacement& p = CMenuCredits::INFO;
    // The blank columns' runs between the first and the last drawn column of a text drawn as the credits draw it.
    auto gaps = [this](int font, const wchar_t* text)
    {
        std::vector<char> mask;
        const SRoomBox box =
            drawnAlone([&] { strings()->DrawPage(font, text, 240, 150, 0, 20, 0, 1, 300, 0, false, true, true); },
                       &mask, RoomPx(120), RoomPx(190));
        std::vector<int> runs;
        int run = 0;
        for (int x = box.Left; x <= box.Right; ++x)
        {
            bool ink = false;
            for (int y = box.Top; y <= box.Bottom && !ink; ++y)
                ink = mask[static_cast<size_t>(y) * CMenuScreenView::WIDTH + x] != 0;
            if (ink && run > 0)
                runs.push_back(run);
            run = ink ? 0 : run + 1;
        }
        return runs;
    };
    auto widest = [](const std::vector<int>& runs)
    { return runs.empty() ? 0 : *std::max_element(runs.begin(), runs.end()); };
    for (int language = 0; language < 5; ++language)
    {
        useLanguage(language);
        for (int font : {p.BodyFont, p.HeadingFont})
        {
            // Per line: the widest gap inside any of its words (each drawn alone), and the gaps the whole line shows
            // where its spaces are. A word reads whole when the narrowest space stands clearly wider than any gap
            // inside a word, of this line or of any other line in the font.
            int widestInWord = 0, narrowestSpace = CMenuScreenView::WIDTH;
            std::set<std::wstring> measured;
            for (int k = 0; k < CMenuCredits::COUNT; ++k)
            {
                const int id = CMenuCredits::FIRST + k;
                const wchar_t* line = strings()->GetString(id);
                ASSERT_NE(line, nullptr) << id;
                std::wstring text(line);
                const bool heading = text.rfind(L"\\0", 0) == 0;
                if (heading)
                    text = text.substr(2);
                if (text.empty() || heading != (font == p.HeadingFont) ||
                    (language > 0 && content::CDemoCredits::isName(k)))
                    continue;
                SCOPED_TRACE(::testing::Message() << "language " << language << ", credit " << k);
                ASSERT_EQ(strings()->DrawPage(font, id, 600, 86, 1, 300, 0, false, false), 1) << "one line";
                for (size_t at = 0; at < text.size();)
                {
                    const size_t end = std::min(text.find(L' ', at), text.size());
                    const std::wstring word = text.substr(at, end - at);
                    if (measured.insert(word).second) // names share their words
                        widestInWord = std::max(widestInWord, widest(gaps(font, word.c_str())));
                    at = end + 1;
                }
                const long spaces = std::count(text.begin(), text.end(), L' ');
                if (spaces == 0)
                    continue;
                std::vector<int> runs = gaps(font, text.c_str());
                ASSERT_GE(static_cast<long>(runs.size()), spaces);
                std::sort(runs.rbegin(), runs.rend());
                narrowestSpace = std::min(narrowestSpace, runs[static_cast<size_t>(spaces) - 1]);
            }
            SCOPED_TRACE(::testing::Message() << "language " << language << ", font " << font);
            EXPECT_GE(narrowestSpace, widestInWord + 2) << "a gap inside a word as wide as a space";
        }
    }
}
