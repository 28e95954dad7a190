// The hero seen where players lost him, drawn for real on Mesa: played by the touch keys beside stage 0's bounce
// barrel, into stage 1's small pit and to its east fence among the farm's animals, backing into level 4's fence
// with held jumps and along its right fence, and past the dragon's arena's block figure to its south fence. Every
// frame the picture's heading turns no more than the route's and the eye stands clear of what is solid and far
// enough from him; every fourth frame the picture is drawn and he shows in it, never missing for a second.
#include "tests/game/flow/CHeroSight.h"
#include "tests/game/flow/CTouchFingers.h"
#include "tests/game/flow/PlayViewFixture.h"

#include "tools/fightbot/CTouchKeys.h"

#include "game/camera/CGameCamera.h"
#include "game/hero/CActor_Hero.h"
#include "game/level/CActorsManager.h"
#include "game/level/CBackGround.h"

#include "engine/scene/ICameraSceneNode.h"
#include "engine/scene/ISceneNode.h"

#include <algorithm>
#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

namespace
{

using irr::core::vector3df;

//! The picture is drawn every kDrawEvery frames; he may be missing from kMissingAllowed of them in a row (a second at
//! the 31 ms step).
constexpr int kDrawEvery = 4;
constexpr int kMissingAllowed = 8;
//! Seen: at least this share of his whole drawn body shows.
constexpr float kSeenShare = 0.3f;

struct SSeenRun
{
    const char* Name;
    int Stage;
    float X, Z;
    std::vector<std::pair<float, float>> Way;
    //! Jumps held all the way (into the fence behind him).
    bool Jumps = false;
};

void PrintTo(const SSeenRun& run, std::ostream* os)
{
    *os << run.Name;
}

const SSeenRun kSeenRuns[] = {
    // Stage 0: into the corner between the bounce barrel and the east fence, and back out west.
    {"StageZeroBesideTheBounceBarrel",
     0,
     1200,
     1200,
     {{1900, 1000}, {1920, 330}, {2320, 330}, {2330, 620}, {1600, 330}}},
    // Stage 1: from the start up-left into the small pit by the ground's edge, and out.
    {"StageOneIntoTheSmallPit", 1, 1100, 60, {{0, 200}, {0, 260}, {400, 200}}},
    // Stage 1: west along the south to the east fence where the wolf and the farmer stand.
    {"StageOneToTheWolfByTheFence",
     1,
     -300,
     -2250,
     {{-1800, -2225}, {-1800, -1843}, {-1200, -2200}, {-1800, -2225}, {-1500, -1700}}},
    // Level 4: back into the fence behind the start with held jumps, along it and away.
    {"LevelFourBackIntoTheFenceJumping", 4, -5800, 66, {{-6400, 66}, {-6400, -1178}, {-6400, -122}}, true},
    // Level 11: past the block figure to the arena's south fence, along it and back north.
    {"LevelElevenPastTheFigureToTheSouthFence", 20, 0, -1600, {{-654, -532}, {-66, -4800}, {417, -4740}, {0, -2500}}},
};

class HeroSeenPlayTest : public PlayViewFixture<>, public ::testing::WithParamInterface<SSeenRun>
{
protected:
    CGameCamera* camera() { return m_game->GetAIManager()->GetGameCamera(); }
    CActorsManager* actors() { return m_game->GetAIManager()->GetActorsManager(); }
    CBackGround* ground() { return m_game->GetAIManager()->GetBackGround(); }

    CActor_Hero* playStage(int stage)
    {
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

TEST_P(HeroSeenPlayTest, TheHeroShowsInThePictureFromAnEyeClearOfSolidsWhoseHeadingHoldsSteady)
{
    const SSeenRun& run = GetParam();
    CActor_Hero* hero = playStage(run.Stage);
    ASSERT_NE(hero, nullptr);
    ASSERT_NE(camera(), nullptr);
    ASSERT_NE(camera()->m_pCameraNode, nullptr);
    ASSERT_NE(ground()->m_pPhysics, nullptr);
    placeHero(hero, run.X, run.Z, vector3df(run.Way[0].first, 0.0f, run.Way[0].second));
    CTouchFingers fingers(m_game.get());
    CHeroSight::CHeadingWatch headings;
    size_t next = 0;
    int frames = 0, stalled = 0, missingRun = 0, longestMissing = 0, drawn = 0, reported = 0;
    float nearest = 1e9f, leastShare = 1.0f;
    for (; frames < 1200 && next < run.Way.size(); ++frames)
    {
        const vector3df goal(run.Way[next].first, hero->m_vPos.Y, run.Way[next].second);
        const float away = CTouchKeys::GroundDistance(hero->m_vPos, goal);
        if (away < 90.0f || (stalled > 120 && run.Jumps))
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
        if ((run.Jumps || stalled > 20) && fingers.ButtonFree())
            fingers.Press(CTouchKeys::JUMP_X, CTouchKeys::JUMP_Y, run.Jumps ? 12 : 4);
        hero->m_nInvincible = 0;
        hero->m_nHP = std::max(hero->m_nHP, 3);
        frame();
        const vector3df eye = camera()->m_pCameraNode->getPosition();
        const std::string turn = headings.Step(camera());
        const std::string place = CHeroSight::EyeFault(*ground()->m_pPhysics, eye, hero);
        if ((!turn.empty() || !place.empty()) && reported++ < 4)
            ADD_FAILURE() << "frame " << frames << ": " << turn << place;
        if (frames % kDrawEvery != 0 || !hero->m_pSceneNode || !hero->m_pSceneNode->isVisible())
            continue;
        const CHeroSight::SPixels pixels = CHeroSight::DrawnPixels(m_View, camera(), hero);
        ++drawn;
        const float share = pixels.Whole > 0 ? float(pixels.Seen) / float(pixels.Whole) : 0.0f;
        leastShare = std::min(leastShare, share);
        missingRun = share >= kSeenShare ? 0 : missingRun + 1;
        longestMissing = std::max(longestMissing, missingRun);
        if (missingRun == kMissingAllowed + 1 && reported++ < 4)
            ADD_FAILURE() << "frame " << frames << ": " << pixels.Seen << " of the hero's " << pixels.Whole
                          << " pixels show, he at " << hero->m_vPos.X << " " << hero->m_fBodyY << " " << hero->m_vPos.Z
                          << ", the eye at " << eye.X << " " << eye.Y << " " << eye.Z;
    }
    EXPECT_EQ(next, run.Way.size()) << "the hero did not get past way point " << next << " in " << frames << " frames";
    EXPECT_GT(drawn, 20) << "pictures drawn";
    EXPECT_LE(longestMissing, kMissingAllowed) << "pictures in a row without the hero";
    std::printf("[ measure ] %s: %d frames, %d pictures, the least share of him seen %.2f, longest missing %d\n",
                run.Name, frames, drawn, leastShare, longestMissing);
}

INSTANTIATE_TEST_SUITE_P(Walks, HeroSeenPlayTest, ::testing::ValuesIn(kSeenRuns),
                         [](const ::testing::TestParamInfo<SSeenRun>& info) { return std::string(info.param.Name); });

} // namespace
