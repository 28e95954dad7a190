// The demo hero played from its clip file and drawn headless on Mesa: the legs swing between frames.
#include "engine/collada/CColladaDatabase.h"
#include "engine/collada/CColladaFactory.h"
#include "engine/collada/CSceneNodeAnimator.h"
#include "engine/scene/ITimelineController.h"
#include "tests/engine/collada/MeshSceneGLFixture.h"
#include "tools/content/CDemoAnimations.h"

namespace irr
{
namespace test
{
namespace
{

class SceneNodeAnimatorGLTest : public MeshSceneGLFixture
{
};

TEST_F(SceneNodeAnimatorGLTest, TheHerosRunClipMovesItsLegsBetweenFrames)
{
    ASSERT_TRUE(loadFromDemoBundle("data2.bar", "Actors/garvo_skin.bdae"));
    collada::CSceneNodeAnimator* animator = collada::CColladaDatabase::constructAnimator(
        "Actors/Garvo/garvo_anim_1.bdae", &collada::CColladaDatabase::DefaultFactory);
    ASSERT_NE(animator, nullptr);
    scene->addAnimator(animator);
    animator->drop();
    scene::ITimelineController* timeline = animator->getTimelineCtrl();
    timeline->setClip(0);
    timeline->setLoop(true);
    timeline->jumpTo(timeline->RangeStart);
    timeline->setScale(1.0f);

    // 2000 units into the unit screen: feet at y -0.8.
    scene->setScale(core::vector3df(0.0008f, 0.0008f, 0.0008f));
    scene->setPosition(core::vector3df(0.0f, -0.8f, 0.0f));
    scene->updateAbsolutePosition(true);
    unlit(scene);
    scene->OnAnimate(5000);
    drawFrame();
    // At the clip's start both legs hang straight: the left foot is on screen.
    const gltest::SPixel foot = at(0.12f, -0.77f);
    EXPECT_TRUE(foot.r > 60) << gltest::describe(foot);

    // 200 ms on, each thigh is swung 0.6 radians (one forward, one back): the feet rise off that place.
    scene->OnAnimate(5200);
    EXPECT_EQ(timeline->CurrentTime, 200);
    drawFrame();
    EXPECT_TRUE(gltest::near(at(0.12f, -0.77f), 0, 0, 0)) << gltest::describe(at(0.12f, -0.77f));
    // The upper chest (blue shirt) is still drawn where it was.
    EXPECT_TRUE(at(0.0f, 0.45f).b > 100) << gltest::describe(at(0.0f, 0.45f));
}

TEST_F(SceneNodeAnimatorGLTest, TheCoinTurnsOnScreen)
{
    ASSERT_TRUE(loadFromDemoBundle("data2.bar", "Actors/coin.bdae"));
    ASSERT_FALSE(scene->getAnimators().empty());
    // Drawn at a scale that brings the coin to a height of 1, as in the picture's own units.
    const f32 unit = 1.0f / content::CDemoAnimations::COIN_SIZE;
    scene->setScale(core::vector3df(unit, unit, unit));
    (*scene->getAnimators().begin())->getTimelineCtrl()->setLoop(true);
    unlit(scene);
    scene->OnAnimate(1000);
    drawFrame();
    // Face on at the start: the disc of radius 0.4 around (0, 0.5) covers a point 0.3 to its side in gold.
    EXPECT_TRUE(at(0.3f, 0.5f).r > 150) << gltest::describe(at(0.3f, 0.5f));
    // A quarter of a second on it stands edge on: that point is empty while its middle is still drawn.
    scene->OnAnimate(1250);
    drawFrame();
    EXPECT_TRUE(gltest::near(at(0.3f, 0.5f), 0, 0, 0)) << gltest::describe(at(0.3f, 0.5f));
    EXPECT_TRUE(at(0.0f, 0.5f).r > 100) << gltest::describe(at(0.0f, 0.5f));
}

} // namespace
} // namespace test
} // namespace irr
