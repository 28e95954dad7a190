#include "platform/movie/CMovieTexture.h"

#include "platform/CGLStateSnapshot.h"
#include "platform/CLandscapeMapping.h"

#include <algorithm>

namespace platform
{
namespace
{

int powerOfTwo(int v)
{
    int side = 1;
    while (side < v)
        side <<= 1;
    return side;
}

} // namespace

CMovieTexture::~CMovieTexture()
{
    release();
}

void CMovieTexture::release()
{
    if (m_texture)
        glDeleteTextures(1, &m_texture);
    m_texture = 0;
    m_width = m_height = 0;
}

SRect CMovieTexture::windowRect(int width, int height)
{
    const float ww = CLandscapeMapping::kWindowWidth, wh = CLandscapeMapping::kWindowHeight;
    if (width <= 0 || height <= 0)
        return {0, 0, ww, wh};
    const float scale = std::min(ww / width, wh / height);
    const float w = width * scale, h = height * scale;
    return {(ww - w) / 2, (wh - h) / 2, w, h};
}

void CMovieTexture::update(const uint8_t* rgb, int width, int height)
{
    if (!rgb || width <= 0 || height <= 0)
        return;
    GLint bound = 0, alignment = 4;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    glGetIntegerv(GL_UNPACK_ALIGNMENT, &alignment);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    if (!m_texture || width != m_width || height != m_height)
    {
        release();
        m_width = width;
        m_height = height;
        m_side[0] = powerOfTwo(width);
        m_side[1] = powerOfTwo(height);
        glGenTextures(1, &m_texture);
        glBindTexture(GL_TEXTURE_2D, m_texture);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, m_side[0], m_side[1], 0, GL_RGB, GL_UNSIGNED_BYTE, nullptr);
    }
    else
        glBindTexture(GL_TEXTURE_2D, m_texture);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, rgb);
    glPixelStorei(GL_UNPACK_ALIGNMENT, alignment);
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(bound));
}

void CMovieTexture::draw(int orientation) const
{
    CGLStateSnapshot saved;
    saved.capture();
    GLfloat clear[4] = {};
    glGetFloatv(GL_COLOR_CLEAR_VALUE, clear);
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, CLandscapeMapping::kViewWidth, CLandscapeMapping::kViewHeight);
    glClearColor(0.f, 0.f, 0.f, 1.f);
    glClear(GL_COLOR_BUFFER_BIT);
    glClearColor(clear[0], clear[1], clear[2], clear[3]);
    if (m_texture)
    {
        CGLStateSnapshot::useFirstTextureUnitOnly();
        glMatrixMode(GL_PROJECTION);
        glPushMatrix();
        glLoadIdentity();
        glOrthof(0, CLandscapeMapping::kViewWidth, CLandscapeMapping::kViewHeight, 0, -1, 1);
        glMatrixMode(GL_MODELVIEW);
        glPushMatrix();
        glLoadIdentity();
        glMatrixMode(GL_TEXTURE);
        glPushMatrix();
        glLoadIdentity();
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_LIGHTING);
        glDisable(GL_CULL_FACE);
        glDisable(GL_ALPHA_TEST);
        glDisable(GL_BLEND);
        glEnable(GL_TEXTURE_2D);
        glBindTexture(GL_TEXTURE_2D, m_texture);
        glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
        glEnableClientState(GL_VERTEX_ARRAY);
        glEnableClientState(GL_TEXTURE_COORD_ARRAY);
        glDisableClientState(GL_COLOR_ARRAY);
        glDisableClientState(GL_NORMAL_ARRAY);
        // The picture's corners in the landscape window, placed in the portrait view as the surface shows it.
        const int turn = orientation == CLandscapeMapping::kLandscapeRight ? CLandscapeMapping::kLandscapeRight
                                                                           : CLandscapeMapping::kLandscapeLeft;
        const SRect r = windowRect(m_width, m_height);
        const SPoint corners[4] = {{r.x, r.y}, {r.x + r.width, r.y}, {r.x, r.y + r.height},
                                   {r.x + r.width, r.y + r.height}};
        const GLfloat u = static_cast<GLfloat>(m_width) / m_side[0], v = static_cast<GLfloat>(m_height) / m_side[1];
        const GLfloat uv[8] = {0, 0, u, 0, 0, v, u, v};
        GLfloat xy[8];
        for (int i = 0; i < 4; ++i)
        {
            const SPoint p = CLandscapeMapping::viewFromWindow(turn, corners[i]);
            xy[2 * i] = p.x;
            xy[2 * i + 1] = p.y;
        }
        glColor4f(1, 1, 1, 1);
        glVertexPointer(2, GL_FLOAT, 0, xy);
        glTexCoordPointer(2, GL_FLOAT, 0, uv);
        glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
        glMatrixMode(GL_TEXTURE);
        glPopMatrix();
        glMatrixMode(GL_MODELVIEW);
        glPopMatrix();
        glMatrixMode(GL_PROJECTION);
        glPopMatrix();
    }
    saved.restore();
}

} // namespace platform
