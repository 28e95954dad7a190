// Cover textures and their drawing.
#include "catalog/ZORTexture.h"

#include "catalog/ZOR.h"
#include "catalog/ZORLog.h"

#include <SDL2/SDL.h>
#include <png.h>

#include <algorithm>
#include <cmath>
#include <vector>

// Turns PNG covers into square OpenGL textures, draws them with an optional mirror image and tests
// touches against what was drawn. The constructor decodes, premultiplies, stretches and uploads;
// paint sets up the matrices, draws, and has calcCollisionBox project the cover's outline while
// those matrices still hold. pointInRect then works on that stored outline, so it answers for the
// last paint and says no before the first. The GL calls need a current context on the calling
// thread. The static total sums the bytes of the living textures.
int ZORTexture::totalUsedMemory = 0;

namespace
{
const unsigned kMaxSide = 4096;

//! Bilinear stretch of a premultiplied RGBA picture over side x side.
std::vector<unsigned char> stretch(const std::vector<unsigned char>& rgba, unsigned w, unsigned h, unsigned side)
{
    std::vector<unsigned char> out(static_cast<size_t>(side) * side * 4);
    for (unsigned y = 0; y < side; ++y)
    {
        const float fy = std::max(0.0f, (y + 0.5f) * h / side - 0.5f);
        const unsigned y0 = std::min(static_cast<unsigned>(fy), h - 1), y1 = std::min(y0 + 1, h - 1);
        const float ty = fy - y0;
        for (unsigned x = 0; x < side; ++x)
        {
            // Maps pixel centres onto pixel centres. From 32 to 64 pixels, x = 1 gives 0.25, a
            // quarter of the way from source pixel 0 to 1; x = 0 gives -0.25, raised to 0, and x =
            // 63 gives 31.25, where both neighbours are pixel 31.
            const float fx = std::max(0.0f, (x + 0.5f) * w / side - 0.5f);
            const unsigned x0 = std::min(static_cast<unsigned>(fx), w - 1), x1 = std::min(x0 + 1, w - 1);
            const float tx = fx - x0;
            for (int c = 0; c < 4; ++c)
            {
                auto at = [&](unsigned px, unsigned py) { return float(rgba[(size_t(py) * w + px) * 4 + c]); };
                const float top = at(x0, y0) + (at(x1, y0) - at(x0, y0)) * tx;
                const float bottom = at(x0, y1) + (at(x1, y1) - at(x0, y1)) * tx;
                // Adding 0.5 makes the cast round to the nearest value instead of cutting off.
                out[(size_t(y) * side + x) * 4 + c] = static_cast<unsigned char>(top + (bottom - top) * ty + 0.5f);
            }
        }
    }
    return out;
}
} // namespace

// Straight line from a to b while t runs from 0 to d, held at the ends. d must be above 0, as it
// is the divisor.
float lineal(float t, float d, float a, float b)
{
    t = std::min(std::max(t, 0.0f), d);
    return a + (b - a) * t / d;
}

// Fast start and slow finish: at half the time, t = 5 of d = 10, the factor is 5 * 15 / 100, so
// three quarters of the way is done. From t = d on it returns exactly b, which also keeps d = 0
// away from the division.
float parabolic(float t, float d, float a, float b)
{
    if (t < 0)
        t = 0;
    if (t >= d)
        return b;
    return a + (b - a) * t * (2 * d - t) / (d * d);
}

// A third of the distance from b to a, at most 100 either way: a distance of 30 gives 10, one of
// 600 gives 100.
float blendDif(float a, float b)
{
    return std::min(std::max((a - b) / 3.0f, -100.0f), 100.0f);
}

// Inside the triangle, the three areas that the point forms with its sides add up to the
// triangle's own area; outside they add up to more. For (0,0), (10,0), (0,10) with area 50, point
// (2,2) gives 10 + 30 + 10, while (10,10) gives 150. An excess below 0.1 still counts as inside,
// which absorbs float rounding.
bool pointInTriangle(float px, float py, float ax, float ay, float bx, float by, float cx, float cy)
{
    auto area = [](float x1, float y1, float x2, float y2, float x3, float y3)
    { return std::fabs((x2 - x1) * (y3 - y1) - (x3 - x1) * (y2 - y1)) / 2.0f; };
    return 10 * (area(px, py, ax, ay, bx, by) + area(px, py, bx, by, cx, cy) + area(px, py, cx, cy, ax, ay)) -
               10 * area(ax, ay, bx, by, cx, cy) <
           1;
}

// Matrices are column by column, as glGetFloatv returns them. When it returns false the three
// outputs are left unset.
bool gluProject(float objX, float objY, float objZ, const float* m, const float* p, const int* viewport, float* winX,
                float* winY, float* winZ)
{
    float in[4] = {objX, objY, objZ, 1.0f}, eye[4], clip[4];
    for (int r = 0; r < 4; ++r)
        eye[r] = m[r] * in[0] + m[4 + r] * in[1] + m[8 + r] * in[2] + m[12 + r] * in[3];
    for (int r = 0; r < 4; ++r)
        clip[r] = p[r] * eye[0] + p[4 + r] * eye[1] + p[8 + r] * eye[2] + p[12 + r] * eye[3];
    if (clip[3] == 0.0f)
        return false;
    const float nx = clip[0] / clip[3], ny = clip[1] / clip[3], nz = clip[2] / clip[3];
    *winX = viewport[0] + viewport[2] * (nx * 0.5f + 0.5f);
    *winY = viewport[1] + viewport[3] * (ny * 0.5f + 0.5f);
    *winZ = nz * 0.5f + 0.5f;
    return true;
}

bool ZORTexture::glAvailable()
{
    return SDL_GL_GetCurrentContext() != nullptr;
}

// Each early return leaves m_texture and m_bytes at 0, so paint draws nothing and the destructor
// takes nothing off the total.
ZORTexture::ZORTexture(const unsigned char* data, size_t length, bool landscape, int format) : m_landscape(landscape)
{
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!data || !png_image_begin_read_from_memory(&image, data, length))
    {
        trace(2, "texture image does not decode\n");
        return;
    }
    if (image.width == 0 || image.height == 0 || image.width > kMaxSide || image.height > kMaxSide)
    {
        trace(16, "texture image of %u x %u refused\n", image.width, image.height);
        // After a successful begin the PNG state must be released by hand here;
        // png_image_finish_read releases it itself.
        png_image_free(&image);
        return;
    }
    image.format = PNG_FORMAT_RGBA;
    std::vector<unsigned char> rgba(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, rgba.data(), 0, nullptr))
    {
        trace(16, "texture image does not decode\n");
        return;
    }
    // The size before stretching is kept, because paint needs the picture's true proportions.
    m_width = static_cast<float>(image.width);
    m_height = static_cast<float>(image.height);
    // Premultiplied alpha; opaque pixels stay as they are ((255 x + 127) / 255 is x).
    for (size_t i = 0; i < rgba.size(); i += 4)
        if (rgba[i + 3] != 255)
            for (int c = 0; c < 3; ++c)
                rgba[i + c] = static_cast<unsigned char>((rgba[i + c] * rgba[i + 3] + 127) / 255);
    // One side serves both directions: 161 x 255 becomes 256 x 256. The size check above keeps it
    // at 4096 or less.
    unsigned side = 64;
    while (side < image.width || side < image.height)
        side *= 2;
    m_side = static_cast<int>(side);
    std::vector<unsigned char> stretched;
    if (side != image.width || side != image.height)
        stretched = stretch(rgba, image.width, image.height, side);
    const std::vector<unsigned char>& square = stretched.empty() ? rgba : stretched;

    glGenTextures(1, &m_texture);
    glBindTexture(GL_TEXTURE_2D, m_texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    const size_t pixels = size_t(side) * side;
    if (format == 2)
    {
        std::vector<unsigned char> rgb(pixels * 3);
        // Dropping alpha from premultiplied colours turns fully transparent pixels black.
        for (size_t i = 0; i < pixels; ++i)
            std::copy(&square[i * 4], &square[i * 4] + 3, &rgb[i * 3]);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, side, side, 0, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
        glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
        m_bytes = static_cast<int>(pixels * 3);
    }
    else if (format == 3)
    {
        std::vector<unsigned short> packed(pixels);
        for (size_t i = 0; i < pixels; ++i)
        {
            const unsigned char* s = &square[i * 4];
            // Keeps the top five bits of each colour, and alpha becomes 1 unless it was 0. Red
            // 255, green 128, blue 0, alpha 255 gives 63488 + 1024 + 0 + 1 = 64513.
            packed[i] = static_cast<unsigned short>(((s[0] >> 3) << 11) | ((s[1] >> 3) << 6) | ((s[2] >> 3) << 1) |
                                                    (s[3] ? 1 : 0));
        }
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, side, side, 0, GL_RGBA, GL_UNSIGNED_SHORT_5_5_5_1, packed.data());
        m_bytes = static_cast<int>(pixels * 2);
    }
    else
    {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, side, side, 0, GL_RGBA, GL_UNSIGNED_BYTE, square.data());
        m_bytes = static_cast<int>(pixels * 4);
    }
    totalUsedMemory += m_bytes;
    trace(2, "Loaded tex:%d\n", m_bytes);
    trace(2, "Total tex memory:%d\n", totalUsedMemory / 1024);
}

ZORTexture::~ZORTexture()
{
    if (m_texture)
        glDeleteTextures(1, &m_texture);
    totalUsedMemory -= m_bytes;
}

void ZORTexture::paint(float x, float y, float z, float scale, float angle, float alpha, float shade, bool reflection,
                       float morph)
{
    if (!m_texture)
        return;
    const float m = std::min(std::max(morph, 0.0f), 1.0f);
    // At morph 1 the cover has swapped its proportions: a portrait cover of 161 x 255 ends at 255
    // x 161, and a landscape one of 255 x 161 at 161 x 255.
    const float k1 = m_landscape ? 161.0f / 255.0f : 255.0f / 161.0f;
    const float k2 = m_landscape ? 255.0f / 161.0f : 161.0f / 255.0f;
    const float w = m_width, h = m_height;
    const float W = lineal(m, 1, w, w * k1), H = lineal(m, 1, h, h * k2);
    // Keeps the edge at H / 2 + e fixed at h / 2 during the morph, so the cover does not leave its
    // reflection. With h = 255 and H = 161, e is 47 and 80.5 + 47 = 127.5.
    const float e = (h - H) / 2;
    const GLfloat quad[] = {-W / 2, -H / 2 + e, 0, 1, W / 2, -H / 2 + e, 0, 1,
                            -W / 2, H / 2 + e,  0, 1, W / 2, H / 2 + e,  0, 1};
    // Uses the same texture coordinates as the cover but runs from the far end back, which flips
    // the image. It overlaps the cover by 2 units, so no gap shows at the seam.
    const GLfloat mirror[] = {-W / 2, H + e,         0, 1, W / 2, H + e,         0, 1,
                              -W / 2, H / 2 - 2 + e, 0, 1, W / 2, H / 2 - 2 + e, 0, 1};
    const GLfloat uv[] = {0, 0, 1, 0, 0, 1, 1, 1};
    const GLfloat colours[] = {shade, shade, shade, alpha, shade, shade, shade, alpha,
                               shade, shade, shade, alpha, shade, shade, shade, alpha};
    const GLfloat fade[] = {0, 0, 0, 0, 0, 0, 0, 0, 0.5f, 0.5f, 0.5f, 1, 0.5f, 0.5f, 0.5f, 1};

    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    // GL applies these to the vertices in reverse: the cover turns about its own upright axis, is
    // scaled, then moved into place.
    glTranslatef(x, y, z - 510);
    glScalef(scale, scale, scale);
    glRotatef(angle, 0, 1, 0);
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glEnableClientState(GL_COLOR_ARRAY);
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, m_texture);
    glTexCoordPointer(2, GL_FLOAT, 0, uv);
    glVertexPointer(4, GL_FLOAT, 0, quad);
    glColorPointer(4, GL_FLOAT, 0, colours);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    if (reflection)
    {
        glVertexPointer(4, GL_FLOAT, 0, mirror);
        glColorPointer(4, GL_FLOAT, 0, fade);
        glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    }
    glDisable(GL_TEXTURE_2D);
    glDisableClientState(GL_VERTEX_ARRAY);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    glDisableClientState(GL_COLOR_ARRAY);
    // Must come before glPopMatrix, since it reads the cover's modelview matrix back from GL.
    calcCollisionBox();
    glPopMatrix();
}

void ZORTexture::calcCollisionBox()
{
    float x0, x1, y0, y1;
    if (!m_landscape)
    {
        const int t = static_cast<int>((m_width - 255) * 0.5f);
        x0 = -80, x1 = 80, y0 = t - 127.0f, y1 = t + 127.0f;
    }
    else
    {
        const int t = static_cast<int>((m_width - 161) * 0.5f);
        x0 = -127, x1 = 127, y0 = t - 80.0f, y1 = t + 80.0f;
    }
    GLfloat modelview[16], projection[16];
    GLint viewport[4];
    glGetFloatv(GL_MODELVIEW_MATRIX, modelview);
    glGetFloatv(GL_PROJECTION_MATRIX, projection);
    glGetIntegerv(GL_VIEWPORT, viewport);
    const float points[4][2] = {{x0, y0}, {x1, y0}, {x0, y1}, {x1, y1}};
    // One corner that cannot be projected makes the whole outline invalid, so no touch hits it.
    m_hasOutline = true;
    for (int i = 0; i < 4; ++i)
    {
        float wx, wy, wz;
        if (!gluProject(points[i][0], points[i][1], 0, modelview, projection, viewport, &wx, &wy, &wz))
        {
            m_hasOutline = false;
            return;
        }
        m_corners[2 * i] = wx;
        // GL counts window y from the bottom; this counts from the top of a view 1024 high, so
        // 1000 becomes 24.
        m_corners[2 * i + 1] = 1024 - wy;
    }
}

bool ZORTexture::pointInRect(float x, float y) const
{
    if (!m_texture || !m_hasOutline || (ZOR::s_zorInstance && ZOR::s_zorInstance->getState() == ZOR_STATE_CLOSING))
        return false;
    const float* c = m_corners;
    // The corners are stored in strip order, so the first three and the last three form two
    // triangles that cover the outline.
    return pointInTriangle(x, y, c[0], c[1], c[2], c[3], c[4], c[5]) ||
           pointInTriangle(x, y, c[2], c[3], c[4], c[5], c[6], c[7]);
}
