// The shader node drawn for real on Mesa: the sample room's glowing panel shows both of its stages (the blue base
// with the red stripes added), its stripes move with the scene time by the stage's scroll, and its culling follows
// the shader.
#include "engine/io/IReadFile.h"
#include "engine/scene/CBSPMeshFileLoader.h"
#include "engine/scene/CQ3LevelMesh.h"
#include "engine/scene/CQuake3ShaderSceneNode.h"
#include "engine/scene/SMesh.h"
#include "tests/engine/scene/DemoBundleGLFixture.h"
#include "tools/content/CDemoQuake3Room.h"

#include <string>

namespace
{

using namespace irr;
using content::CDemoQuake3Room;

class Quake3ShaderSceneNodeGLTest : public gltest::DemoBundleGLFixture
{
protected:
    void SetUp() override
    {
        DemoBundleGLFixture::SetUp();
        if (HasFatalFailure())
            return;
        scene::CBSPMeshFileLoader loader(m_driver, fileSystem);
        io::IReadFile* file = fileSystem->createAndOpenFile("Samples/Meshes/room.bsp");
        ASSERT_NE(file, nullptr);
        level = static_cast<scene::CQ3LevelMesh*>(loader.createMesh(file));
        file->drop();
        ASSERT_NE(level, nullptr);
        ASSERT_EQ(level->getShaderMesh()->getMeshBufferCount(), 1u);
        ASSERT_NE(level->getShaderOfBuffer(0), nullptr);
    }

    void TearDown() override
    {
        if (level)
            level->drop();
        DemoBundleGLFixture::TearDown();
    }

    scene::CQuake3ShaderSceneNode* makeNode(const scene::quake3::SShader& shader)
    {
        auto* node = new scene::CQuake3ShaderSceneNode(smgr->getRootSceneNode(), smgr, 7, fileSystem,
                                                       level->getShaderMesh()->getMeshBuffer(0), shader);
        node->drop(); // the root holds it
        return node;
    }

    //! Sets view and projection for a look from eye at target; their product.
    core::CMatrix4 lookFrom(const core::vector3df& eye, const core::vector3df& target)
    {
        core::CMatrix4 projection, view;
        projection.buildProjectionMatrixPerspectiveFovLH(1.2f, static_cast<f32>(Width) / Height, 1.0f, 500.0f);
        view.buildCameraLookAtMatrixLH(eye, target, core::vector3df(0.0f, 1.0f, 0.0f));
        m_driver->setTransform(video::ETS_PROJECTION, projection);
        m_driver->setTransform(video::ETS_VIEW, view);
        return projection * view;
    }

    //! Draws node at the scene time timeMs from eye towards target; the pixel where world point lands.
    gltest::SPixel drawAt(scene::CQuake3ShaderSceneNode* node, u32 timeMs, const core::vector3df& eye,
                          const core::vector3df& target, const core::vector3df& point)
    {
        beginFrame();
        const core::CMatrix4 viewProjection = lookFrom(eye, target);
        node->OnAnimate(timeMs);
        node->render(nullptr);
        m_driver->endScene();
        // Where the point lands: through view and projection, then to pixels (rows from the top).
        f32 clip[4];
        viewProjection.transformVect(clip, point);
        const f32 x = clip[0] / clip[3], y = clip[1] / clip[3];
        return pixel(static_cast<int>((x * 0.5f + 0.5f) * Width), static_cast<int>((0.5f - y * 0.5f) * Height));
    }

    scene::CQ3LevelMesh* level = nullptr;
};

// The panel in our axes: map (x, 60, z) -> (-x, z, -60), facing +Z into the room. The stripes texture repeats
// once across it, its first column at the map's -x edge (our +X).
const core::vector3df PanelMiddle(0.0f, CDemoQuake3Room::PANEL_CENTRE_Z, -CDemoQuake3Room::PANEL_Y);

// The point at texture coordinate u across the panel, half way up.
core::vector3df panelAt(f32 u)
{
    const f32 mapX = -CDemoQuake3Room::PANEL_HALF + 2.0f * CDemoQuake3Room::PANEL_HALF * u;
    return core::vector3df(-mapX, PanelMiddle.Y, PanelMiddle.Z);
}

int channel(u32 argb, int shift)
{
    return static_cast<int>((argb >> shift) & 0xFF);
}

TEST_F(Quake3ShaderSceneNodeGLTest, BothStagesAreDrawnAndTheStripesScrollWithTime)
{
    scene::CQuake3ShaderSceneNode* node = makeNode(*level->getShaderOfBuffer(0));
    EXPECT_EQ(node->getMaterialCount(), 2u);
    EXPECT_EQ(node->getParent(), smgr->getRootSceneNode());
    const core::vector3df eye = PanelMiddle + core::vector3df(0.0f, 0.0f, 40.0f);
    // u = 0.375 lies in the middle of the second stripe (texels 4 to 7): the darker red added to the blue base.
    const u32 base = CDemoQuake3Room::GLOW_BASE_ARGB;
    const u32 dark = CDemoQuake3Room::GLOW_STRIPE_ARGB[1], bright = CDemoQuake3Room::GLOW_STRIPE_ARGB[0];
    const gltest::SPixel before = drawAt(node, 0, eye, PanelMiddle, panelAt(0.375f));
    EXPECT_TRUE(gltest::near(before, channel(base, 16) + channel(dark, 16), channel(base, 8), channel(base, 0), 6))
        << gltest::describe(before);
    // Half a second at 0.5 a second moves the stripes by a quarter of the texture: one stripe, the brighter red.
    const gltest::SPixel after = drawAt(node, 500, eye, PanelMiddle, panelAt(0.375f));
    EXPECT_TRUE(gltest::near(after, channel(base, 16) + channel(bright, 16), channel(base, 8), channel(base, 0), 6))
        << gltest::describe(after);
}

TEST_F(Quake3ShaderSceneNodeGLTest, OneStageShaderDrawsOnlyItsBaseAndCullingFollowsTheShader)
{
    scene::quake3::SShader baseOnly = *level->getShaderOfBuffer(0);
    baseOnly.Stages.resize(1);
    scene::CQuake3ShaderSceneNode* node = makeNode(baseOnly);
    const u32 base = CDemoQuake3Room::GLOW_BASE_ARGB;
    const core::vector3df front = PanelMiddle + core::vector3df(0.0f, 0.0f, 40.0f);
    const core::vector3df behind = PanelMiddle - core::vector3df(0.0f, 0.0f, 40.0f);
    gltest::SPixel seen = drawAt(node, 0, front, PanelMiddle, panelAt(0.375f));
    EXPECT_TRUE(gltest::near(seen, channel(base, 16), channel(base, 8), channel(base, 0), 6)) << gltest::describe(seen);
    // "cull none": seen from behind too.
    seen = drawAt(node, 0, behind, PanelMiddle, PanelMiddle);
    EXPECT_TRUE(gltest::near(seen, channel(base, 16), channel(base, 8), channel(base, 0), 6)) << gltest::describe(seen);

    // The default culling hides the back side and shows the front.
    scene::quake3::SShader oneSided = baseOnly;
    oneSided.Cull = scene::quake3::ECULL_FRONT;
    scene::CQuake3ShaderSceneNode* culled = makeNode(oneSided);
    seen = drawAt(culled, 0, behind, PanelMiddle, PanelMiddle);
    EXPECT_TRUE(gltest::near(seen, 0, 0, 0, 6)) << gltest::describe(seen);
    seen = drawAt(culled, 0, front, PanelMiddle, PanelMiddle);
    EXPECT_TRUE(gltest::near(seen, channel(base, 16), channel(base, 8), channel(base, 0), 6)) << gltest::describe(seen);
}

TEST_F(Quake3ShaderSceneNodeGLTest, LightmapStageDrawsTheFacesLightmapThroughItsCoordinates)
{
    // "$lightmap" alone: the lightmap's grey where the panel is.
    scene::quake3::SShader lit = *level->getShaderOfBuffer(0);
    lit.Stages.resize(1);
    lit.Stages[0].Map = "$lightmap";
    scene::CQuake3ShaderSceneNode* node = makeNode(lit);
    const gltest::SPixel seen =
        drawAt(node, 0, PanelMiddle + core::vector3df(0.0f, 0.0f, 40.0f), PanelMiddle, PanelMiddle);
    const int grey = CDemoQuake3Room::LIGHTMAP_GREY;
    EXPECT_TRUE(gltest::near(seen, grey, grey, grey, 6)) << gltest::describe(seen);
}

TEST_F(Quake3ShaderSceneNodeGLTest, RoomSeenFromInsideShowsItsFloorThroughTheDoubledLightmap)
{
    beginFrame();
    lookFrom(core::vector3df(0.0f, 48.0f, 0.0f), core::vector3df(-36.0f, 0.0f, -36.0f));
    m_driver->setTransform(video::ETS_WORLD, core::CMatrix4());
    for (u32 b = 0; b < level->getMesh(0)->getMeshBufferCount(); ++b)
    {
        scene::IMeshBuffer* buffer = level->getMesh(0)->getMeshBuffer(b);
        m_driver->setMaterial(buffer->getMaterial());
        m_driver->drawMeshBuffer(buffer);
    }
    m_driver->endScene();
    // The middle of a floor check (the map's (36, 36, 0)): the floor texture as it is, the lightmap's grey doubled.
    const gltest::SPixel seen = pixel(Width / 2, Height / 2);
    const u32 even = CDemoQuake3Room::FLOOR_ARGB[0], odd = CDemoQuake3Room::FLOOR_ARGB[1];
    EXPECT_TRUE(gltest::near(seen, channel(even, 16), channel(even, 8), channel(even, 0), 8) ||
                gltest::near(seen, channel(odd, 16), channel(odd, 8), channel(odd, 0), 8))
        << gltest::describe(seen);
}

TEST_F(Quake3ShaderSceneNodeGLTest, ManagerDrawsTheNodeItAddedFromItsCamera)
{
    smgr->addCameraSceneNode(nullptr, PanelMiddle + core::vector3df(0.0f, 0.0f, 40.0f), PanelMiddle);
    ASSERT_NE(smgr->addQuake3SceneNode(level->getShaderMesh()->getMeshBuffer(0), level->getShaderOfBuffer(0)), nullptr);
    beginFrame();
    smgr->drawAll();
    m_driver->endScene();
    // The middle of the panel, between two stripes: the base's blue and green with one of the reds added.
    const gltest::SPixel seen = pixel(Width / 2, Height / 2);
    const u32 base = CDemoQuake3Room::GLOW_BASE_ARGB;
    EXPECT_NEAR(seen.g, channel(base, 8), 6) << gltest::describe(seen);
    EXPECT_NEAR(seen.b, channel(base, 0), 6) << gltest::describe(seen);
    EXPECT_GE(seen.r, channel(base, 16) + channel(CDemoQuake3Room::GLOW_STRIPE_ARGB[1], 16) - 6)
        << gltest::describe(seen);
}

} // namespace
