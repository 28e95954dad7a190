// The mini-game base: the factory's refusals, the game's own camera and the old one brought back, the petal burst
// loaded and freed, the start delay, and the session's side of a game with and without a session.
#include "tests/game/minigame/MiniGameFixture.h"

#include "game/sfx/CSFX_PetalBombParticle.h"

#include "engine/scene/ICameraSceneNode.h"

#include <algorithm>

namespace
{
//! The smallest game: the base with a type and nothing to draw.
class CBareMiniGame : public CMiniGame_Base
{
public:
    MINIGAME_TYPE GetType() override { return MINIGAME_DANCING; }
    void Render() override {}
};

class CMiniGame_BaseTest : public MiniGameFixture
{
protected:
    // Asks the device on each call and keeps no pointer, so the helper itself holds nothing that
    // could outlive the scene.
    irr::scene::ISceneManager* scene() { return CIrrDevice::GetSceneManager(); }
};
} // namespace

TEST_F(CMiniGame_BaseTest, TypesOutsideTheFourMakeNoGame)
{
    startWithoutSession();
    // A constructed game makes its own camera active, so an unchanged active camera shows that no
    // game was even half built.
    irr::scene::ICameraSceneNode* before = scene()->getActiveCamera();
    // -1 and 4 sit just outside either end of the valid range, which runs from 0 to 3.
    for (int type : {-1, 4, 5, 1000})
    {
        EXPECT_EQ(CMiniGame_Base::CreateMiniGame(static_cast<MINIGAME_TYPE>(type)), nullptr) << type;
        EXPECT_EQ(scene()->getActiveCamera(), before) << "nothing was built for " << type;
    }
}

TEST_F(CMiniGame_BaseTest, TheFactoryBuildsAndInitialisesTheGameOfEachType)
{
    startWithoutSession();
    for (MINIGAME_TYPE type : {MINIGAME_COWBOY, MINIGAME_BASKETBALL})
    {
        SCOPED_TRACE(type);
        // Taken afresh for each type: the camera active now is the one destroy() has to bring
        // back.
        irr::scene::ICameraSceneNode* before = scene()->getActiveCamera();
        CMiniGame_Base* game = create(type);
        ASSERT_NE(game, nullptr);
        EXPECT_EQ(game->GetType(), type);
        ASSERT_NE(game->m_pPetalBomb, nullptr);
        // Construction alone leaves this pointer null, so finding the running game here proves
        // that the factory also called Initialize.
        EXPECT_EQ(game->m_pPetalBomb->m_pGame, m_game.get()) << "initialised by the factory";
        EXPECT_EQ(scene()->getActiveCamera(), game->m_pCamera);
        destroy();
        EXPECT_EQ(scene()->getActiveCamera(), before);
    }
}

TEST_F(CMiniGame_BaseTest, TheGameLooksThroughItsOwnCameraAndGivesTheOldOneBack)
{
    startWithoutSession();
    // The ID marks this camera, so the last check can tell that the same node is still alive after
    // the game is gone.
    irr::scene::ICameraSceneNode* old = scene()->addCameraSceneNode(nullptr, {1, 2, 3}, {0, 0, 0}, 77);
    ASSERT_EQ(scene()->getActiveCamera(), old);
    auto game = std::make_unique<CBareMiniGame>();
    irr::scene::ICameraSceneNode* camera = game->m_pCamera;
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(game->m_pOldCamera, old);
    EXPECT_EQ(scene()->getActiveCamera(), camera);
    // 0.785398 is a quarter of pi, a 45 degree field of view in radians.
    EXPECT_FLOAT_EQ(camera->getFOV(), 0.785398f);
    EXPECT_FLOAT_EQ(camera->getNearValue(), 10.0f);
    EXPECT_FLOAT_EQ(camera->getFarValue(), 60000.0f);
    EXPECT_EQ(camera->getPosition(), irr::core::vector3df(0, 0, 1000));
    EXPECT_EQ(camera->getTarget(), irr::core::vector3df(0, 0, 0));
    EXPECT_EQ(camera->getUpVector(), irr::core::vector3df(0, 1, 0));
    EXPECT_EQ(camera->getParent(), scene()->getRootSceneNode());

    game->SetupCamera({0, 500, 2400}, {0, 300, 0}, {0, 0, 1});
    EXPECT_EQ(camera->getPosition(), irr::core::vector3df(0, 500, 2400));
    EXPECT_EQ(camera->getTarget(), irr::core::vector3df(0, 300, 0));
    EXPECT_EQ(camera->getUpVector(), irr::core::vector3df(0, 0, 1));

    // Counted while the game's camera still hangs under the root. The count must then fall by
    // exactly one, so anything else left behind or taken away would show.
    const size_t children = scene()->getRootSceneNode()->getChildren().size();
    game.reset();
    EXPECT_EQ(scene()->getActiveCamera(), old);
    EXPECT_EQ(scene()->getRootSceneNode()->getChildren().size(), children - 1) << "the game's camera left the scene";
    EXPECT_EQ(old->getID(), 77);
}

TEST_F(CMiniGame_BaseTest, WithoutAnActiveCameraNoneIsActiveAfterwards)
{
    startWithoutSession();
    // A null old camera is a state to restore like any other: the game must not leave its own
    // camera active when it goes.
    scene()->setActiveCamera(nullptr);
    {
        // The inner block ends the game's life before the final check, since the destructor is
        // what gives the camera back.
        CBareMiniGame game;
        EXPECT_EQ(game.m_pOldCamera, nullptr);
        EXPECT_EQ(scene()->getActiveCamera(), game.m_pCamera);
    }
    EXPECT_EQ(scene()->getActiveCamera(), nullptr);
}

TEST_F(CMiniGame_BaseTest, InitializeHandsTheGameToThePetalBurstAndLoadsIt)
{
    startWithoutSession();
    CBareMiniGame game;
    ASSERT_NE(game.m_pPetalBomb, nullptr);
    EXPECT_EQ(game.m_pPetalBomb->m_pGame, nullptr);
    // These pointers are filled by the constructor, before Initialize runs, so the running game
    // has to be started first.
    EXPECT_EQ(game.m_pGame, m_game.get());
    EXPECT_EQ(game.m_pStringMgr, m_game->GetStringManager());
    EXPECT_EQ(game.m_pAIManager, m_game->GetAIManager());
    EXPECT_EQ(game.m_pSceneMgr, scene());
    game.Initialize();
    EXPECT_EQ(game.m_pPetalBomb->m_pGame, m_game.get());
    EXPECT_EQ(game.m_pPetalBomb->m_nState, 0) << "no game starts the burst";
}

TEST_F(CMiniGame_BaseTest, PlayStartsInTheFirstUpdatePast3200Milliseconds)
{
    startWithoutSession();
    CBareMiniGame game;
    EXPECT_FALSE(game.IsPlayStarted());
    // Two steps that add up to exactly 3200 show both that time accumulates over updates and that
    // the limit itself does not yet count as past.
    game.Update(3100.0f);
    game.Update(100.0f);
    EXPECT_FLOAT_EQ(game.m_fElapsed, 3200.0f);
    EXPECT_FALSE(game.IsPlayStarted()) << "3200 ms exactly is still the count-down";
    // 3201 ms is the first total over the limit.
    game.Update(1.0f);
    EXPECT_TRUE(game.IsPlayStarted());
    EXPECT_FALSE(game.IsGameOver());
    game.EnterLevel(4);
    EXPECT_EQ(game.m_nLevel, 4);
}

TEST_F(CMiniGame_BaseTest, WithoutASessionNoReportAwardOrBanner)
{
    startWithoutSession();
    ASSERT_EQ(session(), nullptr);
    CBareMiniGame game;
    EXPECT_EQ(game.GetSession(), nullptr);
    EXPECT_FALSE(game.IsStoryRun());
    // Nothing to receive them: each is skipped and play goes on.
    game.ReportResult(3, 7, 40);
    game.StartLevelUpBanner();
    game.StartTimeAward(30, 270, 10);
    game.StartScoreAward(200, 100, 20);
    game.SwitchOffSessionTimeLimit();
    // The clock reads just this one frame, so the skipped calls above added no time of their own.
    game.Update(31.0f);
    EXPECT_FLOAT_EQ(game.m_fElapsed, 31.0f);
}

TEST_F(CMiniGame_BaseTest, TheSessionReceivesTheReportTheAwardsAndTheBanner)
{
    // The session is made for archery while the bare game calls itself dancing: the base finds the
    // session without comparing types.
    CGameMiniGame* miniGame = startWithSession(MINIGAME_ARCHERY);
    ASSERT_NE(miniGame, nullptr);
    CBareMiniGame game;
    EXPECT_EQ(game.GetSession(), miniGame);
    EXPECT_FALSE(game.IsStoryRun());
    // Set after the game was built, so IsStoryRun has to read the flag when asked and not keep a
    // copy from construction.
    miniGame->SetStoryFlag(1);
    EXPECT_TRUE(game.IsStoryRun());

    game.ReportResult(3, 7, 40);
    EXPECT_EQ(miniGame->ReportMiniGame()[0], 3);
    EXPECT_EQ(miniGame->ReportMiniGame()[1], 7);
    EXPECT_EQ(miniGame->ReportMiniGame()[2], 40);
    game.StartLevelUpBanner();
    EXPECT_EQ(miniGame->GetLevelUpStarts(), 1);
    // The time award's start is a layout point; the session takes it in screen pixels.
    game.StartTimeAward(30, 270, 10);
    // The larger of the two ratios scales both coordinates. With a ratio of 1.5, the point (30,
    // 270) would arrive as (45, 405), cut to whole pixels, while the 10 awarded passes through
    // unscaled.
    const float e = std::max(GetWidthProportionS2R(), GetHeightProportionS2R());
    // At a ratio of 1 scaled and unscaled points are equal, and the checks below could not tell
    // whether any conversion took place.
    ASSERT_NE(e, 1.0f);
    EXPECT_EQ(miniGame->GetTimeAwards(), 1);
    EXPECT_EQ(miniGame->GetLastTimeAward()[0], static_cast<int>(30.0f * e));
    EXPECT_EQ(miniGame->GetLastTimeAward()[1], static_cast<int>(270.0f * e));
    EXPECT_EQ(miniGame->GetLastTimeAward()[2], 10);
    game.StartScoreAward(200, 100, 20);
    EXPECT_EQ(miniGame->GetScoreAwards(), 1);
    // Only the amount is compared here; the position handed over is left unchecked.
    EXPECT_EQ(miniGame->GetLastScoreAward()[2], 20);
    // Every game a session makes has switched the limit off already: arm it again to see this game do it.
    miniGame->SetTimeLimit(3000000);
    game.SwitchOffSessionTimeLimit();
    // A limit of 0 is how the session holds a limit that is switched off.
    EXPECT_EQ(miniGame->GetTimeLimit(), 0);
}
