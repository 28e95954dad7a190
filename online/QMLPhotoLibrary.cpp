// The photo library of the profile screen: the platform's one offered picture, delivered as a 64 x 64 PNG.
#include "online/QMLPlatform.h"

#include "engine/os/Printer.h"
#include "engine/video/IImage.h"
#include "platform/CPhotoLibrary.h"
#include "platform/CPngWriter.h"
#include "platform/CSurface.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace
{
constexpr int kSide = 64;

//! The picture drawn into a kSide x kSide canvas: each pixel the mean of the source pixels it covers.
platform::SPicture resized(irr::video::IImage* picture)
{
    const int w = static_cast<int>(picture->getDimension().Width);
    const int h = static_cast<int>(picture->getDimension().Height);
    platform::SPicture out;
    out.width = out.height = kSide;
    out.rgba.resize(static_cast<size_t>(kSide) * kSide * 4);
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x)
        {
            const int x0 = x * w / kSide, x1 = std::max(x0 + 1, (x + 1) * w / kSide);
            const int y0 = y * h / kSide, y1 = std::max(y0 + 1, (y + 1) * h / kSide);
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
                out.rgba[(static_cast<size_t>(y) * kSide + x) * 4 + k] = static_cast<uint8_t>(sum[k] / n);
        }
    return out;
}
} // namespace

bool ShowPhotoLibrary(unsigned char** buffer, int* length, void (*done)())
{
    if (!buffer || !length || !platform::CPhotoLibrary::available())
        return false;
    std::vector<uint8_t> file;
    if (!platform::CPhotoLibrary::read(file))
        return true;
    irr::video::IImage* picture =
        QMLDecodePicture(reinterpret_cast<const char*>(file.data()), static_cast<int>(file.size()));
    const bool usable = picture && picture->getDimension().Width > 0 && picture->getDimension().Height > 0;
    std::vector<uint8_t> png;
    if (usable)
        platform::CPngWriter::encode(resized(picture), png);
    if (picture)
        picture->drop();
    if (png.empty())
    {
        irr::os::Printer::log("Photo library: the picture does not decode", platform::CPhotoLibrary::source().c_str(),
                              irr::ELL_WARNING);
        return true;
    }
    delete[] * buffer;
    *buffer = new unsigned char[png.size()];
    std::memcpy(*buffer, png.data(), png.size());
    *length = static_cast<int>(png.size());
    if (done)
        done();
    return true;
}

void MyEndPhotoLibrary()
{
}
