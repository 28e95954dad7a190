// The content builder's porter, statue, shock, stone, burst and fish through the game's engine (null driver): the
// nodes the kinds look up, the clips they play, motion in every clip, the statue's blade coming down in front of it,
// the shock's corners and the stone's roll.
#include "tests/game/enemies/EnemyModelPose.h"
#include "tests/game/level/ArchiveMount.h"

#include "game/system/CIrrDevice.h"

#include "engine/os/Printer.h"
#include "engine/scene/ISceneNode.h"
#include "engine/scene/ITimelineController.h"
#include "engine/video/IImage.h"
#include "engine/video/IVideoDriver.h"

#include "tools/content/CDemoEnemiesPorters.h"
#include "tools/content/CZipWriter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace
{
using irr::core::vector3df;

//! The engine device on the null driver with the models mounted.
struct SPorterModels
{
    SPorterModels()
    {
        // The null driver makes no textures: their failures are not this test's.
        irr::os::Printer::setLogger(nullptr);
        CIrrDevice::SetDriverType(irr::video::EDT_NULL);
        Device = std::make_unique<CIrrDevice>();
        content::CZipWriter zip(true);
        for (const auto& file : content::CDemoEnemiesPorters::getFiles())
            zip.addEntry(file.first, file.second, content::EZM_STORED);
        MountArchive(CIrrDevice::GetFileSystem(), Archives, zip);
    }
    ~SPorterModels()
    {
        Device.reset();
        CIrrDevice::SetDriverType(irr::video::EDT_OGLES1);
    }
    std::unique_ptr<CIrrDevice> Device;
    std::vector<std::vector<uint8_t>> Archives;
};

//! A model with its animator (the enemies' shared pose), posed a fraction of the way through a clip, unturned.
class CPorterModelPose : public enemy_models::CEnemyModelPose
{
public:
    using CEnemyModelPose::CEnemyModelPose;
    void Pose(int clip, float fraction)
    {
        const int start = Timeline()->getClipStart(clip), length = Timeline()->getClipLength(clip);
        PoseAt(start + static_cast<int>(static_cast<float>(length) * fraction), 0x8000, vector3df());
    }
    irr::scene::ISceneNode* Node(const char* name) const { return m_pModel->getSceneNodeFromName(name); }
};

//! The angle (radians) between two turns.
float TurnBetween(const irr::core::quaternion& a, const irr::core::quaternion& b)
{
    const float dot = std::fabs(a.X * b.X + a.Y * b.Y + a.Z * b.Z + a.W * b.W);
    return 2.0f * std::acos(std::min(1.0f, dot));
}
} // namespace

TEST(CPorterKindsModelsTest, EachModelHasTheNodesLookedUpAndItsClipsEachMoving)
{
    struct SModel
    {
        const char* File;
        int Clips;
        std::vector<const char*> Nodes;
        //! Nodes that move: one of them turns or moves in every clip.
        std::vector<const char*> Moving;
    };
    const SModel models[] = {
        {"Actors/porter.bdae", 2, {"crate", "legL", "legR"}, {"legL", "legR", "armL", "armR", "crate", "hips"}},
        {"Actors/soldier_statuary_anim.bdae", 4, {"attack1", "attack2"}, {"arm", "body"}},
        {"Actors/soldier_effect.bdae", 1, {"all_add", "Dummy01", "Dummy02", "Dummy03"}, {"flash", "shard0"}},
        {"Actors/roll_stone_1.bdae", 3, {"stone"}, {"stone"}},
        {"Actors/barrel_effect.bdae", 1, {"chunk0", "chunk7"}, {"chunk0", "chunk5"}},
        {"Actors/evilfish_anim.bdae", 1, {"body", "tail"}, {"tail", "finL"}},
    };
    SPorterModels mounted;
    for (const SModel& m : models)
    {
        SCOPED_TRACE(m.File);
        CPorterModelPose pose(m.File);
        ASSERT_TRUE(pose.Ready());
        EXPECT_EQ(pose.Timeline()->getClipCount(), m.Clips);
        for (const char* name : m.Nodes)
            EXPECT_NE(pose.Node(name), nullptr) << name;
        for (int clip = 0; clip < m.Clips; ++clip)
        {
            pose.Pose(clip, 0.0f);
            std::vector<irr::core::quaternion> turns;
            std::vector<vector3df> places;
            for (const char* name : m.Moving)
            {
                irr::scene::ISceneNode* node = pose.Node(name);
                ASSERT_NE(node, nullptr) << name;
                turns.push_back(node->getRotation());
                places.push_back(node->getPosition());
            }
            float most = 0.0f;
            for (float f : {0.2f, 0.4f, 0.6f, 0.8f})
            {
                pose.Pose(clip, f);
                for (size_t i = 0; i < m.Moving.size(); ++i)
                {
                    irr::scene::ISceneNode* node = pose.Node(m.Moving[i]);
                    most = std::max(most, TurnBetween(node->getRotation(), turns[i]));
                    most = std::max(most, node->getPosition().getDistanceFrom(places[i]) / 100.0f);
                }
            }
            EXPECT_GT(most, 0.05f) << "clip " << clip;
        }
    }
}

TEST(CPorterKindsModelsTest, TheStatuesBladeIsRaisedAtRestAndComesDownInFrontOfItByTheSwingsEnd)
{
    SPorterModels mounted;
    CPorterModelPose pose("Actors/soldier_statuary_anim.bdae");
    ASSERT_TRUE(pose.Ready());
    irr::scene::ISceneNode* grip = pose.Node("attack1");
    irr::scene::ISceneNode* tip = pose.Node("attack2");
    ASSERT_NE(grip, nullptr);
    ASSERT_NE(tip, nullptr);
    // The shoulder at (220, 780, 0); the blade's end 1000 along the arm pitched 60 degrees up at rest, 50 down at
    // the blow: (220, 780 + 866, 500) and, but for the body's small turn, (220, 14, 643).
    pose.Pose(0, 0.0f);
    EXPECT_NEAR(tip->getAbsolutePosition().Y, 1646.0f, 2.0f);
    EXPECT_NEAR(tip->getAbsolutePosition().Z, 500.0f, 2.0f);
    EXPECT_NEAR(grip->getAbsolutePosition().Y, 780.0f + 260.0f, 2.0f);
    pose.Pose(1, 1.0f);
    // The body's turn about its upright axis keeps the blade's end sqrt(220^2 + 643^2) = 679.6 from it.
    const vector3df blow = tip->getAbsolutePosition();
    EXPECT_NEAR(blow.Y, 14.0f, 2.0f);
    EXPECT_NEAR(std::sqrt(blow.X * blow.X + blow.Z * blow.Z), 679.6f, 2.0f);
    EXPECT_GT(blow.Z, 550.0f);
    // Wound up over the helm a third of the way in: the blade's end above and behind the shoulder.
    pose.Pose(1, 0.35f);
    EXPECT_GT(tip->getAbsolutePosition().Y, 1600.0f);
    EXPECT_LT(tip->getAbsolutePosition().Z, 0.0f);
}

TEST(CPorterKindsModelsTest, TheShockOpensForwardFromWhereTheBlowLandsAndTheStoneRollsAFullTurn)
{
    SPorterModels mounted;
    {
        CPorterModelPose shock("Actors/soldier_effect.bdae");
        ASSERT_TRUE(shock.Ready());
        shock.Pose(0, 0.5f);
        const float expected[3][3] = {{0, 20, 0}, {-250, 20, 450}, {250, 20, 450}};
        const char* names[3] = {"Dummy01", "Dummy02", "Dummy03"};
        for (int i = 0; i < 3; ++i)
        {
            irr::scene::ISceneNode* corner = shock.Node(names[i]);
            ASSERT_NE(corner, nullptr) << names[i];
            EXPECT_EQ(corner->getAbsolutePosition(), vector3df(expected[i][0], expected[i][1], expected[i][2]));
        }
    }
    CPorterModelPose stone("Actors/roll_stone_1.bdae");
    ASSERT_TRUE(stone.Ready());
    irr::scene::ISceneNode* body = stone.Node("stone");
    ASSERT_NE(body, nullptr);
    stone.Pose(1, 0.0f);
    const irr::core::quaternion start = body->getRotation();
    // A quarter, a half and three quarters of a turn forward about x, then round to where it began.
    const float quarters[4] = {0.25f, 0.5f, 0.75f, 1.0f};
    const float angles[4] = {1.5707963f, 3.1415927f, 1.5707963f, 0.0f};
    for (int i = 0; i < 4; ++i)
    {
        stone.Pose(1, quarters[i]);
        EXPECT_NEAR(TurnBetween(body->getRotation(), start), angles[i], 0.02f) << quarters[i];
    }
    // Rolling forward: an eighth of the way its top (0, 1, 0) has turned 45 degrees toward +z, to z = sin 45.
    stone.Pose(1, 0.125f);
    const irr::core::quaternion q = body->getRotation();
    EXPECT_NEAR(2.0f * (q.Y * q.Z - q.X * q.W), 0.7071f, 0.02f);
}

TEST(CPorterKindsModelsTest, EveryTextureIsAPictureTheEngineReads)
{
    SPorterModels mounted;
    irr::video::IVideoDriver* driver = CIrrDevice::GetVideoDriver();
    ASSERT_NE(driver, nullptr);
    int pictures = 0;
    for (const auto& file : content::CDemoEnemiesPorters::getFiles())
    {
        if (file.first.compare(file.first.size() - 4, 4, ".tga") != 0)
            continue;
        irr::video::IImage* image = driver->createImageFromFile(file.first.c_str());
        ASSERT_NE(image, nullptr) << file.first;
        EXPECT_EQ(image->getDimension().Width, 16) << file.first;
        EXPECT_EQ(image->getDimension().Height, 16) << file.first;
        image->drop();
        ++pictures;
    }
    EXPECT_EQ(pictures, 14);
}
