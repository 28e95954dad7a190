// Skinned meshes of scene files drawn headless on Mesa: a bar bent by turning its second joint.
#include "engine/collada/CColladaDatabase.h"
#include "engine/collada/CColladaFactory.h"
#include "engine/collada/CColladaSkinnedMesh.h"
#include "engine/core/irrAllocator.h"
#include "tests/engine/collada/MeshSceneGLFixture.h"

#include <cmath>

namespace irr
{
namespace test
{
namespace
{

//! As the game's factory: skins keep their process buffers, allocated from the driver that draws them.
class CKeptSkinFactory : public collada::CColladaFactory
{
public:
    explicit CKeptSkinFactory(video::IVideoDriver* driver) : m_driver(driver) {}
    scene::IColladaMesh* createSkin(const collada::CColladaDatabase& db, collada::SController* controller,
                                    res::vector<res::String>* skeleton, collada::IRootSceneNode* root) override
    {
        return new (EMH_DEFAULT) collada::CColladaSkinnedMesh(db, *controller, skeleton, root, false, m_driver);
    }

private:
    video::IVideoDriver* m_driver;
};

class ColladaSkinnedMeshGLTest : public MeshSceneGLFixture
{
protected:
    //! The pixel at normalised device coordinates (x, y).
    gltest::SPixel at(float x, float y) const
    {
        return pixel(static_cast<int>((x + 1.0f) * 0.5f * Width), static_cast<int>((1.0f - y) * 0.5f * Height));
    }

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
        scene::ISceneNode* joint = scene->getSceneNodeFromScopeID("jointB");
        ASSERT_NE(joint, nullptr);
        const f32 half = 0.70710678f;
        joint->setRotation(core::quaternion(0.0f, 0.0f, half, half));
        scene->updateAbsolutePosition(true);
        scene->OnAnimate(1);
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
