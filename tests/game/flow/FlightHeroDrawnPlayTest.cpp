// The hero on his broom is drawn in every frame of the flight. The bundle's flying stage is played as a player plays
// it (the desktop's arrow keys tilting the device, the attack button's touch throwing apples every few frames, with
// and without the broom climbing and leaning): from the first stride to the level's report, every frame the hero's
// skin and all it hangs from are shown, none of its drawn parts is culled by the camera's view, what is drawn of him
// lies in the view frustum, and the sky box is centred at his flying height.
#include "tests/game/flow/CTiltKeys.h"
#include "tests/game/flow/CTouchFingers.h"
#include "tests/game/flow/PlayFixture.h"

#include "tools/content/CDemoRideStages.h"
#include "tools/fightbot/CTouchKeys.h"

#include "game/hero/CActor_Hero.h"
#include "game/level/CActorsManager.h"
#include "game/level/CBackGround.h"

#include "engine/scene/ISceneManager.h"
#include "engine/scene/ISceneNode.h"

#include <SDL.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

namespace
{

using irr::core::vector3df;

//! A flight: the arrow keys held from the first stride on and how often the attack button is pressed (in frames; a
//! throw lasts some eleven).
struct SFlightRun
{
    const char* Name;
    std::vector<SDL_Keycode> Held;
    int ThrowEvery;
};

void PrintTo(const SFlightRun& run, std::ostream* os)
{
    *os << run.Name;
}

const SFlightRun kFlightRuns[] = {
    {"LevelThrowingOnAndOn", {}, 14},
    {"ClimbingAndLeaningThrowingNowAndThen", {SDLK_UP, SDLK_LEFT}, 23},
};

//! The parts of node's tree that the scene draws: those shown along with all they hang from, whose boxes have an
//! extent. Each is added to box, and counted in culled when the scene's view culls it.
void DrawnParts(irr::scene::ISceneManager* scene, irr::scene::ISceneNode* node, irr::core::aabbox3df& box, bool& any,
                int& culled)
{
    if (!node->isVisible())
        return;
    const irr::core::aabbox3df own = node->getTransformedBoundingBox();
    const vector3df extent = own.MaxEdge - own.MinEdge;
    if (extent.X > 1.0f || extent.Y > 1.0f || extent.Z > 1.0f)
    {
        if (any)
            box.addInternalBox(own);
        else
            box = own;
        any = true;
        if (scene->isCulled(node))
            ++culled;
    }
    for (irr::scene::ISceneNode* child : node->getChildren())
        DrawnParts(scene, child, box, any, culled);
}

//! Whether node and every node it hangs from, up to the scene's root, are shown.
bool ShownToTheRoot(const irr::scene::ISceneNode* node)
{
    for (; node; node = node->getParent())
        if (!node->isVisible())
            return false;
    return true;
}

class FlightHeroDrawnPlayTest : public PlayFixture, public ::testing::WithParamInterface<SFlightRun>
{
};

TEST_P(FlightHeroDrawnPlayTest, TheHeroAndHisBroomAreDrawnInEveryFrameOfTheFlight)
{
    const SFlightRun& run = GetParam();
    useNullDriver();
    enterStage(content::CDemoRideStages::FLY_STAGE, 0);
    tapIntoPlay();
    ASSERT_FALSE(play()->IsLoading());
    CActor_Hero* hero = m_game->GetAIManager()->GetActorsManager()->GetHero();
    ASSERT_NE(hero, nullptr);
    ASSERT_NE(hero->m_pSceneNode, nullptr);
    ASSERT_EQ(hero->m_bFlyStage, 1);
    irr::scene::ISceneManager* scene = hero->m_pSceneNode->getSceneManager();
    ASSERT_NE(scene, nullptr);
    const irr::scene::ISceneNode* sky = m_game->GetAIManager()->GetBackGround()->m_pSkyBox;
    ASSERT_NE(sky, nullptr);

    CTiltKeys tilt(m_game->GetDevice());
    CTouchFingers fingers(m_game.get());

    int n = 0, started = -1, ended = -1;
    float lastX = hero->m_vPos.X;
    int throwFrames = 0, flownFrames = 0;
    std::string hidden, culled, outOfView, skyOff;
    for (; n < 1500 && ended < 0; ++n)
    {
        fingers.Step();
        const int flying = started < 0 ? -1 : n - started;
        if (flying == 1)
            for (SDL_Keycode held : run.Held)
                tilt.Key(held, true);
        if (flying > 0 && flying % run.ThrowEvery == 0)
            fingers.Press(CTouchKeys::ATTACK_X, CTouchKeys::ATTACK_Y, 3);
        tilt.Sample();
        frame();
        if (started < 0 && hero->m_vPos.X > lastX)
            started = n;
        lastX = hero->m_vPos.X;
        if (play()->GetGameMenu() == GAMEMENU_REPORT_RESULT)
        {
            ended = n;
            break;
        }
        if (started < 0)
            continue;
        ++flownFrames;
        if (hero->m_nState == HERO_STATE_THROWAPPLE)
            ++throwFrames;
        const std::string at = "frame " + std::to_string(n) + " (state " + std::to_string(hero->m_nState) + ")";
        if (hidden.empty() && !ShownToTheRoot(hero->m_pSceneNode))
            hidden = at + ": the hero's node or one it hangs from is hidden";
        irr::core::aabbox3df box;
        bool any = false;
        int culledParts = 0;
        DrawnParts(scene, hero->m_pSceneNode, box, any, culledParts);
        if (culled.empty() && (!any || culledParts > 0))
            culled = at + ": " + (any ? std::to_string(culledParts) + " drawn parts culled" : "nothing of him drawn") +
                     ", his body at height " + std::to_string(int(hero->m_pSceneNode->getAbsolutePosition().Y)) +
                     " flying at " + std::to_string(int(hero->m_fBodyY));
        if (outOfView.empty() && any && scene->isCulled(box, irr::scene::EAC_FRUSTUM_BOX))
            outOfView = at + ": what is drawn of him lies outside the view frustum";
        if (skyOff.empty() && std::fabs(sky->getPosition().Y - hero->m_fBodyY) > 1.0f)
            skyOff = at + ": the sky box centred at height " + std::to_string(int(sky->getPosition().Y)) +
                     ", the hero flying at " + std::to_string(int(hero->m_fBodyY));
    }
    ASSERT_GE(started, 0) << "the flight never set off";
    EXPECT_TRUE(hidden.empty()) << hidden;
    EXPECT_TRUE(culled.empty()) << culled;
    EXPECT_TRUE(outOfView.empty()) << outOfView;
    EXPECT_TRUE(skyOff.empty()) << skyOff;
    // The apples were thrown along the way: a good part of the flight was spent throwing.
    EXPECT_GT(throwFrames, flownFrames / 4) << "frames throwing of " << flownFrames;
    EXPECT_GE(ended, 0) << "no report by frame " << n;
}

INSTANTIATE_TEST_SUITE_P(FlyStage, FlightHeroDrawnPlayTest, ::testing::ValuesIn(kFlightRuns),
                         [](const ::testing::TestParamInfo<SFlightRun>& info) { return info.param.Name; });

} // namespace
