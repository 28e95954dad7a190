#include "platform/CSurface.h"

#include "platform/SFramebufferFunctions.h"

#include <GLES/glext.h>

#include <cstdio>
#include <cstring>

namespace platform
{

namespace
{
constexpr int kTextureSize = 1024; // power-of-two texture that holds the 768 x 1024 view

// Keeps the GL library loaded after the last window closes: unloading it would drop the driver's remaining
// allocations out of reach (reported as leaks) and make the next surface load it again.
void holdGLLibrary()
{
    static const char* s_heldFor = nullptr;
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver && driver != s_heldFor && SDL_GL_LoadLibrary(nullptr) == 0)
        s_heldFor = driver;
}

void setContextAttributes(bool share)
{
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 1);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 1);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 5);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 6);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 5);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 16);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_SHARE_WITH_CURRENT_CONTEXT, share ? 1 : 0);
}
//! The presenting context current for a scope: the caller's drawing is flushed first, so that it reaches the shared
//! renderbuffer before the presenter reads or draws it, and the caller's context is current again after.
class SurfacePresenterScope
{
public:
    SurfacePresenterScope(SDL_Window* window, SDL_GLContext presenter)
        : m_window(window), m_caller(SDL_GL_GetCurrentContext())
    {
        if (m_caller)
            glFlush();
        SDL_GL_MakeCurrent(window, presenter);
    }
    ~SurfacePresenterScope()
    {
        framebufferOES().bindFramebuffer(GL_FRAMEBUFFER_OES, 0);
        SDL_GL_MakeCurrent(m_window, m_caller);
    }
    SurfacePresenterScope(const SurfacePresenterScope&) = delete;
    SurfacePresenterScope& operator=(const SurfacePresenterScope&) = delete;

private:
    SDL_Window* m_window;
    SDL_GLContext m_caller;
};
} // namespace

uint32_t SPicture::pixel(int x, int y) const
{
    if (x < 0 || y < 0 || x >= width || y >= height)
        return 0;
    const uint8_t* p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3];
}

CSurface::~CSurface()
{
    close();
}

bool CSurface::open(bool headless, std::string& error)
{
    close();
    if (!headless)
    {
        const char* driver = nullptr;
        if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
        {
            std::fprintf(stderr, "garvo4: no display (%s); running headless\n", SDL_GetError());
            headless = true;
        }
        else if ((driver = SDL_GetCurrentVideoDriver()) &&
                 (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0))
        {
            // SDL falls back to a driver without a screen when no display server answers.
            std::fprintf(stderr, "garvo4: no display; running headless\n");
            headless = true;
        }
        else
        {
            // The profile decides which GL library SDL loads (EGL for OpenGL ES), so it is set first.
            setContextAttributes(false);
            holdGLLibrary();
            m_window = SDL_CreateWindow("Garvo4", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        CLandscapeMapping::kWindowWidth, CLandscapeMapping::kWindowHeight,
                                        SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN);
            if (!m_window || !createPresenter(error))
            {
                std::fprintf(stderr, "garvo4: cannot open a window (%s); running headless\n",
                             m_window ? error.c_str() : SDL_GetError());
                close();
                // The offscreen driver can only be chosen once the window driver is shut down.
                SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
                headless = true;
            }
        }
    }
    if (headless)
    {
        const char* driver = SDL_GetCurrentVideoDriver();
        if (driver && std::strcmp(driver, "offscreen") != 0)
            SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
        {
            error = std::string("cannot start the offscreen video driver: ") + SDL_GetError();
            return false;
        }
        setContextAttributes(false);
        holdGLLibrary();
        m_window = SDL_CreateWindow("Garvo4", 0, 0, CLandscapeMapping::kWindowWidth,
                                    CLandscapeMapping::kWindowHeight, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        if (!m_window)
        {
            error = std::string("cannot create the offscreen surface: ") + SDL_GetError();
            close();
            return false;
        }
        if (!createPresenter(error))
        {
            close();
            return false;
        }
    }
    m_headless = headless;
    return true;
}

bool CSurface::createPresenter(std::string& error)
{
    m_presentContext = SDL_GL_CreateContext(m_window);
    if (!m_presentContext)
    {
        error = std::string("cannot create an OpenGL ES 1.1 context: ") + SDL_GetError();
        return false;
    }
    SDL_GL_MakeCurrent(m_window, m_presentContext);
    const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    if (!version || std::strstr(version, "OpenGL ES-CM 1.") == nullptr)
    {
        error = std::string("the context is not OpenGL ES 1.x: ") + (version ? version : "(none)");
        return false;
    }
    if (!framebufferOES().loaded() && !framebufferOES().load())
    {
        error = "GL_OES_framebuffer_object is not available";
        return false;
    }
    SDL_GL_SetSwapInterval(0);

    for (GLuint* texture : {&m_texture, &m_shownTexture})
    {
        glGenTextures(1, texture);
        glBindTexture(GL_TEXTURE_2D, *texture);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, kTextureSize, kTextureSize, 0, GL_RGB, GL_UNSIGNED_SHORT_5_6_5,
                     nullptr);
    }
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
    glEnable(GL_TEXTURE_2D);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_LIGHTING);
    glDisable(GL_BLEND);
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    framebufferOES().genFramebuffers(1, &m_readFramebuffer);
    const GLenum glError = glGetError();
    if (glError != GL_NO_ERROR)
    {
        char text[64];
        std::snprintf(text, sizeof text, "OpenGL ES error 0x%x while setting up the presenter", glError);
        error = text;
        return false;
    }
    return true;
}

void CSurface::close()
{
    if (m_presentContext)
    {
        SDL_GL_MakeCurrent(m_window, m_presentContext);
        for (GLuint* texture : {&m_texture, &m_shownTexture})
            if (*texture)
                glDeleteTextures(1, texture);
        if (m_readFramebuffer)
            framebufferOES().deleteFramebuffers(1, &m_readFramebuffer);
        SDL_GL_MakeCurrent(m_window, nullptr);
        SDL_GL_DeleteContext(m_presentContext);
    }
    m_presentContext = nullptr;
    m_texture = m_shownTexture = m_lastShown = m_readFramebuffer = 0;
    m_holdsPicture = false;
    if (m_window)
        SDL_DestroyWindow(m_window);
    m_window = nullptr;
    // SDL's video stays up for the life of the process: shutting it down unloads the GL driver, whose last
    // allocations would then show as leaks, and a later surface would pay for loading it again.
}

SDL_GLContext CSurface::createContext()
{
    if (!m_presentContext)
        return nullptr;
    SDL_GLContext previous = SDL_GL_GetCurrentContext();
    SDL_GL_MakeCurrent(m_window, m_presentContext);
    setContextAttributes(true);
    SDL_GLContext context = SDL_GL_CreateContext(m_window);
    setContextAttributes(false);
    SDL_GL_MakeCurrent(m_window, previous);
    return context;
}

void CSurface::destroyContext(SDL_GLContext context)
{
    if (!context)
        return;
    if (SDL_GL_GetCurrentContext() == context)
        SDL_GL_MakeCurrent(m_window, nullptr);
    SDL_GL_DeleteContext(context);
}

void CSurface::setOrientation(int orientation)
{
    if (orientation == CLandscapeMapping::kLandscapeLeft || orientation == CLandscapeMapping::kLandscapeRight ||
        orientation == CLandscapeMapping::kPortrait)
        m_orientation = orientation;
}

bool CSurface::attachRenderbuffer(GLuint renderbuffer)
{
    SFramebufferFunctions& fbo = framebufferOES();
    fbo.bindFramebuffer(GL_FRAMEBUFFER_OES, m_readFramebuffer);
    // Attached anew each time: the view may have deleted and remade its renderbuffer under the same name.
    fbo.framebufferRenderbuffer(GL_FRAMEBUFFER_OES, GL_COLOR_ATTACHMENT0_OES, GL_RENDERBUFFER_OES, renderbuffer);
    return fbo.checkFramebufferStatus(GL_FRAMEBUFFER_OES) == GL_FRAMEBUFFER_COMPLETE_OES;
}

void CSurface::drawTurned()
{
    // The view's corners in strip order, placed where they show in the window; the view's row 0 is the bottom row
    // of the texture. What the picture does not cover (portrait) stays black.
    static const SPoint kCorners[4] = {{0.f, 0.f},
                                       {0.f, float(CLandscapeMapping::kViewHeight)},
                                       {float(CLandscapeMapping::kViewWidth), 0.f},
                                       {float(CLandscapeMapping::kViewWidth), float(CLandscapeMapping::kViewHeight)}};
    GLfloat positions[8];
    GLfloat texCoords[8];
    for (int i = 0; i < 4; ++i)
    {
        const SPoint window = CLandscapeMapping::windowFromView(m_orientation, kCorners[i]);
        positions[i * 2] = window.x / CLandscapeMapping::kWindowWidth * 2.f - 1.f;
        positions[i * 2 + 1] = 1.f - window.y / CLandscapeMapping::kWindowHeight * 2.f;
        texCoords[i * 2] = kCorners[i].x / kTextureSize;
        texCoords[i * 2 + 1] = (CLandscapeMapping::kViewHeight - kCorners[i].y) / kTextureSize;
    }
    glClearColor(0.f, 0.f, 0.f, 1.f);
    glClear(GL_COLOR_BUFFER_BIT);
    glVertexPointer(2, GL_FLOAT, 0, positions);
    glTexCoordPointer(2, GL_FLOAT, 0, texCoords);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
}

bool CSurface::present(GLuint renderbuffer, bool keep)
{
    if (!m_presentContext || renderbuffer == 0)
        return false;
    SurfacePresenterScope scope(m_window, m_presentContext);
    const GLuint texture = keep ? m_texture : m_shownTexture;
    if (!copyRenderbuffer(renderbuffer, texture))
        return false;
    m_holdsPicture = m_holdsPicture || keep;
    m_lastShown = texture;
    return show(texture);
}

bool CSurface::presentAgain()
{
    if (!m_presentContext || !m_lastShown)
        return false;
    SurfacePresenterScope scope(m_window, m_presentContext);
    return show(m_lastShown);
}

bool CSurface::keepPicture(GLuint renderbuffer)
{
    if (!m_presentContext || renderbuffer == 0)
        return false;
    SurfacePresenterScope scope(m_window, m_presentContext);
    const bool ok = copyRenderbuffer(renderbuffer, m_texture);
    m_holdsPicture = m_holdsPicture || ok;
    return ok;
}

bool CSurface::restorePicture(GLuint renderbuffer)
{
    if (!m_presentContext || !m_holdsPicture || renderbuffer == 0)
        return false;
    SurfacePresenterScope scope(m_window, m_presentContext);
    if (!attachRenderbuffer(renderbuffer))
        return false;
    // Texel for pixel, rows from the bottom as they were copied: the picture comes back unchanged.
    static const GLfloat kPositions[8] = {-1.f, -1.f, 1.f, -1.f, -1.f, 1.f, 1.f, 1.f};
    const GLfloat u = float(CLandscapeMapping::kViewWidth) / kTextureSize;
    const GLfloat v = float(CLandscapeMapping::kViewHeight) / kTextureSize;
    const GLfloat texCoords[8] = {0.f, 0.f, u, 0.f, 0.f, v, u, v};
    glViewport(0, 0, CLandscapeMapping::kViewWidth, CLandscapeMapping::kViewHeight);
    glBindTexture(GL_TEXTURE_2D, m_texture);
    glVertexPointer(2, GL_FLOAT, 0, kPositions);
    glTexCoordPointer(2, GL_FLOAT, 0, texCoords);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    glFlush(); // what the caller draws next goes over it
    return glGetError() == GL_NO_ERROR;
}

bool CSurface::copyRenderbuffer(GLuint renderbuffer, GLuint texture)
{
    if (!attachRenderbuffer(renderbuffer))
        return false;
    glBindTexture(GL_TEXTURE_2D, texture);
    glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 0, 0, CLandscapeMapping::kViewWidth, CLandscapeMapping::kViewHeight);
    return true;
}

bool CSurface::show(GLuint texture)
{
    framebufferOES().bindFramebuffer(GL_FRAMEBUFFER_OES, 0);
    glBindTexture(GL_TEXTURE_2D, texture);
    int width = 0, height = 0;
    SDL_GL_GetDrawableSize(m_window, &width, &height);
    glViewport(0, 0, width, height);
    drawTurned();

    if (m_captureNext)
    {
        m_captureNext = false;
        m_capture.width = width;
        m_capture.height = height;
        m_capture.rgba.resize(static_cast<size_t>(width) * height * 4);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, m_capture.rgba.data());
        // GL rows run from the bottom; pictures run from the top.
        const size_t stride = static_cast<size_t>(width) * 4;
        std::vector<uint8_t> row(stride);
        for (int y = 0; y < height / 2; ++y)
        {
            uint8_t* a = &m_capture.rgba[y * stride];
            uint8_t* b = &m_capture.rgba[(height - 1 - y) * stride];
            std::memcpy(row.data(), a, stride);
            std::memcpy(a, b, stride);
            std::memcpy(b, row.data(), stride);
        }
    }
    SDL_GL_SwapWindow(m_window);
    return glGetError() == GL_NO_ERROR;
}

} // namespace platform
