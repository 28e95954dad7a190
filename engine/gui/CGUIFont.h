// The GUI's bitmap font, read from an XML font file: a "font" element of type "bitmap" naming its textures
// ("Texture" elements with "index" and "filename", relative to the font file) and its glyphs ("c" elements with
// the character in "c", its rectangle "x1, y1, x2, y2" in "r", optional texture "i", underhang "u", overhang "o").
#pragma once

#include "engine/core/irrArray.h"
#include "engine/core/irrString.h"
#include "engine/gui/IGUIFontBitmap.h"

#include <map>

namespace irr
{
namespace io
{
class IFileSystem;
} // namespace io

namespace video
{
class IVideoDriver;
} // namespace video

namespace gui
{

class CGUIFont : public IGUIFontBitmap
{
public:
    //! Borrows the driver and file system (the GUI environment that owns the font outlives it).
    CGUIFont(video::IVideoDriver* driver, io::IFileSystem* fileSystem);
    //! Lets the textures go.
    ~CGUIFont() override;

    //! Reads the font file; false (with a log line naming the file) when it cannot be opened or read, when it has
    //! no glyph, or when a glyph's texture is missing or its rectangle lies outside it.
    bool load(const c8* fileName);

    void draw(const wchar_t* text, const core::rect<s32>& position, video::SColor color, bool hcenter = false,
              bool vcenter = false, const core::rect<s32>* clip = nullptr) override;
    core::dimension2d<s32> getDimension(const wchar_t* text) const override;
    s32 getCharacterFromPos(const wchar_t* text, s32 pixel_x) const override;

    void setKerningWidth(s32 kerning) override { m_kerningWidth = kerning; }
    void setKerningHeight(s32 kerning) override { m_kerningHeight = kerning; }
    s32 getKerningWidth(const wchar_t* thisLetter = nullptr, const wchar_t* previousLetter = nullptr) const override;
    s32 getKerningHeight() const override { return m_kerningHeight; }
    void setInvisibleCharacters(const wchar_t* characters) override;

    const SGUIFontGlyph* getGlyph(wchar_t c) const override;
    u32 getTextureCount() const override { return m_textures.size(); }
    video::ITexture* getTexture(u32 index) const override;

    //! Height of a line: the tallest glyph.
    s32 getLineHeight() const { return m_lineHeight; }
    //! Pen advance of one character (underhang, width, overhang, without kerning).
    s32 getAdvance(wchar_t c) const;

private:
    void clearFont();
    bool isInvisible(wchar_t c) const;

    video::IVideoDriver* m_driver;
    io::IFileSystem* m_fileSystem;
    core::array<video::ITexture*> m_textures;
    core::array<SGUIFontGlyph> m_glyphs;
    std::map<wchar_t, u32> m_glyphOfChar;
    core::stringw m_invisible;
    s32 m_lineHeight = 0;
    s32 m_kerningWidth = 0;
    s32 m_kerningHeight = 0;
};

} // namespace gui
} // namespace irr
