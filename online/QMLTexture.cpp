// Turning picture bytes from the web service into a texture, through the engine's PNG and JPEG readers.
#include "online/QMLPlatform.h"

#include "engine/io/CMemoryReadFile.h"
#include "engine/os/Printer.h"
#include "engine/video/IImage.h"
#include "engine/video/CImageLoaderJPG.h"
#include "engine/video/CImageLoaderPNG.h"

#include <GLES/gl.h>

#include <vector>

namespace
{
//! A picture side over this is refused: the canvas would be side² · 4 bytes.
constexpr int kMaxPictureSide = 1024;
} // namespace

// PNG is tried first, then JPEG. The first reader that accepts the format decides the result: if
// its decoding then fails, the other reader gets no turn.
irr::video::IImage* QMLDecodePicture(const char* data, int length)
{
    if (!data || length <= 0)
        return nullptr;
    irr::io::CMemoryReadFile file(data, length, "picture", false);
    const irr::video::CImageLoaderPNG png;
    const irr::video::CImageLoaderJPG jpeg;
    const irr::video::IImageLoader* loaders[] = {&png, &jpeg};
    for (const irr::video::IImageLoader* loader : loaders)
    {
        // The format check reads from the file and moves its position, so each reader starts at
        // byte 0, and so does the decoding after the check.
        file.seek(0);
        if (!loader->isALoadableFileFormat(&file))
            continue;
        file.seek(0);
        return loader->loadImage(&file);
    }
    return nullptr;
}

// The size outputs hold 64 even when 0 is returned. A current GL context is needed, and the caller
// owns the returned texture name.
unsigned GenTextureFromPNGBuf(char* data, int length, int& width, int& height)
{
    width = height = 64;
    irr::video::IImage* picture = QMLDecodePicture(data, length);
    if (!picture)
        return 0;
    const int w = picture->getDimension().Width;
    const int h = picture->getDimension().Height;
    if (w <= 0 || h <= 0 || w > kMaxPictureSide || h > kMaxPictureSide)
    {
        irr::os::Printer::log("Picture refused: a side is empty or over 1024 pixels", irr::ELL_WARNING);
        picture->drop();
        return 0;
    }
    // Doubling from 64 finds the side: a 100 x 200 picture gives 64, 128, 256. The limit above
    // keeps the side at 1024 at most, so the canvas takes no more than 4 MB.
    int side = 64;
    while (side < w || side < h)
        side *= 2;
    width = height = side;

    // Premultiplied RGBA; the picture's top row lands on canvas row side - h so that a vertical mirror shows it upright.
    std::vector<unsigned char> canvas(static_cast<size_t>(side) * side * 4, 0);
    for (int y = 0; y < h; ++y)
    {
        // For 100 x 200 on a side of 256, picture row 0 goes to canvas row 56 and row 199 to row
        // 255. The rows before and the columns to the right stay transparent.
        unsigned char* row = &canvas[(static_cast<size_t>(side - h + y) * side) * 4];
        for (int x = 0; x < w; ++x)
        {
            const irr::video::SColor c = picture->getPixel(x, y);
            const unsigned a = c.getAlpha();
            // Colour is scaled by alpha: red 200 at alpha 128 becomes 200 * 128 / 255 = 100.
            row[x * 4 + 0] = static_cast<unsigned char>(c.getRed() * a / 255);
            row[x * 4 + 1] = static_cast<unsigned char>(c.getGreen() * a / 255);
            row[x * 4 + 2] = static_cast<unsigned char>(c.getBlue() * a / 255);
            row[x * 4 + 3] = static_cast<unsigned char>(a);
        }
    }
    picture->drop();

    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    // Only level 0 is uploaded, so the minifying filter must not be a mipmap one. GL's default is,
    // and would leave the texture incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, side, side, 0, GL_RGBA, GL_UNSIGNED_BYTE, canvas.data());
    return name;
}
