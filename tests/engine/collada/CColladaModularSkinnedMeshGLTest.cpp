// Modular skinned meshes of scene files drawn headless on Mesa: switching a module changes what is drawn, and a
// turned joint bends the assembled modules.
#include "engine/collada/CColladaDatabase.h"
#include "engine/collada/CColladaModularSkinnedMesh.h"
#include "engine/collada/CModularSkinnedMeshSceneNode.h"
#include "tests/engine/collada/CKeptSkinFactory.h"
#include "tests/engine/collada/MeshSceneGLFixture.h"

namespace irr
{
namespace test
{
namespace
{

class ColladaModularSkinnedMeshGLTest : public MeshSceneGLFixture
{
protected:
    bool red(float x, float y) const { return at(x, y).r > 128 && at(x, y).g < 128; }
    bool green(float x, float y) const { return at(x, y).g > 128 && at(x, y).r < 128; }

    void checkSwitch(collada::CColladaFactory* factory)
    {
        CBdaeWriter writer;
        addModularScene(writer, addModularBars(writer));
        const std::string path = folder + "/modular.bdae";
        ASSERT_TRUE(content::writeBytesToFile(writer.build(), path, nullptr));
        scene = collada::CColladaDatabase::constructScene(path.c_str(), false, factory);
        ASSERT_NE(scene, nullptr);
        smgr->getRootSceneNode()->addChild(scene);
        unlit(scene);
        auto* node = static_cast<collada::CModularSkinnedMeshSceneNode*>(
            scene->getSceneNodeFromType(scene::ESNT_COLLADA_MODULAR_SKIN));
        ASSERT_NE(node, nullptr);
        auto* mesh = static_cast<collada::CColladaModularSkinnedMesh*>(node->getColladaMesh());

        drawFrame();
        EXPECT_TRUE(red(0.75f, 0.0f)) << gltest::describe(at(0.75f, 0.0f));
        EXPECT_TRUE(green(0.75f, -0.5f)) << gltest::describe(at(0.75f, -0.5f));
        EXPECT_FALSE(red(0.75f, 0.5f));

        // The body's other module lies higher up; the hat goes.
        ASSERT_TRUE(mesh->setCategoryModule(0, 1));
        ASSERT_TRUE(mesh->setCategoryModule(1, -1));
        node->prepareMaterial();
        unlit(scene);
        drawFrame();
        EXPECT_TRUE(red(0.75f, 0.5f)) << gltest::describe(at(0.75f, 0.5f));
        EXPECT_FALSE(red(0.75f, 0.0f));
        EXPECT_FALSE(green(0.75f, -0.5f));

        // A quarter turn of the second joint about z swings the bar's outer half down.
        ASSERT_TRUE(turnSecondJoint());
        drawFrame();
        EXPECT_FALSE(red(0.9f, 0.5f));
        EXPECT_TRUE(red(0.25f, 0.5f));
    }
};

TEST_F(ColladaModularSkinnedMeshGLTest, ModuleSwitchChangesPixelsWithScratchBuffers)
{
    checkSwitch(&collada::CColladaDatabase::DefaultFactory);
}

TEST_F(ColladaModularSkinnedMeshGLTest, ModuleSwitchChangesPixelsWithKeptBuffers)
{
    CKeptSkinFactory factory(driver);
    checkSwitch(&factory);
}

} // namespace
} // namespace test
} // namespace irr
