// The terrain drawn for real on Mesa: its textured ground seen from above and not from below, fewer triangles
// drawn when the camera stands far away, and a copy drawn as the original was.
#include "engine/io/CFileSystem.h"
#include "engine/io/IReadFile.h"
#include "engine/scene/CSceneManager.h"
#include "engine/scene/ICameraSceneNode.h"
#include "engine/scene/ITerrainSceneNode.h"
#include "tests/SharedDemoBundle.h"
#include "tests/engine/video/GLDriverFixture.h"
#include "tools/content/CDemoTerrain.h"

#include <string>

namespace
{

using namespace irr;
using content::CDemoTerrain;

// Each test gets its own file system, scene manager, textured terrain and camera on the driver
// that the base fixture provides. drawFrom renders one frame and returns its triangle count, after
// which pixel or allPixels read that frame back, so a count and its pixels must be taken before
// the next draw.
class TerrainGLTest : public gltest::GLDriverFixture
{
protected:
    void SetUp() override
    {
        // The base must run first, because m_driver is used below for the manager and the ground
        // texture.
        GLDriverFixture::SetUp();
        fileSystem = io::createFileSystem();
        const std::string archive = (testsupport::sharedDemoBundle() / "data.bar").string();
        ASSERT_TRUE(fileSystem->addZipFileArchive(archive.c_str(), true, false));
        smgr = new scene::CSceneManager(m_driver, fileSystem);
        // The map has 65 samples a side, so its 64 cells scaled by 4 cover 256 units, and the
        // middle of the ground is at (128, 128) in x and z. Heights are halved.
        terrain = smgr->addTerrainSceneNode("Samples/Terrain/heightmap.png", nullptr, -1, core::vector3df(0, 0, 0),
                                            core::vector3df(0, 0, 0), core::vector3df(4.0f, 0.5f, 4.0f));
        ASSERT_NE(terrain, nullptr);
        io::IReadFile* file = fileSystem->createAndOpenFile("Samples/Terrain/ground.png");
        ASSERT_NE(file, nullptr);
        video::ITexture* ground = m_driver->getTexture(file);
        file->drop();
        ASSERT_NE(ground, nullptr);
        terrain->setMaterialTexture(0, ground);
        // Without lighting the pixels keep the texture's own colours, which isGround compares
        // against.
        terrain->setMaterialFlag(video::EMF_LIGHTING, false);
        camera = smgr->addCameraSceneNode();
        camera->setAspectRatio(static_cast<f32>(Width) / Height);
    }

    void TearDown() override
    {
        // The pointers may still be null when an ASSERT ended SetUp early. The manager goes before
        // the base tears down the driver it draws with.
        if (smgr)
            smgr->drop();
        if (fileSystem)
            fileSystem->drop();
        GLDriverFixture::TearDown();
    }

    //! One frame seen from eye towards target; the triangles the driver drew.
    u32 drawFrom(const core::vector3df& eye, const core::vector3df& target)
    {
        // The camera is moved before OnAnimate, so the frame is drawn from the new place.
        camera->setPosition(eye);
        camera->setTarget(target);
        beginFrame();
        smgr->getRootSceneNode()->OnAnimate(0);
        smgr->drawAll();
        m_driver->endScene();
        return m_driver->getPrimitiveCountDrawn(0);
    }

    // True when the pixel is within 40 per channel of one of the ground colours. The margin leaves
    // room for texture filtering, and alpha is ignored.
    static bool isGround(const gltest::SPixel& p)
    {
        for (u32 argb : CDemoTerrain::GROUND_ARGB)
            if (gltest::near(p, static_cast<int>((argb >> 16) & 0xFF), static_cast<int>((argb >> 8) & 0xFF),
                             static_cast<int>(argb & 0xFF), 40))
                return true;
        return false;
    }

    // The file system and manager are owned and dropped in TearDown; terrain and camera are
    // borrowed from the scene graph.
    io::IFileSystem* fileSystem = nullptr;
    scene::CSceneManager* smgr = nullptr;
    scene::ITerrainSceneNode* terrain = nullptr;
    scene::ICameraSceneNode* camera = nullptr;
};

TEST_F(TerrainGLTest, GroundShowsItsTextureFromAboveAndNothingFromBelow)
{
    // The eye is 8 units off the vertical, so the line of sight is not parallel to the up axis.
    EXPECT_GT(drawFrom(core::vector3df(128.0f, 300.0f, 120.0f), core::vector3df(128.0f, 0.0f, 128.0f)), 0u);
    const gltest::SPixel above = pixel(Width / 2, Height / 2);
    EXPECT_TRUE(isGround(above)) << gltest::describe(above);
    // The fronts face up: from under the terrain the back faces are culled and the frame stays clear.
    EXPECT_GT(drawFrom(core::vector3df(128.0f, -300.0f, 120.0f), core::vector3df(128.0f, 0.0f, 128.0f)), 0u);
    // The count above is still positive because it counts triangles handed to the driver, while
    // the pixel shows what survived culling.
    const gltest::SPixel below = pixel(Width / 2, Height / 2);
    EXPECT_TRUE(gltest::near(below, 0, 0, 0, 4)) << gltest::describe(below);
}

TEST_F(TerrainGLTest, FarCameraDrawsFewerTrianglesThanNearOne)
{
    const core::vector3df centre(128.0f, 0.0f, 128.0f);
    const u32 nearCount = drawFrom(core::vector3df(128.0f, 120.0f, -20.0f), centre);
    const gltest::SPixel nearPixel = pixel(Width / 2, Height / 2);
    const u32 farCount = drawFrom(core::vector3df(-700.0f, 900.0f, -700.0f), centre);
    const gltest::SPixel farPixel = pixel(Width / 2, Height / 2);
    EXPECT_TRUE(isGround(nearPixel)) << gltest::describe(nearPixel);
    EXPECT_TRUE(isGround(farPixel)) << gltest::describe(farPixel);
    RecordProperty("near_triangles", static_cast<int>(nearCount));
    RecordProperty("far_triangles", static_cast<int>(farCount));
    // All 16 patches at the coarsest level: two triangles each.
    EXPECT_EQ(farCount, 16u * 2u);
    EXPECT_GT(nearCount, 8u * farCount);
    // 32 triangles need 96 indices. The node reports its latest draw, so this must follow the far
    // frame.
    EXPECT_EQ(farCount * 3u, terrain->getIndexCount());
}

TEST_F(TerrainGLTest, CloneIsDrawnAsTheOriginalWas)
{
    // A scale other than the default makes the pixels differ if the copy loses its texture
    // coordinates.
    terrain->scaleTexture(3.0f);
    const core::vector3df eye(40.0f, 90.0f, -30.0f), target(140.0f, 0.0f, 150.0f);
    const u32 originalCount = drawFrom(eye, target);
    const std::vector<unsigned char> original = allPixels();
    ASSERT_GT(originalCount, 0u);
    // Ground in the middle of the frame ensures that two empty frames cannot pass as equal.
    ASSERT_TRUE(isGround(pixel(Width / 2, Height / 2)));

    scene::ISceneNode* copy = terrain->clone();
    ASSERT_NE(copy, nullptr);
    terrain->remove();
    terrain = nullptr;
    smgr->getRootSceneNode()->addChild(copy);
    // The root holds the copy now, so the reference that clone returned is given back.
    copy->drop();

    EXPECT_EQ(drawFrom(eye, target), originalCount);
    const std::vector<unsigned char> again = allPixels();
    ASSERT_EQ(again.size(), original.size());
    size_t differing = 0;
    for (size_t i = 0; i < original.size(); ++i)
        differing += again[i] != original[i];
    EXPECT_EQ(differing, 0u);
}

} // namespace
