#include "platform/CGLContext.h"

#include "platform/CSurface.h"
#include "platform/SFramebufferFunctions.h"

#include <GLES/glext.h>

namespace platform
{

CGLContext::CGLContext(CSurface& surface) : m_surface(surface), m_context(surface.createContext()) {}

CGLContext::~CGLContext()
{
    m_surface.destroyContext(m_context);
}

bool CGLContext::makeCurrent()
{
    return m_context && SDL_GL_MakeCurrent(m_surface.window(), m_context) == 0;
}

void CGLContext::clearCurrent(CSurface& surface)
{
    if (surface.window())
        SDL_GL_MakeCurrent(surface.window(), nullptr);
}

bool CGLContext::isCurrent() const
{
    return m_context && SDL_GL_GetCurrentContext() == m_context;
}

bool CGLContext::renderbufferStorageFromLayer()
{
    if (!isCurrent())
        return false;
    framebufferOES().renderbufferStorage(GL_RENDERBUFFER_OES, GL_RGB565_OES, CLandscapeMapping::kViewWidth,
                                         CLandscapeMapping::kViewHeight);
    return glGetError() == GL_NO_ERROR;
}

bool CGLContext::presentRenderbuffer(bool keep)
{
    if (!isCurrent())
        return false;
    GLint renderbuffer = 0;
    glGetIntegerv(GL_RENDERBUFFER_BINDING_OES, &renderbuffer);
    return m_surface.present(static_cast<GLuint>(renderbuffer), keep);
}

} // namespace platform
