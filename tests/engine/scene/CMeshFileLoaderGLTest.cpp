// Loaded meshes drawn for real on Mesa: with back faces culled, the crate of every sample format shows its colour
// from outside and nothing from inside, so the loaders' fronts are the ones the driver draws.
#include "engine/scene/IAnimatedMesh.h"
#include "engine/scene/IMeshBuffer.h"
#include "tests/engine/scene/DemoBundleGLFixture.h"
#include "tools/content/CDemoMeshSamples.h"

#include <string>

namespace
{

using namespace irr;
using content::CDemoMeshSamples;

class MeshFileLoaderGLTest : public gltest::DemoBundleGLFixture
{
protected:
    //! Draws every buffer of mesh unlit and untextured (or, textured, with its first texture), back faces culled,
    //! seen from eye towards target; the pixel at the middle of the frame.
    gltest::SPixel drawFrom(scene::IMesh* mesh, const core::vector3df& eye, const core::vector3df& target,
                            bool textured = false)
    {
        beginFrame();
        core::CMatrix4 projection, view;
        projection.buildProjectionMatrixPerspectiveFovLH(1.2f, static_cast<f32>(Width) / Height, 0.05f, 100.0f);
        view.buildCameraLookAtMatrixLH(eye, target, core::vector3df(0.0f, 1.0f, 0.0f));
        m_driver->setTransform(video::ETS_PROJECTION, projection);
        m_driver->setTransform(video::ETS_VIEW, view);
        m_driver->setTransform(video::ETS_WORLD, core::CMatrix4());
        for (u32 b = 0; b < mesh->getMeshBufferCount(); ++b)
        {
            scene::IMeshBuffer* buffer = mesh->getMeshBuffer(b);
            video::SMaterial material = buffer->getMaterial();
            material.setMaterialType(video::EMT_SOLID);
            for (u32 layer = textured ? 1 : 0; layer < video::MATERIAL_MAX_TEXTURES; ++layer)
                material.setTexture(layer, nullptr);
            material.setFlag(video::EMF_LIGHTING, false);
            material.setFlag(video::EMF_BACK_FACE_CULLING, true);
            material.setFlag(video::EMF_FRONT_FACE_CULLING, false);
            m_driver->setMaterial(material);
            m_driver->drawMeshBuffer(buffer);
        }
        m_driver->endScene();
        return pixel(Width / 2, Height / 2);
    }
};

TEST_F(MeshFileLoaderGLTest, CratesShowTheirFrontsFromOutsideAndNothingFromInside)
{
    const char* const files[] = {"crate.obj", "crate.stl",  "crate_text.stl", "crate.3ds",        "crate.dmf",
                                 "crate.md2", "crate.x",    "crate_binary.x", "crate.irrmesh",    "crate.oct",
                                 "crate.csm", "crate.lmts", "crate.my3d",     "crate_packed.my3d"};
    // Our axes: the original crate mirrored in X.
    const core::vector3df centre(-(CDemoMeshSamples::CRATE_MIN[0] + CDemoMeshSamples::CRATE_MAX[0]) / 2.0f,
                                 (CDemoMeshSamples::CRATE_MIN[1] + CDemoMeshSamples::CRATE_MAX[1]) / 2.0f,
                                 (CDemoMeshSamples::CRATE_MIN[2] + CDemoMeshSamples::CRATE_MAX[2]) / 2.0f);
    const core::vector3df outsideEyes[] = {centre + core::vector3df(0.0f, 0.0f, -12.0f),
                                           centre + core::vector3df(9.0f, 2.0f, 0.0f),
                                           centre + core::vector3df(-3.0f, 9.0f, 4.0f)};
    for (const char* name : files)
    {
        SCOPED_TRACE(name);
        scene::IAnimatedMesh* mesh = smgr->getMesh((std::string("Samples/Meshes/") + name).c_str());
        ASSERT_NE(mesh, nullptr);
        for (const core::vector3df& eye : outsideEyes)
        {
            const gltest::SPixel seen = drawFrom(mesh->getMesh(0), eye, centre);
            EXPECT_FALSE(gltest::near(seen, 0, 0, 0, 8)) << gltest::describe(seen);
        }
        // From the middle of the crate every wall turns its back.
        const gltest::SPixel inside = drawFrom(mesh->getMesh(0), centre, centre + core::vector3df(0.0f, 0.0f, 1.0f));
        EXPECT_TRUE(gltest::near(inside, 0, 0, 0, 8)) << gltest::describe(inside);
    }
}

// The packed crate holds its picture in the file: rows of a light grey above rows of a blue, packed in runs. Drawn
// textured, its front shows both colours (shaded by the crate's vertex colour); nothing else on it could.
TEST_F(MeshFileLoaderGLTest, PicturesHeldInAnExporterFileShowTheirColours)
{
    scene::IAnimatedMesh* mesh = smgr->getMesh("Samples/Meshes/crate_packed.my3d");
    ASSERT_NE(mesh, nullptr);
    video::ITexture* texture = mesh->getMeshBuffer(0u)->getMaterial().getTexture(0);
    ASSERT_NE(texture, nullptr);
    const s32 side = static_cast<s32>(CDemoMeshSamples::PACKED_SIDE);
    EXPECT_EQ(texture->getOriginalSize(), core::dimension2d<s32>(side, side));

    const core::vector3df centre(-(CDemoMeshSamples::CRATE_MIN[0] + CDemoMeshSamples::CRATE_MAX[0]) / 2.0f,
                                 (CDemoMeshSamples::CRATE_MIN[1] + CDemoMeshSamples::CRATE_MAX[1]) / 2.0f,
                                 (CDemoMeshSamples::CRATE_MIN[2] + CDemoMeshSamples::CRATE_MAX[2]) / 2.0f);
    drawFrom(mesh->getMesh(0), centre + core::vector3df(0.0f, 0.0f, -12.0f), centre, true);
    bool seen[2] = {false, false};
    for (s32 y = 0; y < Height; ++y)
    {
        const gltest::SPixel p = pixel(Width / 2, y);
        for (int c = 0; c < 2; ++c)
        {
            // Unlit, the picture is modulated by the vertices' colour, the crate's.
            const u32 argb = CDemoMeshSamples::PACKED_ARGB[c], rgb = CDemoMeshSamples::CRATE_RGB;
            auto shade = [&](int shift)
            { return static_cast<int>(((argb >> shift) & 0xFF) * ((rgb >> shift) & 0xFF) / 255); };
            seen[c] = seen[c] || gltest::near(p, shade(16), shade(8), shade(0), 8);
        }
    }
    EXPECT_TRUE(seen[0]);
    EXPECT_TRUE(seen[1]);
}

} // namespace
