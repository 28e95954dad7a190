// Skinned meshes of scene files drawn headless on Mesa: a bar bent by turning its second joint.
#include "engine/collada/CColladaDatabase.h"
#include "engine/collada/CColladaFactory.h"
#include "engine/collada/CColladaSkinnedMesh.h"
#include "engine/core/irrAllocator.h"
#include "engine/io/IFileSystem.h"
#include "tests/engine/collada/CKeptSkinFactory.h"
#include "tests/engine/collada/MeshSceneGLFixture.h"
#include "tools/content/CDemoBundle.h"

#include <cmath>

namespace irr
{
namespace test
{
namespace
{

class ColladaSkinnedMeshGLTest : public MeshSceneGLFixture
{
protected:
    bool covered(float x, float y) const { return at(x, y).r > 128; }

    void checkBend(collada::CColladaFactory* factory)
    {
        CBdaeWriter writer;
        addBendingBar(writer);
        const std::string path = folder + "/bar.bdae";
        ASSERT_TRUE(content::writeBytesToFile(writer.build(), path, nullptr));
        scene = collada::CColladaDatabase::constructScene(path.c_str(), false, factory);
        ASSERT_NE(scene, nullptr);
        smgr->getRootSceneNode()->addChild(scene);
        unlit(scene);
        scene::ISceneNode* skinNode = scene->getSceneNodeFromType(scene::ESNT_COLLADA_SKIN);
        ASSERT_NE(skinNode, nullptr);

        drawFrame();
        EXPECT_TRUE(covered(0.9f, 0.0f));
        EXPECT_TRUE(covered(0.25f, 0.0f));
        EXPECT_FALSE(covered(0.5f, 0.4f));

        // A quarter turn of the second joint about z bends the bar's outer half to -y (the engine turns
        // clockwise about z for this quaternion).
        ASSERT_TRUE(turnSecondJoint());
        drawFrame();
        EXPECT_TRUE(covered(0.5f, -0.4f)) << gltest::describe(at(0.5f, -0.4f));
        EXPECT_FALSE(covered(0.9f, 0.0f));
        EXPECT_TRUE(covered(0.25f, 0.0f));
    }
};

TEST_F(ColladaSkinnedMeshGLTest, TurnedJointBendsTheBarWithScratchBuffers)
{
    checkBend(&collada::CColladaDatabase::DefaultFactory);
}

TEST_F(ColladaSkinnedMeshGLTest, TurnedJointBendsTheBarWithKeptBuffers)
{
    CKeptSkinFactory factory(driver);
    checkBend(&factory);
}

} // namespace
} // namespace test
} // namespace irr

namespace irr
{
namespace test
{
namespace
{

TEST_F(ColladaSkinnedMeshGLTest, DemoHeroFromData2BendsAtItsShoulder)
{
    ASSERT_TRUE(loadFromDemoBundle("data2.bar", "Actors/garvo_skin.bdae"));
    ASSERT_NE(scene->getSceneNodeFromType(scene::ESNT_COLLADA_SKIN), nullptr);
    for (const char* name : {"Bip01_R_Hand", "Bip01_L_Hand", "roar"})
        EXPECT_NE(scene->getSceneNodeFromName(name), nullptr) << name;
    // 2000 units into the unit screen: feet at y -0.8.
    scene->setScale(core::vector3df(0.0008f, 0.0008f, 0.0008f));
    scene->setPosition(core::vector3df(0.0f, -0.8f, 0.0f));
    scene->updateAbsolutePosition(true);
    scene->OnAnimate(0);
    unlit(scene);
    drawFrame();
    // The left hand at (825, 1550) and the chest.
    EXPECT_TRUE(at(0.66f, 0.44f).b > 100) << gltest::describe(at(0.66f, 0.44f));
    EXPECT_TRUE(at(0.0f, 0.2f).b > 100) << gltest::describe(at(0.0f, 0.2f));
    EXPECT_TRUE(gltest::near(at(0.66f, 0.0f), 0, 0, 0));

    // The arm turned a quarter about z hangs down: the hand leaves its place and reaches below the shoulder.
    scene::ISceneNode* shoulder = scene->getSceneNodeFromName("Bip01_L_UpperArm");
    ASSERT_NE(shoulder, nullptr);
    const f32 half = 0.70710678f;
    shoulder->setRotation(core::quaternion(0.0f, 0.0f, half, half));
    scene->updateAbsolutePosition(true);
    scene->OnAnimate(1);
    drawFrame();
    EXPECT_TRUE(gltest::near(at(0.66f, 0.44f), 0, 0, 0)) << gltest::describe(at(0.66f, 0.44f));
    EXPECT_TRUE(at(0.24f, 0.1f).b > 100) << gltest::describe(at(0.24f, 0.1f));
}

} // namespace
} // namespace test
} // namespace irr

namespace irr
{
namespace test
{
namespace
{

TEST_F(ColladaSkinnedMeshGLTest, MorphAtHalfLiesHalfway)
{
    CBdaeWriter writer;
    writer.Geometries.push_back(makeQuad("low", -0.5f, -0.9f, 0.5f, -0.5f));
    writer.Geometries.push_back(makeQuad("high", -0.5f, 0.5f, 0.5f, 0.9f));
    writer.Morphs.push_back({"m", "#low", 0, {1}, {0.5f}});
    writer.Effects.push_back(colourEffect("e", 255, 255, 255));
    writer.Materials.push_back(makeMaterial("mat", 0));
    addVisualScene(writer, {controllerNode("morph", "m", {0})});
    ASSERT_TRUE(load(writer));
    unlit(scene);
    drawFrame();
    EXPECT_TRUE(covered(0.0f, 0.0f)) << gltest::describe(at(0.0f, 0.0f));
    EXPECT_FALSE(covered(0.0f, -0.7f));
    EXPECT_FALSE(covered(0.0f, 0.7f));
}

} // namespace
} // namespace test
} // namespace irr
