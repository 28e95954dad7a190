// The rendering context that the view owns: OpenGL ES 1.1 on the surface, with the portrait layer's storage for its
// colour renderbuffer and the present of that renderbuffer.
#pragma once

#include <SDL2/SDL.h>
#include <GLES/gl.h>

namespace platform
{

class CSurface;

class CGLContext
{
public:
    explicit CGLContext(CSurface& surface);
    ~CGLContext();
    CGLContext(const CGLContext&) = delete;
    CGLContext& operator=(const CGLContext&) = delete;

    //! False when the surface could not give an OpenGL ES 1.1 context.
    bool isValid() const { return m_context != nullptr; }

    bool makeCurrent();
    static void clearCurrent(CSurface& surface);
    bool isCurrent() const;

    //! Gives the bound renderbuffer the layer's storage: RGB565, 768 x 1024 (the portrait view in pixels).
    bool renderbufferStorageFromLayer();
    //! Shows the bound renderbuffer; keep as CSurface::present.
    bool presentRenderbuffer(bool keep = true);

    CSurface& surface() { return m_surface; }

private:
    CSurface& m_surface;
    SDL_GLContext m_context = nullptr;
};

} // namespace platform
