// An online client picture held in an OpenGL ES texture: read from a ".gtx" record of a pack or decoded from
// PNG/JPEG bytes of the web service.
#pragma once

#include "online/CQMLiveImage.h"

#include <cstdint>
#include <vector>

namespace qmlive
{

class CQMLiveStream;

class CGLImage : public CQMLiveImage
{
public:
    //! An empty image without texture.
    CGLImage() = default;
    //! Encoded picture bytes (PNG or JPEG) on a square power-of-two canvas; texture 0 and 64 x 64 when undecodable.
    CGLImage(char* data, int length);
    //! One ".gtx" record from the stream's position; the stream is closed. A damaged record leaves an empty image.
    CGLImage(CQMLiveStream& stream, bool flip);
    ~CGLImage() override;

    CGLImage(const CGLImage&) = delete;
    CGLImage& operator=(const CGLImage&) = delete;

    bool IsNull() const { return m_bNoTexture; }
    uint32_t GetTexture() const { return m_texture; }

    //! Whether the current context takes paletted textures as they are (else they are expanded to RGBA here).
    static bool PalettesSupported();
    //! Forces the expansion of palettes in software (for contexts without the paletted extension).
    static void ForceSoftwarePalettes(bool force) { s_forceSoftwarePalettes = force; }

    //! R5G6B5 palette entry to R5G5B5A1: magenta 0xF81F becomes transparent, the rest opaque.
    static uint16_t ConvertPaletteEntry(uint16_t rgb565);

private:
    uint32_t m_texture = 0;
    bool m_bNoTexture = true;
    static bool s_forceSoftwarePalettes;
};

} // namespace qmlive
