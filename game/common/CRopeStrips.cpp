/*
 * Draws a rope between two points as two textured strips that cross along its line, one widened
 * vertically and one sideways. Draw has Build fill eight vertices, four a strip, then submits each
 * strip under an identity world transform and puts the previous transform back.
 */
#include "game/common/CRopeStrips.h"

#include "engine/core/CMatrix4.h"
#include "engine/scene/EPrimitiveTypes.h"
#include "engine/video/IVideoDriver.h"
#include "engine/video/SMaterial.h"

using irr::core::vector3df;

namespace
{
//! v scaled to unit length, or left as it is when it has none.
vector3df UnitOrZero(vector3df v)
{
    // Coinciding end points would otherwise divide by zero.
    const float length = v.getLength();
    return length > 0.0f ? v / length : v;
}
} // namespace

void CRopeStrips::Build(const vector3df& a, const vector3df& b, float halfWidth, float repeat,
                        irr::video::S3DVertex out[8])
{
    const float length = (b - a).getLength();
    const vector3df d = UnitOrZero(b - a);
    // Texture repeats along the rope: length 500 with repeat 200 gives 2.5. A repeat of zero or
    // less gives 0.
    const float v = repeat > 0.0f ? length / repeat : 0.0f;
    // The second offset is horizontal and at right angles to the rope: d = (1, 0, 0) gives (0, 0,
    // -1).
    const vector3df offsets[2] = {vector3df(0, halfWidth, 0), UnitOrZero(vector3df(d.Z, 0.0f, -d.X)) * halfWidth};
    const irr::video::SColor white(255, 255, 255, 255);
    const vector3df up(0, 1, 0);
    for (int q = 0; q < 2; ++q)
    {
        out[q * 4 + 0] = irr::video::S3DVertex(b + offsets[q], up, white, irr::core::vector2df(0, 0));
        out[q * 4 + 1] = irr::video::S3DVertex(b - offsets[q], up, white, irr::core::vector2df(1, 0));
        out[q * 4 + 2] = irr::video::S3DVertex(a + offsets[q], up, white, irr::core::vector2df(0, v));
        out[q * 4 + 3] = irr::video::S3DVertex(a - offsets[q], up, white, irr::core::vector2df(1, v));
    }
}

void CRopeStrips::Draw(irr::video::IVideoDriver* driver, const irr::video::SMaterial& material, const vector3df& a,
                       const vector3df& b, float halfWidth, float repeat)
{
    if (!driver)
        return;
    irr::video::S3DVertex vertices[8];
    Build(a, b, halfWidth, repeat, vertices);
    // The vertices already hold world positions, so a leftover world matrix would move them twice.
    const irr::core::CMatrix4 saved = driver->getTransform(irr::video::ETS_WORLD);
    driver->setTransform(irr::video::ETS_WORLD, irr::core::CMatrix4());
    driver->setMaterial(material);
    // Both strips share these indices because the vertex pointer advances by four; four indices
    // make two triangles.
    static const irr::u16 kStrip[4] = {0, 1, 2, 3};
    for (int q = 0; q < 2; ++q)
        driver->drawVertexPrimitiveList(vertices + q * 4, kStrip, 0, 4, 2, irr::video::EVT_STANDARD,
                                        irr::scene::EPT_TRIANGLE_STRIP, irr::video::EIT_16BIT);
    driver->setTransform(irr::video::ETS_WORLD, saved);
}
