/*
 * Takes one picture from the platform's photo library through decoding, and holds the scaling and
 * PNG steps that turn a picture into bytes. The picker runs to its end inside
 * startPhotoLibraryPiker: both outcomes go through EndPhotoLibrary before it returns, with the
 * picture or with null. ResizeImage gives plain RGBA, four bytes per pixel, which is the form
 * UIImageToPNGBuffer encodes. No state is kept here between calls.
 */
#include "online/QMLiveUtil.h"

#include "engine/os/Printer.h"
#include "engine/video/IImage.h"
#include "online/QMLPlatform.h"
#include "platform/CPhotoLibrary.h"
#include "platform/CPngWriter.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace
{
constexpr int kAvatarSide = 64;
} // namespace

// True means the picker ran, not that a picture was chosen: a failed read and a failed decode both
// end as a cancel and still return true.
bool QMLiveUtil::startPhotoLibraryPiker(void*)
{
    if (!platform::CPhotoLibrary::available())
        return false;
    std::vector<uint8_t> file;
    if (!platform::CPhotoLibrary::read(file))
    {
        imagePickerControllerDidCancel();
        return true;
    }
    irr::video::IImage* picture =
        QMLDecodePicture(reinterpret_cast<const char*>(file.data()), static_cast<int>(file.size()));
    if (picture && picture->getDimension().Width > 0 && picture->getDimension().Height > 0)
        imagePickerControllerDidFinishPickingImage(picture);
    else
    {
        irr::os::Printer::log("Photo library: the picture does not decode", platform::CPhotoLibrary::source().c_str(),
                              irr::ELL_WARNING);
        imagePickerControllerDidCancel();
    }
    // Released only after the callback has returned, so the picture stays valid while it is being
    // delivered.
    if (picture)
        picture->drop();
    return true;
}

void QMLiveUtil::imagePickerControllerDidFinishPickingImage(irr::video::IImage* picture)
{
    EndPhotoLibrary(picture);
}

void QMLiveUtil::imagePickerControllerDidCancel()
{
    EndPhotoLibrary(nullptr);
}

platform::SPicture QMLiveUtil::ResizeImage(irr::video::IImage* picture, int width, int height)
{
    const int w = static_cast<int>(picture->getDimension().Width);
    const int h = static_cast<int>(picture->getDimension().Height);
    platform::SPicture out;
    out.width = width;
    out.height = height;
    out.rgba.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
        {
            // Source span of one target pixel in integer arithmetic. Shrinking 100 to 64, x = 1
            // covers columns 1 and 2 (100 / 64 = 1, 200 / 64 = 3). Enlarging 32 to 64, x = 1 would
            // give 0 to 1 and x = 0 would give 0 to 0; the max widens the latter to one column, so
            // n below is at least 1.
            const int x0 = x * w / width, x1 = std::max(x0 + 1, (x + 1) * w / width);
            const int y0 = y * h / height, y1 = std::max(y0 + 1, (y + 1) * h / height);
            unsigned sum[4] = {0, 0, 0, 0};
            for (int sy = y0; sy < y1; ++sy)
                for (int sx = x0; sx < x1; ++sx)
                {
                    const irr::video::SColor c =
                        picture->getPixel(static_cast<irr::u32>(sx), static_cast<irr::u32>(sy));
                    sum[0] += c.getRed();
                    sum[1] += c.getGreen();
                    sum[2] += c.getBlue();
                    sum[3] += c.getAlpha();
                }
            const unsigned n = static_cast<unsigned>((x1 - x0) * (y1 - y0));
            for (int k = 0; k < 4; ++k)
                out.rgba[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4 +
                         static_cast<size_t>(k)] = static_cast<uint8_t>(sum[k] / n);
        }
    return out;
}

bool QMLiveUtil::UIImageToPNGBuffer(const platform::SPicture& picture, unsigned char** buffer, int* length)
{
    std::vector<uint8_t> png;
    if (!platform::CPngWriter::encode(picture, png) || png.empty())
        return false;
    // The old array goes only after encoding succeeded, so a failure leaves *buffer and *length as
    // they were. *buffer must come in as null or as an array from new[].
    delete[] * buffer;
    *buffer = new unsigned char[png.size()];
    std::memcpy(*buffer, png.data(), png.size());
    *length = static_cast<int>(png.size());
    return true;
}
