// A level's loading screen drawn for real on Mesa with the demo fonts, in every language: its loading line at the
// screen's foot shows whole, as tall as the same line drawn clear of the foot.
#include "tests/game/flow/PlayViewFixture.h"

#include "game/sprite/StringManager.h"

#include <algorithm>
#include <utility>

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

using LoadingScreenTextTest = PlayViewFixture<>;
} // namespace

TEST_F(LoadingScreenTextTest, TheLoadingLineShowsWholeAtTheScreensFootInEveryLanguage)
{
    platform::setSystemClock(&m_clock);
    startGame();
    finishLoading();
    m_game->SetStageToPlay(0, 0);
    m_game->EnterState(GAMESTATE_GAMEPLAY, 0, 0);
    frame();
    CGamePlay* session = play();
    ASSERT_NE(session, nullptr);
    ASSERT_FALSE(session->IsStageReady()) << "the screen shows its loading line while the stage loads";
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
    }
}
