// Taking and putting back the GL state a guest renderer changes.
#include "platform/CGLStateSnapshot.h"

namespace platform
{
namespace
{
const GLenum kEnableNames[] = {GL_TEXTURE_2D, GL_BLEND,    GL_DEPTH_TEST,   GL_CULL_FACE,
                               GL_LIGHTING,   GL_ALPHA_TEST, GL_SCISSOR_TEST, GL_COLOR_MATERIAL};
const GLenum kArrayNames[] = {GL_VERTEX_ARRAY, GL_COLOR_ARRAY, GL_NORMAL_ARRAY, GL_TEXTURE_COORD_ARRAY};

void setEnabled(GLenum name, GLboolean on)
{
    if (on)
        glEnable(name);
    else
        glDisable(name);
}

void setArray(GLenum name, GLboolean on)
{
    if (on)
        glEnableClientState(name);
    else
        glDisableClientState(name);
}
} // namespace

void CGLStateSnapshot::capture()
{
    glGetIntegerv(GL_ACTIVE_TEXTURE, &m_activeTexture);
    glGetIntegerv(GL_CLIENT_ACTIVE_TEXTURE, &m_clientActiveTexture);
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &m_texture);
    glGetTexEnviv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, &m_texEnvMode);
    glGetIntegerv(GL_BLEND_SRC, &m_blendSrc);
    glGetIntegerv(GL_BLEND_DST, &m_blendDst);
    glGetIntegerv(GL_SHADE_MODEL, &m_shadeModel);
    glGetIntegerv(GL_MATRIX_MODE, &m_matrixMode);
    glGetIntegerv(GL_VIEWPORT, m_viewport);
    glGetIntegerv(GL_SCISSOR_BOX, m_scissorBox);
    glGetFloatv(GL_CURRENT_COLOR, m_colour);
    for (int i = 0; i < kEnables; ++i)
        m_enables[i] = glIsEnabled(kEnableNames[i]);
    for (int i = 0; i < kArrays; ++i)
        m_arrays[i] = glIsEnabled(kArrayNames[i]);
    m_captured = true;
}

void CGLStateSnapshot::restore() const
{
    if (!m_captured)
        return;
    glActiveTexture(static_cast<GLenum>(m_activeTexture));
    glClientActiveTexture(static_cast<GLenum>(m_clientActiveTexture));
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(m_texture));
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, m_texEnvMode);
    glBlendFunc(static_cast<GLenum>(m_blendSrc), static_cast<GLenum>(m_blendDst));
    glShadeModel(static_cast<GLenum>(m_shadeModel));
    glViewport(m_viewport[0], m_viewport[1], m_viewport[2], m_viewport[3]);
    glScissor(m_scissorBox[0], m_scissorBox[1], m_scissorBox[2], m_scissorBox[3]);
    glColor4f(m_colour[0], m_colour[1], m_colour[2], m_colour[3]);
    for (int i = 0; i < kEnables; ++i)
        setEnabled(kEnableNames[i], m_enables[i]);
    for (int i = 0; i < kArrays; ++i)
        setArray(kArrayNames[i], m_arrays[i]);
    glMatrixMode(static_cast<GLenum>(m_matrixMode));
}

void CGLStateSnapshot::useFirstTextureUnitOnly()
{
    glActiveTexture(GL_TEXTURE1);
    glDisable(GL_TEXTURE_2D);
    glClientActiveTexture(GL_TEXTURE1);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    glActiveTexture(GL_TEXTURE0);
    glClientActiveTexture(GL_TEXTURE0);
}

} // namespace platform
