// The fixed-function GL state a guest renderer may change (bound texture, texture environment, blending, depth
// test, culling, enables, client arrays, shading, viewport and scissor box), taken before the guest runs and put
// back after it, so that a renderer keeping shadows of that state finds GL as it left it.
#pragma once

#include <GLES/gl.h>

namespace platform
{

class CGLStateSnapshot
{
public:
    //! Reads the state of the current context.
    void capture();
    //! Writes it back to the current context (nothing before a capture).
    void restore() const;
    bool isCaptured() const { return m_captured; }
    //! Leaves only texture unit 0 textured and selected (server and client side): a guest that draws with one
    //! texture must not inherit the second unit a two-layer material left on.
    static void useFirstTextureUnitOnly();

private:
    static constexpr int kEnables = 8;
    static constexpr int kArrays = 4;

    bool m_captured = false;
    GLint m_texture = 0;
    GLint m_activeTexture = GL_TEXTURE0;
    GLint m_clientActiveTexture = GL_TEXTURE0;
    GLint m_texEnvMode = GL_MODULATE;
    GLint m_blendSrc = GL_ONE;
    GLint m_blendDst = GL_ZERO;
    GLint m_shadeModel = GL_SMOOTH;
    GLint m_matrixMode = GL_MODELVIEW;
    GLint m_viewport[4] = {};
    GLint m_scissorBox[4] = {};
    GLfloat m_colour[4] = {1, 1, 1, 1};
    GLboolean m_enables[kEnables] = {};
    GLboolean m_arrays[kArrays] = {};
};

} // namespace platform
