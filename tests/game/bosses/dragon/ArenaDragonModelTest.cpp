// The content builder's dragon through the game's engine (null driver): the skinned model with the bones and the back
// node the dragon looks up and no animator of its own, its hands at the height of the hero's punches; each clip
// file's animator with one clip on the time line the attack table reads (the blows' frames inside the blows' clips,
// nowhere else), and real motion in every clip, the swipes and the tail sweeping across, the landing coming down.
#include "tests/game/level/ArchiveMount.h"

#include "game/system/CIrrDevice.h"

#include "engine/collada/CColladaDatabase.h"
#include "engine/collada/CSceneNodeAnimator.h"
#include "engine/os/Printer.h"
#include "engine/scene/ISceneNode.h"
#include "engine/scene/ITimelineController.h"

#include "tools/content/CDemoDragon.h"
#include "tools/content/CZipWriter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace
{
using content::CDemoDragon;
using irr::core::vector3df;

//! The engine device on the null driver with the dragon's files mounted.
struct SDragonModelFiles
{
    SDragonModelFiles()
    {
        irr::os::Printer::setLogger(nullptr);
        CIrrDevice::SetDriverType(irr::video::EDT_NULL);
        Device = std::make_unique<CIrrDevice>();
        content::CZipWriter zip(true);
        for (const auto& file : CDemoDragon::getFiles())
            zip.addEntry(file.first, file.second, content::EZM_STORED);
        MountArchive(CIrrDevice::GetFileSystem(), Archives, zip);
    }
    ~SDragonModelFiles()
    {
        Device.reset();
        CIrrDevice::SetDriverType(irr::video::EDT_OGLES1);
    }
    std::unique_ptr<CIrrDevice> Device;
    std::vector<std::vector<uint8_t>> Archives;
};

//! The skin with one clip file's animator on it, posed at a time of that clip's time line, unturned at the origin.
class CDragonClipPose
{
public:
    explicit CDragonClipPose(int animation)
    {
        m_pModel = irr::collada::CColladaDatabase::constructScene(CDemoDragon::SKIN_FILE, false,
                                                                  &irr::collada::CColladaDatabase::DefaultFactory);
        m_pAnimator = irr::collada::CColladaDatabase::constructAnimator(
            CDemoDragon::clipFile(animation).c_str(), &irr::collada::CColladaDatabase::DefaultFactory);
        if (m_pModel && m_pAnimator)
            m_pModel->addAnimator(m_pAnimator);
    }
    ~CDragonClipPose()
    {
        if (m_pModel && m_pAnimator)
        {
            m_pAnimator->forceUnbindAll();
            m_pModel->removeAnimator(m_pAnimator);
        }
        if (m_pAnimator)
            m_pAnimator->drop();
        if (m_pModel)
            m_pModel->drop();
    }
    CDragonClipPose(const CDragonClipPose&) = delete;
    CDragonClipPose& operator=(const CDragonClipPose&) = delete;

    bool Ready() const { return m_pModel && m_pAnimator; }
    irr::scene::ITimelineController* Timeline() const { return m_pAnimator->getTimelineCtrl(); }
    //! Posed a fraction of the way through clip 0.
    void Pose(float fraction)
    {
        irr::scene::ITimelineController* timeline = Timeline();
        timeline->setClip(0);
        timeline->setLoop(false);
        const int start = timeline->getClipStart(0), length = timeline->getClipLength(0);
        timeline->jumpTo(start + static_cast<int>(static_cast<float>(length) * fraction));
        m_pAnimator->animateNode(m_pModel, ++m_nClock);
        Update(m_pModel);
    }
    //! Where a point of the model's rest pose that the joint node carries is now.
    vector3df Carried(const char* node, const vector3df& rest) const
    {
        irr::scene::ISceneNode* n = m_pModel->getSceneNodeFromName(node);
        if (!n)
            return vector3df(-99999, -99999, -99999);
        vector3df at;
        for (const CDemoDragon::SJoint& joint : CDemoDragon::joints())
            if (std::string(joint.Name) == node)
                at = vector3df(joint.At[0], joint.At[1], joint.At[2]);
        vector3df local = rest - at, out;
        n->getAbsoluteTransformation().transformVect(out, local);
        return out;
    }
    irr::core::quaternion Turn(const char* node) const
    {
        irr::scene::ISceneNode* n = m_pModel->getSceneNodeFromName(node);
        return n ? n->getRotation() : irr::core::quaternion();
    }
    vector3df At(const char* node) const
    {
        irr::scene::ISceneNode* n = m_pModel->getSceneNodeFromName(node);
        return n ? n->getAbsolutePosition() : vector3df(-99999, -99999, -99999);
    }

private:
    static void Update(irr::scene::ISceneNode* node)
    {
        node->updateAbsolutePosition(false);
        for (irr::scene::ISceneNode* child : node->getChildren())
            Update(child);
    }
    irr::scene::ISceneNode* m_pModel = nullptr;
    irr::collada::CSceneNodeAnimator* m_pAnimator = nullptr;
    irr::u32 m_nClock = 1000;
};

//! The attack table's frame at a time line's ms: the nearest at 30 a second.
int DragonFrameKey(int ms)
{
    return (30 * ms + 500) / 1000;
}

const char* const kDragonBones[] = {"Bip01_L_Hand", "Bip01_R_Hand", "Bip01_L_Toe0", "Bip01_R_Toe0",
                                    "Bip01_Spine",  "Bip01_Head",   "Dummy02"};
} // namespace

TEST(ArenaDragonModelTest, TheSkinHasTheBonesTheDragonLooksUpAndNoAnimatorOfItsOwn)
{
    SDragonModelFiles mounted;
    irr::scene::ISceneNode* skin = irr::collada::CColladaDatabase::constructScene(
        CDemoDragon::SKIN_FILE, false, &irr::collada::CColladaDatabase::DefaultFactory);
    ASSERT_NE(skin, nullptr);
    for (const char* bone : kDragonBones)
        EXPECT_NE(skin->getSceneNodeFromName(bone), nullptr) << bone;
    skin->drop();
    EXPECT_EQ(irr::collada::CColladaDatabase::constructAnimator(CDemoDragon::SKIN_FILE,
                                                                &irr::collada::CColladaDatabase::DefaultFactory),
              nullptr);
}

TEST(ArenaDragonModelTest, StandingItsHandsAreAtTheHeightOfTheHerosPunchAndTheBackNodeIsOverTheSpine)
{
    SDragonModelFiles mounted;
    CDragonClipPose idle(0);
    ASSERT_TRUE(idle.Ready());
    idle.Pose(0.0f);
    // The hero's first punch box: centre 206.626 above his feet, half height 0.986851 x 55.5646 = 54.83, so 151.79
    // to 261.46. Both hands stand inside that band, in front of the body (+z), one on each side.
    for (const char* hand : {"Bip01_L_Hand", "Bip01_R_Hand"})
    {
        SCOPED_TRACE(hand);
        const vector3df at = idle.At(hand);
        EXPECT_GE(at.Y, 151.79f);
        EXPECT_LE(at.Y, 261.46f);
        EXPECT_GT(at.Z, 500.0f);
    }
    EXPECT_LT(idle.At("Bip01_L_Hand").X, 0.0f);
    EXPECT_GT(idle.At("Bip01_R_Hand").X, 0.0f);
    // The toes on the ground, the head high at the front, the back node above the spine.
    EXPECT_LT(idle.At("Bip01_L_Toe0").Y, 150.0f);
    EXPECT_GT(idle.At("Bip01_Head").Y, 1000.0f);
    EXPECT_GT(idle.At("Bip01_Head").Z, idle.At("Bip01_Spine").Z);
    EXPECT_GT(idle.At("Dummy02").Y, idle.At("Bip01_Spine").Y);
}

TEST(ArenaDragonModelTest, EachClipFileHoldsOneClipAndOnlyTheBlowsReachTheAttackTablesFrames)
{
    // The table's frames by the clip that strikes with them: the tail's sweep (10), the claws (11, 12), the landing
    // (18, the stomp's and the dive's end).
    const std::map<int, std::pair<int, int>> strikes = {
        {10, {1120, 1130}}, {11, {1231, 1235}}, {12, {1331, 1335}}, {18, {2105, 2116}}};
    SDragonModelFiles mounted;
    for (int n : CDemoDragon::animations())
    {
        SCOPED_TRACE(n);
        irr::collada::CSceneNodeAnimator* animator = irr::collada::CColladaDatabase::constructAnimator(
            CDemoDragon::clipFile(n).c_str(), &irr::collada::CColladaDatabase::DefaultFactory);
        ASSERT_NE(animator, nullptr);
        irr::scene::ITimelineController* timeline = animator->getTimelineCtrl();
        ASSERT_NE(timeline, nullptr);
        ASSERT_EQ(timeline->getClipCount(), 1);
        const int start = timeline->getClipStart(0), end = timeline->getClipEnd(0);
        EXPECT_GT(end - start, 0);
        const auto strike = strikes.find(n);
        for (const auto& other : strikes)
        {
            // Which of this blow's frames the clip's times reach.
            std::vector<bool> reached(static_cast<size_t>(other.second.second - other.second.first + 1), false);
            for (int t = start; t <= end; ++t)
            {
                const int key = DragonFrameKey(t);
                if (key >= other.second.first && key <= other.second.second)
                    reached[static_cast<size_t>(key - other.second.first)] = true;
            }
            const bool own = strike != strikes.end() && strike->first == other.first;
            for (size_t k = 0; k < reached.size(); ++k)
                EXPECT_EQ(reached[k], own) << "frame " << other.second.first + static_cast<int>(k);
        }
        animator->drop();
    }
}

TEST(ArenaDragonModelTest, EveryClipMovesTheSkeleton)
{
    SDragonModelFiles mounted;
    const char* const watched[] = {"Bip01_Head", "Bip01_L_Hand", "Bip01_R_Hand", "Bip01_L_Toe0", "Bip01_Tail1",
                                   "Bip01_L_Wing", "Dummy02"};
    for (int n : CDemoDragon::animations())
    {
        SCOPED_TRACE(n);
        CDragonClipPose pose(n);
        ASSERT_TRUE(pose.Ready());
        pose.Pose(0.0f);
        std::vector<vector3df> first;
        for (const char* node : watched)
            first.push_back(pose.At(node));
        float most = 0.0f;
        for (float f : {0.25f, 0.5f, 0.75f})
        {
            pose.Pose(f);
            for (size_t i = 0; i < first.size(); ++i)
                most = std::max(most, pose.At(watched[i]).getDistanceFrom(first[i]));
        }
        EXPECT_GT(most, 20.0f) << "no joint moved";
    }
}

TEST(ArenaDragonModelTest, TheBlowsSweepAcrossWhereTheirBoxesDoAndTheLandingComesDown)
{
    SDragonModelFiles mounted;
    // Each blow's moving part where the table's boxes move: the tail from the left (-x) behind to the right, the
    // left claw in front from the left to the right, the right claw back from the right to the left; sampled at
    // the clip's first and last striking frame (the boxes' own x go from -1021.91 to 995.255, -320.001 to 299.017
    // and 273.38 to -169.613).
    struct SSweep
    {
        int Animation;
        const char* Node;
        int FirstKey, LastKey;
        bool ToRight;
        bool Behind;
    };
    const SSweep sweeps[] = {{10, "Bip01_Tail1", 1120, 1125, true, true},
                             {11, "Bip01_L_Hand", 1231, 1235, true, false},
                             {12, "Bip01_R_Hand", 1331, 1335, false, false}};
    for (const SSweep& s : sweeps)
    {
        SCOPED_TRACE(s.Animation);
        CDragonClipPose pose(s.Animation);
        ASSERT_TRUE(pose.Ready());
        const float start = static_cast<float>(pose.Timeline()->getClipStart(0));
        const float length = static_cast<float>(pose.Timeline()->getClipLength(0));
        // The middle of each frame's times.
        pose.Pose((static_cast<float>(s.FirstKey) * 1000.0f / 30.0f - start) / length);
        const vector3df from = pose.At(s.Node);
        pose.Pose((static_cast<float>(s.LastKey) * 1000.0f / 30.0f - start) / length);
        const vector3df to = pose.At(s.Node);
        if (s.ToRight)
            EXPECT_GT(to.X - from.X, 300.0f);
        else
            EXPECT_LT(to.X - from.X, -300.0f);
        EXPECT_EQ(to.Z < 0.0f, s.Behind);
    }
    // The landing: the body drops from where it hung in the air below its standing height, then stands again.
    CDragonClipPose landing(18);
    ASSERT_TRUE(landing.Ready());
    landing.Pose(0.0f);
    const float hanging = landing.At("Bip01_Spine").Y;
    landing.Pose(0.45f);
    const float crouched = landing.At("Bip01_Spine").Y;
    landing.Pose(1.0f);
    const float standing = landing.At("Bip01_Spine").Y;
    EXPECT_LT(crouched, standing - 100.0f);
    EXPECT_GT(hanging, crouched + 100.0f);
    // In flight the wings beat: the left wing's joint turns from up (0.7 radians) to down (-0.6) and back.
    CDragonClipPose flight(16);
    ASSERT_TRUE(flight.Ready());
    flight.Pose(0.0f);
    const irr::core::quaternion up = flight.Turn("Bip01_L_Wing");
    flight.Pose(0.5f);
    const irr::core::quaternion down = flight.Turn("Bip01_L_Wing");
    const float dot = std::fabs(up.X * down.X + up.Y * down.Y + up.Z * down.Z + up.W * down.W);
    EXPECT_GT(2.0f * std::acos(std::min(1.0f, dot)), 1.0f);
}

TEST(ArenaDragonModelTest, AtEveryStrikingFrameTheStrikingPartLiesInTheTablesBox)
{
    // The attack table's rows (frame, centre, half-extent factor x 117.901), unturned: the model's own space, as the
    // boxes are before the dragon's turn. The tail's tip, the left and the right claw each at the middle of its
    // frames' times.
    struct SStrikeRow
    {
        int Key;
        float C[3], F[3];
    };
    const SStrikeRow tail[] = {{1120, {-1021.91f, 506.451f, -1082.5f}, {8.33395f, 2.35311f, 1.60952f}},
                               {1121, {-1021.91f, 601.586f, -1082.5f}, {8.33395f, 3.1651f, 2.69786f}},
                               {1122, {-396.177f, 473.204f, -1222.18f}, {6.04216f, 3.19762f, 6.72608f}},
                               {1123, {148.594f, 473.204f, -1484.35f}, {3.65903f, 3.19762f, 7.80701f}},
                               {1124, {585.271f, 473.204f, -1484.35f}, {3.65903f, 3.19762f, 7.80701f}},
                               {1125, {995.255f, 473.204f, -1484.35f}, {5.98339f, 3.19762f, 7.80701f}},
                               {1126, {995.255f, 473.204f, -1056.95f}, {8.64379f, 3.19762f, 3.73636f}},
                               {1127, {995.255f, 473.204f, -810.197f}, {8.64379f, 3.19762f, 3.73636f}},
                               {1130, {995.255f, 473.204f, -810.197f}, {8.64379f, 3.19762f, 3.73636f}}};
    const SStrikeRow left[] = {{1231, {-320.001f, 286.089f, 1223.66f}, {2.25472f, 2.25472f, 3.31908f}},
                               {1233, {-10.4894f, 286.089f, 1377.07f}, {2.25472f, 2.25472f, 3.31908f}},
                               {1235, {299.017f, 286.089f, 1430.31f}, {2.25472f, 2.25472f, 3.31908f}}};
    const SStrikeRow right[] = {{1331, {273.38f, 286.089f, 1223.66f}, {2.25472f, 2.25472f, 3.31908f}},
                                {1333, {51.8811f, 286.089f, 1447.76f}, {2.25472f, 2.25472f, 3.31908f}},
                                {1335, {-169.613f, 286.089f, 1519.5f}, {2.25472f, 2.25472f, 3.31908f}}};
    struct SStriker
    {
        int Animation;
        const char* Joint;
        vector3df Rest; // the striking piece's middle in the rest pose
        const SStrikeRow* Rows;
        size_t Count;
    };
    const SStriker strikers[] = {{10, "Bip01_Tail1", vector3df(0, 530, -1450), tail, 9},
                                 {11, "Bip01_L_Hand", vector3df(-380, 170, 1000), left, 3},
                                 {12, "Bip01_R_Hand", vector3df(380, 170, 1000), right, 3}};
    SDragonModelFiles mounted;
    for (const SStriker& s : strikers)
    {
        CDragonClipPose pose(s.Animation);
        ASSERT_TRUE(pose.Ready());
        const float start = static_cast<float>(pose.Timeline()->getClipStart(0));
        const float length = static_cast<float>(pose.Timeline()->getClipLength(0));
        for (size_t r = 0; r < s.Count; ++r)
        {
            const SStrikeRow& row = s.Rows[r];
            SCOPED_TRACE(row.Key);
            pose.Pose((static_cast<float>(row.Key) * 1000.0f / 30.0f - start) / length);
            const vector3df p = pose.Carried(s.Joint, s.Rest);
            const float at[3] = {p.X, p.Y, p.Z};
            for (int a = 0; a < 3; ++a)
            {
                EXPECT_GE(at[a], row.C[a] - 117.901f * row.F[a]) << "axis " << a;
                EXPECT_LE(at[a], row.C[a] + 117.901f * row.F[a]) << "axis " << a;
            }
        }
    }
}
