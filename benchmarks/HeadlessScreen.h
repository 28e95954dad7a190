// Shared by the GL benchmarks: a headless OpenGL ES 1.1 context on Mesa drawing into a framebuffer of its own
// (colour and 16-bit depth), and the OpenGL ES driver over it. The screen releases what it made: the driver, the
// scratch arena it took for it, the framebuffer and the context.
#pragma once

#include "engine/SIrrlichtCreationParameters.h"
#include "engine/video/COpenGLESDriver.h"
#include "engine/video/CProcessBufferHeap.h"
#include "platform/CGLContext.h"
#include "platform/CSurface.h"
#include "platform/SFramebufferFunctions.h"

#include <GLES/glext.h>

#include <memory>
#include <string>

namespace benchgl
{

struct SHeadlessScreen
{
    platform::CSurface surface;
    std::unique_ptr<platform::CGLContext> context;
    GLuint framebuffer = 0, colour = 0, depth = 0;
    irr::video::COpenGLESDriver* driver = nullptr;

    SHeadlessScreen() = default;
    SHeadlessScreen(const SHeadlessScreen&) = delete;
    SHeadlessScreen& operator=(const SHeadlessScreen&) = delete;
    ~SHeadlessScreen() { close(); }

    //! A width x height screen; with layerColour the colour buffer is RGB565 as the game's view, else RGBA8.
    bool open(irr::s32 width, irr::s32 height, bool layerColour)
    {
        std::string error;
        if (!surface.open(true, error))
            return false;
        context = std::make_unique<platform::CGLContext>(surface);
        if (!context->makeCurrent())
            return false;
        platform::SFramebufferFunctions& fbo = platform::framebufferOES();
        fbo.genFramebuffers(1, &framebuffer);
        fbo.genRenderbuffers(1, &colour);
        fbo.genRenderbuffers(1, &depth);
        fbo.bindFramebuffer(GL_FRAMEBUFFER_OES, framebuffer);
        fbo.bindRenderbuffer(GL_RENDERBUFFER_OES, colour);
        if (layerColour)
            context->renderbufferStorageFromLayer();
        else
            fbo.renderbufferStorage(GL_RENDERBUFFER_OES, GL_RGBA8_OES, width, height);
        fbo.framebufferRenderbuffer(GL_FRAMEBUFFER_OES, GL_COLOR_ATTACHMENT0_OES, GL_RENDERBUFFER_OES, colour);
        fbo.bindRenderbuffer(GL_RENDERBUFFER_OES, depth);
        fbo.renderbufferStorage(GL_RENDERBUFFER_OES, GL_DEPTH_COMPONENT16_OES, width, height);
        fbo.framebufferRenderbuffer(GL_FRAMEBUFFER_OES, GL_DEPTH_ATTACHMENT_OES, GL_RENDERBUFFER_OES, depth);

        // The scratch arena an engine device holds: the batch takes its frame memory from it.
        irr::acquireProcessBufferHeap();
        m_heapHeld = true;
        irr::SIrrlichtCreationParameters params;
        params.DriverType = irr::video::EDT_OGLES1;
        params.WindowSize = irr::core::dimension2d<irr::s32>(width, height);
        driver = static_cast<irr::video::COpenGLESDriver*>(irr::video::createOpenGLES1Driver(params, nullptr, nullptr));
        return driver != nullptr;
    }

    //! Drops the driver (unless a caller took it), then the arena, the framebuffer and the context.
    void close()
    {
        if (driver)
            driver->drop();
        driver = nullptr;
        if (m_heapHeld)
            irr::releaseProcessBufferHeap();
        m_heapHeld = false;
        if (context && context->makeCurrent())
        {
            platform::SFramebufferFunctions& fbo = platform::framebufferOES();
            fbo.deleteRenderbuffers(1, &depth);
            fbo.deleteRenderbuffers(1, &colour);
            fbo.deleteFramebuffers(1, &framebuffer);
        }
        framebuffer = colour = depth = 0;
        context.reset();
    }

private:
    bool m_heapHeld = false;
};

} // namespace benchgl
