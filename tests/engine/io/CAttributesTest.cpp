// The attribute container: every type stores and returns its value, conversions between types, enums, order,
// repeated names and defaults for what is missing.
#include "engine/io/CAttributes.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{

using namespace irr;

const c8* const g_culling[] = {"false", "box", "frustum_box", "frustum_sphere", "frustum_box_3", nullptr};

TEST(Attributes, EveryTypeKeepsItsValueAndTypeString)
{
    io::CAttributes a;
    core::CMatrix4 m;
    m.setTranslation(core::vector3df(1, 2, 3));
    video::ITexture* texture = reinterpret_cast<video::ITexture*>(0x1000);
    a.addInt("Id", -7);
    a.addFloat("Fovy", 1.25f);
    a.addString("Name", "hero");
    a.addBool("Visible", true);
    a.addEnum("AutomaticCulling", "frustum_box", g_culling);
    a.addColor("Shadow", video::SColor(150, 1, 2, 3));
    a.addColorf("AmbientLight", video::SColorf(0.25f, 0.5f, 0.75f, 1.0f));
    a.addVector3d("Position", core::vector3df(1.5f, -2.0f, 3.25f));
    a.addPosition2d("Pos2", core::position2di(4, -5));
    a.addDimension2d("Size", core::dimension2di(640, 480));
    a.addRect("Rect", core::recti(1, 2, 3, 4));
    a.addMatrix("Matrix", m);
    a.addQuaternion("Rotation", core::quaternion(0.0f, 0.6f, 0.0f, 0.8f));
    a.addBox3d("Box", core::aabbox3df(core::vector3df(-1, -2, -3), core::vector3df(4, 5, 6)));
    a.addTexture("Texture1", texture);

    const char* const expectedTypes[] = {"int",      "float", "string", "bool",   "enum",       "color",
                                         "colorf",   "vector3d", "position", "dimension2d", "rect", "matrix",
                                         "quaternion", "box3d", "texture"};
    ASSERT_EQ(a.getAttributeCount(), 15u);
    for (s32 i = 0; i < 15; ++i)
    {
        EXPECT_STREQ(a.getAttributeTypeString(i), expectedTypes[i]) << a.getAttributeName(i);
        EXPECT_EQ(a.getAttributeType(i), static_cast<io::E_ATTRIBUTE_TYPE>(i));
    }

    EXPECT_EQ(a.getAttributeAsInt("Id"), -7);
    EXPECT_EQ(a.getAttributeAsFloat("Fovy"), 1.25f);
    EXPECT_STREQ(a.getAttributeAsString("Name").c_str(), "hero");
    EXPECT_TRUE(a.getAttributeAsBool("Visible"));
    EXPECT_STREQ(a.getAttributeAsEnumeration("AutomaticCulling"), "frustum_box");
    EXPECT_EQ(a.getAttributeAsEnumeration("AutomaticCulling", g_culling), 2);
    EXPECT_EQ(a.getAttributeAsColor("Shadow"), video::SColor(150, 1, 2, 3));
    EXPECT_EQ(a.getAttributeAsColorf("AmbientLight"), video::SColorf(0.25f, 0.5f, 0.75f, 1.0f));
    EXPECT_EQ(a.getAttributeAsVector3d("Position"), core::vector3df(1.5f, -2.0f, 3.25f));
    EXPECT_EQ(a.getAttributeAsPosition2d("Pos2"), core::position2di(4, -5));
    EXPECT_EQ(a.getAttributeAsDimension2d("Size"), core::dimension2di(640, 480));
    EXPECT_EQ(a.getAttributeAsRect("Rect"), core::recti(1, 2, 3, 4));
    EXPECT_EQ(a.getAttributeAsMatrix("Matrix"), m);
    EXPECT_EQ(a.getAttributeAsQuaternion("Rotation"), core::quaternion(0.0f, 0.6f, 0.0f, 0.8f));
    const core::aabbox3df box = a.getAttributeAsBox3d("Box");
    EXPECT_EQ(box.MinEdge, core::vector3df(-1, -2, -3));
    EXPECT_EQ(box.MaxEdge, core::vector3df(4, 5, 6));
    EXPECT_EQ(a.getAttributeAsTexture("Texture1"), texture);
}

TEST(Attributes, MissingNamesReadAsDefaults)
{
    io::CAttributes a;
    EXPECT_FALSE(a.existsAttribute("x"));
    EXPECT_EQ(a.findAttribute("x"), -1);
    EXPECT_EQ(a.getAttributeType("x"), io::EAT_UNKNOWN);
    EXPECT_STREQ(a.getAttributeTypeString("x"), "unknown");
    EXPECT_EQ(a.getAttributeName(0), nullptr);
    EXPECT_EQ(a.getAttributeAsInt("x"), 0);
    EXPECT_EQ(a.getAttributeAsFloat("x"), 0.0f);
    EXPECT_TRUE(a.getAttributeAsString("x").empty());
    EXPECT_FALSE(a.getAttributeAsBool("Allow_ZWrite_On_Transparent"));
    EXPECT_STREQ(a.getAttributeAsEnumeration("x"), "");
    EXPECT_EQ(a.getAttributeAsEnumeration("x", g_culling), -1);
    EXPECT_EQ(a.getAttributeAsColor("x"), video::SColor(0));
    EXPECT_EQ(a.getAttributeAsVector3d("x"), core::vector3df());
    EXPECT_EQ(a.getAttributeAsQuaternion("x"), core::quaternion());
    EXPECT_EQ(a.getAttributeAsMatrix("x"), core::CMatrix4());
    EXPECT_EQ(a.getAttributeAsTexture("x"), nullptr);
    EXPECT_EQ(a.getAttributeAsInt(-1), 0);
    EXPECT_EQ(a.getAttributeAsInt(5), 0);
    a.addInt(nullptr, 3);
    EXPECT_EQ(a.getAttributeCount(), 0u);
}

TEST(Attributes, SetChangesTheFirstOrAppends)
{
    io::CAttributes a;
    a.setAttribute("drawn", 5);
    a.setAttribute("calls", 9);
    a.setAttribute("drawn", 6);
    ASSERT_EQ(a.getAttributeCount(), 2u);
    EXPECT_EQ(a.getAttributeAsInt("drawn"), 6);
    EXPECT_STREQ(a.getAttributeName(0), "drawn");
    EXPECT_STREQ(a.getAttributeName(1), "calls");

    // The attribute keeps its type and takes the value converted.
    a.setAttribute("drawn", 7.9f);
    EXPECT_EQ(a.getAttributeType("drawn"), io::EAT_INT);
    EXPECT_EQ(a.getAttributeAsInt("drawn"), 7);
    a.setAttribute("calls", "42");
    EXPECT_EQ(a.getAttributeAsInt("calls"), 42);
    a.setAttribute(1, 3);
    EXPECT_EQ(a.getAttributeAsInt(1), 3);

    a.clear();
    EXPECT_EQ(a.getAttributeCount(), 0u);
}

TEST(Attributes, RepeatedNamesStayInOrderByIndex)
{
    // The particle node writes one "Affector" attribute per affector and reads them back by index.
    io::CAttributes a;
    a.addEnum("Affector", 1, g_culling);
    a.addFloat("TargetSize", 2.0f);
    a.addEnum("Affector", 3, g_culling);
    ASSERT_EQ(a.getAttributeCount(), 3u);
    EXPECT_EQ(a.findAttribute("Affector"), 0);
    EXPECT_STREQ(a.getAttributeAsEnumeration(0), "box");
    EXPECT_STREQ(a.getAttributeAsEnumeration(2), "frustum_sphere");
    EXPECT_EQ(a.getAttributeAsEnumeration(2, g_culling), 3);
    EXPECT_EQ(a.getAttributeAsFloat(1), 2.0f);
}

TEST(Attributes, EnumLiteralsAndIndices)
{
    io::CAttributes a;
    a.addEnum("Culling", 4, g_culling);
    EXPECT_STREQ(a.getAttributeAsEnumeration("Culling"), "frustum_box_3");
    a.addEnum("Out", 9, g_culling);
    EXPECT_STREQ(a.getAttributeAsEnumeration("Out"), "");
    EXPECT_EQ(a.getAttributeAsEnumeration("Out", g_culling), -1);
    a.setAttribute("Culling", "box", g_culling);
    EXPECT_EQ(a.getAttributeAsInt("Culling"), 1);
    a.setAttribute("Culling", 0);
    EXPECT_STREQ(a.getAttributeAsEnumeration("Culling"), "false");

    core::array<core::stringc> literals;
    a.getAttributeEnumerationLiteralsOfEnumeration("Culling", literals);
    ASSERT_EQ(literals.size(), 5u);
    EXPECT_STREQ(literals[4].c_str(), "frustum_box_3");

    // An int read as an enumeration names the literal at its position.
    a.addInt("Plain", 2);
    EXPECT_EQ(a.getAttributeAsEnumeration("Plain", g_culling), 2);
}

TEST(Attributes, ConversionsBetweenTypes)
{
    io::CAttributes a;
    a.addFloat("f", -2.75f);
    EXPECT_EQ(a.getAttributeAsInt("f"), -2);
    EXPECT_TRUE(a.getAttributeAsBool("f"));
    EXPECT_STREQ(a.getAttributeAsString("f").c_str(), "-2.75");

    a.addString("s", "true");
    EXPECT_TRUE(a.getAttributeAsBool("s"));
    a.addString("v", "1.5, 2, -3");
    EXPECT_EQ(a.getAttributeAsVector3d("v"), core::vector3df(1.5f, 2.0f, -3.0f));
    a.addString("huge", "1e300");
    EXPECT_TRUE(std::isinf(a.getAttributeAsFloat("huge")) || a.getAttributeAsFloat("huge") > 3e38f);
    EXPECT_EQ(a.getAttributeAsInt("huge"), 2147483647);

    a.addBool("b", false);
    EXPECT_STREQ(a.getAttributeAsString("b").c_str(), "false");
    a.setAttribute("b", "true");
    EXPECT_TRUE(a.getAttributeAsBool("b"));
    EXPECT_EQ(a.getAttributeAsInt("b"), 1);

    a.addColor("c", video::SColor(255, 255, 0, 0));
    EXPECT_STREQ(a.getAttributeAsString("c").c_str(), "ffff0000");
    EXPECT_EQ(a.getAttributeAsColorf("c"), video::SColorf(1.0f, 0.0f, 0.0f, 1.0f));
    a.setAttribute("c", "8000ff00");
    EXPECT_EQ(a.getAttributeAsColor("c"), video::SColor(128, 0, 255, 0));

    a.addColorf("cf", video::SColorf(0.0f, 0.0f, 1.0f, 0.5f));
    EXPECT_EQ(a.getAttributeAsColor("cf"), video::SColor(127, 0, 0, 255));
    a.setAttribute("cf", video::SColor(255, 0, 255, 0));
    EXPECT_EQ(a.getAttributeAsColorf("cf"), video::SColorf(0.0f, 1.0f, 0.0f, 1.0f));

    a.addVector3d("vec", core::vector3df(1, 2, 3));
    EXPECT_STREQ(a.getAttributeAsString("vec").c_str(), "1, 2, 3");
    a.addRect("r", core::recti(1, 2, 3, 4));
    EXPECT_STREQ(a.getAttributeAsString("r").c_str(), "1, 2, 3, 4");
    a.setAttribute("r", "5.9 6 7 8");
    EXPECT_EQ(a.getAttributeAsRect("r"), core::recti(5, 6, 7, 8));
}

TEST(Attributes, RotationStoredAsEulerDegrees)
{
    // An editor file may hold "Rotation" as a vector3d of degrees; read as a quaternion it is that rotation.
    io::CAttributes a;
    a.addVector3d("Rotation", core::vector3df(0.0f, 90.0f, 0.0f));
    EXPECT_STREQ(a.getAttributeTypeString("Rotation"), "vector3d");
    const core::quaternion q = a.getAttributeAsQuaternion("Rotation");
    const f32 half = std::sqrt(0.5f);
    EXPECT_TRUE(q.equals(core::quaternion(0.0f, half, 0.0f, half), 1e-5f))
        << q.X << " " << q.Y << " " << q.Z << " " << q.W;

    // And a quaternion written into a vector3d attribute lands there as degrees (away from the 90 degree pole,
    // where Euler angles are not unique).
    const core::vector3df degrees(10.0f, 30.0f, -20.0f);
    a.setAttribute("Rotation", core::quaternion(degrees * core::DEGTORAD));
    EXPECT_EQ(a.getAttributeType("Rotation"), io::EAT_VECTOR3D);
    const core::vector3df back = a.getAttributeAsVector3d("Rotation");
    EXPECT_TRUE(back.equals(degrees, 1e-3f)) << back.X << " " << back.Y << " " << back.Z;
}

TEST(Attributes, QuaternionAndMatrixConvert)
{
    io::CAttributes a;
    const core::quaternion q(0.0f, 0.0f, std::sqrt(0.5f), std::sqrt(0.5f));
    a.addQuaternion("q", q);
    const core::CMatrix4 m = a.getAttributeAsMatrix("q");
    EXPECT_EQ(m, q.getMatrix());
    a.addMatrix("m", m);
    EXPECT_TRUE(a.getAttributeAsQuaternion("m").equals(q, 1e-5f));
    // Too few numbers for a matrix give the identity rather than a half-filled matrix.
    a.addString("short", "1 2 3");
    EXPECT_EQ(a.getAttributeAsMatrix("short"), core::CMatrix4());
}

TEST(Attributes, TextureIsOnlyKeptByTextureAttributes)
{
    io::CAttributes a;
    video::ITexture* texture = reinterpret_cast<video::ITexture*>(0x2000);
    a.addInt("n", 1);
    a.setAttribute("n", texture);
    EXPECT_EQ(a.getAttributeAsTexture("n"), nullptr);
    EXPECT_EQ(a.getAttributeAsInt("n"), 1);
    a.setAttribute("t", texture);
    EXPECT_EQ(a.getAttributeType("t"), io::EAT_TEXTURE);
    EXPECT_EQ(a.getAttributeAsTexture("t"), texture);
    EXPECT_TRUE(a.getAttributeAsString("t").empty());
}

} // namespace
