// The engine's image object.
#include "engine/video/CImage.h"

#include "engine/core/irrAllocator.h"
#include "engine/os/Printer.h"
#include "engine/video/CColorConverter.h"

#include <cstring>

namespace irr
{
namespace video
{

// With ownForeignMemory and non-null data the image uses the caller's buffer directly and copies
// nothing. Otherwise it allocates its own pixels and copies data into them, or leaves them zeroed
// when data is null, and deleteMemory has no effect. An adopted buffer must hold the rows packed
// without padding, and must come from new[] if deleteMemory is set, because it is released with
// delete[].
CImage::CImage(ECOLOR_FORMAT format, const core::dimension2d<s32>& size, void* data, bool ownForeignMemory,
               bool deleteMemory)
{
    setDebugName("CImage");
    if (ownForeignMemory && data)
    {
        initData(format, size, false);
        // initData reports a refusal only through its results: an unsupported format leaves
        // m_bytesPerPixel at 0, and an unsupported size leaves m_size at 0x0, which then differs
        // from the requested size.
        if (m_bytesPerPixel && m_size == size)
        {
            m_data = static_cast<u8*>(data);
            m_deleteMemory = deleteMemory;
        }
        else if (deleteMemory)
        {
            // The image took the memory over, so it is released even though the image could not use it.
            delete[] static_cast<u8*>(data);
        }
        return;
    }
    initData(format, size, true);
    if (m_data && data)
        std::memcpy(m_data, data, getImageDataSizeInBytes());
}

CImage::CImage(ECOLOR_FORMAT format, const core::dimension2d<s32>& size)
{
    setDebugName("CImage");
    initData(format, size, true);
}

CImage::CImage(ECOLOR_FORMAT format, IImage* imageToCopy)
{
    setDebugName("CImage");
    if (!imageToCopy)
    {
        os::Printer::log("No image to copy", ELL_ERROR);
        initData(format, core::dimension2d<s32>(0, 0), false);
        return;
    }
    initData(format, imageToCopy->getDimension(), true);
    if (!m_data)
        return;
    const void* source = imageToCopy->lock();
    // All pixels are converted as one run rather than row by row, so the source rows must follow
    // each other without padding.
    if (source)
        CColorConverter::convert(source, imageToCopy->getColorFormat(), getImageDataSizeInPixels(), m_data, m_format);
    imageToCopy->unlock();
}

// Cuts out a part of another image in that image's own format. Areas of the part outside the
// source stay zero: with pos (-2, 0) and size 4x4, copyTo puts source columns 0 and 1 into columns
// 2 and 3 here, and columns 0 and 1 keep their zeros.
CImage::CImage(IImage* imageToCopy, const core::position2d<s32>& pos, const core::dimension2d<s32>& size)
{
    setDebugName("CImage");
    if (!imageToCopy)
    {
        os::Printer::log("No image to copy", ELL_ERROR);
        initData(ECF_A8R8G8B8, core::dimension2d<s32>(0, 0), false);
        return;
    }
    initData(imageToCopy->getColorFormat(), size, true);
    if (!m_data)
        return;
    // The sums are made in 64 bits because a position near the top of the s32 range plus the size
    // would overflow. Such a part cannot be expressed as a rectangle, so the image stays zeroed at
    // the requested size.
    const s64 right = static_cast<s64>(pos.X) + size.Width;
    const s64 bottom = static_cast<s64>(pos.Y) + size.Height;
    if (right > 0x7FFFFFFF || bottom > 0x7FFFFFFF)
        return;
    // The part's upper-left corner lands at (0, 0) of this image.
    imageToCopy->copyTo(this, core::position2d<s32>(0, 0),
                        core::rect<s32>(pos.X, pos.Y, static_cast<s32>(right), static_cast<s32>(bottom)));
}

CImage::~CImage()
{
    if (m_deleteMemory)
        delete[] m_data;
}

bool CImage::isSizeSupported(ECOLOR_FORMAT format, const core::dimension2d<s32>& size)
{
    // Formats of fewer than 8 bits per pixel give 0 bytes here and are refused along with unknown
    // ones.
    const u32 bytes = getBitsPerPixelFromFormat(format) / 8;
    if (!bytes || size.Width < 0 || size.Height < 0)
        return false;
    // In 32 bits a 65536x65536 image of 4 bytes per pixel would come to 2^34, wrap to 0 and pass
    // the limit. A zero width or height is accepted.
    const u64 total = static_cast<u64>(size.Width) * static_cast<u64>(size.Height) * bytes;
    return total <= MAX_DATA_BYTES;
}

// Drops the pointer without releasing it, so it may only be called while the image holds no
// pixels. The format and bytes per pixel are left as they are.
void CImage::makeEmpty()
{
    m_size = core::dimension2d<s32>(0, 0);
    m_pitch = 0;
    m_data = nullptr;
    m_deleteMemory = true;
}

void CImage::initData(ECOLOR_FORMAT format, const core::dimension2d<s32>& size, bool allocate)
{
    m_format = format;
    m_bytesPerPixel = getBitsPerPixelFromFormat(format) / 8;
    // Emptying comes before the checks, so each early return below leaves a consistent image of
    // size 0x0 with no data.
    makeEmpty();
    if (!m_bytesPerPixel)
    {
        os::Printer::log("Unsupported colour format for an image", ELL_ERROR);
        return;
    }
    if (!isSizeSupported(format, size))
    {
        os::Printer::log("Unsupported size for an image", ELL_ERROR);
        return;
    }
    m_size = size;
    // Rows are packed. With allocate false the size and pitch are set while m_data stays null, for
    // the caller to fill in.
    m_pitch = m_bytesPerPixel * static_cast<u32>(size.Width);
    if (!allocate)
        return;
    const u32 bytes = getImageDataSizeInBytes();
    if (bytes == 0)
        return;
    m_data = new (EMH_DEFAULT) u8[bytes];
    if (!m_data)
    {
        os::Printer::log("Could not allocate memory for an image", ELL_ERROR);
        makeEmpty();
        return;
    }
    // The constructors rely on this clearing: whatever they don't copy reads as zero.
    std::memset(m_data, 0, bytes);
}

SColor CImage::getPixel(s32 x, s32 y) const
{
    if (!m_data || x < 0 || y < 0 || x >= m_size.Width || y >= m_size.Height)
        return SColor(0u);
    // For a 10 pixel wide image of 4 bytes per pixel the pitch is 40, so pixel (3, 2) starts at
    // byte 2 * 40 + 3 * 4 = 92.
    return CColorConverter::readPixel(m_data + static_cast<u32>(y) * m_pitch + static_cast<u32>(x) * m_bytesPerPixel,
                                      m_format);
}

void CImage::setPixel(s32 x, s32 y, const SColor& color)
{
    if (!m_data || x < 0 || y < 0 || x >= m_size.Width || y >= m_size.Height)
        return;
    CColorConverter::writePixel(m_data + static_cast<u32>(y) * m_pitch + static_cast<u32>(x) * m_bytesPerPixel,
                                m_format, color);
}

void CImage::fill(const SColor& color)
{
    if (!m_data || !m_pitch || !m_size.Height)
        return;
    // One pixel written in the format, then repeated along the first row and row after row.
    CColorConverter::writePixel(m_data, m_format, color);
    for (u32 offset = m_bytesPerPixel; offset < m_pitch; offset += m_bytesPerPixel)
        std::memcpy(m_data + offset, m_data, m_bytesPerPixel);
    for (s32 y = 1; y < m_size.Height; ++y)
        std::memcpy(m_data + static_cast<u32>(y) * m_pitch, m_data, m_pitch);
}

// Picks one source pixel for each target pixel, with no blending, and converts it to format. A
// pitch of 0 means packed target rows; target must have room for height rows of pitch bytes.
void CImage::copyToScaling(void* target, s32 width, s32 height, ECOLOR_FORMAT format, u32 pitch)
{
    const u32 targetBytes = getBitsPerPixelFromFormat(format) / 8;
    if (!target || !m_data || width <= 0 || height <= 0 || !targetBytes)
        return;
    if (!pitch)
        pitch = static_cast<u32>(width) * targetBytes;
    u8* out = static_cast<u8*>(target);

    // Without scaling, whole rows are converted at once. They still go one by one, since the
    // target's pitch may differ from this image's.
    if (width == m_size.Width && height == m_size.Height)
    {
        for (s32 y = 0; y < height; ++y)
            CColorConverter::convert(m_data + static_cast<u32>(y) * m_pitch, m_format, static_cast<u32>(width),
                                     out + static_cast<size_t>(y) * pitch, format);
        return;
    }

    // Source positions are computed exactly in integers, so the last target pixel never samples past the image.
    for (s32 y = 0; y < height; ++y)
    {
        // Rounds down: scaling 4 rows up to 8 reads rows 0, 0, 1, 1, 2, 2, 3, 3, and scaling 8
        // down to 3 reads rows 0, 2 and 5.
        const u32 sy =
            static_cast<u32>(static_cast<u64>(y) * static_cast<u64>(m_size.Height) / static_cast<u64>(height));
        const u8* sourceRow = m_data + sy * m_pitch;
        u8* targetRow = out + static_cast<size_t>(y) * pitch;
        for (s32 x = 0; x < width; ++x)
        {
            const u32 sx =
                static_cast<u32>(static_cast<u64>(x) * static_cast<u64>(m_size.Width) / static_cast<u64>(width));
            CColorConverter::convert(sourceRow + sx * m_bytesPerPixel, m_format, 1,
                                     targetRow + static_cast<size_t>(x) * targetBytes, format);
        }
    }
}

void CImage::copyToScaling(IImage* target)
{
    if (!target || target == this)
        return;
    const core::dimension2d<s32>& size = target->getDimension();
    void* pixels = target->lock();
    if (pixels)
        copyToScaling(pixels, size.Width, size.Height, target->getColorFormat(), target->getPitch());
    target->unlock();
}

void CImage::copyTo(IImage* target, const core::position2d<s32>& pos)
{
    copyTo(target, pos, core::rect<s32>(0, 0, m_size.Width, m_size.Height), nullptr);
}

// Copies without scaling, converting to the target's format. The source rectangle is clipped to
// this image first, then the destination to the target and clipRect, which is in target
// coordinates and may be null.
void CImage::copyTo(IImage* target, const core::position2d<s32>& pos, const core::rect<s32>& sourceRect,
                    const core::rect<s32>* clipRect)
{
    if (!target || target == this || !m_data)
        return;
    const core::dimension2d<s32>& targetSize = target->getDimension();

    // Work in 64 bits: the rectangles come from callers and may lie anywhere.
    s64 srcLeft = sourceRect.UpperLeftCorner.X;
    s64 srcTop = sourceRect.UpperLeftCorner.Y;
    s64 srcRight = sourceRect.LowerRightCorner.X;
    s64 srcBottom = sourceRect.LowerRightCorner.Y;
    s64 dstLeft = pos.X;
    s64 dstTop = pos.Y;

    // Clip the source rectangle to this image, moving the destination with it.
    if (srcLeft < 0)
    {
        // Must run before srcLeft is reset: a source left of -3 with a destination of 10 becomes 0
        // and 13, so the remaining pixels land where they would have without clipping.
        dstLeft -= srcLeft;
        srcLeft = 0;
    }
    if (srcTop < 0)
    {
        dstTop -= srcTop;
        srcTop = 0;
    }
    if (srcRight > m_size.Width)
        srcRight = m_size.Width;
    if (srcBottom > m_size.Height)
        srcBottom = m_size.Height;

    // The destination window: the target, narrowed by the clip rectangle.
    s64 clipLeft = 0, clipTop = 0, clipRight = targetSize.Width, clipBottom = targetSize.Height;
    // The clip rectangle can only shrink the window, so one larger than the target still cannot
    // let writes leave it.
    if (clipRect)
    {
        if (clipRect->UpperLeftCorner.X > clipLeft)
            clipLeft = clipRect->UpperLeftCorner.X;
        if (clipRect->UpperLeftCorner.Y > clipTop)
            clipTop = clipRect->UpperLeftCorner.Y;
        if (clipRect->LowerRightCorner.X < clipRight)
            clipRight = clipRect->LowerRightCorner.X;
        if (clipRect->LowerRightCorner.Y < clipBottom)
            clipBottom = clipRect->LowerRightCorner.Y;
    }
    if (dstLeft < clipLeft)
    {
        // Skips the source columns that would fall left of the window: with dstLeft -5, clipLeft 0
        // and srcLeft 2, copying starts at source column 7.
        srcLeft += clipLeft - dstLeft;
        dstLeft = clipLeft;
    }
    if (dstTop < clipTop)
    {
        srcTop += clipTop - dstTop;
        dstTop = clipTop;
    }
    // Measured only after both upper-left corners are final. Ten columns placed at 95 in a target
    // 100 wide are then cut to 5.
    s64 width = srcRight - srcLeft;
    s64 height = srcBottom - srcTop;
    if (dstLeft + width > clipRight)
        width = clipRight - dstLeft;
    if (dstTop + height > clipBottom)
        height = clipBottom - dstTop;
    // Also catches inverted rectangles and ones wholly outside. It must precede the unsigned casts
    // below, where a negative width would become huge, and it spares the target a needless lock.
    if (width <= 0 || height <= 0)
        return;

    u8* targetData = static_cast<u8*>(target->lock());
    if (targetData)
    {
        const ECOLOR_FORMAT targetFormat = target->getColorFormat();
        const u32 targetBytes = target->getBytesPerPixel();
        const u32 targetPitch = target->getPitch();
        for (s64 y = 0; y < height; ++y)
        {
            const u8* s =
                m_data + static_cast<size_t>(srcTop + y) * m_pitch + static_cast<size_t>(srcLeft) * m_bytesPerPixel;
            u8* t =
                targetData + static_cast<size_t>(dstTop + y) * targetPitch + static_cast<size_t>(dstLeft) * targetBytes;
            CColorConverter::convert(s, m_format, static_cast<u32>(width), t, targetFormat);
        }
    }
    target->unlock();
}

} // namespace video
} // namespace irr
