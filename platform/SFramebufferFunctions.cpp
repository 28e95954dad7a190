#include "platform/SFramebufferFunctions.h"

#include <SDL2/SDL.h>

namespace platform
{

namespace
{
template <typename T>
bool lookUp(T& out, const char* name)
{
    out = reinterpret_cast<T>(SDL_GL_GetProcAddress(name));
    return out != nullptr;
}
} // namespace

bool SFramebufferFunctions::load()
{
    bool ok = true;
    ok &= lookUp(genFramebuffers, "glGenFramebuffersOES");
    ok &= lookUp(deleteFramebuffers, "glDeleteFramebuffersOES");
    ok &= lookUp(bindFramebuffer, "glBindFramebufferOES");
    ok &= lookUp(framebufferRenderbuffer, "glFramebufferRenderbufferOES");
    ok &= lookUp(framebufferTexture2D, "glFramebufferTexture2DOES");
    ok &= lookUp(checkFramebufferStatus, "glCheckFramebufferStatusOES");
    ok &= lookUp(genRenderbuffers, "glGenRenderbuffersOES");
    ok &= lookUp(deleteRenderbuffers, "glDeleteRenderbuffersOES");
    ok &= lookUp(bindRenderbuffer, "glBindRenderbufferOES");
    ok &= lookUp(renderbufferStorage, "glRenderbufferStorageOES");
    ok &= lookUp(getRenderbufferParameteriv, "glGetRenderbufferParameterivOES");
    if (!ok)
        *this = SFramebufferFunctions();
    return ok;
}

SFramebufferFunctions& framebufferOES()
{
    static SFramebufferFunctions functions;
    return functions;
}

} // namespace platform
