/*
 * Implements the material's setters, the ownership of layer textures and matrices, and a hash kept
 * up to date in parts. A setter that changes a hashed value marks the matching part in DirtyMask;
 * updateHashValue() later recomputes just the marked parts, and operator== calls it on both sides
 * before comparing. Changes to lighting, ambient, diffuse or the colour-material request also pass
 * through applyColorMaterialRule(), which derives one bit of Flags from them.
 */
#include "engine/video/SMaterial.h"

#include "engine/core/irrAllocator.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

// Layer textures are reference counted through the texture class. Until its header exists no texture object can
// exist either, so there is nothing to count; the counting compiles in as soon as the header is there.
#include "engine/video/ITexture.h"

namespace irr
{
namespace video
{

// The scene manager's material order compares 44 or 48 bytes from Flags on, and the state hash reads the 40 bytes
// between Flags and DiffuseColor: those fields must stay contiguous and in this order.
static_assert(offsetof(SMaterial, ZBufferFunc) == offsetof(SMaterial, Flags) + 4, "layout");
// Ten 4-byte fields run from ZBufferFunc at +4 to ReservedWord2 at +40, which puts DiffuseColor at
// +44. Inserting or reordering a field here breaks the build on purpose.
static_assert(offsetof(SMaterial, ReservedWord2) == offsetof(SMaterial, Flags) + 40, "layout");
static_assert(offsetof(SMaterial, DiffuseColor) == offsetof(SMaterial, Flags) + 44, "layout");

namespace
{

void grabTexture(ITexture* texture)
{
    if (texture)
        texture->grab();
}

void dropTexture(ITexture* texture)
{
    if (texture)
        texture->drop();
}

// Mixing a byte: h = h * 13 + byte, on unsigned 32 bits; words enter least significant byte first.
u32 mixWord(u32 h, u32 word)
{
    for (int i = 0; i < 4; ++i)
    {
        // Overflow wraps, which is well defined for unsigned values. From 1973, a byte of 1 gives
        // 1973 * 13 + 1 = 25650.
        h = h * 13u + (word & 0xFFu);
        word >>= 8;
    }
    return h;
}

// Takes the bit pattern, not the numeric value, so fractions count: 1.0f gives 0x3F800000.
u32 floatBits(f32 value)
{
    u32 bits;
    std::memcpy(&bits, &value, sizeof(bits));
    return bits;
}

} // namespace

// --- SMaterialLayer ---------------------------------------------------------------------------------------------

SMaterialLayer::SMaterialLayer(const SMaterialLayer& other)
{
    *this = other;
}

SMaterialLayer::~SMaterialLayer()
{
    dropTexture(Texture);
    delete TextureMatrix;
}

// The copy constructor runs this too, on a layer whose members are still null, so there is nothing
// to drop and no matrix to reuse.
SMaterialLayer& SMaterialLayer::operator=(const SMaterialLayer& other)
{
    grabTexture(other.Texture);
    dropTexture(Texture);
    Texture = other.Texture;

    if (other.TextureMatrix)
    {
        // Each layer owns its matrix, so equal pointers mean self-assignment. Otherwise an
        // existing matrix is overwritten in place, and references to it stay valid.
        if (TextureMatrix != other.TextureMatrix)
        {
            if (TextureMatrix)
                *TextureMatrix = *other.TextureMatrix;
            else
                TextureMatrix = new (EMH_DEFAULT) core::CMatrix4(*other.TextureMatrix);
        }
    }
    else
    {
        clearTextureMatrix();
    }
    return *this;
}

// Allocates even when the caller only wants to read; the const overload does not. The reference
// lasts until the matrix is cleared, the layer is destroyed, or a layer without a matrix is
// assigned to it.
core::CMatrix4& SMaterialLayer::getTextureMatrix()
{
    if (!TextureMatrix)
        TextureMatrix = new (EMH_DEFAULT) core::CMatrix4();
    return *TextureMatrix;
}

const core::CMatrix4& SMaterialLayer::getTextureMatrix() const
{
    return TextureMatrix ? *TextureMatrix : core::IdentityMatrix;
}

void SMaterialLayer::setTextureMatrix(const core::CMatrix4& matrix)
{
    if (TextureMatrix)
        *TextureMatrix = matrix;
    else
        TextureMatrix = new (EMH_DEFAULT) core::CMatrix4(matrix);
}

void SMaterialLayer::clearTextureMatrix()
{
    delete TextureMatrix;
    // Without the reset, the destructor would delete the matrix a second time.
    TextureMatrix = nullptr;
}

bool SMaterialLayer::textureMatricesMatch(const SMaterialLayer& other) const
{
    const core::CMatrix4* a = TextureMatrix;
    const core::CMatrix4* b = other.TextureMatrix;
    // A missing matrix matches any other, not just an identity.
    if (a == b || !a || !b)
        return true;
    if (a->getDefinitelyIdentityMatrix() && b->getDefinitelyIdentityMatrix())
        return true;
    return *a == *b;
}

void SMaterialLayer::setTexture(ITexture* texture)
{
    // Grabbing first matters when the layer is given the texture it already holds: dropping the
    // last reference first could destroy it.
    grabTexture(texture);
    dropTexture(Texture);
    Texture = texture;
}

// --- SMaterial --------------------------------------------------------------------------------------------------

void SMaterial::setFlag(E_MATERIAL_FLAG flag, bool value)
{
    if (flag == EMF_COLOR_MATERIAL)
    {
        // The request lives in bit 0 of HashValue, which updateHashValue() leaves alone.
        // Withdrawing it does not always clear the Flags bit, since the rule may still hold for
        // another reason.
        if (((HashValue & 1u) != 0) == value)
            return;
        HashValue = value ? (HashValue | 1u) : (HashValue & ~1u);
        applyColorMaterialRule();
        return;
    }

    const u32 bits = static_cast<u32>(flag);
    if ((Flags & bits) == (value ? bits : 0u))
        return;
    // The low five flag bits belong to the type-and-flags part and the rest to the state part: fog
    // (0x10) marks the former, wireframe (0x20) the latter.
    DirtyMask |= (bits & 0x1Fu) ? EMD_TYPE_AND_FLAGS : EMD_STATE;
    Flags = value ? (Flags | bits) : (Flags & ~bits);
    if (bits & EMF_LIGHTING)
        applyColorMaterialRule();
}

bool SMaterial::getFlag(E_MATERIAL_FLAG flag) const
{
    if (flag == EMF_COLOR_MATERIAL)
        return (HashValue & 1u) != 0;
    return (Flags & static_cast<u32>(flag)) != 0;
}

void SMaterial::applyColorMaterialRule()
{
    const bool on = !(Flags & EMF_LIGHTING) || (HashValue & 1u) || AmbientColor == DiffuseColor;
    // Returning when the derived bit is already right avoids marking the hash stale for nothing.
    if (on == ((Flags & EMF_COLOR_MATERIAL) != 0))
        return;
    Flags = on ? (Flags | EMF_COLOR_MATERIAL) : (Flags & ~static_cast<u32>(EMF_COLOR_MATERIAL));
    DirtyMask |= EMD_TYPE_AND_FLAGS;
}

void SMaterial::setMaterialType(E_MATERIAL_TYPE type)
{
    if (MaterialType == type)
        return;
    MaterialType = type;
    DirtyMask |= EMD_TYPE_AND_FLAGS;
}

void SMaterial::setTexture(u32 layer, ITexture* texture)
{
    if (layer >= MATERIAL_MAX_TEXTURES || TextureLayer[layer].Texture == texture)
        return;
    TextureLayer[layer].setTexture(texture);
    DirtyMask |= EMD_TEXTURES;
}

ITexture* SMaterial::getTexture(u32 layer) const
{
    return layer < MATERIAL_MAX_TEXTURES ? TextureLayer[layer].Texture : nullptr;
}

core::CMatrix4& SMaterial::getTextureMatrix(u32 layer)
{
    // An index out of range falls back to layer 0, so writes through the result land there; the
    // const overload returns the identity instead.
    return TextureLayer[layer < MATERIAL_MAX_TEXTURES ? layer : 0].getTextureMatrix();
}

const core::CMatrix4& SMaterial::getTextureMatrix(u32 layer) const
{
    return layer < MATERIAL_MAX_TEXTURES ? TextureLayer[layer].getTextureMatrix() : core::IdentityMatrix;
}

// Leaves DirtyMask alone because matrices are not hashed; operator== compares them itself.
void SMaterial::setTextureMatrix(u32 layer, const core::CMatrix4& matrix)
{
    if (layer < MATERIAL_MAX_TEXTURES)
        TextureLayer[layer].setTextureMatrix(matrix);
}

void SMaterial::setAmbientColor(SColor color)
{
    if (AmbientColor == color)
        return;
    AmbientColor = color;
    DirtyMask |= EMD_STATE;
    applyColorMaterialRule();
}

void SMaterial::setDiffuseColor(SColor color)
{
    if (DiffuseColor == color)
        return;
    DiffuseColor = color;
    // EMD_DIFFUSE is not a hash part, so updateHashValue() neither reacts to it nor clears it. The
    // rule below may still mark the type-and-flags part.
    DirtyMask |= EMD_DIFFUSE;
    applyColorMaterialRule();
}

void SMaterial::setEmissiveColor(SColor color)
{
    if (EmissiveColor == color)
        return;
    EmissiveColor = color;
    DirtyMask |= EMD_STATE;
}

void SMaterial::setSpecularColor(SColor color)
{
    if (SpecularColor == color)
        return;
    SpecularColor = color;
    DirtyMask |= EMD_STATE;
}

void SMaterial::setShininess(f32 shininess)
{
    if (Shininess == shininess)
        return;
    Shininess = shininess;
    DirtyMask |= EMD_STATE;
}

void SMaterial::setThickness(f32 thickness)
{
    if (Thickness == thickness)
        return;
    Thickness = thickness;
    DirtyMask |= EMD_STATE;
}

void SMaterial::setMaterialTypeParam(f32 param)
{
    if (MaterialTypeParam == param)
        return;
    MaterialTypeParam = param;
    DirtyMask |= EMD_STATE;
}

void SMaterial::setMaterialTypeParam2(f32 param)
{
    if (MaterialTypeParam2 == param)
        return;
    MaterialTypeParam2 = param;
    DirtyMask |= EMD_STATE;
}

void SMaterial::setZBufferFunc(E_COMPARISON_FUNC func)
{
    // Replaces three bits and keeps the others: 0x13 with ECFN_ALWAYS (7) becomes 0x17.
    const u32 word = (ZBufferFunc & ~7u) | (static_cast<u32>(func) & 7u);
    if (word == ZBufferFunc)
        return;
    ZBufferFunc = word;
    DirtyMask |= EMD_STATE;
}

void SMaterial::updateHashValue() const
{
    if (!(DirtyMask & EMD_HASH_PARTS))
        return;

    if (DirtyMask & EMD_TYPE_AND_FLAGS)
    {
        const u32 type = static_cast<u32>(MaterialType);
        // Four bits cannot separate all types: 1 and 9 both give 14. With type 1 and the default
        // flags 0x387 the top byte becomes 0xE3. Gouraud shading (0x1) is shifted out and enters
        // no part of the hash; operator== still sees it in Flags.
        const u32 typeBits = (13u * (type & 15u) + type) & 15u;
        HashValue = (HashValue & 0x00FFFFFFu) | (((Flags >> 1) & 15u) << 24) | (typeBits << 28);
    }

    if (DirtyMask & EMD_TEXTURES)
    {
        // The low four bytes of each address: enough to tell textures apart within a run.
        u32 h = 1973;
        for (const SMaterialLayer& layer : TextureLayer)
            h = mixWord(h, static_cast<u32>(reinterpret_cast<uintptr_t>(layer.Texture)));
        // Bits 8 to 19 of h replace hash bits 12 to 23, leaving the other parts intact.
        HashValue = (HashValue & ~0x00FFF000u) | (((h >> 8) & 4095u) << 12);
    }

    if (DirtyMask & EMD_STATE)
    {
        u32 h = 1973;
        // The low five bits are masked out, so changing one of them does not make this part stale.
        h = mixWord(h, Flags & ~31u);
        h = mixWord(h, ZBufferFunc);
        h = mixWord(h, AmbientColor.color);
        h = mixWord(h, EmissiveColor.color);
        h = mixWord(h, SpecularColor.color);
        h = mixWord(h, floatBits(Shininess));
        h = mixWord(h, floatBits(Thickness));
        h = mixWord(h, floatBits(MaterialTypeParam));
        h = mixWord(h, floatBits(MaterialTypeParam2));
        h = mixWord(h, floatBits(ReservedWord1));
        h = mixWord(h, floatBits(ReservedWord2));
        // 4094 is 0xFFE: its clear lowest bit keeps the colour-material request in bit 0 from
        // being overwritten.
        HashValue = (HashValue & ~0x00000FFEu) | ((h >> 8) & 4094u);
    }

    DirtyMask &= ~static_cast<u32>(EMD_HASH_PARTS);
}

bool SMaterial::operator==(const SMaterial& other) const
{
    // Refreshing writes the mutable caches of both operands, so even this const comparison must
    // not run on one material from two threads at once.
    updateHashValue();
    other.updateHashValue();
    // Different hashes settle the matter early, but equal ones prove nothing, so every value is
    // compared as well. Bit 0 takes part: materials that differ only in their colour-material
    // request are unequal.
    if (HashValue != other.HashValue || MaterialType != other.MaterialType || AmbientColor != other.AmbientColor ||
        DiffuseColor != other.DiffuseColor || EmissiveColor != other.EmissiveColor ||
        SpecularColor != other.SpecularColor || Shininess != other.Shininess || Thickness != other.Thickness ||
        Flags != other.Flags || ZBufferFunc != other.ZBufferFunc || MaterialTypeParam != other.MaterialTypeParam ||
        MaterialTypeParam2 != other.MaterialTypeParam2 || ReservedWord1 != other.ReservedWord1 ||
        ReservedWord2 != other.ReservedWord2)
        return false;
    for (u32 i = 0; i < MATERIAL_MAX_TEXTURES; ++i)
    {
        if (TextureLayer[i].Texture != other.TextureLayer[i].Texture ||
            !TextureLayer[i].textureMatricesMatch(other.TextureLayer[i]))
            return false;
    }
    return true;
}

} // namespace video
} // namespace irr
