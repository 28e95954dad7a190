// A font of the GUI: draws a text into a screen rectangle and measures it.
#pragma once

#include "engine/core/IReferenceCounted.h"
#include "engine/core/dimension2d.h"
#include "engine/core/rect.h"
#include "engine/video/SColor.h"

namespace irr
{
namespace gui
{

enum EGUI_FONT_TYPE
{
    EGFT_BITMAP = 0, //!< glyphs cut from textures (IGUIFontBitmap)
    EGFT_VECTOR,
    EGFT_OS,
    EGFT_CUSTOM
};

class IGUIFont : public virtual IReferenceCounted
{
public:
    ~IGUIFont() override = default;

    //! Draws text from the top left of position ('\n' starts a line), or centred on it horizontally and/or
    //! vertically; nothing outside clip when one is given. A null text draws nothing.
    virtual void draw(const wchar_t* text, const core::rect<s32>& position, video::SColor color, bool hcenter = false,
                      bool vcenter = false, const core::rect<s32>* clip = nullptr) = 0;

    //! Width of the widest line and height of all lines of text, in pixels.
    virtual core::dimension2d<s32> getDimension(const wchar_t* text) const = 0;

    //! Index of the character under pixel_x of a one-line text drawn from x = 0; -1 beyond its end.
    virtual s32 getCharacterFromPos(const wchar_t* text, s32 pixel_x) const = 0;

    virtual EGUI_FONT_TYPE getType() const { return EGFT_CUSTOM; }

    //! Extra pixels between characters and between lines.
    virtual void setKerningWidth(s32 kerning) = 0;
    virtual void setKerningHeight(s32 kerning) = 0;
    virtual s32 getKerningWidth(const wchar_t* thisLetter = nullptr, const wchar_t* previousLetter = nullptr) const = 0;
    virtual s32 getKerningHeight() const = 0;

    //! Characters that advance the pen but draw nothing (by default the space).
    virtual void setInvisibleCharacters(const wchar_t* characters) = 0;
};

} // namespace gui
} // namespace irr
