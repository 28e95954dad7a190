// A text on a billboard: the glyphs of a bitmap GUI font laid side by side on a quad of the given size that always
// faces the active camera, tinted from the top colour to the bottom colour, in the transparent pass.
#pragma once

#include "engine/core/dimension2d.h"
#include "engine/core/irrArray.h"
#include "engine/core/irrString.h"
#include "engine/scene/ISceneNode.h"
#include "engine/video/S3DVertex.h"
#include "engine/video/SMaterial.h"

namespace irr
{
namespace gui
{
class IGUIFont;
class IGUIFontBitmap;
} // namespace gui

namespace scene
{

class CBillboardTextSceneNode : public ISceneNode
{
public:
    //! A detached node. The font is grabbed; only a bitmap font's glyphs can be drawn, so with any other font the
    //! node draws nothing. A null text is the empty text; negative sizes count as their magnitude.
    CBillboardTextSceneNode(s32 id, gui::IGUIFont* font, const wchar_t* text, const core::vector3df& position,
                            const core::dimension2d<f32>& size, video::SColor topColor, video::SColor bottomColor);
    ~CBillboardTextSceneNode() override;

    void OnRegisterSceneNode() override;
    //! Draws the glyphs turned to the active camera, one draw a font texture; nothing without camera or driver.
    void render(void* context) override;

    const core::aabbox3df& getBoundingBox() const override { return m_box; }
    //! One material a texture of the font.
    video::SMaterial* getMaterial(u32 index) override;
    u32 getMaterialCount() const override { return m_materials.size(); }
    ESCENE_NODE_TYPE getType() const override { return ESNT_BILLBOARD_TEXT; }

    void setText(const wchar_t* text);
    const wchar_t* getText() const { return m_text.c_str(); }
    //! Both edges take the colour.
    void setTextColor(video::SColor color);
    void setSize(const core::dimension2d<f32>& size);
    const core::dimension2d<f32>& getSize() const { return m_size; }
    void getColor(video::SColor& top, video::SColor& bottom) const;

    //! The vertices of the last frame drawn, four a visible character (for inspection).
    const core::array<video::S3DVertex>& getVertices() const { return m_vertices; }

    //! "Text" (UTF-8), "Width", "Height", "TopColor", "BottomColor" besides the node's own attributes.
    void serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions* options = nullptr) const override;
    void deserializeAttributes(io::IAttributes* in, io::SAttributeReadWriteOptions* options = nullptr) override;

private:
    gui::IGUIFontBitmap* m_bitmapFont;
    gui::IGUIFont* m_font;
    core::stringw m_text;
    core::dimension2d<f32> m_size;
    video::SColor m_top;
    video::SColor m_bottom;
    core::aabbox3df m_box;
    core::array<video::SMaterial> m_materials;
    core::array<video::S3DVertex> m_vertices;
    core::array<u16> m_indices;
};

} // namespace scene
} // namespace irr
