// The mini-game session's own screens drawn for real: the description page with its picture and its blinking tap
// prompt, then the countdown's digits and its start sign, and the pause button once play starts.
#include "tests/game/minigame/MiniGameFixture.h"

#include "tools/content/CDemoHud.h"

namespace
{
//! A game that draws nothing, so that only the session's own screens are seen.
class CBlankMiniGame : public CMiniGame_Base
{
public:
    MINIGAME_TYPE GetType() override { return MINIGAME_BASKETBALL; }
    void Render() override {}
};

class CGameMiniGameDrawTest : public MiniGameFixture
{
protected:
    //! One game frame of the session, drawn and read back.
    void sessionFrame()
    {
        advanceClock(31);
        m_game->OnMainLoop();
        view().read();
    }
    //! Pixels of a layout box that are not near black.
    int lit(int x0, int y0, int x1, int y1)
    {
        int n = 0;
        for (int y = pixel(y0); y < pixel(y1); ++y)
            for (int x = pixel(x0); x < pixel(x1); ++x)
            {
                const unsigned c = view().at(x, y);
                n += ((c >> 16) & 0xFF) + ((c >> 8) & 0xFF) + (c & 0xFF) > 120;
            }
        return n;
    }
    //! Pixels of a layout box in a colour (0xAARRGGBB, the alpha ignored).
    int coloured(unsigned argb, int x0, int y0, int x1, int y1)
    {
        int n = 0;
        for (int y = pixel(y0); y < pixel(y1); ++y)
            for (int x = pixel(x0); x < pixel(x1); ++x)
                n += view().at(x, y) == (argb & 0xFFFFFFu);
        return n;
    }
};
} // namespace

TEST_F(CGameMiniGameDrawTest, TheDescriptionPageBlinksItsPromptAndTheCountdownCountsToPlay)
{
    CGameMiniGame* s = startWithSession(2);
    ASSERT_NE(s, nullptr);
    ASSERT_EQ(s->GetMiniGameState(), MINIGAME_STATE_DESCRIPTION);
    s->SetMiniGame(new CBlankMiniGame());

    // The intro's curtain parts over the page in its first frames and is gone after them.
    sessionFrame();
    const int panel = (pixel(80) - pixel(0)) * (pixel(230) - pixel(100));
    EXPECT_GT(lit(0, 100, 80, 230), panel * 9 / 10) << "the curtain";
    for (int i = 0; i < 8; ++i)
        sessionFrame();
    EXPECT_EQ(lit(0, 100, 80, 230), 0);
    // Basketball's description picture stands at (130, 240): one of its animation's frames in its own colour.
    int picture = 0;
    for (int k = 0; k < content::CDemoHud::ANIM_FRAMES; ++k)
        picture += coloured(content::CDemoHud::frameColour(0, content::CDemoHud::animFrame(0, 14, k)), 130, 240, 142,
                            252);
    EXPECT_GT(picture, 50);
    // The page's text lies right of the picture and under the title, and the title at the top.
    EXPECT_GT(lit(150, 100, 470, 240), 200) << "the description text";
    EXPECT_GT(lit(180, 25, 300, 60), 50) << "the title";
    // The prompt at (240, 287) shows 8 frames of 16.
    int shown = 0, hidden = 0;
    for (int i = 0; i < 16; ++i)
    {
        sessionFrame();
        (lit(120, 275, 360, 305) > 30 ? shown : hidden) += 1;
    }
    // Half the frames, give or take the frame on which the read-back catches the change.
    EXPECT_GE(shown, 7);
    EXPECT_LE(shown, 9);
    EXPECT_EQ(shown + hidden, 16);

    // A tap: the countdown's "3" grows at (240, 140), then "2" and "1"; no pause button yet.
    events()->PadTouchEvent(pixel(240) - 40, pixel(180), kFinger);
    sessionFrame();
    events()->PadUntouchEvent(pixel(240) - 40, pixel(180), kFinger);
    ASSERT_EQ(s->GetMiniGameState(), MINIGAME_STATE_COUNTDOWN);
    sessionFrame();
    const unsigned pauseColour = content::CDemoHud::frameColour(4, 46);
    for (int frame : {97, 96, 95})
    {
        EXPECT_GT(coloured(content::CDemoHud::frameColour(4, frame), 240, 140, 280, 180), 20) << frame;
        EXPECT_EQ(coloured(pauseColour, 10, 15, 22, 27), 0);
        for (int i = 0; i < 20; ++i)
            sessionFrame();
    }
    // Then the start sign bobs where the digits grew: "GO!" in light letters on its dark board.
    EXPECT_EQ(s->GetMiniGameState(), MINIGAME_STATE_COUNTDOWN);
    EXPECT_GT(coloured(content::CDemoHud::START_SIGN_BOARD, 190, 110, 300, 175), 2000);
    EXPECT_GT(coloured(content::CDemoHud::START_SIGN_LETTERS, 190, 110, 300, 175), 800);
    for (int i = 0; i < 25 && s->GetMiniGameState() != MINIGAME_STATE_PLAY; ++i)
        sessionFrame();
    ASSERT_EQ(s->GetMiniGameState(), MINIGAME_STATE_PLAY);
    sessionFrame();
    // In play the pause button, in its own colour at (10, 15).
    EXPECT_GT(coloured(pauseColour, 10, 15, 22, 27), 20);
}
