// The engine's image object: pixel memory of one colour format, owned or borrowed, with conversions and copies.
#pragma once

#include "engine/video/IImage.h"

namespace irr
{
namespace video
{

//! New pixel memory starts zeroed. An image of a format it cannot hold (ECF_UNKNOWN), of a negative size, of more
//! bytes than MAX_DATA_BYTES, or whose memory cannot be had, is logged and left empty: size 0 by 0 and lock() null.
class CImage : public IImage
{
public:
    //! Largest pixel memory one image may take.
    static constexpr u32 MAX_DATA_BYTES = 0x7FFFFFFFu;

    //! An image over existing pixels. With ownForeignMemory the image uses data in place and, when deleteMemory is
    //! set, releases it with delete[] (it must come from new[]); otherwise the pixels are copied and data stays the
    //! caller's. A null data gives a zeroed image.
    CImage(ECOLOR_FORMAT format, const core::dimension2d<s32>& size, void* data, bool ownForeignMemory = true,
           bool deleteMemory = true);
    //! A new zeroed image.
    CImage(ECOLOR_FORMAT format, const core::dimension2d<s32>& size);
    //! A copy of another image converted to format (empty for a null image).
    CImage(ECOLOR_FORMAT format, IImage* imageToCopy);
    //! A copy of the part of another image at pos with the given size, in that image's format; what lies outside
    //! the other image stays zero.
    CImage(IImage* imageToCopy, const core::position2d<s32>& pos, const core::dimension2d<s32>& size);

    ~CImage() override;

    void* lock() override { return m_data; }
    void unlock() override {}

    const core::dimension2d<s32>& getDimension() const override { return m_size; }
    ECOLOR_FORMAT getColorFormat() const override { return m_format; }
    u32 getBitsPerPixel() const override { return m_bytesPerPixel * 8; }
    u32 getBytesPerPixel() const override { return m_bytesPerPixel; }
    u32 getPitch() const override { return m_pitch; }
    u32 getImageDataSizeInBytes() const override { return m_pitch * static_cast<u32>(m_size.Height); }
    u32 getImageDataSizeInPixels() const override
    {
        return static_cast<u32>(m_size.Width) * static_cast<u32>(m_size.Height);
    }

    SColor getPixel(s32 x, s32 y) const override;
    void setPixel(s32 x, s32 y, const SColor& color) override;
    void fill(const SColor& color) override;

    void copyToScaling(void* target, s32 width, s32 height, ECOLOR_FORMAT format = ECF_A8R8G8B8,
                       u32 pitch = 0) override;
    void copyToScaling(IImage* target) override;
    void copyTo(IImage* target, const core::position2d<s32>& pos = core::position2d<s32>(0, 0)) override;
    void copyTo(IImage* target, const core::position2d<s32>& pos, const core::rect<s32>& sourceRect,
                const core::rect<s32>* clipRect = nullptr) override;

    //! Whether an image of this format and size can exist (known format, sides not negative, data size in range).
    static bool isSizeSupported(ECOLOR_FORMAT format, const core::dimension2d<s32>& size);

private:
    //! Sets format, size, pitch and allocates zeroed memory; leaves the image empty when that is impossible.
    void initData(ECOLOR_FORMAT format, const core::dimension2d<s32>& size, bool allocate);
    void makeEmpty();

    u8* m_data = nullptr;
    core::dimension2d<s32> m_size;
    ECOLOR_FORMAT m_format = ECF_A8R8G8B8;
    u32 m_bytesPerPixel = 0;
    u32 m_pitch = 0;
    bool m_deleteMemory = true;
};

} // namespace video
} // namespace irr
