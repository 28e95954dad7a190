// Draws textured, light-mapped triangles into a picture in software, with a depth buffer and perspective-correct
// texture coordinates, over a sky painted from a sky texture: the content builder's pictures of its own scenes.
#pragma once

#include "tools/content/SPixelImage.h"

#include <array>
#include <cstdint>
#include <vector>

namespace content
{

class CSceneRasterizer
{
public:
    using Vec3 = std::array<float, 3>;
    using Vec2 = std::array<float, 2>;

    CSceneRasterizer(uint32_t width, uint32_t height);

    //! A camera at eye looking at target with y up; fov is the vertical field of view in radians.
    void setCamera(const Vec3& eye, const Vec3& target, float fov, float nearPlane);
    //! Fills every pixel with the sky seen in its direction: row 0 of sky the zenith, its middle row the
    //! horizon; the sky's u runs once round the horizon.
    void drawSky(const SPixelImage& sky);
    //! Triangles (indices in threes) textured by texture (coordinates wrap) and lit by lightMap at lightCoords
    //! (clamped; none: unlit), times brightness; nearer surfaces hide farther ones.
    void drawTriangles(const std::vector<Vec3>& positions, const std::vector<Vec2>& texCoords,
                       const std::vector<Vec2>& lightCoords, const std::vector<uint16_t>& indices,
                       const SPixelImage& texture, const SPixelImage* lightMap, float brightness = 0.9f);

    const SPixelImage& image() const { return m_image; }
    //! picture at half size, each pixel the mean of four.
    static SPixelImage halve(const SPixelImage& picture);

private:
    struct SVertex
    {
        float X, Y, Z; // view space, Z forward
        float U, V, LU, LV;
    };
    SVertex toView(const Vec3& p, const Vec2& uv, const Vec2& light) const;
    void fill(const SVertex& a, const SVertex& b, const SVertex& c, const SPixelImage& texture,
              const SPixelImage* lightMap, float brightness);

    SPixelImage m_image;
    std::vector<float> m_depth;
    Vec3 m_eye{};
    Vec3 m_right{}, m_up{}, m_forward{};
    float m_focal = 1.0f;
    float m_near = 1.0f;
};

} // namespace content
