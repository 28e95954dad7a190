// Software triangles: view-space clipping at the near plane, then scan conversion by edge functions over each
// triangle's bounding box.
#include "tools/content/CSceneRasterizer.h"

#include "tools/content/Vec3Math.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace content
{

namespace
{

using Vec3 = CSceneRasterizer::Vec3;

// A zero vector becomes +Z instead of dividing by zero. setCamera relies on this when eye and
// target coincide, and when the view is exactly vertical: right is then +Z, still perpendicular to
// forward.
Vec3 normalised(const Vec3& v)
{
    const float l = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
    return l > 0.0f ? Vec3{{v[0] / l, v[1] / l, v[2] / l}} : Vec3{{0.0f, 0.0f, 1.0f}};
}

float dot(const Vec3& a, const Vec3& b)
{
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}

uint32_t texel(const SPixelImage& image, float u, float v, bool wrap)
{
    // A coordinate of 1 lands one texel past the end: wrapping takes it to texel 0, clamping to
    // the last one.
    float fu = u * static_cast<float>(image.Width), fv = v * static_cast<float>(image.Height);
    int x = static_cast<int>(std::floor(fu)), y = static_cast<int>(std::floor(fv));
    const int w = static_cast<int>(image.Width), h = static_cast<int>(image.Height);
    if (wrap)
    {
        // The remainder of a negative number is negative in C++, hence the second step: for x = -1
        // and w = 4, -1 + 4 gives 3.
        x = ((x % w) + w) % w;
        y = ((y % h) + h) % h;
    }
    else
    {
        x = std::min(w - 1, std::max(0, x));
        y = std::min(h - 1, std::max(0, y));
    }
    return image.at(static_cast<uint32_t>(x), static_cast<uint32_t>(y));
}

} // namespace

// Depth starts at the largest float so that the first surface drawn on a pixel wins. It is not
// reset later, so one object holds one picture.
CSceneRasterizer::CSceneRasterizer(uint32_t width, uint32_t height)
    : m_image(width, height), m_depth(static_cast<size_t>(width) * height, std::numeric_limits<float>::max())
{
}

// Must be called before anything is drawn, as the view axes are zero until then.
void CSceneRasterizer::setCamera(const Vec3& eye, const Vec3& target, float fov, float nearPlane)
{
    m_eye = eye;
    m_forward = normalised({{target[0] - eye[0], target[1] - eye[1], target[2] - eye[2]}});
    // Left-handed, as the engine: x to the right of the forward direction with y up.
    m_right = normalised(cross({{0.0f, 1.0f, 0.0f}}, m_forward));
    // Both factors are perpendicular unit vectors, so the result has length 1 already.
    m_up = cross(m_forward, m_right);
    // The focal length in pixels: a height of 480 and a field of view of 90 degrees give 240 /
    // tan(45 degrees) = 240.
    m_focal = 0.5f * static_cast<float>(m_image.Height) / std::tan(0.5f * fov);
    m_near = nearPlane;
}

// Overwrites the whole picture without looking at or changing the depth buffer, so it has to run
// before drawTriangles.
void CSceneRasterizer::drawSky(const SPixelImage& sky)
{
    const float kPi = 3.14159265f;
    for (uint32_t py = 0; py < m_image.Height; ++py)
        for (uint32_t px = 0; px < m_image.Width; ++px)
        {
            // Offsets of the pixel's centre from the middle of the picture: a width of 4 gives
            // -1.5 to 1.5. sy is turned round because rows count downwards while the view's y
            // points up.
            const float sx = static_cast<float>(px) + 0.5f - 0.5f * static_cast<float>(m_image.Width);
            const float sy = 0.5f * static_cast<float>(m_image.Height) - static_cast<float>(py) - 0.5f;
            Vec3 d{};
            for (int a = 0; a < 3; ++a)
                d[a] = m_forward[a] * m_focal + m_right[a] * sx + m_up[a] * sy;
            d = normalised(d);
            // Rounding can push a unit vector's component just past 1, where asin would return
            // NaN.
            const float elevation = std::asin(std::max(-1.0f, std::min(1.0f, d[1])));
            // Straight up is pi / 2 and gives v = 0, the horizon 0.5 and straight down 1.
            const float v = 0.5f - elevation / kPi;
            // Looking along +X reads the middle of the sky texture, u = 0.5, and along +Z u =
            // 0.75.
            const float u = 0.5f + std::atan2(d[2], d[0]) / (2.0f * kPi);
            m_image.at(px, py) = texel(sky, u, v, false);
        }
}

CSceneRasterizer::SVertex CSceneRasterizer::toView(const Vec3& p, const Vec2& uv, const Vec2& light) const
{
    // Projects the offset from the eye onto the camera's axes. Z is therefore the distance along
    // the view direction, not the straight distance to the eye.
    const Vec3 d{{p[0] - m_eye[0], p[1] - m_eye[1], p[2] - m_eye[2]}};
    return {dot(d, m_right), dot(d, m_up), dot(d, m_forward), uv[0], uv[1], light[0], light[1]};
}

void CSceneRasterizer::drawTriangles(const std::vector<Vec3>& positions, const std::vector<Vec2>& texCoords,
                                     const std::vector<Vec2>& lightCoords, const std::vector<uint16_t>& indices,
                                     const SPixelImage& texture, const SPixelImage* lightMap, float brightness)
{
    const Vec2 none{{0.0f, 0.0f}};
    // One or two indices left over at the end are ignored.
    for (size_t k = 0; k + 2 < indices.size(); k += 3)
    {
        SVertex in[3];
        bool valid = true;
        for (int c = 0; c < 3; ++c)
        {
            // One index out of range drops its whole triangle, while missing texture or light
            // coordinates merely count as (0, 0).
            const uint16_t i = indices[k + static_cast<size_t>(c)];
            if (i >= positions.size())
            {
                valid = false;
                break;
            }
            in[c] = toView(positions[i], i < texCoords.size() ? texCoords[i] : none,
                           i < lightCoords.size() ? lightCoords[i] : none);
        }
        if (!valid)
            continue;
        // Clip against the near plane: up to four corners remain, drawn as a fan.
        SVertex out[4];
        // Walks the edges, keeping each corner in front and adding a point where an edge crosses
        // the plane. One corner in front gives 3 points, two give 4, three give 3 and none gives
        // 0.
        int count = 0;
        for (int c = 0; c < 3; ++c)
        {
            const SVertex& a = in[c];
            const SVertex& b = in[(c + 1) % 3];
            const bool aIn = a.Z >= m_near, bIn = b.Z >= m_near;
            if (aIn)
                out[count++] = a;
            if (aIn != bIn)
            {
                // The ends lie on different sides of the plane, so the divisor cannot be zero.
                // With m_near = 1, a.Z = 0.5 and b.Z = 2.5, t is 0.25.
                const float t = (m_near - a.Z) / (b.Z - a.Z);
                auto lerp = [t](float x, float y) { return x + (y - x) * t; };
                // Plain linear interpolation is right here because the points are still in view
                // space, before the division by Z. Z is set to m_near itself, free of rounding.
                out[count++] = {lerp(a.X, b.X), lerp(a.Y, b.Y), m_near,         lerp(a.U, b.U),
                                lerp(a.V, b.V), lerp(a.LU, b.LU), lerp(a.LV, b.LV)};
            }
        }
        // Three points make one triangle and four make two; with none the loop does not run.
        for (int c = 1; c + 1 < count; ++c)
            fill(out[0], out[c], out[c + 1], texture, lightMap, brightness);
    }
}

// Divides by Z, so the corners must lie in front of the eye; the clipping in drawTriangles ensures
// that as long as the near distance is positive.
void CSceneRasterizer::fill(const SVertex& a, const SVertex& b, const SVertex& c, const SPixelImage& texture,
                            const SPixelImage* lightMap, float brightness)
{
    const float cx = 0.5f * static_cast<float>(m_image.Width), cy = 0.5f * static_cast<float>(m_image.Height);
    const SVertex* v[3] = {&a, &b, &c};
    float sx[3], sy[3], iz[3];
    for (int k = 0; k < 3; ++k)
    {
        // 1 / Z varies linearly across the screen while Z does not, so it is kept for each corner
        // for the interpolation below.
        iz[k] = 1.0f / v[k]->Z;
        sx[k] = cx + v[k]->X * m_focal * iz[k];
        sy[k] = cy - v[k]->Y * m_focal * iz[k];
    }
    // Twice the signed area, its sign given by the winding. Triangles seen edge-on are dropped,
    // since the weights are divided by it.
    const float area = (sx[1] - sx[0]) * (sy[2] - sy[0]) - (sx[2] - sx[0]) * (sy[1] - sy[0]);
    if (std::fabs(area) < 1e-6f)
        return;
    // The box is cut to the picture; for a triangle wholly outside, a start passes its end and the
    // loops do nothing.
    const int x0 = std::max(0, static_cast<int>(std::floor(std::min({sx[0], sx[1], sx[2]}))));
    const int x1 = std::min(static_cast<int>(m_image.Width) - 1, static_cast<int>(std::ceil(std::max({sx[0], sx[1], sx[2]}))));
    const int y0 = std::max(0, static_cast<int>(std::floor(std::min({sy[0], sy[1], sy[2]}))));
    const int y1 = std::min(static_cast<int>(m_image.Height) - 1, static_cast<int>(std::ceil(std::max({sy[0], sy[1], sy[2]}))));
    for (int py = y0; py <= y1; ++py)
        for (int px = x0; px <= x1; ++px)
        {
            const float x = static_cast<float>(px) + 0.5f, y = static_cast<float>(py) + 0.5f;
            // Barycentric weights; both windings are drawn.
            const float w0 = ((sx[1] - x) * (sy[2] - y) - (sx[2] - x) * (sy[1] - y)) / area;
            // Each weight is the part of the area opposite its corner. Dividing by the signed area
            // makes weights inside positive for either winding.
            const float w1 = ((sx[2] - x) * (sy[0] - y) - (sx[0] - x) * (sy[2] - y)) / area;
            const float w2 = 1.0f - w0 - w1;
            if (w0 < 0.0f || w1 < 0.0f || w2 < 0.0f)
                continue;
            // Halfway on screen between Z = 1 and Z = 3, inv is (1 + 1/3) / 2 = 2/3, so z is 1.5
            // and not 2.
            const float inv = w0 * iz[0] + w1 * iz[1] + w2 * iz[2];
            const float z = 1.0f / inv;
            float& depth = m_depth[static_cast<size_t>(py) * m_image.Width + static_cast<size_t>(px)];
            // At equal depth the surface drawn first stays, so the order of calls matters for
            // surfaces in the same plane.
            if (z >= depth)
                continue;
            depth = z;
            // Interpolates the attribute divided by Z, then multiplies by the pixel's z. In the
            // halfway case above, a U of 0 at the near end and 1 at the far end gives 0.5 * 1/3 *
            // 1.5 = 0.25.
            auto attribute = [&](float SVertex::*m)
            { return (w0 * (v[0]->*m) * iz[0] + w1 * (v[1]->*m) * iz[1] + w2 * (v[2]->*m) * iz[2]) * z; };
            uint32_t colour = texel(texture, attribute(&SVertex::U), attribute(&SVertex::V), true);
            float light[3] = {brightness, brightness, brightness};
            if (lightMap)
            {
                const uint32_t l = texel(*lightMap, attribute(&SVertex::LU), attribute(&SVertex::LV), false);
                // Shifts of 16, 8 and 0 pick red, green and blue, so the light map can tint the
                // surface as well as darken it.
                for (int k = 0; k < 3; ++k)
                    light[k] *= static_cast<float>((l >> (16 - 8 * k)) & 0xFFu) / 255.0f;
            }
            // The result is opaque: the texture's alpha is not used and nothing is blended with
            // what lies behind.
            uint32_t out = 0xFF000000u;
            for (int k = 0; k < 3; ++k)
            {
                const float channel = static_cast<float>((colour >> (16 - 8 * k)) & 0xFFu) * light[k];
                // Capped because a brightness above 1 could carry a channel past 255 and into its
                // neighbour's bits.
                out |= static_cast<uint32_t>(std::min(255.0f, channel)) << (16 - 8 * k);
            }
            m_image.at(static_cast<uint32_t>(px), static_cast<uint32_t>(py)) = out;
        }
}

SPixelImage CSceneRasterizer::halve(const SPixelImage& picture)
{
    // The last column or row of an odd side is left out.
    SPixelImage out(picture.Width / 2, picture.Height / 2);
    for (uint32_t y = 0; y < out.Height; ++y)
        for (uint32_t x = 0; x < out.Width; ++x)
        {
            uint32_t sum[3] = {0, 0, 0};
            for (uint32_t dy = 0; dy < 2; ++dy)
                for (uint32_t dx = 0; dx < 2; ++dx)
                {
                    const uint32_t p = picture.at(2 * x + dx, 2 * y + dy);
                    for (int k = 0; k < 3; ++k)
                        sum[k] += (p >> (16 - 8 * k)) & 0xFFu;
                }
            // The mean is rounded down: 10, 11, 12 and 14 sum to 47 and give 11. The source's
            // alpha is not averaged; the result is opaque.
            out.at(x, y) = SPixelImage::argb(255, sum[0] / 4, sum[1] / 4, sum[2] / 4);
        }
    return out;
}

} // namespace content
