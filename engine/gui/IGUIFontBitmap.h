// A font whose glyphs are rectangles of textures; lets 3D text be drawn with the same glyphs.
#pragma once

#include "engine/gui/IGUIFont.h"

namespace irr
{
namespace video
{
class ITexture;
} // namespace video

namespace gui
{

//! One glyph: its rectangle in its texture, and how far the pen moves before (underhang) and after (overhang) it.
struct SGUIFontGlyph
{
    core::rect<s32> SourceRect;
    u32 TextureIndex = 0;
    s32 Underhang = 0;
    s32 Overhang = 0;
};

class IGUIFontBitmap : public IGUIFont
{
public:
    EGUI_FONT_TYPE getType() const override { return EGFT_BITMAP; }

    //! The glyph drawn for character c: its own, else the font's stand-in (the first glyph); null for an empty font.
    virtual const SGUIFontGlyph* getGlyph(wchar_t c) const = 0;

    virtual u32 getTextureCount() const = 0;
    //! Borrowed; null when index is not below the count.
    virtual video::ITexture* getTexture(u32 index) const = 0;
};

} // namespace gui
} // namespace irr
