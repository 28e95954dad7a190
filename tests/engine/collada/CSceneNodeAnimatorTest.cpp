// The animator of a scene file: construction, binding, per-frame values, clip events, and the demo hero and coin
// played from their files.
#include "engine/collada/CSceneNodeAnimator.h"
#include "engine/collada/CTimelineController.h"
#include "engine/collada/CResFileManager.h"
#include "engine/scene/ISceneNode.h"
#include "engine/scene/ITimelineController.h"
#include "tests/engine/collada/AnimationFixture.h"
#include "tools/content/CDemoActors.h"
#include "tools/content/CDemoAnimations.h"

#include <cmath>
#include <string>
#include <vector>

namespace irr
{
namespace test
{
namespace
{

using content::CBdaeAnimationWriter;

struct SFired
{
    std::vector<std::string> Names;
    std::vector<s32> Delays;
};

void collect(const collada::STriggeredEvent& event, void* data)
{
    static_cast<SFired*>(data)->Names.push_back(event.Name);
    static_cast<SFired*>(data)->Delays.push_back(event.Delay);
}

struct SEnds
{
    int Calls = 0;
};

void countEnd(scene::ITimelineController*, void* data)
{
    ++static_cast<SEnds*>(data)->Calls;
}

class CSceneNodeAnimatorTest : public AnimationFixture
{
protected:
    //! A scene of nodes "a" and "b" under one visual scene, with animation; its root (one reference).
    scene::ISceneNode* sceneWith(const CBdaeAnimationWriter& animation, const std::string& name)
    {
        content::CBdaeWriter writer;
        content::CBdaeWriter::SNode a;
        a.Id = a.Name = a.Sid = "a";
        content::CBdaeWriter::SNode b;
        b.Id = b.Name = b.Sid = "b";
        b.Position = {{1, 2, 3}};
        a.Children.push_back(b);
        writer.VisualScenes.push_back({"scene", "scene", {a}});
        animation.writeInto(writer);
        const std::string path = writeScene(writer, name);
        return collada::CColladaDatabase::constructScene(path.c_str(), true,
                                                         &collada::CColladaDatabase::DefaultFactory);
    }

    static collada::CSceneNodeAnimator* animatorOf(scene::ISceneNode* root)
    {
        return root && !root->getAnimators().empty()
                   ? dynamic_cast<collada::CSceneNodeAnimator*>(*root->getAnimators().begin())
                   : nullptr;
    }
};

TEST_F(CSceneNodeAnimatorTest, RangeLengthAndBindingOfAFileWithoutClips)
{
    CBdaeAnimationWriter animation;
    animation.Animations.push_back(
        {{CBdaeAnimationWriter::vectorChannel("b", 1, {100, 900}, {{{0, 0, 0}}, {{8, 0, 0}}})}, {}, {}});
    animation.Animations.push_back({{CBdaeAnimationWriter::floatChannel("B", 12, {0, 500}, {1, 3})}, {}, {}});
    animation.Animations.push_back({{CBdaeAnimationWriter::floatChannel("nobody", 2, {0, 2000}, {1, 3})}, {}, {}});
    scene::ISceneNode* root = sceneWith(animation, "range.bdae");
    ASSERT_NE(root, nullptr);
    collada::CSceneNodeAnimator* animator = animatorOf(root);
    ASSERT_NE(animator, nullptr);
    EXPECT_EQ(animator->getTargetCount(), 3);
    EXPECT_EQ(animator->TrackRangeStart, 0);
    // The earliest last key ends the range; the length is the longest single span.
    EXPECT_EQ(animator->TrackRangeEnd, 500);
    EXPECT_EQ(animator->getLength(), 2000);
    scene::ISceneNode* b = root->getSceneNodeFromUID("b");
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(animator->getEntry(0).Target, &b->getPosition());
    // Binding ignores case.
    EXPECT_EQ(animator->getEntry(1).Target, &b->getScale());
    EXPECT_EQ(animator->getEntry(2).Target, nullptr);
    EXPECT_EQ(animator->getTargetsSize(), 36);

    animator->animateNode(root, 1000);
    animator->animateNode(root, 1250);
    EXPECT_EQ(b->getScale().Y, 2.0f);
    EXPECT_EQ(b->getPosition().X, 1.5f);
    EXPECT_EQ(b->getPosition().Y, 0.0f);

    // Unbinding the node by another letter case clears what binding gave it.
    animator->onUnbind(b);
    EXPECT_EQ(animator->getEntry(0).Target, nullptr);
    EXPECT_EQ(animator->getEntry(1).Target, nullptr);
    // The bound root itself unbinds everything.
    animator->forceBind();
    EXPECT_NE(animator->getEntry(0).Target, nullptr);
    animator->onUnbind(root);
    EXPECT_EQ(animator->BoundNode, nullptr);
    EXPECT_EQ(animator->getEntry(0).Target, nullptr);
    animator->forceUnbindAll();
    animator->removeAnimationTracks();
    EXPECT_EQ(animator->getTargetCount(), 0);
    root->drop();
}

TEST_F(CSceneNodeAnimatorTest, ComputeWritesValueBuffersAndNeverOverANode)
{
    CBdaeAnimationWriter animation;
    animation.Animations.push_back({{CBdaeAnimationWriter::floatChannel("b", 20, {0, 100}, {0, 0})}, {}, {}});
    animation.Animations.push_back(
        {{CBdaeAnimationWriter::vectorChannel("a", 1, {0, 100}, {{{4, 4, 4}}, {{4, 4, 4}}})}, {}, {}});
    scene::ISceneNode* root = sceneWith(animation, "compute.bdae");
    ASSERT_NE(root, nullptr);
    collada::CSceneNodeAnimator* animator = animatorOf(root);
    ASSERT_NE(animator, nullptr);
    scene::ISceneNode* b = root->getSceneNodeFromUID("b");
    animator->computeAnimationValues(0);
    // The visibility value went to scratch memory: the node is untouched and still visible.
    EXPECT_TRUE(b->isVisible());
    EXPECT_EQ(b->getPosition().X, 1.0f);
    EXPECT_EQ(root->getSceneNodeFromUID("a")->getPosition().X, 4.0f);
    animator->applyAnimationValues(0);
    EXPECT_FALSE(b->isVisible());
    root->drop();
}

TEST_F(CSceneNodeAnimatorTest, EventsFireAcrossTheWrapWithDelaysAndInGroupOrder)
{
    CBdaeAnimationWriter animation;
    animation.Animations.push_back(
        {{CBdaeAnimationWriter::vectorChannel("a", 1, {0, 1000}, {{{0, 0, 0}}, {{1, 1, 1}}})}, {}, {}});
    animation.Clips = {{"all", 0, 1000}};
    animation.Events = {{0, {"start"}}, {500, {"mid1", "mid2"}}, {900, {"late"}}};
    scene::ISceneNode* root = sceneWith(animation, "events.bdae");
    ASSERT_NE(root, nullptr);
    collada::CSceneNodeAnimator* animator = animatorOf(root);
    ASSERT_NE(animator, nullptr);
    ASSERT_NE(animator->EventsManager, nullptr);
    SFired fired;
    animator->setEventsCallback(collect, &fired);
    scene::ITimelineController* timeline = animator->getTimelineCtrl();
    timeline->setLoop(true);
    animator->updateTime(0);
    animator->updateTime(500);
    // The window's ends are closed: time 0 and 500 both fire.
    EXPECT_EQ(fired.Names, (std::vector<std::string>{"start", "mid1", "mid2"}));
    EXPECT_EQ(fired.Delays, (std::vector<s32>{500, 0, 0}));
    fired = SFired();
    animator->updateTime(500);
    EXPECT_TRUE(fired.Names.empty());
    // 500 -> 1100 wraps to 100: 500 and 900 from the end of the clip, then 0 from its start.
    animator->updateTime(1100);
    EXPECT_EQ(fired.Names, (std::vector<std::string>{"mid1", "mid2", "late", "start"}));
    EXPECT_EQ(fired.Delays, (std::vector<s32>{600, 600, 200, 100}));
    root->drop();
}

TEST_F(CSceneNodeAnimatorTest, AnAnimatorWithEventsOnlyStillAdvancesAndFires)
{
    CBdaeAnimationWriter animation;
    animation.Events = {{200, {"ping"}}};
    content::CBdaeWriter writer;
    animation.writeInto(writer);
    const std::string path = writeScene(writer, "eventsonly.bdae");
    const bool autoUnload = cache->getAutoUnload();
    collada::CSceneNodeAnimator* animator =
        collada::CColladaDatabase::constructAnimator(path.c_str(), &collada::CColladaDatabase::DefaultFactory);
    EXPECT_EQ(cache->getAutoUnload(), autoUnload);
    ASSERT_NE(animator, nullptr);
    EXPECT_EQ(animator->getTargetCount(), 0);
    animator->getTimelineCtrl()->setRange(0, 1000);
    animator->updateTime(0);
    animator->updateTime(300);
    EXPECT_EQ(animator->getTimelineCtrl()->CurrentTime, 300);
    // The default callback logs two lines: the warning and the event's name.
    EXPECT_TRUE(logged("Event not handled", ELL_INFORMATION));
    EXPECT_TRUE(logged("ping", ELL_INFORMATION));
    animator->drop();
}

TEST_F(CSceneNodeAnimatorTest, EventsNotAscendingAreRefused)
{
    CBdaeAnimationWriter animation;
    animation.Events = {{500, {"b"}}, {200, {"a"}}};
    content::CBdaeWriter writer;
    animation.writeInto(writer);
    const std::string path = writeScene(writer, "badevents.bdae");
    collada::CSceneNodeAnimator* animator =
        collada::CColladaDatabase::constructAnimator(path.c_str(), &collada::CColladaDatabase::DefaultFactory);
    ASSERT_NE(animator, nullptr);
    ASSERT_NE(animator->EventsManager, nullptr);
    EXPECT_EQ(animator->EventsManager->getTimeCount(), 0);
    EXPECT_TRUE(logged("not ascending", ELL_WARNING));
    animator->drop();
}

class CDemoHeroAnimationTest : public AnimationFixture
{
};

TEST_F(CDemoHeroAnimationTest, TheRunClipMovesTheHerosJointsToItsKeys)
{
    writeBytes(content::CDemoActors::buildHero(), "garvo_skin.bdae");
    writeBytes(content::CDemoActors::buildHeroTexture(), "garvo_skin.tga");
    const std::string clip = writeBytes(content::CDemoAnimations::buildHeroClip(1), "garvo_anim_1.bdae");
    scene::ISceneNode* hero = collada::CColladaDatabase::constructScene(
        (folder + "/garvo_skin.bdae").c_str(), false, &collada::CColladaDatabase::DefaultFactory);
    ASSERT_NE(hero, nullptr);
    collada::CSceneNodeAnimator* animator =
        collada::CColladaDatabase::constructAnimator(clip.c_str(), &collada::CColladaDatabase::DefaultFactory);
    ASSERT_NE(animator, nullptr);
    hero->addAnimator(animator);

    // As the game starts a clip.
    scene::ITimelineController* timeline = animator->getTimelineCtrl();
    SEnds ends;
    timeline->setClip(0);
    timeline->setLoop(false);
    timeline->jumpTo(timeline->RangeStart);
    timeline->setScale(1.0f);
    timeline->EndCallback = countEnd;
    timeline->UserData = &ends;

    scene::ISceneNode* thigh = hero->getSceneNodeFromUID("Bip01_L_Thigh");
    ASSERT_NE(thigh, nullptr);
    const u32 start = 10000;
    animator->animateNode(hero, start);
    animator->animateNode(hero, start + 200);
    EXPECT_EQ(timeline->CurrentTime, 200);
    // At 200 ms the left thigh is swung forward by 0.6 radians about x.
    const core::quaternion& q = thigh->getRotation();
    EXPECT_NEAR(q.X, std::sin(0.3f), 1e-6f);
    EXPECT_NEAR(q.W, std::cos(0.3f), 1e-6f);
    const core::quaternion at200 = q;
    animator->animateNode(hero, start + 400);
    EXPECT_GT(std::fabs(thigh->getRotation().X - at200.X), 0.1f);

    // Without looping the end callback fires once.
    animator->animateNode(hero, start + 900);
    animator->animateNode(hero, start + 1900);
    EXPECT_EQ(ends.Calls, 1);
    EXPECT_EQ(timeline->CurrentTime, 800);
    // With looping once a pass.
    timeline->setLoop(true);
    timeline->jumpTo(timeline->RangeStart);
    animator->animateNode(hero, 20000);
    for (u32 step = 1; step <= 24; ++step)
        animator->animateNode(hero, 20000 + step * 100);
    EXPECT_EQ(ends.Calls, 1 + 3);

    animator->forceUnbindAll();
    hero->removeAnimator(animator);
    animator->drop();
    hero->drop();
}

TEST_F(CDemoHeroAnimationTest, TheCoinTurnsAboutItsVerticalAxis)
{
    writeBytes(content::CDemoAnimations::buildCoinTexture(), "coin.tga");
    const std::string path = writeBytes(content::CDemoAnimations::buildCoin(), "coin.bdae");
    scene::ISceneNode* root =
        collada::CColladaDatabase::constructScene(path.c_str(), true, &collada::CColladaDatabase::DefaultFactory);
    ASSERT_NE(root, nullptr);
    ASSERT_FALSE(root->getAnimators().empty());
    scene::ISceneNodeAnimator* animator = *root->getAnimators().begin();
    animator->getTimelineCtrl()->setLoop(true);
    scene::ISceneNode* coin = root->getSceneNodeFromUID("coin");
    ASSERT_NE(coin, nullptr);
    animator->animateNode(root, 0);
    animator->animateNode(root, 250);
    core::vector3df axis;
    f32 angle = 0;
    coin->getRotation().toAngleAxis(angle, axis);
    EXPECT_NEAR(angle, core::PI / 2.0f, 1e-5f);
    EXPECT_NEAR(axis.Y, 1.0f, 1e-5f);
    root->drop();
}

} // namespace
} // namespace test
} // namespace irr
