// The visible effect of the GL material renderers on Mesa: alpha test, additive and alpha blending, vertex alpha,
// lightmap modulation and scaling, and the packed blend of the one-texture renderer; plus the shadowed texture
// environment, which a call recorder shows.
#include "GLDriverFixture.h"

using namespace gltest;
using namespace irr;

namespace
{

class GLMaterialRenderers : public GLDriverFixture
{
protected:
    //! A 4 x 1 texture: two texels of left, two of right, sampled without filtering.
    video::ITexture* halves(const c8* name, video::SColor left, video::SColor right)
    {
        video::ITexture* t = makeTexture(name, 4, 1, [&](s32 x, s32) { return x < 2 ? left : right; });
        t->setMinFilter(video::ETF_NEAREST);
        t->setMagFilter(video::ETF_NEAREST);
        return t;
    }

    video::ITexture* plain(const c8* name, video::SColor colour)
    {
        return makeTexture(name, 2, 2, [&](s32, s32) { return colour; });
    }

    //! Clears to clear, draws a full-screen quad of vertex colour vertex with material, reads the centre pixel.
    SPixel drawFull(const video::SMaterial& material, video::SColor clear, video::SColor vertex = 0xFFFFFFFFu)
    {
        beginFrame(clear);
        m_driver->setMaterial(material);
        drawQuad(m_driver, makeQuad(-1, -1, 1, 1, vertex));
        m_driver->endScene();
        return pixel(Width / 2, Height / 2);
    }
};

} // namespace

TEST_F(GLMaterialRenderers, AlphaReferenceCutsTransparentTexels)
{
    video::ITexture* t = halves("cut", video::SColor(0, 255, 0, 0), video::SColor(255, 0, 255, 0));
    beginFrame(video::SColor(255, 0, 0, 255));
    m_driver->setMaterial(flatMaterial(video::EMT_TRANSPARENT_ALPHA_CHANNEL_REF, t));
    drawQuad(m_driver, makeQuad(-1, -1, 1, 1, 0xFFFFFFFFu));
    m_driver->endScene();
    EXPECT_TRUE(near(pixel(Width / 8, Height / 2), 0, 0, 255)) << describe(pixel(Width / 8, Height / 2));
    EXPECT_TRUE(near(pixel(Width * 7 / 8, Height / 2), 0, 255, 0)) << describe(pixel(Width * 7 / 8, Height / 2));

    // The same texture as a solid material draws the cut texels too.
    beginFrame(video::SColor(255, 0, 0, 255));
    m_driver->setMaterial(flatMaterial(video::EMT_SOLID, t));
    drawQuad(m_driver, makeQuad(-1, -1, 1, 1, 0xFFFFFFFFu));
    m_driver->endScene();
    EXPECT_TRUE(near(pixel(Width / 8, Height / 2), 255, 0, 0)) << describe(pixel(Width / 8, Height / 2));
}

TEST_F(GLMaterialRenderers, AdditiveAddsTheTextureToWhatIsThere)
{
    video::ITexture* t = plain("add", video::SColor(255, 100, 50, 0));
    const SPixel p = drawFull(flatMaterial(video::EMT_TRANSPARENT_ADD_COLOR, t), video::SColor(255, 0, 100, 0));
    EXPECT_TRUE(near(p, 100, 150, 0)) << describe(p);
}

TEST_F(GLMaterialRenderers, AlphaChannelBlendsByTheTexturesAlpha)
{
    video::ITexture* t = plain("blend", video::SColor(128, 200, 0, 0));
    const SPixel p = drawFull(flatMaterial(video::EMT_TRANSPARENT_ALPHA_CHANNEL, t), video::SColor(255, 0, 0, 200));
    EXPECT_TRUE(near(p, 100, 0, 100)) << describe(p);
}

TEST_F(GLMaterialRenderers, VertexAlphaBlendsByTheVertexColoursAlpha)
{
    video::ITexture* t = plain("white", video::SColor(255, 255, 255, 255));
    const SPixel p = drawFull(flatMaterial(video::EMT_TRANSPARENT_VERTEX_ALPHA, t), video::SColor(255, 0, 0, 200),
                              video::SColor(64, 255, 0, 0));
    // Source added in full, destination kept by one minus the vertex alpha.
    EXPECT_TRUE(near(p, 255, 0, 150)) << describe(p);
}

TEST_F(GLMaterialRenderers, LightmapModulatesTheSecondLayerAndScales)
{
    video::ITexture* base = plain("base", video::SColor(255, 200, 100, 50));
    video::ITexture* light = plain("light", video::SColor(255, 128, 128, 255));
    const video::SColor black(255, 0, 0, 0);
    const struct
    {
        video::E_MATERIAL_TYPE type;
        int r, g, b;
    } cases[] = {{video::EMT_LIGHTMAP, 100, 50, 50},
                 {video::EMT_LIGHTMAP_M2, 200, 100, 100},
                 {video::EMT_LIGHTMAP_M4, 255, 200, 200},
                 {video::EMT_LIGHTMAP_ADD, 200, 100, 177},
                 {video::EMT_LIGHTMAP, 100, 50, 50}};
    // One renderer object serves these types: switching between them must follow the type every time.
    for (const auto& c : cases)
    {
        const SPixel p = drawFull(flatMaterial(c.type, base, light), black);
        EXPECT_TRUE(near(p, c.r, c.g, c.b, 4)) << c.type << " " << describe(p);
    }
}

TEST_F(GLMaterialRenderers, OneTextureBlendUsesThePackedFactors)
{
    video::ITexture* t = plain("packed", video::SColor(128, 200, 0, 0));
    video::SMaterial m = flatMaterial(video::EMT_ONETEXTURE_BLEND, t);
    // Source alpha over one minus source alpha, colour scale 1: an ordinary alpha blend.
    m.setMaterialTypeParam(static_cast<f32>((1 << 16) | (6 << 8) | 7));
    SPixel p = drawFull(m, video::SColor(255, 0, 0, 200));
    EXPECT_TRUE(near(p, 100, 0, 100)) << describe(p);
    // One and one: added.
    m.setMaterialTypeParam(static_cast<f32>((1 << 16) | (1 << 8) | 1));
    p = drawFull(m, video::SColor(255, 0, 0, 200));
    EXPECT_TRUE(near(p, 200, 0, 200)) << describe(p);
}

TEST_F(GLMaterialRenderers, SameTypeTwiceSetsTheEnvironmentOnce)
{
    video::ITexture* a = plain("a", video::SColor(255, 10, 10, 10));
    video::ITexture* b = plain("b", video::SColor(255, 20, 20, 20));
    beginFrame();
    m_driver->setMaterial(flatMaterial(video::EMT_TRANSPARENT_VERTEX_ALPHA, a));
    drawQuad(m_driver, makeQuad(-1, -1, 0, 0, 0xFFFFFFFFu));
    CGLCallRecorder recorder;
    m_driver->setMaterial(flatMaterial(video::EMT_TRANSPARENT_VERTEX_ALPHA, b));
    drawQuad(m_driver, makeQuad(0, 0, 1, 1, 0xFFFFFFFFu));
    m_driver->endScene();
    // Only the texture changed: it is bound, and no environment value or blend is sent again.
    EXPECT_EQ(recorder.count("TexEnvi"), 0u);
    EXPECT_EQ(recorder.count("BlendFunc"), 0u);
    EXPECT_EQ(recorder.count("BindTexture"), 1u);
}

TEST_F(GLMaterialRenderers, UnsupportedTypesSetNothing)
{
    video::ITexture* t = plain("n", video::SColor(255, 10, 10, 10));
    beginFrame();
    m_driver->setMaterial(flatMaterial(video::EMT_SOLID, t));
    drawQuad(m_driver, makeQuad(-1, -1, 0, 0, 0xFFFFFFFFu));
    CGLCallRecorder recorder;
    m_driver->setMaterial(flatMaterial(video::EMT_NORMAL_MAP_SOLID, t));
    drawQuad(m_driver, makeQuad(0, 0, 1, 1, 0xFFFFFFFFu));
    m_driver->endScene();
    EXPECT_EQ(recorder.count("TexEnvi"), 0u);
    EXPECT_EQ(recorder.count("Enable("), 0u);
    EXPECT_EQ(recorder.count("Disable("), 0u);
    EXPECT_EQ(recorder.count("DrawElements"), 1u);
}
