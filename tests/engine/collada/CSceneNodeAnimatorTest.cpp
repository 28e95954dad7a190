// The animator of a scene file: construction, binding, per-frame values, clip events, and the demo hero and coin
// played from their files.
#include "engine/collada/CAnimationTracks.h"
#include "engine/collada/CColladaMorphingMesh.h"
#include "engine/collada/CImage.h"
#include "engine/collada/CMaterial.h"
#include "engine/collada/CResFileManager.h"
#include "engine/collada/CSceneNodeAnimator.h"
#include "engine/collada/CTimelineController.h"
#include "engine/collada/IRootSceneNode.h"
#include "engine/scene/ILightSceneNode.h"
#include "engine/scene/ISceneNode.h"
#include "engine/scene/ITimelineController.h"
#include "engine/video/ITexture.h"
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

// Events in the order they fired. The same index in both lists belongs to the same event, so a
// test can compare names and delays separately.
struct SFired
{
    std::vector<std::string> Names;
    std::vector<s32> Delays;
};

// Appends one event to the SFired passed as user data. The cast is unchecked, so setEventsCallback
// must be given the address of an SFired that outlives the updates.
void collect(const collada::STriggeredEvent& event, void* data)
{
    static_cast<SFired*>(data)->Names.push_back(event.Name);
    static_cast<SFired*>(data)->Delays.push_back(event.Delay);
}

// Counts how often a timeline reports its end.
struct SEnds
{
    int Calls = 0;
};

// End callback that ignores the timeline and counts into the SEnds behind UserData, which must be
// set together with EndCallback.
void countEnd(scene::ITimelineController*, void* data)
{
    ++static_cast<SEnds*>(data)->Calls;
}

// Builds small scene files with chosen animation and hands back the animator that comes with the
// scene.
class CSceneNodeAnimatorTest : public AnimationFixture
{
protected:
    //! A scene of nodes "a" and "b" under one visual scene, with animation; its root (one reference).
    scene::ISceneNode* sceneWith(const CBdaeAnimationWriter& animation, const std::string& name)
    {
        // Node b is a child of a and starts at (1, 2, 3), values that differ from the animated
        // ones, so a test can tell an untouched position from a written one.
        content::CBdaeWriter writer;
        content::CBdaeWriter::SNode a;
        a.Id = a.Name = a.Sid = "a";
        content::CBdaeWriter::SNode b;
        b.Id = b.Name = b.Sid = "b";
        b.Position = {{1, 2, 3}};
        a.Children.push_back(b);
        writer.VisualScenes.push_back({"scene", "scene", {a}});
        // The animation goes into the same writer as the nodes, so one file holds both the targets
        // and the tracks that name them.
        animation.writeInto(writer);
        const std::string path = writeScene(writer, name);
        return collada::CColladaDatabase::constructScene(path.c_str(), true,
                                                         &collada::CColladaDatabase::DefaultFactory);
    }

    // The animator of the root, or null for a null root, a root without animators or a first
    // animator of another class. The root keeps the reference, so the result is not dropped.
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
    // X climbs from 0 to 8 over 800 ms, which is 1 per 100 ms, starting at 100 and not at 0.
    animation.Animations.push_back(
        {{CBdaeAnimationWriter::vectorChannel("b", 1, {100, 900}, {{{0, 0, 0}}, {{8, 0, 0}}})}, {}, {}});
    // The target is spelled B while the node is b, to show that node ids match in either case.
    animation.Animations.push_back({{CBdaeAnimationWriter::floatChannel("B", 12, {0, 500}, {1, 3})}, {}, {}});
    // No node has this id, so the track stays unbound, yet its keys still count towards the
    // length.
    animation.Animations.push_back({{CBdaeAnimationWriter::floatChannel("nobody", 2, {0, 2000}, {1, 3})}, {}, {}});
    scene::ISceneNode* root = sceneWith(animation, "range.bdae");
    ASSERT_NE(root, nullptr);
    collada::CSceneNodeAnimator* animator = animatorOf(root);
    ASSERT_NE(animator, nullptr);
    EXPECT_EQ(animator->getTargetCount(), 3);
    // The last keys lie at 900, 500 and 2000, so the range ends at 500. The spans are 800, 500 and
    // 2000, so the length is 2000.
    EXPECT_EQ(animator->TrackRangeStart, 0);
    // The earliest last key ends the range; the length is the longest single span.
    EXPECT_EQ(animator->TrackRangeEnd, 500);
    EXPECT_EQ(animator->getLength(), 2000);
    scene::ISceneNode* b = root->getSceneNodeFromUID("b");
    ASSERT_NE(b, nullptr);
    // The target is the address of the vector inside the node, not a copy, so writing through it
    // moves the node and it must not outlive the node.
    EXPECT_EQ(animator->getEntry(0).Target, &b->getPosition());
    // Binding ignores case.
    EXPECT_EQ(animator->getEntry(1).Target, &b->getScale());
    EXPECT_EQ(animator->getEntry(2).Target, nullptr);
    EXPECT_EQ(animator->getTargetsSize(), 36);

    // The first call just sets the clock base and leaves the time at 0; the second is 250 ms later
    // and so samples time 250.
    animator->animateNode(root, 1000);
    animator->animateNode(root, 1250);
    // Halfway between the keys at 0 and 500 the scale is 1 + 2 * 250 / 500 = 2. The position is
    // 150 ms past its first key: 8 * 150 / 800 = 1.5.
    EXPECT_EQ(b->getScale().Y, 2.0f);
    EXPECT_EQ(b->getPosition().X, 1.5f);
    // The node began with Y at 2; a position track writes the whole vector, so the key's 0
    // replaces it.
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
    // The targets are cleared before the tracks go; afterwards the animator has no entries left.
    animator->removeAnimationTracks();
    EXPECT_EQ(animator->getTargetCount(), 0);
    // The animator belongs to the root here, so this one drop is enough for both.
    root->drop();
}

TEST_F(CSceneNodeAnimatorTest, ComputeWritesValueBuffersAndNeverOverANode)
{
    CBdaeAnimationWriter animation;
    // Both keys hold 0, so the sampled visibility is false at whatever time is used.
    animation.Animations.push_back({{CBdaeAnimationWriter::floatChannel("b", 20, {0, 100}, {0, 0})}, {}, {}});
    animation.Animations.push_back(
        {{CBdaeAnimationWriter::vectorChannel("a", 1, {0, 100}, {{{4, 4, 4}}, {{4, 4, 4}}})}, {}, {}});
    scene::ISceneNode* root = sceneWith(animation, "compute.bdae");
    ASSERT_NE(root, nullptr);
    collada::CSceneNodeAnimator* animator = animatorOf(root);
    ASSERT_NE(animator, nullptr);
    scene::ISceneNode* b = root->getSceneNodeFromUID("b");
    // Compute samples the tracks at the given time without the timeline; apply, further down, also
    // carries the values into the nodes.
    animator->computeAnimationValues(0);
    // The visibility value went to scratch memory: the node is untouched and still visible.
    EXPECT_TRUE(b->isVisible());
    EXPECT_EQ(b->getPosition().X, 1.0f);
    // A position target is the node's own vector, so compute alone already moves a to 4.
    // Visibility has to wait for apply.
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
    // The times ascend, as the events manager requires, and the group at 500 holds two names to
    // show that order within a group is kept.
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
    // Sets the clock base without firing anything: the start event comes with the next update, as
    // its delay of 500 shows.
    animator->updateTime(0);
    animator->updateTime(500);
    // The window's ends are closed: time 0 and 500 both fire.
    EXPECT_EQ(fired.Names, (std::vector<std::string>{"start", "mid1", "mid2"}));
    // A delay is how long before the end of the step the event was passed: 500 - 0 for start, 500
    // - 500 for the two at the middle.
    EXPECT_EQ(fired.Delays, (std::vector<s32>{500, 0, 0}));
    fired = SFired();
    // The clock has not moved, so nothing fires, although the time stands exactly on an event.
    animator->updateTime(500);
    EXPECT_TRUE(fired.Names.empty());
    // 500 -> 1100 wraps to 100: 500 and 900 from the end of the clip, then 0 from its start.
    animator->updateTime(1100);
    EXPECT_EQ(fired.Names, (std::vector<std::string>{"mid1", "mid2", "late", "start"}));
    // The step is 600 ms. The events at 500 lie at its very beginning (600), late is passed 400 ms
    // into it (200 left), and the wrap comes after 500 ms (100 left). The middle pair fires a
    // second time because both ends of a window are closed.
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
    // Remembered because building an animator from its own file must leave the cache's unload
    // setting as it found it.
    const bool autoUnload = cache->getAutoUnload();
    collada::CSceneNodeAnimator* animator =
        collada::CColladaDatabase::constructAnimator(path.c_str(), &collada::CColladaDatabase::DefaultFactory);
    EXPECT_EQ(cache->getAutoUnload(), autoUnload);
    ASSERT_NE(animator, nullptr);
    EXPECT_EQ(animator->getTargetCount(), 0);
    // There are neither tracks nor clips to give a range, so it is set by hand; with clips,
    // setRange would keep the clip's range.
    animator->getTimelineCtrl()->setRange(0, 1000);
    animator->updateTime(0);
    // The window from 0 to 300 contains the event at 200.
    animator->updateTime(300);
    EXPECT_EQ(animator->getTimelineCtrl()->CurrentTime, 300);
    // The default callback logs two lines: the warning and the event's name.
    EXPECT_TRUE(logged("Event not handled", ELL_INFORMATION));
    EXPECT_TRUE(logged("ping", ELL_INFORMATION));
    // No scene node ever took this animator, so the caller's reference is the last one.
    animator->drop();
}

TEST_F(CSceneNodeAnimatorTest, EventsNotAscendingAreRefused)
{
    CBdaeAnimationWriter animation;
    // The second time is smaller than the first, which breaks the ascending order.
    animation.Events = {{500, {"b"}}, {200, {"a"}}};
    content::CBdaeWriter writer;
    animation.writeInto(writer);
    const std::string path = writeScene(writer, "badevents.bdae");
    collada::CSceneNodeAnimator* animator =
        collada::CColladaDatabase::constructAnimator(path.c_str(), &collada::CColladaDatabase::DefaultFactory);
    ASSERT_NE(animator, nullptr);
    ASSERT_NE(animator->EventsManager, nullptr);
    // A bad order empties the whole table, not just the entry out of place. The animator and its
    // events manager still exist, so callers need no special case.
    EXPECT_EQ(animator->EventsManager->getTimeCount(), 0);
    EXPECT_TRUE(logged("not ascending", ELL_WARNING));
    animator->drop();
}

// Plays the generated demo files from disk, with the model and its clip loaded separately or
// together.
class CDemoHeroAnimationTest : public AnimationFixture
{
};

TEST_F(CDemoHeroAnimationTest, TheRunClipMovesTheHerosJointsToItsKeys)
{
    // The model and its texture are written side by side in the fixture's folder before the scene
    // is built.
    writeBytes(content::CDemoActors::buildHero(), "garvo_skin.bdae");
    writeBytes(content::CDemoActors::buildHeroTexture(), "garvo_skin.tga");
    const std::string clip = writeBytes(content::CDemoAnimations::buildHeroClip(1), "garvo_anim_1.bdae");
    scene::ISceneNode* hero = collada::CColladaDatabase::constructScene((folder + "/garvo_skin.bdae").c_str(), false,
                                                                        &collada::CColladaDatabase::DefaultFactory);
    ASSERT_NE(hero, nullptr);
    collada::CSceneNodeAnimator* animator =
        collada::CColladaDatabase::constructAnimator(clip.c_str(), &collada::CColladaDatabase::DefaultFactory);
    ASSERT_NE(animator, nullptr);
    // The node takes its own reference and the test keeps the one from construction, so the end of
    // the test needs both removeAnimator and drop.
    hero->addAnimator(animator);

    // As the game starts a clip.
    scene::ITimelineController* timeline = animator->getTimelineCtrl();
    SEnds ends;
    timeline->setClip(0);
    timeline->setLoop(false);
    // The jump also makes the next update a new clock base, so the first frame at 10000 does not
    // add ten seconds to the clip.
    timeline->jumpTo(timeline->RangeStart);
    timeline->setScale(1.0f);
    // Set after the clip has been chosen and rewound. The counter lives on the stack, so it must
    // outlast the frames played below.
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
    // A quaternion stores the sine and cosine of half the angle, so 0.6 radians appear as 0.3.
    EXPECT_NEAR(q.X, std::sin(0.3f), 1e-6f);
    EXPECT_NEAR(q.W, std::cos(0.3f), 1e-6f);
    // A copy, because q refers to the joint's live rotation and would change with the next frame.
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
    // The time is still held at the end, so it is rewound before looping; the frame at 20000 then
    // serves as the new base.
    timeline->jumpTo(timeline->RangeStart);
    animator->animateNode(hero, 20000);
    for (u32 step = 1; step <= 24; ++step)
        animator->animateNode(hero, 20000 + step * 100);
    // 24 steps of 100 ms make 2400 ms, three passes of the 800 ms clip, added to the one call
    // counted before.
    EXPECT_EQ(ends.Calls, 1 + 3);

    // The tracks point into the hero's joints, so they are unbound while the hero still exists;
    // the animator and then the hero are released after that.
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
    // Animators are reached through the general interface here, which is enough to set looping.
    animator->getTimelineCtrl()->setLoop(true);
    scene::ISceneNode* coin = root->getSceneNodeFromUID("coin");
    ASSERT_NE(coin, nullptr);
    animator->animateNode(root, 0);
    animator->animateNode(root, 250);
    core::vector3df axis;
    f32 angle = 0;
    coin->getRotation().toAngleAxis(angle, axis);
    // At 250 ms the coin has made a quarter turn, PI / 2, and the axis checked next shows that it
    // turns about positive Y.
    EXPECT_NEAR(angle, core::PI / 2.0f, 1e-5f);
    EXPECT_NEAR(axis.Y, 1.0f, 1e-5f);
    root->drop();
}

// Covers images whose texture is picked over time from a list of files.
class CImageFileListTest : public AnimationFixture
{
};

TEST_F(CImageFileListTest, AnimatedImagesSwitchTexturesThroughTheSideTable)
{
    content::CBdaeWriter writer;
    writer.Images.push_back({"flip", "", 1});
    // Three frames with keys at 0, 100 and 200 ms; the last key also sets the loop period.
    writer.ImageFileLists.push_back({0, {0, 100, 200}, {"f0.tga", "f1.tga", "f2.tga"}});
    for (const char* frame : {"f0.tga", "f1.tga", "f2.tga"})
        writeBytes({1, 2, 3, 4}, frame);
    content::CBdaeWriter::SNode node;
    node.Id = node.Name = node.Sid = "n";
    writer.VisualScenes.push_back({"scene", "scene", {node}});
    load(writer, content::CBdaeAnimationWriter());

    collada::SImage* image = database.getImage("flip");
    ASSERT_NE(image, nullptr);
    collada::CAnimationTrack* built = database.constructImageAnimation(image);
    ASSERT_NE(built, nullptr);
    tracks.push_back(built);
    // The cast relies on the image's kind not being zero, which makes constructImageAnimation
    // build a file list.
    auto* list = static_cast<collada::CImageFileList*>(built);
    EXPECT_EQ(list->getLoopPeriod(), 200);
    EXPECT_EQ(list->getAnimationTrackEx(), nullptr);

    u32 handle = 0;
    // With a period of 200, time 250 wraps to 50 and falls in the first frame.
    list->getValue(250, &handle);
    u32 first = 0;
    list->getKeyBasedValue(0, &first);
    EXPECT_EQ(handle, first);
    // 200 wraps to 0, so with looping the period's end already shows the first frame again.
    list->getValue(200, &handle);
    EXPECT_EQ(handle, first);
    u32 last = 0;
    list->getKeyBasedValue(2, &last);
    // The last argument turns the wrapping off: 250 then lies past the last key and holds its
    // frame.
    list->getValue(250, &handle, true);
    EXPECT_EQ(handle, last);

    collada::CImage* object = database.constructImage("flip", nullptr);
    ASSERT_NE(object, nullptr);
    // 150 lies between the keys at 100 and 200. Textures are not blended, so the frame of the
    // earlier key stays.
    list->applyValue(150, object, true);
    ASSERT_NE(object->getTexture(), nullptr);
    EXPECT_NE(std::string(object->getTexture()->getName().c_str()).find("f1.tga"), std::string::npos);
    // Going back in time must switch the texture back as well.
    list->applyValue(0, object, true);
    EXPECT_NE(std::string(object->getTexture()->getName().c_str()).find("f0.tga"), std::string::npos);
    object->drop();

    // Through the animator: the image is built, listed in the root and bound.
    scene::ISceneNode* root = database.constructScene();
    ASSERT_NE(root, nullptr);
    collada::CSceneNodeAnimator* animator = database.constructAnimator();
    ASSERT_NE(animator, nullptr);
    root->addAnimator(animator);
    ASSERT_EQ(animator->getTargetCount(), 1);
    // The entry's target is the image object itself, not a field in it, because a frame change
    // replaces its texture.
    auto* bound = static_cast<collada::CImage*>(animator->getEntry(0).Target);
    ASSERT_NE(bound, nullptr);
    animator->animateNode(root, 0);
    // 120 ms after the base the second frame, which starts at 100, is due.
    animator->animateNode(root, 120);
    ASSERT_NE(bound->getTexture(), nullptr);
    EXPECT_NE(std::string(bound->getTexture()->getName().c_str()).find("f1.tga"), std::string::npos);
    animator->forceUnbindAll();
    animator->drop();
    root->drop();
}

TEST_F(CImageFileListTest, AnyKindButZeroIsAListAndAPeriodOfZeroTakesTheTimeAsItIs)
{
    content::CBdaeWriter writer;
    // Kind 2 instead of 1, with a single key at 0, so the period is 0 as well.
    writer.Images.push_back({"still", "", 2});
    writer.ImageFileLists.push_back({0, {0}, {"only.tga"}});
    writeBytes({1, 2, 3, 4}, "only.tga");
    load(writer, content::CBdaeAnimationWriter());
    collada::CAnimationTrack* built = database.constructImageAnimation(database.getImage("still"));
    ASSERT_NE(built, nullptr);
    tracks.push_back(built);
    auto* list = static_cast<collada::CImageFileList*>(built);
    EXPECT_EQ(list->getLoopPeriod(), 0);
    u32 handle = 0;
    // Starts at 1 while handle starts at 0, so the comparison below cannot succeed if neither call
    // writes its result.
    u32 first = 1;
    list->getKeyBasedValue(0, &first);
    // A period of 0 cannot be wrapped by, so 250 is used unchanged and holds the only key.
    list->getValue(250, &handle);
    EXPECT_EQ(handle, first);
    EXPECT_NE(first, 0u);
}

// Builds scene and animator from one database and checks the addresses the tracks are bound to.
class CAnimatorBindingTest : public AnimationFixture
{
};

TEST_F(CAnimatorBindingTest, EachKindBindsToWhatItDrives)
{
    content::CBdaeWriter writer;
    writer.Geometries.push_back(makeQuad("base"));
    writer.Geometries.push_back(makeQuad("target", -0.5f, 0.5f, 0.5f, 1.5f));
    // A base and one morph target, with a starting weight of 0 so that the animated 0.5 stands
    // out.
    writer.Morphs.push_back({"m", "#base", 0, {1}, {0.0f}});
    writer.Effects.push_back(colourEffect("e", 255, 255, 255));
    writer.Materials.push_back(makeMaterial("mat", 0));
    content::CBdaeWriter::SLight light;
    light.Id = "lamp";
    writer.Lights.push_back(light);
    content::CBdaeWriter::SNode lamp = makeNode("lampnode");
    content::CBdaeWriter::SInstance lampInstance;
    lampInstance.Kind = content::CBdaeWriter::EK_LIGHT;
    lampInstance.Url = "#lamp";
    lamp.Instances.push_back(lampInstance);
    addVisualScene(writer, {controllerNode("morph", "m", {0}), makeNode("n"), lamp});

    CBdaeAnimationWriter animation;
    // Puts each channel into an animation of its own, so the entry numbers checked below follow
    // the order of these calls, from 0 for the rotation to 6 for the particle value.
    auto add = [&animation](CBdaeAnimationWriter::SChannel channel, u8 sub = 0)
    {
        channel.SubIndex = sub;
        animation.Animations.push_back({{std::move(channel)}, {}, {}});
    };
    add(CBdaeAnimationWriter::rotationChannel("n-id", {0}, {{{0, 0, 0, 1}}}));
    add(CBdaeAnimationWriter::floatChannel("m", 14, {0}, {0.5f}));
    // The same channel as before but with sub-index 5, while the mesh has a single morph target.
    add(CBdaeAnimationWriter::floatChannel("m", 14, {0}, {0.5f}), 5);
    CBdaeAnimationWriter::SChannel colour;
    colour.TargetId = "lamp";
    colour.Type = 16;
    colour.Times = {0};
    colour.Bytes = {0, 255, 0};
    // The channel is passed by value, so colour can be changed and added again for the material.
    add(colour);
    colour.TargetId = "mat";
    colour.Type = 21;
    colour.Bytes = {1, 2, 3, 4};
    add(colour);
    // The id differs from mat in case alone: for a node that would still bind, for a material it
    // must not.
    add(CBdaeAnimationWriter::floatChannel("MAT", 26, {0}, {0.5f}));
    add(CBdaeAnimationWriter::floatChannel("ps", 28, {0}, {2.0f}));
    load(writer, animation);

    scene::ISceneNode* root = database.constructScene();
    ASSERT_NE(root, nullptr);
    collada::CSceneNodeAnimator* animator = database.constructAnimator();
    ASSERT_NE(animator, nullptr);
    root->addAnimator(animator);
    ASSERT_EQ(animator->getTargetCount(), 7);
    // The root's second interface holds the lists of built objects, through which the expected
    // targets are found.
    auto* lists = dynamic_cast<collada::IRootSceneNode*>(root);
    ASSERT_NE(lists, nullptr);

    scene::ISceneNode* n = root->getSceneNodeFromUID("n-id");
    ASSERT_NE(n, nullptr);
    EXPECT_EQ(animator->getEntry(0).Target, &n->getRotation());
    // Binding also marks the node as animated in rotation, besides storing the address.
    EXPECT_TRUE(n->isAnimated(scene::ESNAF_ROTATION));

    ASSERT_FALSE(lists->MorphingMeshes.empty());
    auto* morph = static_cast<collada::CColladaMorphingMesh*>(*lists->MorphingMeshes.begin());
    // Sub-index 0 drives weight 1, so the channel's numbering is one behind the mesh's.
    EXPECT_EQ(animator->getEntry(1).Target, &morph->getWeight(1));
    // A morph target past the mesh's entries binds nothing.
    EXPECT_EQ(animator->getEntry(2).Target, nullptr);

    ASSERT_FALSE(lists->Lights.empty());
    scene::ILightSceneNode* lightNode = *lists->Lights.begin();
    EXPECT_EQ(animator->getEntry(3).Target, &lightNode->getLightData().DiffuseColor);

    collada::CMaterial* material = nullptr;
    // The list stores the counted base class, so each item is cast before its id can be compared.
    for (IReferenceCounted* held : lists->Materials)
        if (std::string(static_cast<collada::CMaterial*>(held)->getId()) == "mat")
            material = static_cast<collada::CMaterial*>(held);
    ASSERT_NE(material, nullptr);
    EXPECT_EQ(animator->getEntry(4).Target, &material->getMaterial());
    // Material ids compare exactly; particle values bind nothing yet.
    EXPECT_EQ(animator->getEntry(5).Target, nullptr);
    EXPECT_EQ(animator->getEntry(6).Target, nullptr);

    // All channels have one key at time 0, so a single frame already yields their final values.
    animator->animateNode(root, 0);
    EXPECT_EQ(morph->getWeight(1), 0.5f);
    // Colour bytes become floats for a light: 255 turns into 1.0.
    EXPECT_EQ(lightNode->getLightData().DiffuseColor.g, 1.0f);
    // The four bytes are red, green, blue and alpha, while SColor takes alpha first, so 1, 2, 3, 4
    // reads as (4, 1, 2, 3).
    EXPECT_EQ(material->getMaterial().DiffuseColor, video::SColor(4, 1, 2, 3));

    animator->forceUnbindAll();
    EXPECT_EQ(animator->getEntry(0).Target, nullptr);
    animator->drop();
    root->drop();
}

TEST_F(CAnimatorBindingTest, SharedKeyIndexAndWeightedFrames)
{
    content::CBdaeWriter writer;
    addVisualScene(writer, {makeNode("n")});
    CBdaeAnimationWriter animation;
    animation.SharedKeyIndex = true;
    // The two tracks have different key times, so at 150 the first is at key 1 and the second
    // still at key 0; this shows whose index ends up in the shared slot.
    animation.Animations.push_back(
        {{CBdaeAnimationWriter::vectorChannel("n-id", 1, {0, 100, 200}, {{{0, 0, 0}}, {{2, 0, 0}}, {{4, 0, 0}}})},
         {},
         {}});
    animation.Animations.push_back(
        {{CBdaeAnimationWriter::vectorChannel("n-id", 10, {0, 200}, {{{1, 1, 1}}, {{3, 3, 3}}})}, {}, {}});
    load(writer, animation);
    scene::ISceneNode* root = database.constructScene();
    ASSERT_NE(root, nullptr);
    collada::CSceneNodeAnimator* animator = database.constructAnimator();
    ASSERT_NE(animator, nullptr);
    EXPECT_TRUE(animator->SharedKeyIndex);
    root->addAnimator(animator);
    animator->animateNode(root, 0);
    animator->animateNode(root, 150);
    // Both tracks write the first entry's slot: the last one to run leaves its key there.
    EXPECT_EQ(animator->getEntry(0).KeyIndex, 0);
    // This entry's own slot is not used while the index is shared, so it keeps its 0.
    EXPECT_EQ(animator->getEntry(1).KeyIndex, 0);
    scene::ISceneNode* n = root->getSceneNodeFromUID("n-id");
    // Halfway between the keys at 100 and 200, X is between 2 and 4. The wrong index left in the
    // slot does not spoil the next lookup.
    EXPECT_EQ(n->getPosition().X, 3.0f);

    // Interpolation mode 1 holds the key at or before the time.
    animator->InterpolationMode = 1;
    // The jump fixes the time at 150 and makes 300 the new clock base, so the mode is tested at
    // the same time as before.
    animator->getTimelineCtrl()->jumpTo(150);
    animator->animateNode(root, 300);
    // The key at 100 holds 2, and nothing is added for the 50 ms beyond it.
    EXPECT_EQ(n->getPosition().X, 2.0f);
    animator->InterpolationMode = 0;
    // The same clock reading again: the time stays at 150 and just the mode differs, which brings
    // back the interpolated 3.
    animator->animateNode(root, 300);
    EXPECT_EQ(n->getPosition().X, 3.0f);

    // At a weight other than 1 the weighted apply forms run, and they leave the targets as they are.
    animator->Weight = 0.5f;
    animator->animateNode(root, 200);
    EXPECT_EQ(n->getPosition().X, 3.0f);
    // The targets lie inside node n, so they are cleared before the root is released.
    animator->forceUnbindAll();
    animator->drop();
    root->drop();
}

} // namespace
} // namespace test
} // namespace irr
