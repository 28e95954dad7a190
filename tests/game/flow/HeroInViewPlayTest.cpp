// The hero stays in view where players met him hidden: played by the touch keys past stage 0's barrel, along its
// west fence and round its start, and past stage 1's stone statue and over the key's band into the arena, the line
// from the camera to the hero's middle crosses no ground, drawn fence or prop's box for more than a few frames
// running, the hero stays inside the picture, and the camera stays inside the fence.
#include "tests/game/flow/CHeroSight.h"
#include "tests/game/flow/CTouchFingers.h"
#include "tests/game/flow/PlayFixture.h"

#include "tools/content/CDemoEnemyStages.h"
#include "tools/content/CDemoStage.h"
#include "tools/content/CStageScenery.h"
#include "tools/fightbot/CTouchKeys.h"

#include "game/camera/CGameCamera.h"
#include "game/hero/CActor_Hero.h"
#include "game/level/CActorsManager.h"
#include "game/level/CBackGround.h"

#include "engine/scene/ICameraSceneNode.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

namespace
{

using irr::core::vector3df;

//! Frames in a row the hero may be hidden (a quarter of a second at the 31 ms step): passing behind a prop.
constexpr int kHiddenFramesAllowed = 8;
//! A second at the 31 ms step.
constexpr int kOneSecond = 32;
//! The demo stages' border: 24 tiles of 200 each way about the origin.
constexpr float kBorder = 2400.0f;

//! A played stretch: the stage, where the hero is put (x, z) and the points the stick is held toward in turn.
struct SViewRun
{
    const char* Name;
    int Stage;
    float X, Z;
    std::vector<std::pair<float, float>> Way;
    //! Prop actor ids whose boxes hide the hero like a wall.
    std::vector<int> Props;
    //! Frames in a row he may be hidden: a quarter of a second, or a second where the camera has to come all the way
    //! over him.
    int HiddenAllowed = kHiddenFramesAllowed;
};

void PrintTo(const SViewRun& run, std::ostream* os)
{
    *os << run.Name;
}

const int kStageZeroProps[] = {content::CDemoStage::BARREL_ID, content::CDemoStage::CART_ID,
                               content::CDemoStage::CHEST_ID, content::CDemoStage::WOOD_PILE_ID};

const SViewRun kRuns[] = {
    // Stage 0: from the start round the field about it and back.
    {"StageZeroRoundTheStart",
     0,
     1200,
     1200,
     {{950, 1500}, {950, 900}, {1350, 1450}, {1200, 1200}},
     {std::begin(kStageZeroProps), std::end(kStageZeroProps)}},
    // Stage 0: from the start to the bounce barrel on the terrace by the east fence, to its front, along its south
    // side to the fence and back, then along its north side to the fence and back.
    {"StageZeroRoundTheBounceBarrel",
     0,
     1200,
     1200,
     {{1900, 1000}, {1920, 620}, {1920, 330}, {2300, 330}, {1920, 330}, {1920, 950}, {2300, 950}, {1800, 950}},
     {std::begin(kStageZeroProps), std::end(kStageZeroProps)}},
    // Stage 0: round the bounce barrel's west side to the east fence south of it, north along the fence into the
    // corner between the barrel and the fence (where only an eye right over him sees him past the barrel's box), and
    // back west.
    {"StageZeroIntoTheCornerBehindTheBounceBarrel",
     0,
     1200,
     1200,
     {{1900, 1000}, {1920, 620}, {1920, 330}, {2320, 330}, {2330, 620}, {2320, 330}, {1600, 330}},
     {std::begin(kStageZeroProps), std::end(kStageZeroProps)},
     kOneSecond},
    // Stage 0: west across the field south of the chasm to the west fence, along it, and back east facing away.
    {"StageZeroAlongTheWestFence",
     0,
     1300,
     -300,
     {{-2250, -300}, {-2250, -500}, {-1500, -450}, {-2250, -350}, {-600, -300}},
     {std::begin(kStageZeroProps), std::end(kStageZeroProps)}},
    // Stage 0: west along the level strip by the south fence to the west fence beside the wood pile, back east
    // facing away, and west again.
    {"StageZeroToTheWestFenceByTheWoodPile",
     0,
     -500,
     -1950,
     {{-2300, -1950}, {-1300, -2000}, {-2300, -2050}, {-900, -1950}},
     {std::begin(kStageZeroProps), std::end(kStageZeroProps)}},
    // Stage 0: from north of the pit forward past the checkpoint and the chest's east side into the
    // north-east corner by the flowers, along the north fence westward, back into the corner and south.
    {"StageZeroIntoTheNorthEastCorner",
     0,
     1450,
     1650,
     {{2320, 1700}, {2320, 2300}, {1900, 2300}, {2320, 2280}, {2320, 1850}},
     {std::begin(kStageZeroProps), std::end(kStageZeroProps)}},
    // Stage 1: from the checkpoint down the way past the statue at the yard's gate, back up, east past its north
    // side into the yard, round its south side and back to the way.
    {"StageOnePastTheStatue",
     1,
     1250,
     800,
     {{850, 0}, {600, -300}, {400, -500}, {850, 0}, {1500, -150}, {1400, -600}, {850, -550}},
     {content::CDemoEnemyStages::STATUE}},
    // Stage 1: down the way onto the key's band and off it into the arena, then back up and off again westward.
    {"StageOneOffTheKeysBandIntoTheArena",
     1,
     600,
     -300,
     {{400, -500}, {0, -900}, {0, -1500}, {-300, -1800}, {0, -900}, {400, -600}, {-600, -1000}, {-700, -1500}},
     {content::CDemoEnemyStages::STATUE}},
};

class HeroInViewPlayTest : public PlayFixture, public ::testing::WithParamInterface<SViewRun>
{
protected:
    CGameCamera* camera() { return m_game->GetAIManager()->GetGameCamera(); }
    CActorsManager* actors() { return m_game->GetAIManager()->GetActorsManager(); }
    CBackGround* ground() { return m_game->GetAIManager()->GetBackGround(); }

    CActor_Hero* playStage(int stage)
    {
        useNullDriver();
        if (stage == 0)
            enterRunningPlay();
        else
        {
            enterStage(stage, 0);
            tapIntoPlay();
        }
        EXPECT_FALSE(play()->IsLoading());
        return actors()->GetHero();
    }
    void placeHero(CActor_Hero* hero, float x, float z, const vector3df& face)
    {
        float y = hero->m_vPos.Y;
        ground()->GetHeight(x, z, 65535.0f, &y, nullptr, nullptr, nullptr, 0, nullptr);
        hero->m_vPos = hero->m_vPrevPos = vector3df(x, y, z);
        hero->m_fBodyY = y;
        hero->m_nAngleY = hero->m_nFacing = hero->m_nTargetFacing = CTouchKeys::FacingTo(hero->m_vPos, face);
        camera()->SetTargetActor(hero);
    }
};

TEST_P(HeroInViewPlayTest, TheHeroIsNeverHiddenLongNorOutOfThePicture)
{
    const SViewRun& run = GetParam();
    CActor_Hero* hero = playStage(run.Stage);
    ASSERT_NE(hero, nullptr);
    ASSERT_NE(camera(), nullptr);
    ASSERT_NE(camera()->m_pCameraNode, nullptr);
    placeHero(hero, run.X, run.Z, vector3df(run.Way[0].first, 0.0f, run.Way[0].second));
    CTouchFingers fingers(m_game.get());
    size_t next = 0;
    int hiddenRun = 0, longestHidden = 0, outOfPicture = 0, stalled = 0, frames = 0, reported = 0;
    float nearest = 1e9f, outside = -1e9f;
    std::string longestHider;
    for (; frames < 1500 && next < run.Way.size(); ++frames)
    {
        const vector3df goal(run.Way[next].first, hero->m_vPos.Y, run.Way[next].second);
        const float away = CTouchKeys::GroundDistance(hero->m_vPos, goal);
        if (away < 90.0f)
        {
            ++next;
            nearest = 1e9f;
            stalled = 0;
            continue;
        }
        stalled = away < nearest - 5.0f ? 0 : stalled + 1;
        nearest = std::min(nearest, away);
        fingers.Step();
        fingers.Steer(CTouchKeys::FacingTo(hero->m_vPos, goal), camera());
        if (stalled > 20 && fingers.ButtonFree())
            fingers.Press(CTouchKeys::JUMP_X, CTouchKeys::JUMP_Y, 4);
        hero->m_nInvincible = 1000;
        frame();
        const vector3df eye = camera()->m_pCameraNode->getPosition();
        const std::string hider = CHeroSight::Hider(ground(), actors(), hero, eye, run.Props);
        outside = std::max(outside, std::max(std::fabs(eye.X), std::fabs(eye.Z)) - kBorder);
        hiddenRun = hider.empty() ? 0 : hiddenRun + 1;
        if (hiddenRun > longestHidden)
        {
            longestHidden = hiddenRun;
            longestHider = hider;
        }
        if (hiddenRun == run.HiddenAllowed + 1 && reported++ < 3)
            ADD_FAILURE() << "frame " << frames << ": the hero at (" << hero->m_vPos.X << ", " << hero->m_vPos.Y << ", "
                          << hero->m_vPos.Z << ") hidden from the camera at (" << eye.X << ", " << eye.Y << ", "
                          << eye.Z << ") by " << hider;
        if (frames > 10 && !CHeroSight::InPicture(camera()->m_pCameraNode, hero) && outOfPicture++ < 3)
            ADD_FAILURE() << "frame " << frames << ": the hero at (" << hero->m_vPos.X << ", " << hero->m_vPos.Y << ", "
                          << hero->m_vPos.Z << ") out of the picture of the camera at (" << eye.X << ", " << eye.Y
                          << ", " << eye.Z << ")";
    }
    EXPECT_EQ(next, run.Way.size()) << "the hero did not get past way point " << next << " in " << frames << " frames";
    EXPECT_LE(longestHidden, run.HiddenAllowed) << "longest hidden stretch, by " << longestHider;
    EXPECT_EQ(outOfPicture, 0) << "frames with the hero out of the picture";
    EXPECT_LT(outside, content::CStageScenery::FENCE_LINE) << "the camera's furthest place outside the border walls";
    std::printf("[ measure ] %s: %d frames, longest hidden %d (%s), out of picture %d, camera outside the border by "
                "%.0f at most\n",
                run.Name, frames, longestHidden, longestHider.c_str(), outOfPicture, outside);
}

INSTANTIATE_TEST_SUITE_P(Stages, HeroInViewPlayTest, ::testing::ValuesIn(kRuns),
                         [](const ::testing::TestParamInfo<SViewRun>& info) { return std::string(info.param.Name); });

} // namespace
