// The hero's bank read from clip files the content builder wrote, through a mounted archive and the scene loader;
// every clip the states play steps the whole skeleton, never resting in the T of the bind.
#include "tests/game/hero/HeroStage.h"

#include <gtest/gtest.h>
#include "tests/game/level/ArchiveMount.h"

#include "game/system/CNDSFile.h"

#include "engine/IrrlichtDevice.h"
#include "engine/irrlicht.h"
#include "engine/scene/ISceneNode.h"
#include "engine/scene/ISceneNodeAnimator.h"

#include "tools/content/CDemoActors.h"
#include "tools/content/CDemoAnimations.h"
#include "tools/content/CDemoHeroBank.h"
#include "tools/content/CDemoHeroModels.h"
#include "tools/content/CZipWriter.h"

#include <algorithm>
#include <cmath>

using namespace hero_test;

namespace
{
// Each test gets a fresh fixture, so the device, the archive and the four file lists are rebuilt
// for every one. A CHeroStage is built inside the test body and borrows the device's scene
// manager, so it is gone before TearDown drops the device.
class CHeroBankFileTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The null driver opens no window and draws nothing, yet still supplies a scene manager
        // and a file system, which is all these tests use.
        m_pDevice = irr::createDevice(irr::video::EDT_NULL);
        // A fatal failure here ends SetUp and skips the test body, but TearDown still runs, which
        // is why it checks the device for null.
        ASSERT_NE(m_pDevice, nullptr);
        // This is static state shared by the whole test program, so TearDown has to undo it.
        CNDSFile::SetFileSystem(m_pDevice->getFileSystem());
        content::CZipWriter zip(true);
        // All four lists go into one archive, stored uncompressed. A single entry that cannot be
        // added stops the setup before anything is mounted.
        for (auto* files : {&m_Actors, &m_Clips, &m_Bank, &m_Models})
            for (auto& f : *files)
                ASSERT_TRUE(zip.addEntry(f.first, f.second, content::EZM_STORED));
        // The archive storage is a fixture member rather than a local, so it lasts beyond SetUp
        // and through the device's drop in TearDown.
        MountArchive(m_pDevice->getFileSystem(), m_Archives, zip);
    }
    void TearDown() override
    {
        // Cleared before the device is dropped, so the static pointer never refers to a file
        // system that has gone with its device.
        CNDSFile::SetFileSystem(nullptr);
        if (m_pDevice)
            m_pDevice->drop();
    }
    irr::IrrlichtDevice* m_pDevice = nullptr;
    std::vector<std::vector<uint8_t>> m_Archives;
    std::vector<std::pair<std::string, std::vector<uint8_t>>> m_Actors = content::CDemoActors::getFiles();
    std::vector<std::pair<std::string, std::vector<uint8_t>>> m_Clips = content::CDemoAnimations::getFiles();
    std::vector<std::pair<std::string, std::vector<uint8_t>>> m_Bank = content::CDemoHeroBank::getFiles();
    std::vector<std::pair<std::string, std::vector<uint8_t>>> m_Models = content::CDemoHeroModels::getFiles();
};

//! The angle (radians) between two turns.
float HeroClipsAngle(const irr::core::quaternion& a, const irr::core::quaternion& b)
{
    // A quaternion and its negative stand for the same turn, so the sign of the dot product is
    // discarded. Without that, two equal turns could measure as a full circle apart.
    const float dot = std::fabs(a.X * b.X + a.Y * b.Y + a.Z * b.Z + a.W * b.W);
    // Rounding can lift the dot product of two unit quaternions slightly above 1, where acos gives
    // NaN, hence the clamp. The result runs from 0 for equal turns to pi for opposite ones.
    return 2.0f * std::acos(std::min(1.0f, dot));
}

// One row of the table below. Slot and Loop are handed to SetCurrentAnimation as they stand, and
// Loop also decides whether the clip's end is compared with its start. Played is only text for
// failure messages.
struct SHeroClipsCase
{
    int Slot;
    bool Loop;
    const char* Played;
};

// The slots the built states play and where.
const SHeroClipsCase kHeroClipsCases[] = {
    {0, true, "Wait"},
    {11, false, "Wait, idle variation"},
    {23, false, "Wait, idle variation"},
    {1, true, "Run, Turn, DashBrake"},
    {36, false, "Run out of a jump"},
    {46, true, "Run, walking"},
    {2, true, "Dash"},
    {3, false, "Stop"},
    {4, false, "Hit, first punch"},
    {5, false, "Hit, second punch"},
    {6, false, "Hit, third punch"},
    {25, false, "Spin"},
    {34, false, "Spin, finishing blow"},
    {35, false, "Spin, running out"},
    {54, false, "Spin, landing from the aerial spin"},
    {55, false, "Spin, landing from the aerial spin into a run"},
    {56, true, "Balance, standing on a beam"},
    {57, true, "Balance, walking a beam"},
    {62, false, "Balance, falling off to the right"},
    {63, false, "Balance, falling off to the left"},
    {147, true, "Balance, on a ledge"},
    {148, true, "Balance, a step right on a ledge"},
    {149, true, "Balance, a step left on a ledge"},
    {150, false, "Balance, down to hang below a ledge"},
    {151, true, "Balance, hanging"},
    {152, true, "Balance, hanging, a reach right"},
    {153, true, "Balance, hanging, a reach left"},
    {154, false, "Balance, back up onto a ledge"},
    {155, false, "Balance, hit on a ledge"},
    {156, false, "Balance, hit hanging"},
    {157, false, "Balance, a hop's spring"},
    {158, false, "Balance, a hop in the air"},
    {160, false, "Balance, a hop's landing"},
    {12, false, "Jump, standing; falling off a ledge"},
    {40, false, "Jump, running"},
    {21, false, "Jump out of a dash"},
    {18, false, "Jump, launched"},
    {13, false, "Jump, falling"},
    {42, false, "Jump, falling with speed"},
    {16, true, "Jump, falling after a dash jump"},
    {14, false, "Jump, landing"},
    {19, false, "Jump, landing after a launch"},
    {8, false, "Die"},
    {10, false, "Faint; Hurt on firm ground"},
    {141, true, "Faint, dizzy"},
    {32, false, "Hurt on slippery ground"},
    {37, false, "Hurt, knocked back"},
    {24, false, "Stagger"},
    {33, false, "Recoil"},
    {44, false, "HurtFeet"},
    {176, false, "HurtFeet, again"},
    {88, false, "BeBound, caught (its first run)"},
    {89, true, "BeBound, struggling; Whirl"},
    {90, false, "BeBound, let go"},
    {29, false, "Celeberate"},
    {93, true, "DebugMode"},
    // pushing and holding
    {161, false, "Push, taking the statue"},
    {162, false, "Push, forward"},
    {163, false, "Push, back"},
    {164, false, "Push, right"},
    {165, false, "Push, left"},
    {143, false, "HoldMirror, taking it"},
    {144, true, "HoldMirror, holding"},
    {145, true, "HoldMirror, turning one way"},
    {146, true, "HoldMirror, turning the other way"},
    {26, false, "HoldChest, lifting"},
    {27, true, "HoldChest, holding"},
    {30, false, "HoldChest, a shake"},
    {28, false, "HoldChest, opening"},
    {81, false, "HoldWrench, taking it"},
    {73, false, "HoldWrench, turning it"},
    {196, false, "HoldBesom, taking it up"},
    {197, false, "HoldBesom, mounting"},
    {185, false, "HoldBesom, a flourish"},
    // slide, roar, thrash and the catch
    {9, true, "Slide on ice"},
    {91, true, "Slide on wet ground"},
    {20, false, "Roar"},
    {116, false, "Thrash, ready (left)"},
    {117, false, "Thrash, ready (right)"},
    {114, false, "Thrash, stroke (left)"},
    {115, false, "Thrash, stroke (right)"},
    {118, false, "Thrash, after a stroke (left)"},
    {119, false, "Thrash, after a stroke (right)"},
    {120, false, "Thrash, leaving (left)"},
    {121, false, "Thrash, leaving (right)"},
    {168, false, "WeaponAttack, the chain thrown"},
    {169, false, "WeaponAttack, the chain pulled home"},
    {180, false, "Catch"},
    {181, false, "ThrowApple; the catch's fling"},
};

//! The largest box of node's subtree in its own space (meshes only).
irr::core::aabbox3df SubtreeBox(irr::scene::ISceneNode* node)
{
    // Returned unchanged, as a zero box at the origin, when no node in the subtree has a box with
    // any extent.
    irr::core::aabbox3df box(0, 0, 0, 0, 0, 0);
    bool any = false;
    // An explicit stack walks node itself and all its descendants. The visiting order does not
    // matter, because merging boxes gives the same result in any order.
    std::vector<irr::scene::ISceneNode*> todo{node};
    while (!todo.empty())
    {
        irr::scene::ISceneNode* n = todo.back();
        todo.pop_back();
        // Each box is taken as the node reports it, with no node's position, turn or scale
        // applied, so the merged size is that of the unplaced boxes.
        const irr::core::aabbox3df& b = n->getBoundingBox();
        if (!b.isEmpty())
        {
            // The first box found replaces the initial one instead of being merged with it,
            // otherwise the origin would be counted in the result even when no box touches it.
            if (any)
                box.addInternalBox(b);
            else
                box = b;
            any = true;
        }
        for (irr::scene::ISceneNode* child : n->getChildren())
            todo.push_back(child);
    }
    return box;
}
} // namespace

TEST_F(CHeroBankFileTest, ResidentSlotsLoadWithTheHeroAndOthersOnDemand)
{
    // ContentBank selects the built content for the stage, and the scene manager must be the
    // fixture's own, since its device holds the mounted archive. The other tests set up their
    // stage the same way.
    SHeroStageOptions o;
    o.ContentBank = true;
    o.SceneManager = m_pDevice->getSceneManager();
    CHeroStage stage(o);
    CTestHero* hero = stage.hero;
    ASSERT_NE(hero->m_pSceneNode, nullptr); // the skin
    // The trail points at the fists.
    ASSERT_NE(hero->m_pTraceR, nullptr);
    ASSERT_NE(hero->m_pTraceL, nullptr);
    EXPECT_STREQ(hero->m_pTraceR->getParent()->getName(), "Bip01_R_Hand");
    EXPECT_STREQ(hero->m_pTraceL->getParent()->getName(), "Bip01_L_Hand");
    EXPECT_NE(hero->m_pSceneNode->getSceneNodeFromName("saoba"), nullptr);
    // These slots must be loaded as soon as the stage stands, before any animation is asked for.
    // Slot 2, checked below, is the counterexample: it loads when played and is released by
    // ResetMultiAnimator, while resident slot 35 survives that reset.
    for (int slot : {0, 1, 3, 4, 5, 6, 8, 9, 10, 11, 12, 13, 14, 20, 23, 25, 35})
        EXPECT_TRUE(hero->IsSlotLoaded(slot)) << slot;
    // The run cycle has to equal the built length of slot 1's clip, so rebuilding that clip with
    // another length must carry through to the hero.
    EXPECT_EQ(hero->m_nRunCycle, content::CDemoAnimations::heroClipLength(1));
    EXPECT_FALSE(hero->IsSlotLoaded(2));
    hero->SetCurrentAnimation(2, true);
    EXPECT_TRUE(hero->IsSlotLoaded(2));
    EXPECT_NE(hero->m_pTimeline, nullptr);
    hero->ResetMultiAnimator();
    EXPECT_FALSE(hero->IsSlotLoaded(2));
    EXPECT_TRUE(hero->IsSlotLoaded(35));
    // Slot 7 has no file: nothing plays.
    hero->SetCurrentAnimation(7, false);
    EXPECT_EQ(hero->m_pTimeline, nullptr);
    EXPECT_FALSE(hero->IsSlotLoaded(7));
}

TEST_F(CHeroBankFileTest, ThePunchClipLiesOnTheAttackFrames)
{
    SHeroStageOptions o;
    o.ContentBank = true;
    o.SceneManager = m_pDevice->getSceneManager();
    CHeroStage stage(o);
    CTestHero* hero = stage.hero;
    hero->SetCurrentAnimation(4, false);
    ASSERT_NE(hero->m_pTimeline, nullptr);
    // The timeline starts at the clip's own offset on the shared time axis, not at zero. The
    // attack frames are looked up on that same axis, which is why the ranges below can be compared
    // directly.
    EXPECT_EQ(hero->m_pTimeline->getCurrentClipStart(), content::CDemoHeroBank::clipOf(4).first);
    // Every frame of the three punches' rows falls inside its slot's clip.
    for (const auto& punch : {std::make_pair(4, std::make_pair(188, 190)), std::make_pair(5, std::make_pair(224, 227)),
                              std::make_pair(6, std::make_pair(244, 271))})
    {
        // The pair holds the clip's start and its length in milliseconds, so the clip covers start
        // up to, but not including, start plus length.
        const auto clip = content::CDemoHeroBank::clipOf(punch.first);
        for (int frame = punch.second.first; frame <= punch.second.second; ++frame)
        {
            // Frames run at 30 a second and the division truncates, so 1 ms is added to land
            // inside the frame. Frame 188 gives 6266 + 1 = 6267, which is 188.01 frames, whereas
            // 6266 would be 187.98 and still belong to frame 187.
            const int ms = frame * 1000 / 30 + 1;
            if (CActor_Hero::FindAttackEntry(ms) < 0)
                continue; // frames 260-268 have no box
            EXPECT_GE(ms, clip.first) << frame;
            EXPECT_LT(ms, clip.first + clip.second) << frame;
        }
    }
    stage.Frame();
    stage.Frame();
    // An exact time, so it depends on both the clip's start and the step the stage takes per
    // frame. Changing either moves this number.
    EXPECT_EQ(hero->m_pTimeline->CurrentTime, 6260);
    EXPECT_NE(hero->GetAttackBox(), nullptr);
}

TEST_F(CHeroBankFileTest, TheShadowDizzyStarsAndKeyEffectLoadFromTheBuiltModels)
{
    SHeroStageOptions o;
    o.ContentBank = true;
    o.SceneManager = m_pDevice->getSceneManager();
    CHeroStage stage(o);
    CTestHero* hero = stage.hero;
    ASSERT_NE(hero->m_pShadowNode, nullptr);
    ASSERT_NE(hero->m_pDizzyNode, nullptr);
    ASSERT_NE(hero->m_KeyEffect.m_pNode, nullptr);
    // Both effects are loaded with the hero but must stay hidden until something shows them.
    EXPECT_FALSE(hero->m_pDizzyNode->isVisible());
    EXPECT_FALSE(hero->m_KeyEffect.m_pNode->isVisible());
    // The stars turn on their own clip, played once and started again at its end while they show.
    irr::scene::ITimelineController* stars = hero->m_pDizzyTimeline;
    ASSERT_NE(stars, nullptr);
    EXPECT_EQ(stars->getCurrentClipIndex(), 0);
    // As the clip does not loop by itself, the restart tested below has to come from
    // UpdateRotateAndPosition.
    EXPECT_FALSE(stars->getLoop());
    ASSERT_GT(stars->getCurrentClipLength(), 0);
    hero->m_bDizzyShown = 1;
    // Halfway through, an update must leave the time alone: it neither restarts the clip nor
    // advances it. Only at the clip's end does the next update send it back to the start.
    stars->jumpTo(stars->getCurrentClipStart() + stars->getCurrentClipLength() / 2);
    hero->UpdateRotateAndPosition();
    EXPECT_EQ(stars->CurrentTime, stars->getCurrentClipStart() + stars->getCurrentClipLength() / 2);
    stars->jumpTo(stars->getCurrentClipEnd());
    hero->UpdateRotateAndPosition();
    EXPECT_EQ(stars->CurrentTime, stars->getCurrentClipStart());
    hero->m_bDizzyShown = 0;
    // The blob shadow is a flat disc of radius 100.
    const irr::core::aabbox3df shadow = SubtreeBox(hero->m_pShadowNode);
    // The unit boxes of empty nodes lie well within a radius of 100, so merging them in cannot
    // move this edge.
    EXPECT_NEAR(shadow.MaxEdge.X, 100.0f, 0.5f);
    EXPECT_NEAR(shadow.MinEdge.Z, -100.0f, 2.0f);
    // Flat: no taller than the unit boxes the scene's empty nodes report.
    EXPECT_LE(shadow.MaxEdge.Y - shadow.MinEdge.Y, 2.0f);
    const irr::core::aabbox3df key = SubtreeBox(hero->m_KeyEffect.m_pNode);
    EXPECT_NEAR(key.MaxEdge.Y - key.MinEdge.Y, 200.0f, 0.5f);
    // The rope's texture is in the archive for the carried hero.
    EXPECT_TRUE(m_pDevice->getFileSystem()->existFile("Actors/rope.tga"));
}

TEST_F(CHeroBankFileTest, EveryClipTheStatesPlayMovesTheWholeSkeleton)
{
    SHeroStageOptions o;
    o.ContentBank = true;
    o.SceneManager = m_pDevice->getSceneManager();
    CHeroStage stage(o);
    CTestHero* hero = stage.hero;
    ASSERT_NE(hero->m_pSceneNode, nullptr);
    const auto& joints = content::CDemoActors::heroJoints();
    // Kept parallel to joints: nodes[j] is the scene node of joints[j], and index 0 is the body,
    // which is judged by its own rule below.
    std::vector<irr::scene::ISceneNode*> nodes;
    for (const auto& joint : joints)
    {
        nodes.push_back(hero->m_pSceneNode->getSceneNodeFromName(joint.Name));
        ASSERT_NE(nodes.back(), nullptr) << joint.Name;
    }
    // A made-up time in milliseconds that only moves forward across the cases, so no animator is
    // ever handed a time earlier than one already used.
    irr::u32 clock = 100000;
    for (const SHeroClipsCase& c : kHeroClipsCases)
    {
        SCOPED_TRACE(std::string("slot ") + std::to_string(c.Slot) + " (" + c.Played + ")");
        hero->SetCurrentAnimation(c.Slot, c.Loop);
        ASSERT_NE(hero->m_pTimeline, nullptr);
        // Fetched after SetCurrentAnimation, because a slot that is not resident is loaded only
        // when it is played. The test drives this animator directly, which gives exact sampling
        // times without running the hero's states.
        irr::scene::ISceneNodeAnimator* animator = hero->m_aAnim[c.Slot].pAnimator;
        ASSERT_NE(animator, nullptr);
        const int length = hero->m_pTimeline->getCurrentClipLength();
        // At least 300 ms means at least 16 samples, at 0, 20 and so on up to 300.
        ASSERT_GE(length, 300);

        // From the clip's start to its end in steps of 20 ms.
        std::vector<std::vector<irr::core::quaternion>> turns(joints.size());
        std::vector<irr::core::vector3df> body;
        // This call makes the pose for t = 0, so the loop below skips animating on its first pass
        // and only reads the joints.
        animator->animateNode(hero->m_pSceneNode, clock);
        // When the length is not a multiple of 20 the last sample falls short of the end: a clip
        // of 310 ms is last read at 300. The looping check at the bottom allows for that gap.
        for (int t = 0; t <= length; t += 20)
        {
            if (t > 0)
                animator->animateNode(hero->m_pSceneNode, clock + static_cast<irr::u32>(t));
            for (size_t j = 0; j < joints.size(); ++j)
                turns[j].push_back(nodes[j]->getRotation());
            body.push_back(nodes[0]->getPosition());
        }
        // Leaves a second between the last sample of this clip and the first of the next. A 300 ms
        // clip begun at 100000 is read up to 100300, and the next begins at 101300.
        clock += static_cast<irr::u32>(length) + 1000;

        // Every joint below the body turns by more than 3 degrees over the clip.
        for (size_t j = 1; j < joints.size(); ++j)
        {
            // Measured against the first sample, not the previous one, so a slow turn adds up over
            // the clip while a joint held in a fixed pose stays at zero. The limit of 0.05 radians
            // is about 2.9 degrees.
            float most = 0.0f;
            for (const irr::core::quaternion& q : turns[j])
                most = std::max(most, HeroClipsAngle(q, turns[j].front()));
            EXPECT_GT(most, 0.05f) << joints[j].Name;
        }
        // The body turns or shifts.
        float bodyTurn = 0.0f, bodyShift = 0.0f;
        for (size_t k = 0; k < body.size(); ++k)
        {
            bodyTurn = std::max(bodyTurn, HeroClipsAngle(turns[0][k], turns[0].front()));
            bodyShift = std::max(bodyShift, body[k].getDistanceFrom(body.front()));
        }
        // Either movement is enough, so a clip may carry the body along without turning it, or
        // turn it in place.
        EXPECT_TRUE(bodyTurn > 0.05f || bodyShift > 20.0f) << bodyTurn << " " << bodyShift;
        // Never the T of the bind: both upper arms are turned away from it at every step.
        for (size_t j = 0; j < joints.size(); ++j)
        {
            const std::string name = joints[j].Name;
            if (name != "Bip01_L_UpperArm" && name != "Bip01_R_UpperArm")
                continue;
            // A default quaternion is no turn at all, which serves here as the arms' bind pose.
            // Each sample must be more than 0.25 radians, about 14 degrees, away from it, so even
            // one frame at rest fails. The message gives the sample's time in milliseconds.
            for (size_t k = 0; k < turns[j].size(); ++k)
                EXPECT_GT(HeroClipsAngle(turns[j][k], irr::core::quaternion()), 0.25f) << name << " at " << k * 20;
        }
        // A looping clip ends as it starts (within what its fastest joint turns in a few milliseconds).
        if (c.Loop)
            for (size_t j = 0; j < joints.size(); ++j)
                EXPECT_LT(HeroClipsAngle(turns[j].back(), turns[j].front()), 0.05f) << joints[j].Name;
    }
}

TEST_F(CHeroBankFileTest, OnABeamTheSkinRollsWithTheLeanAndTheShadowHides)
{
    SHeroStageOptions o;
    o.ContentBank = true;
    o.SceneManager = m_pDevice->getSceneManager();
    CHeroStage stage(o);
    CTestHero* hero = stage.hero;
    ASSERT_NE(hero->m_pSceneNode, nullptr);
    ASSERT_NE(hero->m_pShadowNode, nullptr);
    // Angles on the hero are integers with 65536 to a full circle, so 0x4000 is a quarter turn.
    // This factor converts them to radians.
    const float unit = 6.2831855f / 65536.0f;
    struct SCase
    {
        int SubState, Lean;
        bool Rolls;
    };
    // Sub-state 4 is tried with a lean to each side. Sub-states 9 and 1 get the same lean of 4096
    // and must ignore it, which shows that the roll depends on the sub-state and not on the lean
    // alone.
    for (const SCase& c : {SCase{4, 4096, true}, SCase{4, -8192, true}, SCase{9, 4096, false}, SCase{1, 4096, false}})
    {
        SCOPED_TRACE(testing::Message() << c.SubState << " " << c.Lean);
        // The fields are written directly and followed by one update, so only
        // UpdateRotateAndPosition is tested and no state logic can alter the lean first.
        hero->m_nState = HERO_STATE_BALANCE;
        hero->m_nSubState = c.SubState;
        hero->m_nLean = c.Lean;
        hero->m_nAngleY = 0x4000;
        hero->UpdateRotateAndPosition();
        irr::core::quaternion facing, roll;
        // The skin is turned half a circle from the hero's angle: 0x4000 + 0x8000 is 0xC000, or
        // 270 degrees about the vertical axis. With such a facing, composing the two turns the
        // other way round would roll the skin about a different axis.
        facing.fromAngleAxis(static_cast<float>(0x4000 + 0x8000) * unit, irr::core::vector3df(0, 1, 0));
        // The skin takes four tenths of the lean, with the sign reversed. A lean of 4096 is 22.5
        // degrees and gives a roll of -9, while -8192 gives +18.
        roll.fromAngleAxis(-0.4f * static_cast<float>(c.Lean) * unit, irr::core::vector3df(0, 0, 1));
        // The roll first, then the facing, as the engine composes turns.
        const irr::core::quaternion expected = c.Rolls ? facing * roll : facing;
        // Within what the angle measure resolves (the roll at a lean of 4096 is 0.157).
        EXPECT_LT(HeroClipsAngle(hero->m_pSceneNode->getRotation(), expected), 0.01f);
        // Expected in all four cases, so hiding the shadow follows from the balance state itself,
        // whether or not the skin rolls.
        EXPECT_FALSE(hero->m_pShadowNode->isVisible());
    }
    // Leaving the balance state must bring the shadow back in the same update, with no separate
    // call to show it.
    hero->m_nState = HERO_STATE_WAIT;
    hero->UpdateRotateAndPosition();
    EXPECT_TRUE(hero->m_pShadowNode->isVisible());
}
