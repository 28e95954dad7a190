// The stages of the levels as the demo bundle lays them out: the hero starts, and comes back at each checkpoint, with
// no enemy within reach of a first attack, and none comes within it nor lands a blow while he stands there in his
// first seconds of play; every stage ends by a deferred stage change, and the last stage of a level holds the
// level's key.
#include "tests/game/flow/PlayFixture.h"
#include "tests/game/flow/StageEndScript.h"

#include "game/camera/CGameCamera.h"
#include "game/hero/CActor_Hero.h"
#include "game/level/CActorsManager.h"
#include "game/props/CActor_Heart.h"

#include "engine/io/IFileSystem.h"

#include <cmath>
#include <string>
#include <vector>

namespace
{

struct SStagePlacementRow
{
    int Stage;
    bool LastOfLevel;
};

// Every walking stage of levels 1 to 11, in play order.
const SStagePlacementRow kStagePlacement[] = {
    {0, false},  {1, true},                            // level 1
    {3, true},                                         // level 2
    {7, true},                                         // level 3
    {4, false},  {5, true},                            // level 4
    {6, true},                                         // level 5
    {8, false},  {10, false}, {23, false}, {9, true},  // level 6
    {11, false}, {12, false}, {25, true},              // level 7
    {16, false}, {17, false}, {30, true},              // level 8
    {13, false}, {2, true},                            // level 9
    {15, true},                                        // level 10
    {27, false}, {31, false}, {26, false}, {28, true}, // level 11 after the dragon
};

//! Ground distance within which an enemy reaches the hero with its first attack: a lunge or throw on noticing him.
constexpr float kFirstAttackReach = 600.0f;
//! Frames (31 ms) of play the hero is left alone where he appears, while the player takes in the scene: an enemy
//! that notices him from there and comes for him lands its first blow well within them.
constexpr int kQuietFrames = 160;

class StagePlacementTest : public PlayFixture, public ::testing::WithParamInterface<SStagePlacementRow>
{
protected:
    //! The active enemies nearer than the reach to a point on the ground, as "type at distance".
    std::string enemiesNear(CActorsManager* actors, const irr::core::vector3df& at)
    {
        std::string found;
        for (int i = 0;; ++i)
        {
            CActorBase* a = actors->FindActor(i);
            if (!a)
                break;
            if (!a->IsEnemy() || !a->IsActivate())
                continue;
            const float d = std::hypot(a->m_vPos.X - at.X, a->m_vPos.Z - at.Z);
            if (d < kFirstAttackReach)
                found += " type " + std::to_string(a->m_nType) + " at " + std::to_string(static_cast<int>(d));
        }
        return found;
    }

    //! The blows that land on the hero in kQuietFrames frames of play with no input.
    int blowsWhileLeftAlone(const CActor_Hero* hero)
    {
        int blows = 0;
        for (int i = 0, hp = hero->m_nHP; i < kQuietFrames; ++i, hp = hero->m_nHP)
        {
            frame();
            blows += hero->m_nHP < hp ? 1 : 0;
        }
        return blows;
    }
};

TEST_P(StagePlacementTest, StartAndCheckpointsAreClearAndTheStageEndsTheLevelWay)
{
    const SStagePlacementRow& row = GetParam();
    // The actors' models load, so that their clips run and their blows land.
    useNullDriver();
    startGame();
    const std::string design = "Stage/Stage" + std::to_string(row.Stage) + "/Design.lev";
    if (!CIrrDevice::GetFileSystem()->existFile(design.c_str()))
        GTEST_SKIP() << "stage " << row.Stage << " is not in the bundle yet";
    stopGame();
    enterStage(row.Stage, 0);
    CAIManager* ai = m_game->GetAIManager();
    CGameObjectManager* objects = ai->GetGameObjectManager();
    CActorsManager* actors = ai->GetActorsManager();
    CActor_Hero* hero = actors->GetHero();
    ASSERT_NE(hero, nullptr);

    EXPECT_EQ(enemiesNear(actors, hero->m_vPos), "") << "at the hero's start";
    CGameCamera* camera = ai->GetGameCamera();
    for (int i = 0; camera && i < camera->m_nNodeCount; ++i)
        if (const _CameraWayPointNode* node = camera->GetCameraWayPointByIndex(i); node && node->bCheckPoint)
            EXPECT_EQ(enemiesNear(actors, node->vPos), "") << "at checkpoint node " << i;

    // In play, left alone at his start and at each checkpoint where he comes back, no blow lands on the hero and no
    // enemy comes within reach of him.
    tapIntoPlay();
    ASSERT_FALSE(play()->IsLoading());
    EXPECT_EQ(blowsWhileLeftAlone(hero), 0) << "at the hero's start";
    EXPECT_EQ(enemiesNear(actors, hero->m_vPos), "") << "come to the hero's start";
    for (int i = 0; camera && i < camera->m_nNodeCount; ++i)
        if (const _CameraWayPointNode* node = camera->GetCameraWayPointByIndex(i); node && node->bCheckPoint)
        {
            hero->m_vPos = node->vPos;
            EXPECT_EQ(blowsWhileLeftAlone(hero), 0) << "at checkpoint node " << i;
            EXPECT_EQ(enemiesNear(actors, hero->m_vPos), "") << "come to checkpoint node " << i;
        }

    int next = -1;
    EXPECT_GE(FindStageEndScript(objects, &next), 0) << "the stage ends by a deferred stage change";
    EXPECT_EQ(actors->FindFirstActor(CActor_Heart::TYPE_KEY) != nullptr, row.LastOfLevel)
        << (row.LastOfLevel ? "the level's last stage holds its key" : "only a level's last stage holds a key");
}

INSTANTIATE_TEST_SUITE_P(Stages, StagePlacementTest, ::testing::ValuesIn(kStagePlacement),
                         [](const ::testing::TestParamInfo<SStagePlacementRow>& info)
                         { return "Stage" + std::to_string(info.param.Stage); });

} // namespace
