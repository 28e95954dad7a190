// The GL_OES_framebuffer_object entry points, which the GLES 1.1 library does not export: looked up at run time.
#pragma once

#include <GLES/gl.h>
#include <GLES/glext.h>

namespace platform
{

struct SFramebufferFunctions
{
    PFNGLGENFRAMEBUFFERSOESPROC genFramebuffers = nullptr;
    PFNGLDELETEFRAMEBUFFERSOESPROC deleteFramebuffers = nullptr;
    PFNGLBINDFRAMEBUFFEROESPROC bindFramebuffer = nullptr;
    PFNGLFRAMEBUFFERRENDERBUFFEROESPROC framebufferRenderbuffer = nullptr;
    PFNGLFRAMEBUFFERTEXTURE2DOESPROC framebufferTexture2D = nullptr;
    PFNGLCHECKFRAMEBUFFERSTATUSOESPROC checkFramebufferStatus = nullptr;
    PFNGLGENRENDERBUFFERSOESPROC genRenderbuffers = nullptr;
    PFNGLDELETERENDERBUFFERSOESPROC deleteRenderbuffers = nullptr;
    PFNGLBINDRENDERBUFFEROESPROC bindRenderbuffer = nullptr;
    PFNGLRENDERBUFFERSTORAGEOESPROC renderbufferStorage = nullptr;
    PFNGLGETRENDERBUFFERPARAMETERIVOESPROC getRenderbufferParameteriv = nullptr;

    //! Looks every entry point up; needs a current context. False when any is missing.
    bool load();
    bool loaded() const { return genFramebuffers != nullptr; }
};

//! The process-wide table, filled when the first surface opens.
SFramebufferFunctions& framebufferOES();

} // namespace platform
