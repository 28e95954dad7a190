// The dialog window: three-line pages, page timers, the last page, closing, the text copy's bounds and missing texts.
#include "tests/game/flow/GameFixture.h"

#include "game/flow/CCDialog.h"
#include "game/sprite/StringManager.h"

#include "tools/content/CStringFileWriter.h"

#include <string>

namespace
{
// Pack 2 begins at id 2048, so 2048 and 2049 are its two texts and 2050 lies just past them, an id
// with no text behind it.
constexpr int SEVEN_LINES = 2048;
constexpr int LONG_TEXT = 2049;
constexpr int NO_TEXT = 2050;

class CCDialogTest : public GameFixture
{
protected:
    void SetUp() override
    {
        GameFixture::SetUp();
        startGame();
        finishLoading();
        // Test texts in pack 2 of the current language.
        std::vector<std::vector<std::u16string>> packs(content::CStringFileWriter::PACK_COUNT);
        // Seven lines make two full pages and a short third one. The 600 characters are more than
        // the dialog's text buffer holds.
        packs[2] = {u"one\ntwo\nthree\nfour\nfive\nsix\nseven", std::u16string(600, u'x')};
        const std::vector<uint8_t> file = content::CStringFileWriter::write(packs);
        StringManager* strings = m_game->GetStringManager();
        ASSERT_TRUE(strings->LoadStringData(strings->GetLanguage(), file.data(), static_cast<long>(file.size())));
        m_dialog = std::make_unique<CCDialog>();
        // The dialog reads its frame time through this pointer, so m_frameTime must outlive it. At
        // 100, one Update counts 100 ms.
        m_dialog->SetFrameTimeSource(&m_frameTime);
    }
    void TearDown() override
    {
        // The dialog goes first, while the game it was made under still stands.
        m_dialog.reset();
        GameFixture::TearDown();
    }

    std::unique_ptr<CCDialog> m_dialog;
    int m_frameTime = 100;
};
} // namespace

TEST_F(CCDialogTest, SevenLinesShowAsThreePagesAndTheLastAdvanceEndsTheDialog)
{
    CCDialog& d = *m_dialog;
    // The last argument asks for a close animation. With false, the final advance reports done
    // directly; with true, the dialog enters its closing state instead.
    d.SetDialogInfo(SEVEN_LINES, 0, 1, false, false);
    EXPECT_TRUE(d.IsActive());
    EXPECT_EQ(d.GetLineCount(), 7);
    struct SPage
    {
        int current, next;
    };
    const SPage pages[] = {{0, 3}, {3, 6}, {6, 7}};
    for (const SPage& p : pages)
    {
        EXPECT_EQ(d.GetCurrentLine(), p.current);
        d.Render();
        EXPECT_EQ(d.GetNextPageStart(), p.next);
        EXPECT_FALSE(d.IsDone());
        d.NextPage();
    }
    // The third advance found the text's end: no close animation, so done with the window still up.
    EXPECT_TRUE(d.IsDone());
    EXPECT_TRUE(d.IsActive());
}

TEST_F(CCDialogTest, PageTimersAdvanceJustAfterTheirTimeAndZeroStopsThem)
{
    CCDialog& d = *m_dialog;
    d.SetDialogInfo(SEVEN_LINES, 1, 1, false, false);
    // One time in ms for each page in turn. The page must be past its time, not just at it: 20
    // updates reach exactly 2000 and the 21st turns the page.
    d.SetTime(2000, 1500, 0, 0, 0);
    d.Render();
    for (int i = 0; i < 20; ++i)
        d.Update(); // 2000 ms: not yet past
    EXPECT_EQ(d.GetCurrentLine(), 0);
    d.Update();
    EXPECT_EQ(d.GetCurrentLine(), 3);
    EXPECT_EQ(d.GetTimeIndex(), 1);
    // A page time that has run out is cleared to 0.
    EXPECT_EQ(d.GetPageTime(0), 0.f);
    d.Render();
    // 15 updates reach exactly 1500 ms, the sixteenth goes past it.
    for (int i = 0; i < 16; ++i)
        d.Update();
    EXPECT_EQ(d.GetCurrentLine(), 6);
    d.Render();
    for (int i = 0; i < 100; ++i)
        d.Update(); // the third page time is 0: the page stays
    EXPECT_EQ(d.GetCurrentLine(), 6);
    EXPECT_FALSE(d.IsDone());
}

TEST_F(CCDialogTest, ANewDialogOpenedWhileTheLastOneClosesIsShown)
{
    CCDialog& d = *m_dialog;
    d.SetDialogInfo(SEVEN_LINES, 0, 1, false, true);
    for (int i = 0; i < 3; ++i)
    {
        d.Render();
        d.NextPage();
    }
    ASSERT_TRUE(d.IsClosing());
    // The new text has to cancel the running close. If the closing state survived, the next Update
    // could go on closing and take the new dialog away with it.
    d.SetDialogInfo(SEVEN_LINES, 2, 1, false, false);
    EXPECT_FALSE(d.IsClosing());
    d.Update();
    EXPECT_TRUE(d.IsActive());
    EXPECT_FALSE(d.IsDone());
}

TEST_F(CCDialogTest, LongTextsAreCutAndMissingTextsGiveAnEmptyPage)
{
    CCDialog& d = *m_dialog;
    d.SetDialogInfo(LONG_TEXT, 0, 1, false, false);
    // One place of the buffer is kept for the terminator, so the 600 characters are cut to the
    // capacity less one.
    EXPECT_EQ(std::wcslen(d.GetText()), static_cast<size_t>(CCDialog::TEXT_CAPACITY - 1));
    d.Render();

    d.SetDialogInfo(NO_TEXT, 0, 1, false, false);
    EXPECT_TRUE(d.IsActive());
    EXPECT_EQ(d.GetText()[0], L'\0');
    EXPECT_EQ(d.GetLineCount(), 0);
    d.Render();
    // With no lines there is no further page, so the first advance already ends the dialog.
    d.NextPage();
    EXPECT_TRUE(d.IsDone());
}

TEST_F(CCDialogTest, ExitHidesAtOnceAndReportsDone)
{
    CCDialog& d = *m_dialog;
    d.SetDialogInfo(SEVEN_LINES, 3, 1, true, true);
    // The close animation was asked for, yet an exit skips it: the window is hidden and done in
    // the same call, and the line goes back to 0.
    d.DialogExit();
    EXPECT_FALSE(d.IsActive());
    EXPECT_TRUE(d.IsDone());
    EXPECT_EQ(d.GetCurrentLine(), 0);
}

TEST(CCDialogPortraits, PortraitTable)
{
    struct SCase
    {
        int actor, frame, x, y;
    };
    // Actor 15 stands at a place of its own, the other rows share one. Indices 16 and -1, on
    // either side of the table, are refused by the return value.
    const SCase cases[] = {{0, 29, 42, 290}, {1, 28, 42, 290}, {9, 35, 42, 290}, {12, 58, 42, 290}, {15, 47, 35, 297}};
    for (const SCase& c : cases)
    {
        int frame, x, y;
        ASSERT_TRUE(CCDialog::GetPortrait(c.actor, frame, x, y));
        EXPECT_EQ(frame, c.frame);
        EXPECT_EQ(x, c.x);
        EXPECT_EQ(y, c.y);
    }
    int frame, x, y;
    EXPECT_FALSE(CCDialog::GetPortrait(16, frame, x, y));
    EXPECT_FALSE(CCDialog::GetPortrait(-1, frame, x, y));
}
