// The dancing game's display drawn on Mesa: the four instrument buttons in their colours with the pressed one lit,
// a prompt rising from its button while the hero dances it, the lit and textured hero and stage behind, and the
// shared display's clock and score.
#include "tests/game/minigame/MiniGameFixture.h"

#include "game/minigame/CMiniGame_Dancing.h"
#include "tools/content/CDemoHud.h"

#include <cstdlib>

namespace
{
bool DanceColourNear(unsigned a, unsigned b, int tolerance = 12)
{
    for (int shift : {16, 8, 0})
        if (std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)) > tolerance)
            return false;
    return true;
}

class CMiniGame_DancingDrawTest : public MiniGameFixture
{
protected:
    void SetUp() override
    {
        MiniGameFixture::SetUp();
        if (HasFatalFailure())
            return;
        startWithoutSession();
        m_pGame = static_cast<CMiniGame_Dancing*>(create(MINIGAME_DANCING));
        ASSERT_NE(m_pGame, nullptr);
    }

    unsigned at(int x, int y) { return view().at(pixel(x), pixel(y)); }
    static unsigned colourOf(int row, int frame) { return content::CDemoHud::frameColour(row, frame) & 0xFFFFFF; }

    CMiniGame_Dancing* m_pGame = nullptr;
};
} // namespace

TEST_F(CMiniGame_DancingDrawTest, TheButtonsShowTheirInstrumentsAndThePressedOneLightsUp)
{
    CMiniGame_Dancing& game = *m_pGame;
    for (int i = 0; i < 400 && game.m_nState != DANCING_STATE_REPEAT; ++i)
        play(game, 1);
    ASSERT_EQ(game.m_nState, DANCING_STATE_REPEAT);
    const int pressed = game.m_Prompt[0].m_nInstrument;
    down(100 + 90 * pressed, 250);
    game.Update(31.0f);
    draw(game);
    for (int i = 0; i < 4; ++i)
    {
        const int frame =
            CMiniGame_Dancing::GetMoudleByInstrmentID(static_cast<INSTRUMENT_TYPE>(i), i == pressed);
        // Left of the symbol: the frame's own colour.
        EXPECT_TRUE(DanceColourNear(at(70 + 90 * i + 12, 250), colourOf(0, frame))) << i << std::hex << " " << at(82 + 90 * i, 250);
        // Near the top of the button: the pressed one's rim glows.
        const bool glows = DanceColourNear(at(70 + 90 * i + 30, 222), 0xFFF4C0);
        EXPECT_EQ(glows, i == pressed) << i;
    }
    // Behind them the lit stage fills the picture (cleared to black first), the hero's blue shirt in the middle.
    for (int y = 20; y < 360; y += 60)
        for (int x = 20; x < 480; x += 60)
            EXPECT_NE(at(x, y), 0u) << x << ", " << y;
    const unsigned shirt = at(240, 160);
    EXPECT_GT(shirt & 0xFF, ((shirt >> 16) & 0xFF) + 40) << std::hex << shirt;
}

TEST_F(CMiniGame_DancingDrawTest, APromptRisesFromItsButtonWhileTheHeroDancesIt)
{
    CMiniGame_Dancing& game = *m_pGame;
    for (int i = 0; i < 400 && game.m_nState != DANCING_STATE_SHOW; ++i)
        play(game, 1);
    ASSERT_EQ(game.m_nState, DANCING_STATE_SHOW);
    play(game, 13); // 400 ms: prompt 0 has risen 40 layout units
    draw(game);
    const int instrument = game.m_Prompt[0].m_nInstrument;
    EXPECT_EQ(game.m_Hero.m_nDance, CMiniGame_Actor_Garvo::DanceOfSound(g_DanceSoundID[0]));
    const int risen = static_cast<int>(game.m_fRoundClock / 10.0f);
    EXPECT_TRUE(DanceColourNear(at(70 + 90 * instrument + 12, 250 - risen),
                     colourOf(0, CMiniGame_Dancing::GetMoudleByInstrmentID(static_cast<INSTRUMENT_TYPE>(instrument),
                                                                            true))));
}
