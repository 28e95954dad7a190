// A texture as the driver's cache holds it: its pixels live with the graphics library, its name is the cache key
// and its sampler state travels with it, sent when the texture is bound.
#pragma once

#include "engine/core/IReferenceCounted.h"
#include "engine/core/dimension2d.h"
#include "engine/core/irrString.h"
#include "engine/video/ECOLOR_FORMAT.h"
#include "engine/video/EDriverTypes.h"

namespace irr
{
namespace video
{

//! Sampler filters, by the index the texture stores.
enum E_TEXTURE_FILTER
{
    ETF_NEAREST = 0,
    ETF_LINEAR,
    ETF_NEAREST_MIPMAP_NEAREST,
    ETF_LINEAR_MIPMAP_NEAREST,
    ETF_NEAREST_MIPMAP_LINEAR,
    ETF_LINEAR_MIPMAP_LINEAR,
    ETF_COUNT
};

//! Wrap modes, by the index the texture stores; 1 to 3 all clamp to the edge.
enum E_TEXTURE_WRAP
{
    ETW_REPEAT = 0,
    ETW_CLAMP,
    ETW_CLAMP_TO_EDGE,
    ETW_CLAMP_TO_BORDER,
    ETW_MIRRORED_REPEAT,
    ETW_COUNT
};

//! Bits of the texture's state word. The low eight say which sampler values the graphics library does not hold yet.
enum E_TEXTURE_STATE
{
    ETDF_MIN_FILTER = 0x1,
    ETDF_MAG_FILTER = 0x2,
    ETDF_WRAP_U = 0x4,
    ETDF_WRAP_V = 0x8,
    ETDF_ANISOTROPY = 0x10,
    ETDF_LOD_BIAS = 0x20,
    ETDF_SAMPLER = 0xFF,
    ETDF_HAS_MIPMAPS = 0x100,
    ETDF_RENDER_TARGET = 0x200
};

class ITexture : public virtual IReferenceCounted
{
public:
    //! The name (empty for null) is stored with the letters A to Z in lower case, so cache look-ups ignore their case.
    explicit ITexture(const c8* name);

    //! The pixels for reading or writing, or null; pair with unlock().
    virtual void* lock(bool readOnly = false) = 0;
    virtual void unlock() = 0;

    //! Size of the image the texture was made from.
    virtual const core::dimension2d<s32>& getOriginalSize() const = 0;
    //! Size of the texture itself (it may have been scaled up on upload).
    virtual const core::dimension2d<s32>& getSize() const = 0;

    virtual E_DRIVER_TYPE getDriverType() const = 0;
    virtual ECOLOR_FORMAT getColorFormat() const = 0;
    //! Bytes of one row of the locked pixels.
    virtual u32 getPitch() const = 0;
    virtual void regenerateMipMapLevels() = 0;

    ~ITexture() override;

    const core::stringc& getName() const { return Name; }
    //! Replaces the name exactly as given (empty for null): unlike the constructor it does not lower-case.
    void setName(const c8* name);

    // Sampler setters store a value and mark it dirty only when it changes; values out of range are ignored.
    void setMinFilter(E_TEXTURE_FILTER filter);
    void setMagFilter(E_TEXTURE_FILTER filter);
    void setWrapU(E_TEXTURE_WRAP wrap);
    void setWrapV(E_TEXTURE_WRAP wrap);
    void setAnisotropy(f32 anisotropy);
    void setLODBias(f32 bias);

    E_TEXTURE_FILTER getMinFilter() const { return static_cast<E_TEXTURE_FILTER>(MinFilter); }
    E_TEXTURE_FILTER getMagFilter() const { return static_cast<E_TEXTURE_FILTER>(MagFilter); }
    E_TEXTURE_WRAP getWrapU() const { return static_cast<E_TEXTURE_WRAP>(WrapU); }
    E_TEXTURE_WRAP getWrapV() const { return static_cast<E_TEXTURE_WRAP>(WrapV); }
    f32 getAnisotropy() const { return Anisotropy; }
    f32 getLODBias() const { return LODBias; }

    //! E_TEXTURE_STATE bits.
    u32 getDirtyFlags() const { return DirtyFlags; }
    //! Called once the sampler values have been sent: clears the low eight bits.
    void clearSamplerDirtyFlags() { DirtyFlags &= ~static_cast<u32>(ETDF_SAMPLER); }

    bool hasMipMaps() const { return (DirtyFlags & ETDF_HAS_MIPMAPS) != 0; }
    void setHasMipMaps(bool value) { setStateBit(ETDF_HAS_MIPMAPS, value); }
    bool isRenderTarget() const { return (DirtyFlags & ETDF_RENDER_TARGET) != 0; }
    void setIsRenderTarget(bool value) { setStateBit(ETDF_RENDER_TARGET, value); }

protected:
    core::stringc Name;
    u8 MinFilter = ETF_LINEAR;
    u8 MagFilter = ETF_LINEAR;
    u8 WrapU = ETW_REPEAT;
    u8 WrapV = ETW_REPEAT;
    f32 Anisotropy = 1.0f;
    f32 LODBias = 0.0f;
    //! Everything dirty at first, so the first bind sends the whole sampler state.
    u32 DirtyFlags = 0xFF;

private:
    void setStateBit(u32 bit, bool value) { DirtyFlags = value ? (DirtyFlags | bit) : (DirtyFlags & ~bit); }
};

} // namespace video
} // namespace irr
