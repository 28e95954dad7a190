// OpenGL ES 1.1 drawing of the online client: a landscape 1024 x 768 drawing space on the portrait 768 x 1024 view.
#include "online/CQMLiveGraphicsGL.h"

#include "online/CGLImage.h"
#include "online/QMLPlatform.h"
#include "platform/CGLStateSnapshot.h"

#include <cmath>
#include <cstring>

namespace qmlive
{
namespace
{
constexpr int kViewWidth = 768;
constexpr int kViewHeight = 1024;
//! Depth step between two primitives: 1/256 unit in 16.16 fixed point.
constexpr GLfixed kDepthStep = 256;

GLfixed toFixed(int v)
{
    // Holds for -32768 to 32767; values beyond that overflow the 16.16 format.
    return static_cast<GLfixed>(v * 65536);
}

GLfixed toFixed(float v)
{
    return static_cast<GLfixed>(v * 65536.0f);
}

void splitColor(uint32_t color, GLfloat rgba[4])
{
    rgba[0] = static_cast<GLfloat>((color >> 16) & 0xFF) / 255.0f;
    rgba[1] = static_cast<GLfloat>((color >> 8) & 0xFF) / 255.0f;
    rgba[2] = static_cast<GLfloat>(color & 0xFF) / 255.0f;
    rgba[3] = static_cast<GLfloat>((color >> 24) & 0xFF) / 255.0f;
}

// Two triangles over corners stored as top-left, bottom-left, bottom-right, top-right.
const GLushort kQuadOrder[6] = {0, 3, 2, 0, 2, 1};
} // namespace

CQMLiveGraphicsGL::CQMLiveGraphicsGL()
{
    std::memset(m_regions, 0, sizeof(m_regions));
    ResetRegions();
}

// Fills the index list that the batches share: quad q uses corners 4q to 4q + 3 in the order of
// kQuadOrder, so quad 1 gives 4, 7, 6, 4, 6, 5. The highest index, 4 * 511 + 3 = 2047, fits in 16
// bits.
void CQMLiveGraphicsGL::ResetRegions()
{
    for (int q = 0; q < kQuadsPerRegion; ++q)
    {
        const uint16_t b = static_cast<uint16_t>(4 * q);
        uint16_t* i = &m_quadIndices[6 * q];
        i[0] = b;
        i[1] = static_cast<uint16_t>(b + 3);
        i[2] = static_cast<uint16_t>(b + 2);
        i[3] = b;
        i[4] = static_cast<uint16_t>(b + 2);
        i[5] = static_cast<uint16_t>(b + 1);
    }
    m_regionCount = 0;
}

void CQMLiveGraphicsGL::SetColorArray(GLfloat* colors, uint32_t color) const
{
    GLfloat rgba[4];
    splitColor(color, rgba);
    for (int v = 0; v < 4; ++v)
        std::memcpy(colors + 4 * v, rgba, sizeof(rgba));
}

// Starts a 2D pass and must be paired with EndDraw2D, which pops the two matrices pushed here. It
// also makes the colour opaque white and drops gathered quads undrawn, so flush before it and set
// the colour after it.
void CQMLiveGraphicsGL::BeginDraw2D(int width, int height)
{
    m_depth = 0;
    m_regionCount = 0;
    // Batched quads are drawn grouped by texture and colour, not in call order, so the depth test
    // has to sort them; without batching the call order is enough.
    if (m_bBatch)
        glEnable(GL_DEPTH_TEST);
    else
        glDisable(GL_DEPTH_TEST);
    glClear(GL_DEPTH_BUFFER_BIT);
    m_color = 0xFFFFFFFFu;
    // A light-mapped scene drawn last leaves its second texture unit selected and on.
    platform::CGLStateSnapshot::useFirstTextureUnitOnly();
    glDisable(GL_CULL_FACE);
    glDisable(GL_ALPHA_TEST);
    glEnable(GL_TEXTURE_2D);
    glEnable(GL_BLEND);
    glClear(GL_DEPTH_BUFFER_BIT);

    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    // Comes before the ortho matrix, so it turns the finished picture half round for the other
    // landscape side.
    if (qml_isLandscapeRight)
        glRotatef(180.0f, 0.0f, 0.0f, 1.0f);
    glViewport(0, 0, kViewWidth, kViewHeight);
    // y runs down from 0 at the top. A larger z is nearer the viewer, so the growing m_depth puts
    // later primitives in front; at 1/256 a step, 25600 steps reach the limit of 100.
    glOrthof(0.0f, static_cast<GLfloat>(width), static_cast<GLfloat>(height), 0.0f, -100.0f, 100.0f);

    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glLoadIdentity();
    // With the turn below, a drawing point (x, y) lands at view point (width - y, x): for width
    // 768, (100, 50) goes to (718, 100).
    glTranslatef(static_cast<GLfloat>(width), 0.0f, 0.0f);
    glRotatef(90.0f, 0.0f, 0.0f, 1.0f);
}

void CQMLiveGraphicsGL::EndDraw2D()
{
    // The waiting quads must be drawn while this pass's matrices are still in place, so this comes
    // before the pops.
    RenderRegions();
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
}

void CQMLiveGraphicsGL::DrawRegion_NoClip_NoTranslat(CQMLiveImage* image, int srcX, int srcY, int srcW, int srcH,
                                                     int transform, int dstX, int dstY, unsigned /*unused*/)
{
    if (!image || image->GetWidth() == 0 || image->GetHeight() == 0)
        return;
    const float w = image->GetWidth();
    const float h = image->GetHeight();
    const GLfixed u0 = toFixed(srcX / w);
    const GLfixed u1 = toFixed((srcX + srcW) / w);
    // Texture v runs up while image rows run down: with h 64, srcY 16 and srcH 32, v goes from
    // 0.75 at the top to 0.25 at the bottom.
    const GLfixed vTop = toFixed((h - srcY) / h);
    const GLfixed vBottom = toFixed((h - srcY - srcH) / h);

    const int flag = TransformToFlag(transform);
    // A quarter turn swaps the sides, matching the clipping in DrawRegion.
    const int quadW = (flag & 4) ? srcH : srcW;
    const int quadH = (flag & 4) ? srcW : srcH;
    const GLfixed z = m_depth;
    GLfixed vertices[12] = {toFixed(dstX),         toFixed(dstY),         z, toFixed(dstX),         toFixed(dstY + quadH),
                            z,                     toFixed(dstX + quadW), toFixed(dstY + quadH), z, toFixed(dstX + quadW),
                            toFixed(dstY),         z};

    // Texture corners for top-left, bottom-left, bottom-right, top-right by transform.
    const GLfixed table[8][8] = {
        {u0, vTop, u0, vBottom, u1, vBottom, u1, vTop}, {u0, vBottom, u0, vTop, u1, vTop, u1, vBottom},
        {u1, vTop, u1, vBottom, u0, vBottom, u0, vTop}, {u1, vBottom, u1, vTop, u0, vTop, u0, vBottom},
        {u1, vBottom, u0, vBottom, u0, vTop, u1, vTop}, {u1, vTop, u0, vTop, u0, vBottom, u1, vBottom},
        {u0, vBottom, u1, vBottom, u1, vTop, u0, vTop}, {u0, vTop, u1, vTop, u1, vBottom, u0, vBottom}};
    const GLfixed* texCoords = table[transform & 7];

    // The white stays in m_color after the call, so a colour for later fills or lines has to be
    // set again.
    if (!m_bTintImages)
        m_color = 0xFFFFFFFFu;
    // The cast is unchecked: an image passed here must be a CGLImage.
    const uint32_t texture = static_cast<CGLImage*>(image)->GetTexture();

    if (m_bBatch)
    {
        m_depth += kDepthStep;
        AddRegion(texture, m_color, vertices, texCoords);
        return;
    }

    GLfloat colors[16];
    SetColorArray(colors, m_color);
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexEnvx(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glEnableClientState(GL_COLOR_ARRAY);
    glVertexPointer(3, GL_FIXED, 0, vertices);
    glTexCoordPointer(2, GL_FIXED, 0, texCoords);
    glColorPointer(4, GL_FLOAT, 0, colors);
    glDrawElements(GL_TRIANGLES, 6, GL_UNSIGNED_SHORT, kQuadOrder);
    ++m_drawCalls;
    if (m_bReflection)
    {
        // The colour pointer still refers to this array, so the next draw sees the quartered alpha
        // without setting the pointer again.
        for (int v = 0; v < 4; ++v)
            colors[4 * v + 3] *= 0.25f;
        // The mirror strip starts at the picture's lower edge and is half as high: dstY 100 and
        // srcH 80 give rows 180 to 220, with the corners' top and bottom swapped.
        const int y = dstY + srcH;
        const int half = srcH / 2;
        GLfixed mirrored[12] = {toFixed(dstX),        toFixed(y + half), z, toFixed(dstX),        toFixed(y),
                                z,                    toFixed(dstX + srcW), toFixed(y),   z, toFixed(dstX + srcW),
                                toFixed(y + half),    z};
        glVertexPointer(3, GL_FIXED, 0, mirrored);
        glDrawElements(GL_TRIANGLES, 6, GL_UNSIGNED_SHORT, kQuadOrder);
        ++m_drawCalls;
    }
    // Left on, the array would override the glColor4f that lines and batches rely on.
    glDisableClientState(GL_COLOR_ARRAY);
}

// Adds a quad to the batch with the same texture and colour, or opens a new one. Vertices are
// copied untransformed, so a batched quad takes the matrix that is current when RenderRegions
// runs.
void CQMLiveGraphicsGL::AddRegion(uint32_t texture, uint32_t color, const GLfixed* vertices, const GLfixed* texCoords)
{
    int found = -1;
    for (int i = 0; i < m_regionCount; ++i)
    {
        if (m_regions[i].texture == texture && m_regions[i].color == color)
        {
            found = i;
            break;
        }
    }
    // The fixed arrays hold no more: draw what is gathered and start again (the depth keeps the order on screen).
    if ((found < 0 && m_regionCount == kRegions) || (found >= 0 && m_regions[found].quadCount == kQuadsPerRegion))
    {
        RenderRegions();
        // RenderRegions has emptied the list, so an index found earlier no longer points at a
        // batch.
        found = -1;
    }
    if (found < 0)
    {
        found = m_regionCount++;
        m_regions[found].texture = static_cast<uint16_t>(texture);
        m_regions[found].color = color;
        m_regions[found].quadCount = 0;
    }
    Region& region = m_regions[found];
    const int q = region.quadCount++;
    std::memcpy(&region.vertices[q * 12], vertices, 12 * sizeof(GLfixed));
    std::memcpy(&region.texCoords[q * 8], texCoords, 8 * sizeof(GLfixed));
}

void CQMLiveGraphicsGL::RenderRegions()
{
    for (int i = 0; i < m_regionCount; ++i)
    {
        const Region& region = m_regions[i];
        if (region.quadCount == 0)
            continue;
        GLfloat rgba[4];
        splitColor(region.color, rgba);
        glEnable(GL_TEXTURE_2D);
        glBindTexture(GL_TEXTURE_2D, region.texture);
        glTexEnvx(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
        glEnableClientState(GL_VERTEX_ARRAY);
        glEnableClientState(GL_TEXTURE_COORD_ARRAY);
        glDisableClientState(GL_COLOR_ARRAY);
        glColor4f(rgba[0], rgba[1], rgba[2], rgba[3]);
        glVertexPointer(3, GL_FIXED, 0, region.vertices);
        glTexCoordPointer(2, GL_FIXED, 0, region.texCoords);
        glDrawElements(GL_TRIANGLES, region.quadCount * 6, GL_UNSIGNED_SHORT, m_quadIndices);
        ++m_drawCalls;
    }
    // GL has read the client arrays by the time each draw call returns, so the storage can be
    // refilled at once.
    m_regionCount = 0;
}

void CQMLiveGraphicsGL::FillRect(int x, int y, int w, int h)
{
    x += m_translateX;
    y += m_translateY;
    if (x < m_clipLeft)
    {
        w -= m_clipLeft - x;
        x = m_clipLeft;
    }
    // With a clip of 0 to 100, x -5 and w 20 become 0 and 15. A rectangle left of the clip ends
    // here; one to the right gets w of 0 or less at the next cut.
    if (w <= 0)
        return;
    if (x + w > m_clipRight)
        w = m_clipRight - x;
    if (w <= 0)
        return;
    if (y < m_clipTop)
    {
        h -= m_clipTop - y;
        y = m_clipTop;
    }
    if (h <= 0)
        return;
    if (y + h > m_clipBottom)
        h = m_clipBottom - y;
    if (h <= 0)
        return;

    const GLfixed z = m_depth;
    // The rectangle is drawn at once, and its own depth step keeps its place among quads still
    // waiting in batches.
    if (m_bBatch)
        m_depth += kDepthStep;
    const GLfixed vertices[12] = {toFixed(x),     toFixed(y),     z, toFixed(x),     toFixed(y + h), z,
                                  toFixed(x + w), toFixed(y + h), z, toFixed(x + w), toFixed(y),     z};
    GLfloat colors[16];
    SetColorArray(colors, m_color);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glTranslatef(0.0f, 0.0f, 0.0f);
    glScalef(1.0f, 1.0f, 1.0f);
    glDisable(GL_TEXTURE_2D);
    // With a buffer bound, GL would take the client pointers below as offsets into it.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glEnableClientState(GL_VERTEX_ARRAY);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    glEnableClientState(GL_COLOR_ARRAY);
    glVertexPointer(3, GL_FIXED, 0, vertices);
    glColorPointer(4, GL_FLOAT, 0, colors);
    glDrawElements(GL_TRIANGLES, 6, GL_UNSIGNED_SHORT, kQuadOrder);
    ++m_drawCalls;
    glDisableClientState(GL_COLOR_ARRAY);
    glPopMatrix();
}

void CQMLiveGraphicsGL::DrawLine_NoClip_NoTranslat(int x0, int y0, int x1, int y1)
{
    const GLfixed z = m_depth;
    if (m_bBatch)
        m_depth += kDepthStep;
    // Half a unit in 16.16, which puts the ends on pixel centres: column 3 becomes 3.5.
    const GLfixed half = 32768;
    const GLfixed vertices[6] = {toFixed(x0) + half, toFixed(y0) + half, z, toFixed(x1) + half, toFixed(y1) + half, z};
    GLfloat rgba[4];
    splitColor(m_color, rgba);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glDisable(GL_TEXTURE_2D);
    glEnableClientState(GL_VERTEX_ARRAY);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    glDisableClientState(GL_COLOR_ARRAY);
    glColor4f(rgba[0], rgba[1], rgba[2], rgba[3]);
    glVertexPointer(3, GL_FIXED, 0, vertices);
    glDrawArrays(GL_LINES, 0, 2);
    ++m_drawCalls;
    glPopMatrix();
}

void CQMLiveGraphicsGL::FillTriangle(int x0, int y0, int x1, int y1, int x2, int y2)
{
    const GLfixed vertices[6] = {toFixed(x0), toFixed(y0), toFixed(x1), toFixed(y1), toFixed(x2), toFixed(y2)};
    GLfloat rgba[4];
    splitColor(m_color, rgba);
    glDisable(GL_TEXTURE_2D);
    glEnableClientState(GL_VERTEX_ARRAY);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    glDisableClientState(GL_COLOR_ARRAY);
    glColor4f(rgba[0], rgba[1], rgba[2], rgba[3]);
    glVertexPointer(2, GL_FIXED, 0, vertices);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++m_drawCalls;
}

// Restarts the 2D pass so that waiting quads are drawn unscaled and the scale goes onto a fresh
// matrix. The restart turns the colour white. sx and sy must not be 0, as the clip is divided by
// them.
void CQMLiveGraphicsGL::BeginScale(float sx, float sy, int cx, int cy)
{
    EndDraw2D();
    BeginDraw2D(kViewWidth, kViewHeight);
    // Keeps (cx, cy) in place: cx 512 at scale 2 gives tx -512, and 512 * 2 - 512 is 512 again.
    const int tx = static_cast<int>(cx * (1.0f - sx));
    const int ty = static_cast<int>(cy * (1.0f - sy));
    glTranslatef(static_cast<GLfloat>(tx), static_cast<GLfloat>(ty), 0.0f);
    glScalef(sx, sy, 1.0f);
    SaveClip();
    // The clip must be given in the scaled space, so it is mapped back: with that tx, 0 to 1024
    // becomes 256 to 768.
    SetClip(static_cast<int>((m_clipLeft - tx) / sx), static_cast<int>((m_clipTop - ty) / sy),
            static_cast<int>((m_clipRight - m_clipLeft) / sx), static_cast<int>((m_clipBottom - m_clipTop) / sy));
}

void CQMLiveGraphicsGL::EndScale()
{
    EndDraw2D();
    BeginDraw2D(kViewWidth, kViewHeight);
    glScalef(1.0f, 1.0f, 1.0f);
    LoadClip();
}

// Scales the current matrix with no push and no restart, so the running pass goes on. The members
// hold one set of factors for EndScaleIn3D, so calls do not nest.
void CQMLiveGraphicsGL::BeginScaleIn3D(float sx, float sy, int cx, int cy)
{
    m_scaleX = sx;
    m_scaleY = sy;
    m_scaleOffsetX = cx * (1.0f - sx);
    m_scaleOffsetY = cy * (1.0f - sy);
    glTranslatef(m_scaleOffsetX, m_scaleOffsetY, 0.0f);
    glScalef(sx, sy, 1.0f);
    SaveClip();
    SetClip(static_cast<int>((m_clipLeft - m_scaleOffsetX) / sx), static_cast<int>((m_clipTop - m_scaleOffsetY) / sy),
            static_cast<int>((m_clipRight - m_clipLeft) / sx), static_cast<int>((m_clipBottom - m_clipTop) / sy));
}

void CQMLiveGraphicsGL::EndScaleIn3D()
{
    // Inverses in reverse order undo the scale, provided matrix changes made in between have been
    // undone first.
    glScalef(1.0f / m_scaleX, 1.0f / m_scaleY, 1.0f);
    glTranslatef(-m_scaleOffsetX, -m_scaleOffsetY, 0.0f);
    LoadClip();
}

// Closes the 2D pass and pushes one projection and one modelview matrix, the same pair that
// EndDraw3D pops through EndDraw2D. Batching stays off afterwards until EnableBatch turns it on.
void CQMLiveGraphicsGL::BeginDraw3D()
{
    EndDraw2D();
    EnableBatch(false);
    glDisable(GL_DEPTH_TEST);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    const float f = 1.0f / std::tan(3.14159265358979f / 6.0f);
    // Column-major: 60 degrees vertical, aspect 4:3, w = -z.
    const GLfloat perspective[16] = {f / (4.0f / 3.0f), 0, 0, 0, 0, f, 0, 0, 0, 0, -1, -1, 0, 0, -0.0f, 0};
    // Clip z and w both come out as -z, so the depth after the divide is 1 for each visible point:
    // depth cannot order anything here, and call order decides.
    glMultMatrixf(perspective);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    glRotatef(qml_isLandscapeRight ? 90.0f : -90.0f, 0.0f, 0.0f, 1.0f);
    // Acts on points before the turn above: y then runs down and z away from the eye, so visible
    // points have positive z.
    glRotatef(180.0f, 1.0f, 0.0f, 0.0f);
}

void CQMLiveGraphicsGL::EndDraw3D()
{
    EndDraw2D();
    BeginDraw2D(kViewWidth, kViewHeight);
}

// The last matrix call acts first: points move so that (cx, cy) is the origin, turn, and move
// back. EndRotate has to follow to pop the matrix.
void CQMLiveGraphicsGL::BeginRotate(float angle, int cx, int cy)
{
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glTranslatef(static_cast<GLfloat>(cx), static_cast<GLfloat>(cy), 0.0f);
    glRotatef(angle, 0.0f, 0.0f, 1.0f);
    glTranslatef(static_cast<GLfloat>(-cx), static_cast<GLfloat>(-cy), 0.0f);
}

void CQMLiveGraphicsGL::EndRotate()
{
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
}

} // namespace qmlive
