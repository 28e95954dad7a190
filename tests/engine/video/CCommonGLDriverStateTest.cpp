// The shadowed fixed-function state: which GL calls the driver makes when a material, a texture or the current
// material changes, seen through a recorder in front of the driver's GL entry points where pixels cannot tell.
#include "GLDriverFixture.h"
#include "VideoTestDoubles.h"

#include "engine/video/CProcessBufferHeap.h"

#include <cstring>

using namespace gltest;
using namespace irr;

namespace
{

class GLDriverState : public GLDriverFixture
{
protected:
    void drawSmall() { drawQuad(m_driver, makeQuad(-1, -1, -0.5f, -0.5f, video::SColor(255, 255, 255, 255))); }

    static std::string call(const char* name, unsigned a)
    {
        return std::string(name) + "(" + CGLCallRecorder::hex(a) + ")";
    }

    static bool has(const CGLCallRecorder& r, const std::string& text)
    {
        for (const std::string& c : r.calls())
        {
            if (c == text)
                return true;
        }
        return false;
    }
};

} // namespace

TEST_F(GLDriverState, MaterialColoursAreSentOnlyWhenTheyDiffer)
{
    video::SMaterial lit;
    lit.setFlag(video::EMF_COLOR_MATERIAL, false);
    lit.setAmbientColor(video::SColor(255, 10, 20, 30));
    lit.setDiffuseColor(video::SColor(255, 40, 50, 60));
    lit.setShininess(0.0f);
    lit.setSpecularColor(video::SColor(255, 1, 2, 3));
    beginFrame();
    m_driver->setMaterial(lit);
    CGLCallRecorder recorder;
    drawSmall();
    // Ambient and diffuse differ from GL's defaults; a shininess of 0 never sends the specular colour.
    EXPECT_TRUE(has(recorder, call("Materialfv", GL_AMBIENT)));
    EXPECT_TRUE(has(recorder, call("Materialfv", GL_DIFFUSE)));
    EXPECT_FALSE(has(recorder, call("Materialfv", GL_SPECULAR)));

    recorder.clear();
    video::SMaterial other = lit;
    other.setMaterialType(video::EMT_TRANSPARENT_ADD_COLOR);
    m_driver->setMaterial(other);
    drawSmall();
    EXPECT_EQ(recorder.count("Materialfv"), 0u) << "same colours, other type";

    recorder.clear();
    m_driver->setMaterial(other);
    drawSmall();
    EXPECT_EQ(recorder.count("Materialfv"), 0u);
    EXPECT_EQ(recorder.count("Enable("), 0u) << "an equal material is not applied again";
    m_driver->endScene();
}

TEST_F(GLDriverState, ColourMaterialOffSendsTheCachedColoursAgain)
{
    beginFrame();
    video::SMaterial on; // lighting with colour material
    m_driver->setMaterial(on);
    drawSmall();
    video::SMaterial off;
    off.setFlag(video::EMF_COLOR_MATERIAL, false);
    off.setAmbientColor(video::SColor(255, 0, 0, 0));
    off.setDiffuseColor(video::SColor(255, 255, 255, 255));
    m_driver->setMaterial(off);
    CGLCallRecorder recorder;
    drawSmall();
    EXPECT_TRUE(has(recorder, call("Disable", GL_COLOR_MATERIAL)));
    EXPECT_EQ(recorder.count(call("Materialfv", GL_AMBIENT)), 2u) << "once as changed, once after colour material";
    m_driver->endScene();
}

TEST_F(GLDriverState, ATextureIsBoundOnceWhileItStays)
{
    video::ITexture* t = makeTexture("bound", 2, 2, [](s32, s32) { return video::SColor(255, 1, 2, 3); });
    beginFrame();
    CGLCallRecorder recorder;
    m_driver->setMaterial(flatMaterial(video::EMT_SOLID, t));
    drawSmall();
    video::SMaterial second = flatMaterial(video::EMT_TRANSPARENT_ADD_COLOR, t);
    m_driver->setMaterial(second);
    drawSmall();
    m_driver->endScene();
    EXPECT_EQ(recorder.count("BindTexture"), 1u);
    EXPECT_EQ(m_driver->getTextureBindingCount(), 1u);
    EXPECT_EQ(m_driver->getBoundTexture(0), t);
}

TEST_F(GLDriverState, TransparentTypesWriteDepthOnlyWhenAsked)
{
    const struct
    {
        video::E_MATERIAL_TYPE type;
        bool option;
        unsigned mask;
    } cases[] = {{video::EMT_TRANSPARENT_ADD_COLOR, false, 0},
                 {video::EMT_TRANSPARENT_VERTEX_ALPHA, true, 1},
                 {video::EMT_TRANSPARENT_ALPHA_CHANNEL_REF, false, 1},
                 {video::EMT_2D_ALPHA, false, 0},
                 {video::EMT_SOLID, false, 1}};
    for (const auto& c : cases)
    {
        beginFrame();
        m_driver->setOption(video::EDO_ZWRITE_ON_TRANSPARENT, c.option);
        video::SMaterial m = flatMaterial(c.type);
        m.setFlag(video::EMF_ZWRITE_ENABLE, true);
        m_driver->setMaterial(m);
        CGLCallRecorder recorder;
        drawSmall();
        m_driver->endScene();
        ASSERT_GE(recorder.count("DepthMask"), 1u);
        EXPECT_TRUE(has(recorder, call("DepthMask", c.mask))) << c.type << " " << c.option;
    }
}

TEST_F(GLDriverState, ATypeWithoutRendererStillGetsTheBasicStates)
{
    // A depth-tested quad near the viewer, then a far one of a type no renderer serves, without depth test: the
    // far one must cover the near one, so its basic states reached GL.
    beginFrame();
    video::SMaterial nearMaterial = flatMaterial();
    nearMaterial.setFlag(video::EMF_ZBUFFER, true);
    m_driver->setMaterial(nearMaterial);
    drawQuad(m_driver, makeQuad(-1, -1, 1, 1, video::SColor(255, 255, 0, 0), -0.5f));
    video::SMaterial unknown = flatMaterial();
    unknown.setMaterialType(static_cast<video::E_MATERIAL_TYPE>(40));
    CGLCallRecorder recorder;
    m_driver->setMaterial(unknown);
    drawQuad(m_driver, makeQuad(-1, -1, 1, 1, video::SColor(255, 0, 255, 0), 0.5f));
    m_driver->endScene();
    EXPECT_TRUE(has(recorder, call("Disable", GL_DEPTH_TEST)));
    // No renderer asks for vertex colours, so the quad takes GL's current colour (white); the red one is covered.
    EXPECT_TRUE(near(pixel(Width / 2, Height / 2), 255, 255, 255)) << describe(pixel(Width / 2, Height / 2));
}

TEST_F(GLDriverState, CurrentMaterialFlushesTheBatchOnlyForVisibleChanges)
{
    beginFrame();
    m_driver->setOption(video::EDO_2D_BATCHING, true);
    video::ITexture* t = makeTexture("m", 2, 2, [](s32, s32) { return video::SColor(255, 9, 9, 9); });
    video::SMaterial base = flatMaterial(video::EMT_SOLID, t);
    m_driver->setMaterial(base);
    drawSmall();
    ASSERT_EQ(m_driver->getBatchBuffer()->getIndexCount(), 6u);

    // Only a texture matrix differs: batched coordinates are already transformed.
    video::SMaterial moved = base;
    core::CMatrix4 shift;
    shift[8] = 0.5f;
    moved.setTextureMatrix(0, shift);
    m_driver->setMaterial(moved);
    EXPECT_EQ(m_driver->getBatchBuffer()->getIndexCount(), 6u);

    // Only the diffuse colour differs while the vertex colours drive it: no flush either.
    video::SMaterial tinted = moved;
    tinted.setDiffuseColor(video::SColor(255, 1, 1, 1));
    m_driver->setMaterial(tinted);
    EXPECT_EQ(m_driver->getBatchBuffer()->getIndexCount(), 6u);

    // With lighting and without colour material the diffuse colour shows: flush.
    video::SMaterial lit = tinted;
    lit.setFlag(video::EMF_LIGHTING, true);
    m_driver->setMaterial(lit);
    EXPECT_EQ(m_driver->getBatchBuffer()->getIndexCount(), 0u);
    m_driver->endScene();
}

TEST_F(GLDriverState, BatchingOffFlushesAndLightsBeyondTheLimitAreIgnored)
{
    beginFrame();
    m_driver->setOption(video::EDO_2D_BATCHING, true);
    m_driver->setMaterial(flatMaterial());
    drawSmall();
    ASSERT_EQ(m_driver->getBatchBuffer()->getIndexCount(), 6u);
    m_driver->setOption(video::EDO_2D_BATCHING, false);
    EXPECT_EQ(m_driver->getBatchBuffer()->getIndexCount(), 0u);

    m_driver->deleteAllDynamicLights();
    video::SLight light;
    for (u32 i = 0; i < m_driver->getMaximalDynamicLightAmount() + 1; ++i)
        m_driver->addDynamicLight(light);
    EXPECT_EQ(m_driver->getDynamicLightCount(), m_driver->getMaximalDynamicLightAmount());
    m_driver->endScene();
}

TEST_F(GLDriverState, ProcessBuffersLendTemporaryAndKeptVertexMemory)
{
    acquireProcessBufferHeap();
    const u32 before = getProcessBufferHeap().getUsedSize();
    video::S3DVertexComponentArrays arrays;
    const u32 mask = video::EVA_POSITION | video::EVA_COLOR;
    ASSERT_EQ(m_driver->getProcessBuffer(10, 14, mask, video::EPBT_TEMPORARY, arrays, nullptr, false),
              video::EPBR_READY);
    const u32 stride = arrays.Position.Stride;
    EXPECT_EQ(stride, 16u);
    // Vertex 10 is the block's first vertex; all four can be written.
    u8* first = static_cast<u8*>(arrays.Position.Pointer) + 10 * stride;
    EXPECT_TRUE(getProcessBufferHeap().isInArena(first));
    std::memset(first, 0xAB, 4 * stride);
    EXPECT_EQ(static_cast<u8*>(arrays.Color.Pointer) + 10 * stride, first + 12);
    m_driver->releaseProcessBuffer(video::EPBT_TEMPORARY, arrays.Position.Pointer, 10, stride);
    EXPECT_EQ(getProcessBufferHeap().getUsedSize(), before);
    EXPECT_EQ(m_driver->getProcessBuffer(3, 3, mask, video::EPBT_TEMPORARY, arrays, nullptr, false),
              video::EPBR_FAILED);

    {
        videotest::CTestMeshBuffer buffer(4, {0, 1, 2});
        video::IDriverBinding** slot = buffer.getDriverBindingSlot();
        EXPECT_EQ(m_driver->getProcessBuffer(0, 4, mask, video::EPBT_KEPT, arrays, slot, false),
                  video::EPBR_NOT_NEEDED);
        ASSERT_NE(*slot, nullptr);
        ASSERT_EQ(m_driver->getProcessBuffer(0, 4, mask, video::EPBT_KEPT, arrays, slot, true), video::EPBR_READY);
        void* kept = arrays.Position.Pointer;
        std::memset(kept, 0, 4 * 16);
        // The same range again: the same memory; another range without allocating: refused.
        EXPECT_EQ(m_driver->getProcessBuffer(0, 4, mask, video::EPBT_KEPT, arrays, slot, false), video::EPBR_READY);
        EXPECT_EQ(arrays.Position.Pointer, kept);
        EXPECT_EQ(m_driver->getProcessBuffer(0, 3, mask, video::EPBT_KEPT, arrays, slot, false),
                  video::EPBR_OTHER_RANGE);
        // A kept block makes a temporary one unnecessary.
        EXPECT_EQ(m_driver->getProcessBuffer(0, 4, mask, video::EPBT_TEMPORARY, arrays, slot, false),
                  video::EPBR_NOT_NEEDED);
        EXPECT_EQ(m_driver->getProcessBuffer(0, 3, mask, video::EPBT_KEPT, arrays, slot, true), video::EPBR_READY);
    } // the mesh buffer deletes its binding, which frees the block
    releaseProcessBufferHeap();
}
