// The extension record's parsing of the GL version and extension texts, and its feature answers.
#include "engine/video/CCommonGLExtensionHandler.h"

#include <gtest/gtest.h>

using namespace irr;
using namespace irr::video;

namespace
{
// Checks how extension and version texts turn into the record's answers, without needing a GL
// context. An empty subclass stands in for a driver; the tests feed it texts through
// parseExtensionList and then ask the query methods. Flags live in the object, so a test that
// parses twice sees the sum of both calls.
class TestExtensions : public CCommonGLExtensionHandler
{
};
} // namespace

TEST(CommonGLExtensionHandler, ReadsTheVersionNumberAroundTheFirstDot)
{
    const struct
    {
        const char* text;
        u32 version;
    } cases[] = {{"OpenGL ES-CM 1.1 Mesa 22.3.6", 102},
                 {"OpenGL ES-CM 1.0", 100},
                 {"1.1", 102},
                 {"no number", 0},
                 {"", 0},
                 {"OpenGL ES 2.0 x", 200}};
    // Text before the number and after it is skipped, and a text with no number gives 0.
    for (const auto& c : cases)
        EXPECT_EQ(CCommonGLExtensionHandler::parseVersion(c.text), c.version) << c.text;
}

TEST(CommonGLExtensionHandler, ParsesEveryNameTheLastOneToo)
{
    // The second name has no space after it, so a parser that stores a name only on meeting a
    // space would lose it.
    TestExtensions e;
    e.parseExtensionList("GL_OES_texture_npot GL_OES_framebuffer_object");
    EXPECT_TRUE(e.queryOpenGLFeature(CCommonGLExtensionHandler::IRR_OES_texture_npot));
    EXPECT_TRUE(e.queryOpenGLFeature(CCommonGLExtensionHandler::IRR_OES_framebuffer_object));
    EXPECT_TRUE(e.queryFeature(EVDF_FRAMEBUFFER_OBJECT));
    EXPECT_TRUE(e.queryFeature(EVDF_TEXTURE_NPOT));
}

TEST(CommonGLExtensionHandler, IgnoresUnknownAndPartialNames)
{
    TestExtensions e;
    // One name is longer than a known one and one is shorter, so prefix matching in either
    // direction would set a flag wrongly. Extra spaces must not produce names.
    e.parseExtensionList("  GL_OES_point_sprite_x GL_OES_point  GL_FOO ");
    EXPECT_FALSE(e.hasPointSprites());
    EXPECT_FALSE(e.queryFeature(EVDF_FRAMEBUFFER_OBJECT));
    EXPECT_FALSE(e.queryFeature(EVDF_TEXTURE_NPOT));
    e.parseExtensionList("GL_OES_point_sprite");
    EXPECT_TRUE(e.hasPointSprites());
    // A null list is accepted and leaves the flags found earlier as they were.
    e.parseExtensionList(nullptr);
    EXPECT_TRUE(e.hasPointSprites());
}

TEST(CommonGLExtensionHandler, FixedFeatureAnswers)
{
    // Nothing is parsed here, so these answers do not depend on the extension text.
    TestExtensions e;
    for (E_VIDEO_DRIVER_FEATURE f :
         {EVDF_RENDER_TO_TARGET, EVDF_MULTITEXTURE, EVDF_BILINEAR_FILTER, EVDF_MIP_MAP, EVDF_VERTEX_BUFFER_OBJECT})
        EXPECT_TRUE(e.queryFeature(f)) << f;
    for (E_VIDEO_DRIVER_FEATURE f : {EVDF_HARDWARE_TL, EVDF_STENCIL_BUFFER, EVDF_ARB_GLSL, EVDF_COUNT})
        EXPECT_FALSE(e.queryFeature(f)) << f;
    EXPECT_EQ(e.getTextureUnitCount(), 1u);
}
