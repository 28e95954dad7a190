// Sphere-map texture coordinates computed on the CPU, turned with the screen orientation.
#include "engine/video/TextureGeneration.h"

#include <gtest/gtest.h>

#include <vector>

using namespace irr;
using namespace irr::video;

namespace
{
// Runs the simple form on one normal with an identity matrix. The result starts at (-7, -7), a
// value none of the expected coordinates use, so a call that writes nothing can be told from one
// that does.
core::vector2df simple(const core::vector3df& normal, E_ORTHO_ORIENTATION o, bool normalize = true)
{
    core::vector2df out(-7, -7);
    computeSimpleSphereMapTexCoords(core::CMatrix4(), 0, 1, &normal, sizeof(normal), &out, sizeof(out), normalize, o);
    return out;
}
} // namespace

TEST(TextureGeneration, SimpleFormByOrientation)
{
    // A normal along z has no x or y part, so both coordinates land on the centre, 0.5.
    EXPECT_EQ(simple({0, 0, 1}, EOO_0), core::vector2df(0.5f, 0.5f));
    const struct
    {
        E_ORTHO_ORIENTATION o;
        core::vector2df uv;
    } cases[] = {{EOO_0, {1, 0.5f}}, {EOO_90, {0.5f, 0}}, {EOO_180, {1, 0.5f}}, {EOO_270, {0.5f, 1}}};
    for (const auto& c : cases)
        EXPECT_EQ(simple({1, 0, 0}, c.o), c.uv) << c.o;
    // Any other orientation writes nothing.
    EXPECT_EQ(simple({1, 0, 0}, static_cast<E_ORTHO_ORIENTATION>(7)), core::vector2df(-7, -7));
}

TEST(TextureGeneration, SimpleFormWithoutNormalisingCanLeaveTheUnitSquare)
{
    // The x part maps as x * 0.5 + 0.5: 2 gives 1.5 when left alone, and 1 after normalising gives
    // 1.0.
    EXPECT_EQ(simple({2, 0, 0}, EOO_0, false), core::vector2df(1.5f, 0.5f));
    EXPECT_EQ(simple({2, 0, 0}, EOO_0, true), core::vector2df(1.0f, 0.5f));
}

TEST(TextureGeneration, FullFormReflectsTheEyeVector)
{
    const core::vector3df position(0, 0, -1);
    const core::vector3df normal(0, 0, 1);
    core::vector2df out(-7, -7);
    // The strides are in bytes: 12 for three floats of position or normal, 8 for two floats of
    // output.
    computeSphereMapTexCoords(core::CMatrix4(), nullptr, 0, 1, &position, 12, &normal, 12, &out, 8, EOO_0);
    EXPECT_EQ(out, core::vector2df(0.5f, 0.5f));
}

TEST(TextureGeneration, EmptyRangeAndStridesAreHonoured)
{
    // Records of 24 bytes: a normal and three padding floats; only the middle one is processed.
    std::vector<f32> records = {0, 0, 1, 9, 9, 9, 1, 0, 0, 9, 9, 9, 0, 1, 0, 9, 9, 9};
    std::vector<core::vector2df> out(3, core::vector2df(-7, -7));
    // The second number is the end of the range, not a count, so 1 to 1 is empty and 1 to 2 covers
    // only record 1, which begins at byte 24.
    computeSimpleSphereMapTexCoords(core::CMatrix4(), 1, 1, reinterpret_cast<core::vector3df*>(records.data()), 24,
                                    out.data(), 8, true, EOO_0);
    EXPECT_EQ(out[1], core::vector2df(-7, -7));
    computeSimpleSphereMapTexCoords(core::CMatrix4(), 1, 2, reinterpret_cast<core::vector3df*>(records.data()), 24,
                                    out.data(), 8, true, EOO_0);
    EXPECT_EQ(out[0], core::vector2df(-7, -7));
    EXPECT_EQ(out[1], core::vector2df(1, 0.5f));
    EXPECT_EQ(out[2], core::vector2df(-7, -7));
}
