// The shared headless-GL fixture of the driver tests: one offscreen OpenGL ES 1.1 context on Mesa per test suite,
// an RGBA8 framebuffer with a 16-bit depth buffer per test, and the OpenGL ES driver drawing into it. Pixels are read
// back with glReadPixels.
#pragma once

#include "engine/SIrrlichtCreationParameters.h"
#include "engine/core/irrAllocator.h"
#include "engine/scene/CBatchBuffer.h"
#include "engine/video/COpenGLESDriver.h"
#include "engine/video/IImage.h"
#include "engine/video/IMaterialRenderer.h"
#include "engine/video/ITexture.h"
#include "engine/video/S3DVertex.h"
#include "engine/video/SGLFunctions.h"
#include "engine/video/SMaterial.h"
#include "platform/CGLContext.h"
#include "platform/CSurface.h"
#include "platform/SFramebufferFunctions.h"

#include <gtest/gtest.h>

#include <GLES/glext.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace gltest
{

using namespace irr;

//! A pixel read back, as four bytes.
struct SPixel
{
    int r = 0;
    int g = 0;
    int b = 0;
    int a = 0;
};

inline bool near(const SPixel& p, int r, int g, int b, int tolerance = 3)
{
    return std::abs(p.r - r) <= tolerance && std::abs(p.g - g) <= tolerance && std::abs(p.b - b) <= tolerance;
}

inline std::string describe(const SPixel& p)
{
    return "(" + std::to_string(p.r) + ", " + std::to_string(p.g) + ", " + std::to_string(p.b) + ", " +
           std::to_string(p.a) + ")";
}

class GLDriverFixture : public ::testing::Test
{
public:
    static void SetUpTestSuite()
    {
        s_surface = new platform::CSurface();
        std::string error;
        if (!s_surface->open(true, error))
        {
            s_error = error;
            return;
        }
    }

    static void TearDownTestSuite()
    {
        if (s_surface)
            s_surface->close();
        delete s_surface;
        s_surface = nullptr;
    }

protected:
    //! Screen size of the driver and of the framebuffer: a small portrait target.
    static constexpr s32 Width = 96;
    static constexpr s32 Height = 128;

    void SetUp() override
    {
        ASSERT_TRUE(s_error.empty()) << s_error;
        // A fresh context for each test: the driver's shadows start from GL's defaults.
        m_context = std::make_unique<platform::CGLContext>(*s_surface);
        ASSERT_TRUE(m_context->isValid());
        ASSERT_TRUE(m_context->makeCurrent());
        platform::SFramebufferFunctions& fbo = platform::framebufferOES();
        fbo.genFramebuffers(1, &m_framebuffer);
        fbo.genRenderbuffers(1, &m_colour);
        fbo.genRenderbuffers(1, &m_depth);
        fbo.bindFramebuffer(GL_FRAMEBUFFER_OES, m_framebuffer);
        fbo.bindRenderbuffer(GL_RENDERBUFFER_OES, m_colour);
        fbo.renderbufferStorage(GL_RENDERBUFFER_OES, GL_RGBA8_OES, Width, Height);
        fbo.framebufferRenderbuffer(GL_FRAMEBUFFER_OES, GL_COLOR_ATTACHMENT0_OES, GL_RENDERBUFFER_OES, m_colour);
        fbo.bindRenderbuffer(GL_RENDERBUFFER_OES, m_depth);
        fbo.renderbufferStorage(GL_RENDERBUFFER_OES, WithStencil ? GL_DEPTH24_STENCIL8_OES : GL_DEPTH_COMPONENT16_OES,
                                Width, Height);
        fbo.framebufferRenderbuffer(GL_FRAMEBUFFER_OES, GL_DEPTH_ATTACHMENT_OES, GL_RENDERBUFFER_OES, m_depth);
        if (WithStencil)
            fbo.framebufferRenderbuffer(GL_FRAMEBUFFER_OES, GL_STENCIL_ATTACHMENT_OES, GL_RENDERBUFFER_OES, m_depth);
        ASSERT_EQ(fbo.checkFramebufferStatus(GL_FRAMEBUFFER_OES), static_cast<GLenum>(GL_FRAMEBUFFER_COMPLETE_OES));

        SIrrlichtCreationParameters params;
        params.DriverType = video::EDT_OGLES1;
        params.WindowSize = core::dimension2d<s32>(Width, Height);
        params.Stencilbuffer = WithStencil;
        m_driver = static_cast<video::COpenGLESDriver*>(video::createOpenGLES1Driver(params, nullptr, nullptr));
        ASSERT_NE(m_driver, nullptr);
    }

    //! Set by a fixture before SetUp for a depth-and-stencil buffer and a driver that uses it.
    bool WithStencil = false;

    void TearDown() override
    {
        if (m_driver)
            m_driver->drop();
        m_driver = nullptr;
        if (m_context && m_context->makeCurrent())
        {
            platform::SFramebufferFunctions& fbo = platform::framebufferOES();
            fbo.bindFramebuffer(GL_FRAMEBUFFER_OES, 0);
            fbo.deleteFramebuffers(1, &m_framebuffer);
            fbo.deleteRenderbuffers(1, &m_colour);
            fbo.deleteRenderbuffers(1, &m_depth);
        }
        m_context.reset();
    }

    //! The pixel at column x and row y counted from the top of the framebuffer.
    SPixel pixel(int x, int y) const
    {
        unsigned char rgba[4] = {0, 0, 0, 0};
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(x, Height - 1 - y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
        return SPixel{rgba[0], rgba[1], rgba[2], rgba[3]};
    }

    //! Every pixel, rows from the bottom as GL keeps them.
    std::vector<unsigned char> allPixels() const
    {
        std::vector<unsigned char> rgba(static_cast<size_t>(Width) * Height * 4);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, Width, Height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
        return rgba;
    }

    //! Clears colour and depth to color and begins a frame.
    void beginFrame(video::SColor color = video::SColor(255, 0, 0, 0))
    {
        m_driver->setClearColor(color);
        m_driver->beginScene();
        m_driver->clearBuffers(3);
    }

    //! A texture from a w x h image filled by fill(x, y).
    template <class F> video::ITexture* makeTexture(const c8* name, s32 w, s32 h, F fill)
    {
        video::IImage* image = m_driver->createImage(video::ECF_A8R8G8B8, core::dimension2d<s32>(w, h));
        for (s32 y = 0; y < h; ++y)
            for (s32 x = 0; x < w; ++x)
                image->setPixel(x, y, fill(x, y));
        video::ITexture* texture = m_driver->addTexture(name, image);
        image->drop();
        return texture;
    }

    //! An unlit material of type with up to two textures and without culling or depth test.
    static video::SMaterial flatMaterial(video::E_MATERIAL_TYPE type = video::EMT_SOLID,
                                         video::ITexture* first = nullptr, video::ITexture* second = nullptr)
    {
        video::SMaterial m;
        m.setMaterialType(type);
        m.setFlag(video::EMF_LIGHTING, false);
        m.setFlag(video::EMF_BACK_FACE_CULLING, false);
        m.setFlag(video::EMF_ZBUFFER, false);
        m.setTexture(0, first);
        m.setTexture(1, second);
        return m;
    }

    video::COpenGLESDriver* m_driver = nullptr;

    static inline platform::CSurface* s_surface = nullptr;
    std::unique_ptr<platform::CGLContext> m_context;
    static inline std::string s_error;

private:
    GLuint m_framebuffer = 0;
    GLuint m_colour = 0;
    GLuint m_depth = 0;
};

//! Vertices in normalised device coordinates (identity transforms) with two texture coordinates.
struct SQuad
{
    std::vector<video::S3DVertex2TCoords> vertices;
    std::vector<u16> indices;
};

//! An axis-aligned rectangle in normalised device coordinates at depth z, as two triangles, counter-clockwise.
inline SQuad makeQuad(f32 x0, f32 y0, f32 x1, f32 y1, video::SColor color, f32 z = 0.0f)
{
    SQuad q;
    const core::vector3df n(0, 0, -1);
    q.vertices = {video::S3DVertex2TCoords({x0, y0, z}, n, color, {0, 1}, {0, 1}),
                  video::S3DVertex2TCoords({x1, y0, z}, n, color, {1, 1}, {1, 1}),
                  video::S3DVertex2TCoords({x1, y1, z}, n, color, {1, 0}, {1, 0}),
                  video::S3DVertex2TCoords({x0, y1, z}, n, color, {0, 0}, {0, 0})};
    q.indices = {0, 1, 2, 0, 2, 3};
    return q;
}

inline void drawQuad(video::IVideoDriver* driver, const SQuad& q)
{
    driver->drawVertexPrimitiveList(q.vertices.data(), q.indices.data(), 0, static_cast<u32>(q.vertices.size()),
                                    static_cast<u32>(q.indices.size() / 3), video::EVT_2TCOORDS, scene::EPT_TRIANGLES,
                                    video::EIT_16BIT);
}

//! Puts a recorder in front of some of the driver's GL entry points for its lifetime; calls still reach GL.
class CGLCallRecorder
{
public:
    CGLCallRecorder() : m_saved(video::glFunctions())
    {
        s_log.clear();
        s_original = m_saved;
        video::SGLFunctions& gl = video::glFunctions();
        gl.Enable = [](GLenum c)
        {
            record("Enable", c);
            s_original.Enable(c);
        };
        gl.Disable = [](GLenum c)
        {
            record("Disable", c);
            s_original.Disable(c);
        };
        gl.BlendFunc = [](GLenum s, GLenum d)
        {
            record("BlendFunc", s, d);
            s_original.BlendFunc(s, d);
        };
        gl.TexEnvi = [](GLenum t, GLenum p, GLint v)
        {
            record("TexEnvi", p, static_cast<unsigned>(v));
            s_original.TexEnvi(t, p, v);
        };
        gl.TexEnvf = [](GLenum t, GLenum p, GLfloat v)
        {
            record("TexEnvf", p);
            s_original.TexEnvf(t, p, v);
        };
        gl.Materialfv = [](GLenum f, GLenum p, const GLfloat* v)
        {
            record("Materialfv", p);
            s_original.Materialfv(f, p, v);
        };
        gl.Materialf = [](GLenum f, GLenum p, GLfloat v)
        {
            record("Materialf", p);
            s_original.Materialf(f, p, v);
        };
        gl.BindTexture = [](GLenum t, GLuint n)
        {
            record("BindTexture", n);
            s_original.BindTexture(t, n);
        };
        gl.ActiveTexture = [](GLenum u)
        {
            record("ActiveTexture", u);
            s_original.ActiveTexture(u);
        };
        gl.DrawElements = [](GLenum m, GLsizei n, GLenum t, const GLvoid* i)
        {
            record("DrawElements", m, static_cast<unsigned>(n));
            s_original.DrawElements(m, n, t, i);
        };
        gl.DrawArrays = [](GLenum m, GLint f, GLsizei n)
        {
            record("DrawArrays", m, static_cast<unsigned>(n));
            s_original.DrawArrays(m, f, n);
        };
        gl.DepthMask = [](GLboolean f)
        {
            record("DepthMask", f);
            s_original.DepthMask(f);
        };
        gl.EnableClientState = [](GLenum a)
        {
            record("EnableClientState", a);
            s_original.EnableClientState(a);
        };
        gl.DisableClientState = [](GLenum a)
        {
            record("DisableClientState", a);
            s_original.DisableClientState(a);
        };
    }
    ~CGLCallRecorder() { video::glFunctions() = m_saved; }
    CGLCallRecorder(const CGLCallRecorder&) = delete;
    CGLCallRecorder& operator=(const CGLCallRecorder&) = delete;

    void clear() { s_log.clear(); }
    //! Calls whose text starts with prefix.
    size_t count(const std::string& prefix) const
    {
        size_t n = 0;
        for (const std::string& call : s_log)
            n += call.compare(0, prefix.size(), prefix) == 0 ? 1 : 0;
        return n;
    }
    const std::vector<std::string>& calls() const { return s_log; }

    static std::string hex(unsigned v)
    {
        char text[16];
        std::snprintf(text, sizeof text, "0x%X", v);
        return text;
    }

private:
    static void record(const char* name, unsigned a, long b = -1)
    {
        std::string call = std::string(name) + "(" + hex(a);
        if (b >= 0)
            call += ", " + hex(static_cast<unsigned>(b));
        s_log.push_back(call + ")");
    }

    video::SGLFunctions m_saved;
    static inline video::SGLFunctions s_original;
    static inline std::vector<std::string> s_log;
};

} // namespace gltest
