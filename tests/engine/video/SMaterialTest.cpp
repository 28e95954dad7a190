/*
 * Checks that a material keeps its flags, dirty marks and hash in step. Setters change a value and
 * mark the part it belongs to in DirtyMask; updateHashValue recomputes only marked parts and
 * clears their marks, and comparison refreshes stale hashes before it decides. The hash word is
 * split into areas: bit 0 holds the colour material request, bits 1 to 11 the state, 12 to 23 the
 * textures, 24 to 27 four flags and 28 to 31 the type. Many tests start from cleanMaterial, so
 * that any mark they see comes from the change being tested.
 */
#include "engine/video/SMaterial.h"

#include "tests/engine/video/VideoTestDoubles.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

namespace
{

using namespace irr;
using namespace irr::video;

// 0x387 is Gouraud shading (1), lighting (2), colour material (4), depth test (0x80), depth write
// (0x100) and back face culling (0x200).
constexpr u32 DefaultFlags = 0x387;

// Texture pointers only matter as addresses to the hash and the comparison. Placed in a layer directly (no
// reference taken) and removed again before the material goes away.
ITexture* fakeTexture(uintptr_t address)
{
    return reinterpret_cast<ITexture*>(address);
}

// A material drops the textures it still holds when it is destroyed, which would call through the
// made-up address. Each test that places one must therefore come here first.
void removeFakeTextures(SMaterial& material)
{
    for (SMaterialLayer& layer : material.TextureLayer)
        layer.Texture = nullptr;
}

// The hash recomputed from the material's memory, independently of the field-by-field code: mixing a byte is
// h = h * 13 + byte.
u32 mixBytes(u32 h, const unsigned char* bytes, size_t count)
{
    // The arithmetic is unsigned, so it wraps at 32 bits, and byte order matters: from 0, the
    // bytes 1, 2 give 15 but 2, 1 give 27.
    for (size_t i = 0; i < count; ++i)
        h = h * 13u + bytes[i];
    return h;
}

// Flag bits 1 to 4 go to hash bits 24 to 27 and a four bit mix of the type to bits 28 to 31. Type
// 13 gives 13 * 13 + 13 = 182, whose low four bits are 6. Different types can collide: 0 and 8
// both give 0, so equal hashes do not prove equal materials.
u32 expectedTypeAndFlagBits(const SMaterial& m)
{
    const u32 type = static_cast<u32>(m.MaterialType);
    return (((m.Flags >> 1) & 15u) << 24) | (((13u * (type & 15u) + type) & 15u) << 28);
}

u32 expectedTextureBits(const SMaterial& m)
{
    u32 h = 1973;
    for (const SMaterialLayer& layer : m.TextureLayer)
    {
        // Only the low 32 bits of the address count, mixed from the lowest byte up. Empty layers
        // are mixed in as four zero bytes, so the layer a texture sits in affects the result.
        const u32 address = static_cast<u32>(reinterpret_cast<uintptr_t>(layer.Texture));
        unsigned char bytes[4] = {static_cast<unsigned char>(address), static_cast<unsigned char>(address >> 8),
                                  static_cast<unsigned char>(address >> 16), static_cast<unsigned char>(address >> 24)};
        h = mixBytes(h, bytes, 4);
    }
    // Bits 8 to 19 of the mix are kept and moved to hash bits 12 to 23.
    return ((h >> 8) & 4095u) << 12;
}

u32 expectedStateBits(const SMaterial& m)
{
    // The five lowest flags are masked out: bits 1 to 4 have their own place in the hash and bit 0
    // is not hashed. Changing one of them thus leaves the state part valid.
    const u32 flags = m.Flags & ~31u;
    unsigned char flagBytes[4];
    std::memcpy(flagBytes, &flags, 4);
    u32 h = mixBytes(1973, flagBytes, 4);
    // The 40 bytes after the flag word, in memory order: depth word through the second reserved word.
    h = mixBytes(h, reinterpret_cast<const unsigned char*>(&m.Flags) + 4, 40);
    // 4094 is 0xFFE: it leaves bit 0 free for the colour material request, so the state part fills
    // bits 1 to 11.
    return (h >> 8) & 4094u;
}

// Bit 0 is taken from the material itself, because the request is stored there and nowhere else;
// the other three parts can be recomputed from the fields.
u32 expectedFullHash(const SMaterial& m)
{
    return (m.HashValue & 1u) | expectedStateBits(m) | expectedTextureBits(m) | expectedTypeAndFlagBits(m);
}

// A material whose hash is fully computed and whose dirty bits are all clear.
SMaterial cleanMaterial()
{
    SMaterial m;
    // A new material marks only the state part stale, so without this line the type and texture
    // bits would stay zero after the update.
    m.DirtyMask |= EMD_HASH_PARTS;
    m.updateHashValue();
    m.DirtyMask = 0;
    return m;
}

TEST(SMaterial, Defaults)
{
    const SMaterial m;
    EXPECT_EQ(m.Flags, DefaultFlags);
    // The lone 1 is the colour material request, on by default; the computed parts are still zero.
    EXPECT_EQ(m.HashValue, 1u);
    EXPECT_EQ(m.DirtyMask, 0xFCu);
    EXPECT_EQ(m.MaterialType, EMT_SOLID);
    EXPECT_EQ(m.ZBufferFunc, 3u);
    EXPECT_EQ(m.AmbientColor.color, 0xFFFFFFFFu);
    EXPECT_EQ(m.DiffuseColor.color, 0xFFFFFFFFu);
    EXPECT_EQ(m.SpecularColor.color, 0xFFFFFFFFu);
    EXPECT_EQ(m.EmissiveColor.color, 0u);
    EXPECT_EQ(m.Shininess, 0.0f);
    EXPECT_EQ(m.Thickness, 1.0f);
    EXPECT_EQ(m.MaterialTypeParam, 0.0f);
    EXPECT_EQ(m.MaterialTypeParam2, 0.0f);
    EXPECT_EQ(m.ReservedWord1, 0.0f);
    EXPECT_EQ(m.ReservedWord2, 0.0f);
    EXPECT_TRUE(m.getFlag(EMF_COLOR_MATERIAL));
    for (const SMaterialLayer& layer : m.TextureLayer)
    {
        EXPECT_EQ(layer.Texture, nullptr);
        EXPECT_EQ(layer.TextureMatrix, nullptr);
    }
}

TEST(SMaterial, FlagSettersSetTheirBitAndDirtyPart)
{
    struct Case
    {
        E_MATERIAL_FLAG flag;
        bool value;
        u32 flags;
        u32 dirty;
    };
    // The marked part follows from the flag's bit: 1 to 0x10 mark type and flags, 0x20 and above
    // mark the state. Gouraud shading marks its part although bit 0 does not enter the hash. With
    // lighting off, 0x387 becomes 0x385: the colour material bit 4 stays.
    const Case cases[] = {
        {EMF_GOURAUD_SHADING, false, 0x386, EMD_TYPE_AND_FLAGS},
        {EMF_LIGHTING, false, 0x385, EMD_TYPE_AND_FLAGS},
        {EMF_NORMALIZE_NORMALS, true, 0x38F, EMD_TYPE_AND_FLAGS},
        {EMF_FOG_ENABLE, true, 0x397, EMD_TYPE_AND_FLAGS},
        {EMF_WIREFRAME, true, 0x3A7, EMD_STATE},
        {EMF_POINTCLOUD, true, 0x3C7, EMD_STATE},
        {EMF_ZBUFFER, false, 0x307, EMD_STATE},
        {EMF_ZWRITE_ENABLE, false, 0x287, EMD_STATE},
        {EMF_BACK_FACE_CULLING, false, 0x187, EMD_STATE},
        {EMF_FRONT_FACE_CULLING, true, 0x787, EMD_STATE},
        {EMF_2D_USE_VERTEX_ALPHA, true, 0xB87, EMD_STATE},
        {EMF_2D_USE_TEXTURE_ALPHA, true, 0x1387, EMD_STATE},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "flag 0x" << std::hex << c.flag);
        SMaterial m = cleanMaterial();
        m.setFlag(c.flag, c.value);
        EXPECT_EQ(m.Flags, c.flags);
        EXPECT_EQ(m.DirtyMask, c.dirty);
        EXPECT_EQ(m.getFlag(c.flag), c.value);
        m.setFlag(c.flag, !c.value);
        EXPECT_EQ(m.Flags, DefaultFlags);
    }
}

TEST(SMaterial, LightingThenCullingOffOnADefaultMaterial)
{
    SMaterial m;
    m.setFlag(EMF_LIGHTING, false);
    EXPECT_EQ(m.Flags, 0x385u);
    EXPECT_TRUE(m.DirtyMask & EMD_TYPE_AND_FLAGS);
    // The default mask already contains EMD_STATE. The update clears it, so finding it set below
    // shows that the culling change marked it.
    m.updateHashValue();
    m.setFlag(EMF_BACK_FACE_CULLING, false);
    EXPECT_EQ(m.Flags, 0x185u);
    EXPECT_TRUE(m.DirtyMask & EMD_STATE);
}

TEST(SMaterial, SettingAFlagToItsValueChangesNothing)
{
    const E_MATERIAL_FLAG flags[] = {EMF_GOURAUD_SHADING, EMF_LIGHTING,      EMF_COLOR_MATERIAL, EMF_NORMALIZE_NORMALS,
                                     EMF_FOG_ENABLE,      EMF_WIREFRAME,     EMF_ZBUFFER,        EMF_ZWRITE_ENABLE,
                                     EMF_BACK_FACE_CULLING, EMF_FRONT_FACE_CULLING};
    for (E_MATERIAL_FLAG flag : flags)
    {
        SCOPED_TRACE(flag);
        SMaterial m = cleanMaterial();
        const u32 hash = m.HashValue;
        // Writing back the current value must not leave a mark, or the hash would be recomputed
        // for nothing.
        m.setFlag(flag, m.getFlag(flag));
        EXPECT_EQ(m.Flags, DefaultFlags);
        EXPECT_EQ(m.DirtyMask, 0u);
        EXPECT_EQ(m.HashValue, hash);
    }
}

// The colour material flag is derived: it is on when it was requested, when lighting is off, or
// when ambient and diffuse are equal. Setters for any of these inputs must work it out again, and
// mark type and flags only if the result changed.
TEST(SMaterial, ColorMaterialFollowsLightingRequestAndColours)
{
    SMaterial m = cleanMaterial();
    // The request lives in bit 0 of the hash word; with lighting on and equal colours the derived bit stays set.
    m.setFlag(EMF_COLOR_MATERIAL, false);
    // The request bit changes in the hash word at once, without a mark. The flag stays on because
    // ambient and diffuse are both still white.
    EXPECT_EQ(m.HashValue & 1u, 0u);
    EXPECT_TRUE(m.Flags & EMF_COLOR_MATERIAL);
    EXPECT_EQ(m.DirtyMask, 0u);

    // With the request off and lighting on, unequal colours turn the flag off. Two parts go stale:
    // the state through the ambient colour, type and flags through the derived bit.
    m.setAmbientColor(SColor(255, 10, 20, 30));
    EXPECT_FALSE(m.Flags & EMF_COLOR_MATERIAL);
    EXPECT_EQ(m.DirtyMask, EMD_TYPE_AND_FLAGS | EMD_STATE);

    m.DirtyMask = 0;
    m.setDiffuseColor(SColor(255, 10, 20, 30));
    EXPECT_TRUE(m.Flags & EMF_COLOR_MATERIAL);
    EXPECT_EQ(m.DirtyMask, EMD_TYPE_AND_FLAGS | EMD_DIFFUSE);

    m.DirtyMask = 0;
    m.setDiffuseColor(SColor(255, 1, 2, 3));
    EXPECT_FALSE(m.Flags & EMF_COLOR_MATERIAL);
    EXPECT_EQ(m.DirtyMask, EMD_TYPE_AND_FLAGS | EMD_DIFFUSE);

    // Lighting off turns it on whatever the colours.
    m.setFlag(EMF_LIGHTING, false);
    EXPECT_TRUE(m.Flags & EMF_COLOR_MATERIAL);
    m.setFlag(EMF_LIGHTING, true);
    // Lighting is back on, the request is off and the colours differ, so none of the three
    // conditions holds.
    EXPECT_FALSE(m.Flags & EMF_COLOR_MATERIAL);

    // So does the request.
    m.DirtyMask = 0;
    m.setFlag(EMF_COLOR_MATERIAL, true);
    EXPECT_TRUE(m.Flags & EMF_COLOR_MATERIAL);
    EXPECT_EQ(m.HashValue & 1u, 1u);
    EXPECT_EQ(m.DirtyMask, EMD_TYPE_AND_FLAGS);
}

TEST(SMaterial, ValueSettersMarkTheirPart)
{
    struct Case
    {
        const char* name;
        // The lambdas in the table capture nothing, which is what lets them convert to a plain
        // function pointer.
        void (*change)(SMaterial&);
        u32 dirty;
    };
    const Case cases[] = {
        {"type", [](SMaterial& m) { m.setMaterialType(EMT_TRANSPARENT_ADD_COLOR); }, EMD_TYPE_AND_FLAGS},
        {"emissive", [](SMaterial& m) { m.setEmissiveColor(SColor(255, 1, 1, 1)); }, EMD_STATE},
        {"specular", [](SMaterial& m) { m.setSpecularColor(SColor(255, 1, 1, 1)); }, EMD_STATE},
        {"shininess", [](SMaterial& m) { m.setShininess(20.0f); }, EMD_STATE},
        {"thickness", [](SMaterial& m) { m.setThickness(2.0f); }, EMD_STATE},
        {"param", [](SMaterial& m) { m.setMaterialTypeParam(0.5f); }, EMD_STATE},
        {"param2", [](SMaterial& m) { m.setMaterialTypeParam2(0.5f); }, EMD_STATE},
        {"depth function", [](SMaterial& m) { m.setZBufferFunc(ECFN_ALWAYS); }, EMD_STATE},
        // Colour material stays on: the value-4 request is set by default.
        {"ambient", [](SMaterial& m) { m.setAmbientColor(SColor(255, 1, 1, 1)); }, EMD_STATE},
        {"diffuse", [](SMaterial& m) { m.setDiffuseColor(SColor(255, 1, 1, 1)); }, EMD_DIFFUSE},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        SMaterial m = cleanMaterial();
        c.change(m);
        EXPECT_EQ(m.DirtyMask, c.dirty);
        // The same value again adds nothing.
        m.DirtyMask = 0;
        // Repeating the change on the same material shows that setters compare with the stored
        // value before they mark anything.
        c.change(m);
        EXPECT_EQ(m.DirtyMask, 0u);
    }
}

TEST(SMaterial, DepthFunctionKeepsTheOtherBitsOfItsWord)
{
    SMaterial m;
    // The bits 0xA0 lie outside the comparison function. The setter must carry them over and the
    // getter must mask them off, so the word as a whole is not a valid function value.
    m.ZBufferFunc = 0xA0 | ECFN_LESS;
    m.setZBufferFunc(ECFN_GREATEREQUAL);
    EXPECT_EQ(m.ZBufferFunc, 0xA0u | ECFN_GREATEREQUAL);
    EXPECT_EQ(m.getZBufferFunc(), ECFN_GREATEREQUAL);
}

TEST(SMaterial, TextureSetterMarksTheTextures)
{
    using videotest::CTestTexture;
    CTestTexture* texture = new CTestTexture("t", irr::core::dimension2d<irr::s32>(4, 4), ECF_A8R8G8B8);
    CTestTexture* other = new CTestTexture("u", irr::core::dimension2d<irr::s32>(4, 4), ECF_A8R8G8B8);
    {
        // The inner block ends the material's life before the counts are read again. Each texture
        // starts with one reference owned by the test, and the material adds one while it holds
        // the texture.
        SMaterial m = cleanMaterial();
        m.setTexture(1, texture);
        EXPECT_EQ(m.getTexture(1), texture);
        EXPECT_EQ(m.DirtyMask, EMD_TEXTURES);
        EXPECT_EQ(texture->getReferenceCount(), 2);
        m.DirtyMask = 0;
        // Setting the same texture again must not take a second reference, since the layer gives
        // back only one.
        m.setTexture(1, texture);
        EXPECT_EQ(m.DirtyMask, 0u);
        EXPECT_EQ(texture->getReferenceCount(), 2);
        // The index one past the last layer is ignored: no reference is taken, nothing is marked,
        // and reading it yields null.
        m.setTexture(MATERIAL_MAX_TEXTURES, other);
        EXPECT_EQ(m.DirtyMask, 0u);
        EXPECT_EQ(m.getTexture(MATERIAL_MAX_TEXTURES), nullptr);
        EXPECT_EQ(other->getReferenceCount(), 1);
    }
    EXPECT_EQ(texture->getReferenceCount(), 1); // the material let go of it
    texture->drop();
    other->drop();
}

TEST(SMaterial, HashPartsLieInTheirBits)
{
    SMaterial m;
    m.setMaterialType(EMT_LIGHTMAP_M4);
    m.setFlag(EMF_FOG_ENABLE, true);
    m.setFlag(EMF_BACK_FACE_CULLING, false);
    m.setAmbientColor(SColor(0x80, 0x11, 0x22, 0x33));
    m.setEmissiveColor(SColor(0x01, 0x02, 0x03, 0x04));
    m.setShininess(12.5f);
    m.setMaterialTypeParam(0.25f);
    m.ReservedWord2 = 3.0f;
    m.TextureLayer[0].Texture = fakeTexture(0x12345678);
    m.TextureLayer[3].Texture = fakeTexture(0x0BADF00D);
    // Textures and the reserved word were written directly, past the setters, so the marks have to
    // be added by hand or their parts would keep old bits.
    m.DirtyMask |= EMD_HASH_PARTS;
    m.updateHashValue();

    EXPECT_EQ(m.HashValue, expectedFullHash(m));
    EXPECT_EQ(m.HashValue & 1u, 1u);
    EXPECT_EQ(m.DirtyMask & EMD_HASH_PARTS, 0u);
    removeFakeTextures(m);
}

TEST(SMaterial, TypeAndFlagBitsForEveryBuiltInType)
{
    // The loop also runs one value past the built-in types, since the mix works on any number.
    // Type 26 gives 13 * 10 + 26 = 156, whose low four bits are 12.
    for (u32 type = 0; type < EMT_BUILT_IN_COUNT + 1; ++type)
    {
        SMaterial m = cleanMaterial();
        m.setMaterialType(static_cast<E_MATERIAL_TYPE>(type));
        m.setFlag(EMF_GOURAUD_SHADING, false); // bit 0 of the flags stays out of the hash
        m.setFlag(EMF_NORMALIZE_NORMALS, true);
        m.updateHashValue();
        EXPECT_EQ(m.HashValue >> 28, (13u * (type & 15u) + type) & 15u) << "type " << type;
        EXPECT_EQ((m.HashValue >> 24) & 15u, ((m.Flags >> 1) & 15u)) << "type " << type;
        // Lighting, colour material and normalise are flag bits 1, 2 and 3, which shift down to 1
        // + 2 + 4 = 7; fog would add 8.
        EXPECT_EQ((m.HashValue >> 24) & 15u, 0x7u) << "lighting, colour material and normalise";
    }
}

TEST(SMaterial, EachChangeRefreshesOnlyItsPart)
{
    struct Case
    {
        const char* name;
        void (*change)(SMaterial&);
        // The hash bits the change may touch. Everything outside this mask has to stay as it was.
        u32 changedBits;
    };
    const Case cases[] = {
        {"type", [](SMaterial& m) { m.setMaterialType(EMT_SPHERE_MAP); }, 0xFF000000u},
        {"texture", [](SMaterial& m) { m.TextureLayer[2].Texture = fakeTexture(0x5150); m.DirtyMask |= EMD_TEXTURES; },
         0x00FFF000u},
        {"emissive", [](SMaterial& m) { m.setEmissiveColor(SColor(9, 8, 7, 6)); }, 0x00000FFEu},
        {"wireframe", [](SMaterial& m) { m.setFlag(EMF_WIREFRAME, true); }, 0x00000FFEu},
        {"reserved", [](SMaterial& m) { m.ReservedWord1 = 7.0f; m.DirtyMask |= EMD_STATE; }, 0x00000FFEu},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        SMaterial m = cleanMaterial();
        const u32 before = m.HashValue;
        c.change(m);
        m.updateHashValue();
        EXPECT_NE(m.HashValue, before);
        // The exclusive or leaves the bits that differ, and removing the permitted ones must leave
        // nothing. Comparing with the full hash as well shows that the refreshed part is right,
        // not merely confined.
        EXPECT_EQ((m.HashValue ^ before) & ~c.changedBits, 0u);
        EXPECT_EQ(m.HashValue, expectedFullHash(m));
        removeFakeTextures(m);
    }
}

TEST(SMaterial, HashIsLeftAloneWhileNoPartIsStale)
{
    SMaterial m = cleanMaterial();
    const u32 hash = m.HashValue;
    // Code that writes a field directly has to set the mark itself, otherwise the hash keeps
    // describing the old value.
    m.Shininess = 99.0f; // written directly: no dirty bit
    m.DirtyMask = EMD_DIFFUSE;
    m.updateHashValue();
    EXPECT_EQ(m.HashValue, hash);
    // The diffuse mark is not one of the hash parts, so the update neither acts on it nor clears
    // it.
    EXPECT_EQ(m.DirtyMask, static_cast<u32>(EMD_DIFFUSE));
}

TEST(SMaterial, DefaultMaskMarksOnlyTheStatePartStale)
{
    SMaterial m;
    m.updateHashValue();
    EXPECT_EQ(m.HashValue, 1u | expectedStateBits(m));
    // 0xFC holds one hash part, the state bit 4. The update clears just that, leaving 0xF8, and
    // the type and texture bits of the hash remain zero.
    EXPECT_EQ(m.DirtyMask, 0xF8u);
}

TEST(SMaterial, ComparisonRefreshesHashesAndComparesEveryValue)
{
    SMaterial a = cleanMaterial();
    SMaterial b = cleanMaterial();
    EXPECT_TRUE(a == b);

    // A change undone leaves a stale hash part that the comparison refreshes.
    b.setEmissiveColor(SColor(1, 2, 3, 4));
    // Zero is the default emissive colour, so the values match again while the state mark stays
    // set.
    b.setEmissiveColor(SColor(0u));
    EXPECT_NE(b.DirtyMask, 0u);
    EXPECT_TRUE(a == b);
    EXPECT_EQ(b.DirtyMask & EMD_HASH_PARTS, 0u);

    struct Case
    {
        const char* name;
        void (*change)(SMaterial&);
    };
    // Several changes leave the hash as it was: diffuse is not part of it, and the reserved words
    // and the texture are written without a mark. The comparison must therefore look at the fields
    // too. The colour material request is the opposite case: with equal colours the flags do not
    // change, only bit 0 of the hash word does.
    const Case cases[] = {
        {"type", [](SMaterial& m) { m.setMaterialType(EMT_SOLID_2_LAYER); }},
        {"ambient", [](SMaterial& m) { m.setAmbientColor(SColor(255, 0, 0, 0)); }},
        {"diffuse", [](SMaterial& m) { m.setDiffuseColor(SColor(255, 0, 0, 0)); }},
        {"emissive", [](SMaterial& m) { m.setEmissiveColor(SColor(255, 0, 0, 0)); }},
        {"specular", [](SMaterial& m) { m.setSpecularColor(SColor(255, 0, 0, 0)); }},
        {"shininess", [](SMaterial& m) { m.setShininess(1.0f); }},
        {"thickness", [](SMaterial& m) { m.setThickness(3.0f); }},
        {"flags", [](SMaterial& m) { m.setFlag(EMF_ZWRITE_ENABLE, false); }},
        {"depth word high bits", [](SMaterial& m) { m.ZBufferFunc |= 0x100u; m.DirtyMask |= EMD_STATE; }},
        {"param", [](SMaterial& m) { m.setMaterialTypeParam(1.0f); }},
        {"param2", [](SMaterial& m) { m.setMaterialTypeParam2(1.0f); }},
        {"reserved1", [](SMaterial& m) { m.ReservedWord1 = 1.0f; }},
        {"reserved2", [](SMaterial& m) { m.ReservedWord2 = 1.0f; }},
        {"colour material request", [](SMaterial& m) { m.setFlag(EMF_COLOR_MATERIAL, false); }},
        {"texture", [](SMaterial& m) { m.TextureLayer[3].Texture = fakeTexture(0x4000); }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        SMaterial changed = cleanMaterial();
        c.change(changed);
        EXPECT_FALSE(a == changed);
        EXPECT_TRUE(a != changed);
        removeFakeTextures(changed);
    }
}

// A layer without a matrix equals a layer with any matrix, so equality does not carry over: a bare
// material can equal two others that differ from each other.
TEST(SMaterial, TextureMatricesCountAsEqualUnlessBothDifferForReal)
{
    core::CMatrix4 scaled;
    scaled.setScale(core::vector3df(2.0f, 2.0f, 1.0f));

    SMaterial a = cleanMaterial();
    SMaterial b = cleanMaterial();
    b.setTextureMatrix(0, scaled);
    EXPECT_TRUE(a == b) << "an absent matrix matches any";

    a.setTextureMatrix(0, core::CMatrix4());
    // The texture matrices are now both present and differ, a default one against a scale of 2, so
    // the materials no longer match.
    EXPECT_FALSE(a == b);

    a.setTextureMatrix(0, scaled);
    EXPECT_TRUE(a == b) << "equal elements";

    // Both marked identity match whatever their elements say.
    a.getTextureMatrix(0)[5] = 4.0f;
    a.getTextureMatrix(0).setDefinitelyIdentityMatrix(true);
    b.getTextureMatrix(0).setDefinitelyIdentityMatrix(true);
    EXPECT_TRUE(a == b);
}

TEST(SMaterial, LayerMatrixIsCreatedOnFirstNeed)
{
    SMaterial m;
    const SMaterial& constant = m;
    // Reading through the const reference gives an identity matrix and allocates nothing, while
    // the same call on a non-const material creates the layer's own matrix.
    EXPECT_TRUE(constant.getTextureMatrix(2).isIdentity());
    EXPECT_EQ(m.TextureLayer[2].TextureMatrix, nullptr);
    core::CMatrix4& created = m.getTextureMatrix(2);
    EXPECT_EQ(m.TextureLayer[2].TextureMatrix, &created);
    EXPECT_TRUE(created.getDefinitelyIdentityMatrix());
    // This gives up the matrix that the reference above refers to, so created must not be used
    // from here on.
    m.TextureLayer[2].clearTextureMatrix();
    EXPECT_EQ(m.TextureLayer[2].TextureMatrix, nullptr);
}

TEST(SMaterial, AssignmentCopiesEveryFieldAndOwnsItsMatrices)
{
    SMaterial source;
    source.setMaterialType(EMT_TRANSPARENT_VERTEX_ALPHA);
    source.setFlag(EMF_FOG_ENABLE, true);
    source.setAmbientColor(SColor(1, 2, 3, 4));
    source.setShininess(5.0f);
    source.ReservedWord1 = 6.0f;
    // The hash and the dirty mask are set to values that do not fit the fields. Finding them
    // unchanged in the target shows that assignment copies both as they are and recomputes
    // nothing.
    source.HashValue = 0xABCDEF01u;
    source.DirtyMask = 0x5Au;
    core::CMatrix4 translated;
    translated.setTranslation(core::vector3df(0.5f, 0.25f, 0.0f));
    source.setTextureMatrix(1, translated);

    SMaterial target;
    // The source has no matrix in layer 3, so assignment has to remove this one rather than leave
    // it behind.
    target.setTextureMatrix(3, translated);
    target = source;

    EXPECT_EQ(target.MaterialType, source.MaterialType);
    EXPECT_EQ(target.Flags, source.Flags);
    EXPECT_EQ(target.AmbientColor, source.AmbientColor);
    EXPECT_EQ(target.Shininess, source.Shininess);
    EXPECT_EQ(target.ReservedWord1, source.ReservedWord1);
    EXPECT_EQ(target.HashValue, 0xABCDEF01u);
    EXPECT_EQ(target.DirtyMask, 0x5Au);
    // The matrix is copied into an allocation of the target's own; the target's extra matrix is freed.
    ASSERT_NE(target.TextureLayer[1].TextureMatrix, nullptr);
    EXPECT_NE(target.TextureLayer[1].TextureMatrix, source.TextureLayer[1].TextureMatrix);
    EXPECT_EQ(*target.TextureLayer[1].TextureMatrix, translated);
    EXPECT_EQ(target.TextureLayer[3].TextureMatrix, nullptr);

    // Assigning into an existing matrix reuses it.
    core::CMatrix4* kept = target.TextureLayer[1].TextureMatrix;
    source.getTextureMatrix(1)[12] = 9.0f;
    target = source;
    // Pointers to the target's matrix stay valid across this assignment, but the elements behind
    // them change.
    EXPECT_EQ(target.TextureLayer[1].TextureMatrix, kept);
    EXPECT_EQ((*kept)[12], 9.0f);

    const SMaterial copy(target);
    EXPECT_TRUE(copy == target);
    // Copy construction must allocate as well; with a shared matrix both materials would own the
    // same memory.
    EXPECT_NE(copy.TextureLayer[1].TextureMatrix, target.TextureLayer[1].TextureMatrix);
}

TEST(SMaterial, LayerSelfAssignmentKeepsItsContents)
{
    SMaterialLayer layer;
    core::CMatrix4 rotated;
    rotated.setRotationDegrees(core::vector3df(0.0f, 0.0f, 30.0f));
    layer.setTextureMatrix(rotated);
    core::CMatrix4* matrix = layer.TextureMatrix;
    SMaterialLayer& alias = layer;
    // Assignment must cope with source and target being one object: releasing the old matrix
    // before copying would destroy the contents it is about to read.
    layer = alias;
    EXPECT_EQ(layer.TextureMatrix, matrix);
    EXPECT_EQ(*layer.TextureMatrix, rotated);
}

TEST(SMaterial, BuiltInMaterialTypeNames)
{
    int count = 0;
    // The table ends with a null pointer, which this loop and any similar search depend on.
    while (sBuiltInMaterialTypeNames[count])
        ++count;
    // Names are looked up by enum value, so table and enum must keep the same order. With 27 names
    // the last index is 26, the value of EMT_2D_ALPHA; a type inserted in the middle would shift
    // all later ones.
    EXPECT_EQ(count, 27);
    EXPECT_STREQ(sBuiltInMaterialTypeNames[EMT_SOLID], "solid");
    EXPECT_STREQ(sBuiltInMaterialTypeNames[EMT_SOLID_2_LAYER_DECAL], "solid_2layer_decal");
    EXPECT_STREQ(sBuiltInMaterialTypeNames[EMT_LIGHTMAP_LIGHTING_M4], "lightmap_light_m4");
    EXPECT_STREQ(sBuiltInMaterialTypeNames[EMT_TRANSPARENT_ADD_COLOR], "trans_add");
    EXPECT_EQ(EMT_TRANSPARENT_ADD_COLOR, 13);
    EXPECT_STREQ(sBuiltInMaterialTypeNames[EMT_TRANSPARENT_ALPHA_CHANNEL_REF], "trans_alphach_ref");
    EXPECT_STREQ(sBuiltInMaterialTypeNames[EMT_PARALLAX_MAP_TRANSPARENT_VERTEX_ALPHA],
                 "parallaxmap_trans_vertexalpha");
    EXPECT_STREQ(sBuiltInMaterialTypeNames[EMT_TRANSPARENT_TEXTURE_VERTEX_ALPHA], "trans_texture_vertex_alpha");
    EXPECT_STREQ(sBuiltInMaterialTypeNames[EMT_2D_ALPHA], "2d_alpha");
    EXPECT_EQ(EMT_2D_ALPHA, 26);
}

} // namespace
