// Constructors of the engine's stock image loaders and writers, and the checks they share.
#pragma once

#include "engine/core/irrTypes.h"
#include "engine/video/ECOLOR_FORMAT.h"

namespace irr
{
namespace io
{
class IReadFile;
}

namespace video
{

class IImage;
class IImageLoader;
class IImageWriter;

//! Each returns a new object with one reference, which the caller drops. Windows bitmaps, JPEG, Truevision TGA and
//! PNG are read and written.
IImageLoader* createImageLoaderBMP();
IImageLoader* createImageLoaderJPG();
IImageLoader* createImageLoaderTGA();
IImageLoader* createImageLoaderPNG();
IImageWriter* createImageWriterBMP();
IImageWriter* createImageWriterJPG();
IImageWriter* createImageWriterTGA();
IImageWriter* createImageWriterPNG();

//! Largest side, in pixels, that a loader accepts from a file header; larger ones are taken for damage.
constexpr s32 MAX_LOADED_IMAGE_SIDE = 16384;
//! Largest pixel memory, in bytes, that a loader allocates for one image.
constexpr u32 MAX_LOADED_IMAGE_BYTES = 64u << 20;

//! Whether fileName ends in '.' and extension, letters compared without case. False for a null name.
bool hasFileExtension(const c8* fileName, const c8* extension);

//! Whether a loader may allocate an image of width by height pixels of bytesPerPixel bytes: sides 1 to
//! MAX_LOADED_IMAGE_SIDE and at most MAX_LOADED_IMAGE_BYTES. Otherwise logs "<format>: image size out of range"
//! with the file name at error level and answers false.
bool checkLoadedImageSize(const c8* format, s64 width, s64 height, u32 bytesPerPixel, const c8* fileName);

//! A scratch block of bytes for a loader, released at the end of its scope. Data is null when memory ran out.
struct SImageLoaderBuffer
{
    SImageLoaderBuffer() = default;
    explicit SImageLoaderBuffer(u32 bytes) { allocate(bytes); }
    ~SImageLoaderBuffer() { delete[] Data; }
    SImageLoaderBuffer(const SImageLoaderBuffer&) = delete;
    SImageLoaderBuffer& operator=(const SImageLoaderBuffer&) = delete;

    //! Replaces the block by a zeroed one of bytes; false (and no block) when memory ran out.
    bool allocate(u32 bytes);

    //! Reads the file from its position to its end into a new block; false when it cannot.
    bool readRest(io::IReadFile* file);

    u8* Data = nullptr;
    u32 Size = 0;
};

//! Whether the colour format has an alpha channel (A1R5G5B5, A8R8G8B8, R8G8B8A8, A8).
bool hasAlphaChannel(ECOLOR_FORMAT format);

//! The order of the channels in the rows copyImageRows makes.
enum E_ROW_CHANNELS
{
    ERC_RGB,
    ERC_RGBA,
    ERC_BGR,
    ERC_BGRA
};

//! The image's pixels as 8-bit rows for a writer: top row first, no padding, 3 or 4 bytes a pixel in the given
//! order. False (and a log line with fileName) when the image is empty or memory ran out.
bool copyImageRows(IImage* image, E_ROW_CHANNELS channels, SImageLoaderBuffer& rows, const c8* format,
                   const c8* fileName);

} // namespace video
} // namespace irr
