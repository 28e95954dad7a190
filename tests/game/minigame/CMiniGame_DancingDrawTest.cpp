// The dancing game's display drawn on Mesa: the four instrument buttons in their colours with the pressed one lit,
// a prompt rising from its button while the hero dances it, the lit and textured hero and stage behind, the whole
// dancer standing on the stage's floor, and the shared display's clock and score.
#include "tests/game/minigame/MiniGameFixture.h"

#include "engine/core/CMatrix4.h"
#include "engine/scene/ICameraSceneNode.h"
#include "game/minigame/CMiniGame_Dancing.h"
#include "tools/content/CDemoHud.h"

#include <cmath>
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
        const int frame = CMiniGame_Dancing::GetMoudleByInstrmentID(static_cast<INSTRUMENT_TYPE>(i), i == pressed);
        // Left of the symbol: the frame's own colour.
        EXPECT_TRUE(DanceColourNear(at(70 + 90 * i + 12, 250), colourOf(0, frame)))
            << i << std::hex << " " << at(82 + 90 * i, 250);
        // Near the top of the button: the pressed one's rim glows.
        const bool glows = DanceColourNear(at(70 + 90 * i + 30, 222), 0xFFF4C0);
        EXPECT_EQ(glows, i == pressed) << i;
    }
    // Behind them the lit stage fills the picture (cleared to black first), the hero's blue shirt in the middle,
    // his chest above the floor's far edge.
    for (int y = 20; y < 360; y += 60)
        for (int x = 20; x < 480; x += 60)
            EXPECT_NE(at(x, y), 0u) << x << ", " << y;
    bool shirt = false;
    for (int y = 60; y <= 120 && !shirt; y += 4)
    {
        const unsigned c = at(240, y);
        shirt = (c & 0xFF) > ((c >> 16) & 0xFF) + 40;
    }
    EXPECT_TRUE(shirt);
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
    EXPECT_TRUE(DanceColourNear(
        at(70 + 90 * instrument + 12, 250 - risen),
        colourOf(0, CMiniGame_Dancing::GetMoudleByInstrmentID(static_cast<INSTRUMENT_TYPE>(instrument), true))));
}

TEST_F(CMiniGame_DancingDrawTest, TheWholeDancerStandsOnTheStagesFloor)
{
    CMiniGame_Dancing& game = *m_pGame;
    irr::scene::ISceneManager* scene = CIrrDevice::GetSceneManager();
    ASSERT_NE(game.m_Hero.m_pNode, nullptr);
    ASSERT_NE(game.m_Stage.m_pNode, nullptr);
    irr::scene::ISceneNode* feet[2] = {scene->getSceneNodeFromName("Bip01_L_Foot", game.m_Hero.m_pNode),
                                       scene->getSceneNodeFromName("Bip01_R_Foot", game.m_Hero.m_pNode)};
    ASSERT_NE(feet[0], nullptr);
    ASSERT_NE(feet[1], nullptr);
    // Through the idle bounce and into the first round's dances.
    for (int moment = 0; moment < 8; ++moment)
    {
        SCOPED_TRACE(moment);
        play(game, moment < 4 ? 13 : 25);
        draw(game);
        // The stage model's floor is its y = 0; the foot joints stand a little above the soles.
        const float floor = game.m_Stage.m_pNode->getAbsolutePosition().Y;
        float lowest = 1e9f;
        for (irr::scene::ISceneNode* foot : feet)
            lowest = std::min(lowest, foot->getAbsolutePosition().Y);
        EXPECT_GE(lowest, floor) << "a foot below the floor";
        EXPECT_LE(lowest, floor + 60.0f) << "no foot on the floor";

        // Drawn: where each foot is in the picture, hiding the dancer changes the pixel, so no plank covers it.
        irr::scene::ICameraSceneNode* camera = scene->getActiveCamera();
        ASSERT_NE(camera, nullptr);
        // The view is the landscape picture turned: its rows run along the picture's width.
        const irr::core::CMatrix4 toView = camera->getProjectionMatrix() * camera->getViewMatrix();
        int shown[2][2];
        for (int k = 0; k < 2; ++k)
        {
            float at[4];
            toView.transformVect(at, feet[k]->getAbsolutePosition());
            ASSERT_GT(at[3], 0.0f);
            shown[k][0] = static_cast<int>((at[1] / at[3] + 1.0f) * 0.5f * CMenuScreenView::WIDTH);
            shown[k][1] = static_cast<int>((at[0] / at[3] + 1.0f) * 0.5f * CMenuScreenView::HEIGHT);
            ASSERT_TRUE(shown[k][0] >= 0 && shown[k][0] < CMenuScreenView::WIDTH && shown[k][1] >= 0 &&
                        shown[k][1] < CMenuScreenView::HEIGHT)
                << "foot " << k << " out of the picture";
        }
        // The 3D world alone: the prompts rise over the dancer in the 2D layer.
        auto world = [&] { view().drawWorld([scene] { scene->drawAll(); }, [] {}); };
        world();
        const unsigned with[2] = {view().at(shown[0][0], shown[0][1]), view().at(shown[1][0], shown[1][1])};
        game.m_Hero.m_pNode->setVisible(false);
        world();
        game.m_Hero.m_pNode->setVisible(true);
        for (int k = 0; k < 2; ++k)
            EXPECT_NE(with[k], view().at(shown[k][0], shown[k][1]))
                << "foot " << k << " hidden at (" << shown[k][0] << ", " << shown[k][1] << ")";
    }
}
