// A text at a point of the scene: the point is projected through the collision manager onto the screen and the
// text drawn there in 2D with a GUI font, centred on it, in the transparent pass (after the solid geometry).
#pragma once

#include "engine/core/irrString.h"
#include "engine/scene/ISceneNode.h"

namespace irr
{
namespace gui
{
class IGUIFont;
} // namespace gui

namespace scene
{

class ISceneCollisionManager;

class CTextSceneNode : public ISceneNode
{
public:
    //! A detached text node. The font is grabbed; the collision manager is borrowed (the scene manager that owns it
    //! outlives its nodes). A null text is the empty text.
    CTextSceneNode(s32 id, gui::IGUIFont* font, ISceneCollisionManager* collisionManager,
                   const core::vector3df& position, const wchar_t* text, video::SColor color);
    ~CTextSceneNode() override;

    void OnRegisterSceneNode() override;
    //! Draws the text centred on the node's projected position; nothing behind the camera, without a camera, a
    //! font or a driver.
    void render(void* context) override;

    const core::aabbox3df& getBoundingBox() const override { return m_box; }
    ESCENE_NODE_TYPE getType() const override { return ESNT_TEXT; }

    void setText(const wchar_t* text) { m_text = text ? text : L""; }
    const wchar_t* getText() const { return m_text.c_str(); }
    void setTextColor(video::SColor color) { m_color = color; }
    video::SColor getTextColor() const { return m_color; }
    gui::IGUIFont* getFont() const { return m_font; }

    //! "Text" (UTF-8) and "TextColor" besides the node's own attributes.
    void serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions* options = nullptr) const override;
    void deserializeAttributes(io::IAttributes* in, io::SAttributeReadWriteOptions* options = nullptr) override;

    //! Wide text to UTF-8 and back (a broken sequence reads as '?'); the text nodes keep their text this way in
    //! attributes.
    static core::stringc toUtf8(const wchar_t* text);
    static core::stringw fromUtf8(const c8* text);

private:
    gui::IGUIFont* m_font;
    ISceneCollisionManager* m_collisionManager;
    core::stringw m_text;
    video::SColor m_color;
    core::aabbox3df m_box;
};

} // namespace scene
} // namespace irr
