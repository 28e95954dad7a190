/*
 * Holds a texture's name and sampler values; a sampler setter skips an unchanged value, otherwise
 * stores it and raises its own dirty bit.
 */
#include "engine/video/ITexture.h"

namespace irr
{
namespace video
{

ITexture::ITexture(const c8* name)
{
    setName(name);
    // Has to follow setName, which keeps the case as given.
    Name.make_lower();
}

ITexture::~ITexture() = default;

void ITexture::setName(const c8* name)
{
    Name = name ? name : "";
}

void ITexture::setMinFilter(E_TEXTURE_FILTER filter)
{
    // Tested before the narrowing to u8, which would turn 257 into 1, a valid filter.
    if (filter < 0 || filter >= ETF_COUNT || MinFilter == filter)
        return;
    MinFilter = static_cast<u8>(filter);
    DirtyFlags |= ETDF_MIN_FILTER;
}

void ITexture::setMagFilter(E_TEXTURE_FILTER filter)
{
    if (filter < 0 || filter >= ETF_COUNT || MagFilter == filter)
        return;
    MagFilter = static_cast<u8>(filter);
    DirtyFlags |= ETDF_MAG_FILTER;
}

void ITexture::setWrapU(E_TEXTURE_WRAP wrap)
{
    if (wrap < 0 || wrap >= ETW_COUNT || WrapU == wrap)
        return;
    WrapU = static_cast<u8>(wrap);
    DirtyFlags |= ETDF_WRAP_U;
}

void ITexture::setWrapV(E_TEXTURE_WRAP wrap)
{
    if (wrap < 0 || wrap >= ETW_COUNT || WrapV == wrap)
        return;
    WrapV = static_cast<u8>(wrap);
    DirtyFlags |= ETDF_WRAP_V;
}

void ITexture::setAnisotropy(f32 anisotropy)
{
    // Unlike the filters and wraps, any differing float is accepted.
    if (Anisotropy == anisotropy)
        return;
    Anisotropy = anisotropy;
    DirtyFlags |= ETDF_ANISOTROPY;
}

void ITexture::setLODBias(f32 bias)
{
    if (LODBias == bias)
        return;
    LODBias = bias;
    // Going from 0 to 0.5 and back still leaves this bit set.
    DirtyFlags |= ETDF_LOD_BIAS;
}

} // namespace video
} // namespace irr
