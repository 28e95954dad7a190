// Stage 1's camera stays over the playable ground: in the villager boss's arena, which lies against the map's southern
// border, wherever the hero stands and whichever way the touch keys move him, the camera never goes out over or
// beyond a border wall; and on the way from the start down to the arena it stays inside too, behind the hero and
// looking at him.
#include "tests/game/flow/CTouchFingers.h"
#include "tests/game/flow/PlayFixture.h"

#include "tools/fightbot/CTouchKeys.h"

#include "game/camera/CGameCamera.h"
#include "game/hero/CActor_Hero.h"
#include "game/level/CActorsManager.h"
#include "game/level/CBackGround.h"

#include "engine/scene/ICameraSceneNode.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iterator>
#include <ostream>
#include <string>

namespace
{

using irr::core::vector3df;

//! Stage 1's map: 24 tiles of 200 each way about the origin, the border walls on its edges.
constexpr float kMapEdge = 2400.0f;

bool InsideMap(const vector3df& p)
{
    return std::fabs(p.X) < kMapEdge && std::fabs(p.Z) < kMapEdge;
}

std::string Text(const vector3df& p)
{
    char text[64];
    std::snprintf(text, sizeof text, "(%.0f, %.0f, %.0f)", p.X, p.Y, p.Z);
    return text;
}

//! A stretch of play in the arena: where the hero is put (x, z) facing a point, and the point the stick is then held
//! toward for the frames (the facing point when the stick heads nowhere else; stickX set to NAN: no stick, he stands).
struct SArenaRun
{
    const char* Name;
    float X, Z;
    float FaceX, FaceZ;
    float StickX, StickZ;
    int Frames;
};

void PrintTo(const SArenaRun& run, std::ostream* os)
{
    *os << run.Name;
}

// The arena: x -1000 to 1000, z -2400 (the southern border) to -800.
const SArenaRun kArenaRuns[] = {
    {"SouthEdgeIntoTheFence", 0, -2200, 0, -2400, 0, -2700, 150},
    {"SouthEdgeTurningBackNorth", 0, -2250, 0, -2400, 0, -1000, 150},
    {"SouthEastCornerEastward", 700, -2250, 1000, -2250, 1500, -2300, 150},
    {"SouthWestCornerWestward", -700, -2250, -1000, -2250, -1500, -2300, 150},
    {"EastEdgeStandingFacingWest", 900, -1600, 0, -1600, NAN, 0, 150},
    {"EastEdgeEastward", 800, -1500, 1000, -1500, 1600, -1500, 150},
    {"WestEdgeStandingFacingEast", -900, -1600, 0, -1600, NAN, 0, 150},
    {"WestEdgeWestward", -800, -1500, -1000, -1500, -1600, -1500, 150},
    {"WestEdgeFacingNorth", -900, -2000, -900, 0, -900, -900, 150},
    {"MiddleRoundAndRound", 0, -1600, 1000, -1600, 600, -2200, 250},
    {"InAcrossTheBandFromTheNorth", 0, -600, 0, -900, 0, -2300, 250},
};

class StageOneArenaCameraTest : public PlayFixture, public ::testing::WithParamInterface<SArenaRun>
{
protected:
    //! Stage 1 in play past its loading screen, the models loaded.
    CActor_Hero* playStageOne()
    {
        useNullDriver();
        enterStage(1, 0);
        tapIntoPlay();
        EXPECT_FALSE(play()->IsLoading());
        return m_game->GetAIManager()->GetActorsManager()->GetHero();
    }
    CGameCamera* camera() { return m_game->GetAIManager()->GetGameCamera(); }
    //! The camera's place as drawn.
    vector3df eye() { return camera()->m_pCameraNode->getPosition(); }
    //! Set-up: the hero stands at (x, z) on the ground there, facing a point, and the camera takes him up there as
    //! it does where he comes into play.
    void placeHero(CActor_Hero* hero, float x, float z, float faceX, float faceZ)
    {
        float y = hero->m_vPos.Y;
        m_game->GetAIManager()->GetBackGround()->GetHeight(x, z, 65535.0f, &y, nullptr, nullptr, nullptr, 0, nullptr);
        hero->m_vPos = hero->m_vPrevPos = vector3df(x, y, z);
        hero->m_fBodyY = y;
        hero->m_nAngleY = hero->m_nFacing = hero->m_nTargetFacing =
            CTouchKeys::FacingTo(hero->m_vPos, vector3df(faceX, y, faceZ));
        camera()->SetTargetActor(hero);
    }
    //! A frame with the hero kept from harm: the boss's blows must not end the play before the stretch is done.
    void safeFrame(CActor_Hero* hero)
    {
        hero->m_nInvincible = 1000;
        frame();
    }
};

TEST_P(StageOneArenaCameraTest, TheCameraStaysInsideTheMap)
{
    const SArenaRun& run = GetParam();
    CActor_Hero* hero = playStageOne();
    ASSERT_NE(hero, nullptr);
    ASSERT_NE(camera(), nullptr);
    ASSERT_NE(camera()->m_pCameraNode, nullptr);
    placeHero(hero, run.X, run.Z, run.FaceX, run.FaceZ);
    CTouchFingers fingers(m_game.get());
    const vector3df stick(run.StickX, 0.0f, run.StickZ);
    int outside = 0;
    for (int f = 0; f < run.Frames; ++f)
    {
        fingers.Step();
        if (!std::isnan(run.StickX))
            fingers.Steer(CTouchKeys::FacingTo(hero->m_vPos, stick), camera());
        safeFrame(hero);
        const vector3df at = eye();
        if (!InsideMap(at) && outside++ < 3)
            ADD_FAILURE() << "frame " << f << ": the camera at " << Text(at) << " with the hero at "
                          << Text(hero->m_vPos);
    }
    EXPECT_EQ(outside, 0) << "frames with the camera outside the map";
}

INSTANTIATE_TEST_SUITE_P(StageOne, StageOneArenaCameraTest, ::testing::ValuesIn(kArenaRuns),
                         [](const ::testing::TestParamInfo<SArenaRun>& info) { return std::string(info.param.Name); });

TEST_F(StageOneArenaCameraTest, OnTheWayFromTheStartIntoTheArenaTheCameraLooksAtTheHeroFromInsideTheMap)
{
    CActor_Hero* hero = playStageOne();
    ASSERT_NE(hero, nullptr);
    ASSERT_NE(camera(), nullptr);
    ASSERT_NE(camera()->m_pCameraNode, nullptr);
    // From where he starts down the way to the arena's entry and on to its middle, the stick held toward each
    // point in turn until he is near it, and the jump button pressed when he has made no headway for a while.
    const vector3df way[] = {{1200, 0, 600}, {850, 0, 0}, {400, 0, -500}, {100, 0, -1100}, {0, 0, -1800}};
    float nearest = 1e9f;
    int stalled = 0;
    CTouchFingers fingers(m_game.get());
    size_t next = 0;
    int frames = 0, outside = 0, astray = 0;
    for (; frames < 900 && next < std::size(way); ++frames)
    {
        if (CTouchKeys::GroundDistance(hero->m_vPos, way[next]) < 150.0f)
        {
            nearest = 1e9f;
            if (++next == std::size(way))
                break;
        }
        const float left = CTouchKeys::GroundDistance(hero->m_vPos, way[next]);
        stalled = left < nearest - 5.0f ? 0 : stalled + 1;
        nearest = std::min(nearest, left);
        fingers.Step();
        fingers.Steer(CTouchKeys::FacingTo(hero->m_vPos, way[next]), camera());
        if (stalled > 10 && fingers.ButtonFree() && fingers.Press(CTouchKeys::JUMP_X, CTouchKeys::JUMP_Y, 20))
            stalled = 0;
        safeFrame(hero);
        const vector3df at = eye();
        if (!InsideMap(at) && outside++ < 3)
            ADD_FAILURE() << "frame " << frames << ": the camera at " << Text(at) << " with the hero at "
                          << Text(hero->m_vPos);
        // The hero ahead of the camera, within 30 degrees of where it looks, once it has had a second to turn.
        vector3df look = camera()->m_pCameraNode->getTarget() - at, toHero = hero->m_vPos - at;
        look.Y = toHero.Y = 0.0f;
        const float cosine = look.normalize().dotProduct(toHero.normalize());
        if (frames > 30 && cosine < 0.866f && astray++ < 3)
            ADD_FAILURE() << "frame " << frames << ": the camera at " << Text(at) << " looks "
                          << std::acos(cosine) * 180.0f / 3.14159f << " degrees away from the hero at "
                          << Text(hero->m_vPos);
    }
    EXPECT_EQ(next, std::size(way)) << "the hero stopped at " << Text(hero->m_vPos) << " after " << frames << " frames";
    EXPECT_EQ(outside, 0) << "frames with the camera outside the map";
    EXPECT_EQ(astray, 0) << "frames with the camera looking away from the hero";
}

} // namespace
