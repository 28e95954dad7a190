// A level's loading screen drawn for real on Mesa with the demo fonts, in every language: its loading line at the
// screen's foot shows whole, as tall as the same line drawn clear of the foot; and from its first frame the screen
// names the level being loaded, after the story mini-game and after a stage change inside play alike; it draws one
// of the six tips, each of which fits its box; the loading line keeps clear of the screen's frame.
#include "tests/game/flow/PlayViewFixture.h"

#include "game/flow/CGameMiniGame.h"
#include "game/level/CGameObject_Application.h"
#include "game/sprite/ASprite.h"
#include "game/sprite/StringManager.h"

#include <algorithm>
#include <array>
#include <string>
#include <utility>
#include <vector>

namespace
{
//! The rows (top, bottom) of the white fill of the loading font inside a part of the picture (pixels, inclusive);
//! (HEIGHT, -1) when there is none.
std::pair<int, int> LoadingFillRows(const CMenuScreenView& view, int left, int top, int right, int bottom)
{
    std::pair<int, int> rows(CMenuScreenView::HEIGHT, -1);
    for (int y = top; y <= bottom; ++y)
        for (int x = left; x <= right; ++x)
            if ((view.at(x, y) & 0xF0F0F0u) == 0xF0F0F0u)
            {
                rows.first = std::min(rows.first, y);
                rows.second = std::max(rows.second, y);
            }
    return rows;
}

//! The box (left, top, right, bottom; pixels, inclusive) round the white fill of the loading font in the whole picture;
//! left > right when there is none.
std::array<int, 4> LoadingFillBox(const CMenuScreenView& view)
{
    std::array<int, 4> box = {CMenuScreenView::WIDTH, CMenuScreenView::HEIGHT, -1, -1};
    for (int y = 0; y < CMenuScreenView::HEIGHT; ++y)
        for (int x = 0; x < CMenuScreenView::WIDTH; ++x)
            if ((view.at(x, y) & 0xF0F0F0u) == 0xF0F0F0u)
            {
                box[0] = std::min(box[0], x);
                box[1] = std::min(box[1], y);
                box[2] = std::max(box[2], x);
                box[3] = std::max(box[3], y);
            }
    return box;
}

class LoadingScreenTextTest : public PlayViewFixture<>
{
protected:
    //! The play session of stage 0, level 1's first, still under its loading screen.
    CGamePlay* EnterLevelOne()
    {
        beginStage(0, 0);
        frame();
        CGamePlay* session = play();
        return session && !session->IsStageReady() ? session : nullptr;
    }
};

//! The loading title's box (layout units): the title is drawn at (10, 26) in a page 300 wide, above the tips' band.
constexpr int TITLE_LEFT = 0, TITLE_TOP = 0, TITLE_RIGHT = 320, TITLE_BOTTOM = 120;

//! The pixels of the title box in the loading font's white fill, as a mask.
std::vector<bool> LoadingTitleFill(const CMenuScreenView& view)
{
    std::vector<bool> mask;
    for (int y = CMenuScreenView::pixel(TITLE_TOP); y < CMenuScreenView::pixel(TITLE_BOTTOM); ++y)
        for (int x = CMenuScreenView::pixel(TITLE_LEFT); x < CMenuScreenView::pixel(TITLE_RIGHT); ++x)
            mask.push_back((view.at(x, y) & 0xF0F0F0u) == 0xF0F0F0u);
    return mask;
}

//! Pixels where two masks differ.
int MaskDifference(const std::vector<bool>& a, const std::vector<bool>& b)
{
    int n = 0;
    for (size_t i = 0; i < a.size() && i < b.size(); ++i)
        n += a[i] != b[i];
    return n;
}

class LoadingScreenTitleTest : public PlayViewFixture<>
{
protected:
    //! The title box of a level's loading title drawn alone, as the loading screen draws it.
    std::vector<bool> titleOf(int level)
    {
        StringManager* strings = m_game->GetStringManager();
        m_View.draw(0xFF000000u, [strings, level] { strings->DrawPage(9, 1041 + level, 10, 26, 4, 300); });
        return LoadingTitleFill(m_View);
    }
    //! One game frame, read back.
    void drawnFrame()
    {
        frame();
        m_View.read();
    }
    //! Checks that the frame just read names the level and not the other one (the two titles differ).
    void expectTitle(int level, int other, const char* what)
    {
        const std::vector<bool> shown = LoadingTitleFill(m_View);
        const std::vector<bool> title = titleOf(level), otherTitle = titleOf(other);
        ASSERT_GT(MaskDifference(title, otherTitle), 100) << "the two levels' titles look alike";
        EXPECT_EQ(MaskDifference(shown, title), 0)
            << what << " does not name level " << level << " (" << MaskDifference(shown, otherTitle)
            << " pixels off level " << other << "'s title)";
    }
    CGameObjectManager* objects() { return m_game->GetAIManager()->GetGameObjectManager(); }
};
} // namespace

TEST_F(LoadingScreenTextTest, TheLoadingLineShowsWholeAtTheScreensFootInEveryLanguage)
{
    CGamePlay* session = EnterLevelOne();
    ASSERT_NE(session, nullptr) << "the screen shows its loading line while the stage loads";
    StringManager* strings = m_game->GetStringManager();
    // Right of the tips' width and below the spinner: only the loading line draws there.
    const int left = CMenuScreenView::pixel(360), right = CMenuScreenView::WIDTH - 1;
    for (int language = 0; language < 8; ++language)
    {
        SCOPED_TRACE(language);
        strings->SetLanguage(language);
        strings->LoadString(language);
        strings->FreeAllFontRes();
        m_View.draw(0xFF000000u, [session] { session->DrawLoadingBar(); });
        const std::pair<int, int> foot =
            LoadingFillRows(m_View, left, CMenuScreenView::pixel(336), right, CMenuScreenView::HEIGHT - 1);
        // The same line in the same font, a third of the screen higher.
        m_View.draw(0xFF000000u, [strings] { strings->DrawString(9, 4122, 475, 223, 8); });
        const std::pair<int, int> clear = LoadingFillRows(m_View, left, 0, right, CMenuScreenView::HEIGHT - 1);
        ASSERT_LE(clear.first, clear.second) << "the loading line draws nothing";
        EXPECT_EQ(foot.second - foot.first, clear.second - clear.first)
            << "rows " << foot.first << " to " << foot.second << " at the foot";
        // Its outline (two pixels under the fill) and a pixel more stay above the screen's last row.
        constexpr int CLEAR_BELOW = 3;
        EXPECT_LE(foot.second, CMenuScreenView::HEIGHT - 1 - CLEAR_BELOW) << "the fill's last row";
    }
}

TEST_F(LoadingScreenTextTest, TheLoadingLineKeepsClearOfTheScreensFrameInEveryLanguage)
{
    CGamePlay* session = EnterLevelOne();
    ASSERT_NE(session, nullptr) << "the screen shows its loading line while the stage loads";
    ASprite* menu = m_game->GetSprite(1);
    ASSERT_NE(menu, nullptr);
    // The frame alone, as the screen draws it over the level's picture.
    m_View.draw(0xFF000000u, [menu] { menu->PaintFrame(92, 0, 0); });
    std::vector<std::pair<int, int>> frame;
    for (int x = 0; x < CMenuScreenView::WIDTH; ++x)
        for (int y = 0; y < CMenuScreenView::HEIGHT; ++y)
            if (m_View.at(x, y) != 0)
                frame.push_back({x, y});
    ASSERT_FALSE(frame.empty()) << "no frame drawn";
    StringManager* strings = m_game->GetStringManager();
    constexpr int ROOM = 4; // layout units between the line (its outline included) and the frame
    for (int language = 0; language < 8; ++language)
    {
        SCOPED_TRACE(language);
        strings->SetLanguage(language);
        strings->LoadString(language);
        strings->FreeAllFontRes();
        m_View.draw(0xFF000000u, [strings] { strings->DrawString(9, 4122, 475, 343, 8); });
        int left = CMenuScreenView::WIDTH, top = CMenuScreenView::HEIGHT, right = -1, bottom = -1;
        for (int x = 0; x < CMenuScreenView::WIDTH; ++x)
            for (int y = 0; y < CMenuScreenView::HEIGHT; ++y)
                if (m_View.at(x, y) != 0)
                {
                    left = std::min(left, x);
                    top = std::min(top, y);
                    right = std::max(right, x);
                    bottom = std::max(bottom, y);
                }
        ASSERT_LE(left, right) << "the loading line draws nothing";
        const int room = CMenuScreenView::pixel(ROOM);
        const auto near = std::count_if(frame.begin(), frame.end(),
                                        [&](const std::pair<int, int>& p) {
                                            return p.first >= left - room && p.first <= right + room &&
                                                   p.second >= top - room && p.second <= bottom + room;
                                        });
        EXPECT_EQ(near, 0) << "frame pixels within " << ROOM << " units of the line (" << left << ", " << top << ")-("
                           << right << ", " << bottom << ")";
    }
}

TEST_F(LoadingScreenTitleTest, TheFirstLoadingFrameAfterTheStoryMiniGameNamesTheNextLevel)
{
    // Level 3's last stage, its key taken: the level end names level 4's first stage and play ends for the story
    // mini-game.
    enterStage(7, 0);
    tapIntoPlay();
    ASSERT_FALSE(play()->IsLoading());
    CGameObject_Application* application = objects()->GetApplication();
    ASSERT_NE(application, nullptr);
    objects()->SetStoryFlag(1);
    application->METHOD_LOADSCENE(4, 0, 1);
    play()->StopGameWndSession(10);
    frame();
    ASSERT_EQ(m_game->GetState(), GAMESTATE_MINIGAME);
    auto* miniGame = static_cast<CGameMiniGame*>(m_game->GetSession(GAMESTATE_MINIGAME));
    ASSERT_NE(miniGame, nullptr);
    ASSERT_TRUE(miniGame->IsStoryRun());
    for (int i = 0; i < 300 && miniGame->IsLoading(); ++i)
        frame();
    miniGame->StopGameWndSession(1); // played to its end
    frame();
    ASSERT_EQ(m_game->GetState(), GAMESTATE_GAMEPLAY);
    ASSERT_NE(play(), nullptr);
    ASSERT_EQ(play()->GetLoadingStep(), 0) << "the new play session has drawn nothing yet";

    // Every frame of its loading screen names level 4, the first included.
    int frames = 0;
    while (frames < 200 && play()->IsLoading() && !play()->IsStageReady())
    {
        SCOPED_TRACE("loading frame " + std::to_string(frames));
        drawnFrame();
        ++frames;
        expectTitle(4, 1, "the loading screen");
        if (HasFailure())
            return;
    }
    EXPECT_TRUE(play()->IsStageReady());
    EXPECT_GT(frames, 1);
    EXPECT_EQ(objects()->GetCurrentStageID(), 4);
}

TEST_F(LoadingScreenTitleTest, TheFirstLoadingFrameOfAStageChangeInsidePlayNamesTheLevelItLoads)
{
    // From level 1's first stage straight to level 4's, as a level script's change to another level's first stage.
    ASSERT_TRUE(changeStageInPlay(4));
    drawnFrame();
    expectTitle(4, 1, "the stage change's first loading frame");
}

TEST_F(LoadingScreenTextTest, TheSixTipsAreDrawnOnEveryLevelAndFitTheirBoxInEveryLanguage)
{
    CGamePlay* session = EnterLevelOne();
    ASSERT_NE(session, nullptr) << "the stage still loads under its loading screen";
    // Each draw of 1..6 names one of the six tips, whatever the level; the loading screen has drawn one.
    const int tips[] = {1107, 1108, 1109, 1144, 1145, 1146};
    for (int draw = 1; draw <= 6; ++draw)
        EXPECT_EQ(CGamePlay::GetTipString(draw), tips[draw - 1]) << draw;
    EXPECT_EQ(CGamePlay::GetTipString(0), -1);
    EXPECT_EQ(CGamePlay::GetTipString(7), -1);
    const int shown = CGamePlay::GetTipString(session->GetTip());
    EXPECT_NE(std::find(std::begin(tips), std::end(tips), shown), std::end(tips)) << shown;
    // Each tip drawn alone where the screen draws it stays inside its box: the dark band at the screen's foot, left
    // of the spinner and the loading line, and whole above the screen's edge.
    StringManager* strings = m_game->GetStringManager();
    for (int language = 0; language < 8; ++language)
    {
        strings->SetLanguage(language);
        strings->LoadString(language);
        strings->FreeAllFontRes();
        for (int id : tips)
        {
            SCOPED_TRACE(testing::Message() << "language " << language << ", tip " << id);
            ASSERT_NE(strings->GetString(id), nullptr);
            m_View.draw(0xFF000000u, [strings, id] { strings->DrawPage(9, id, 10, 332, 6, 345); });
            const std::array<int, 4> box = LoadingFillBox(m_View);
            ASSERT_LE(box[0], box[2]) << "the tip draws nothing";
            EXPECT_GE(box[0], CMenuScreenView::pixel(10) - 2);
            EXPECT_GE(box[1], CMenuScreenView::pixel(280));
            EXPECT_LT(box[2], CMenuScreenView::pixel(360));
            EXPECT_LT(box[3], CMenuScreenView::HEIGHT - 1);
        }
    }
}
