#include "engine/scene/CBillboardTextSceneNode.h"

#include "engine/gui/IGUIFontBitmap.h"
#include "engine/io/IAttributes.h"
#include "engine/scene/CBillboardSceneNode.h"
#include "engine/scene/CTextSceneNode.h"
#include "engine/scene/EPrimitiveTypes.h"
#include "engine/scene/ICameraSceneNode.h"
#include "engine/scene/ISceneManager.h"
#include "engine/video/ITexture.h"
#include "engine/video/IVideoDriver.h"

#include <cmath>

namespace irr
{
namespace scene
{

CBillboardTextSceneNode::CBillboardTextSceneNode(s32 id, gui::IGUIFont* font, const wchar_t* text,
                                                 const core::vector3df& position,
                                                 const core::dimension2d<f32>& size, video::SColor topColor,
                                                 video::SColor bottomColor)
    : ISceneNode(id, position), m_bitmapFont(nullptr), m_font(font), m_text(text ? text : L""), m_top(topColor),
      m_bottom(bottomColor)
{
    if (m_font)
    {
        m_font->grab();
        if (m_font->getType() == gui::EGFT_BITMAP)
            m_bitmapFont = static_cast<gui::IGUIFontBitmap*>(m_font);
    }
    const u32 textures = m_bitmapFont ? m_bitmapFont->getTextureCount() : 0;
    for (u32 i = 0; i < textures; ++i)
    {
        video::SMaterial material;
        material.setMaterialType(video::EMT_TRANSPARENT_ALPHA_CHANNEL);
        material.setFlag(video::EMF_LIGHTING, false);
        material.setFlag(video::EMF_BACK_FACE_CULLING, false);
        material.setTexture(0, m_bitmapFont->getTexture(i));
        m_materials.push_back(material);
    }
    setSize(size);
}

CBillboardTextSceneNode::~CBillboardTextSceneNode()
{
    if (m_font)
        m_font->drop();
}

video::SMaterial* CBillboardTextSceneNode::getMaterial(u32 index)
{
    return index < m_materials.size() ? &m_materials[index] : nullptr;
}

void CBillboardTextSceneNode::setText(const wchar_t* text)
{
    m_text = text ? text : L"";
}

void CBillboardTextSceneNode::setTextColor(video::SColor color)
{
    m_top = color;
    m_bottom = color;
}

void CBillboardTextSceneNode::getColor(video::SColor& top, video::SColor& bottom) const
{
    top = m_top;
    bottom = m_bottom;
}

void CBillboardTextSceneNode::setSize(const core::dimension2d<f32>& size)
{
    m_size = core::dimension2d<f32>(std::fabs(size.Width), std::fabs(size.Height));
    // The quad turns with the camera, so the box holds it in every direction.
    const f32 half = 0.5f * (m_size.Width > m_size.Height ? m_size.Width : m_size.Height);
    m_box = core::aabbox3df(-half, -half, -half, half, half, half);
}

void CBillboardTextSceneNode::OnRegisterSceneNode()
{
    if (IsVisible && SceneManager && !m_materials.empty())
        SceneManager->registerNodeForRendering(this, &m_materials[0], nullptr, ESNRP_TRANSPARENT);
    ISceneNode::OnRegisterSceneNode();
}

void CBillboardTextSceneNode::render(void* context)
{
    (void)context;
    video::IVideoDriver* driver = SceneManager ? SceneManager->getVideoDriver() : nullptr;
    ICameraSceneNode* camera = SceneManager ? SceneManager->getActiveCamera() : nullptr;
    if (!driver || !camera || !m_bitmapFont || m_text.size() == 0)
        return;

    // Pen positions of the characters in font pixels; the text's whole advance spans the node's width.
    s32 textWidth = 0;
    for (u32 i = 0; i < m_text.size(); ++i)
        if (const gui::SGUIFontGlyph* glyph = m_bitmapFont->getGlyph(m_text[i]))
            textWidth += glyph->Underhang + glyph->SourceRect.getWidth() + glyph->Overhang +
                         m_bitmapFont->getKerningWidth();
    if (textWidth <= 0)
        return;

    const core::vector3df position = getAbsolutePosition();
    core::vector3df horizontal, vertical, view;
    CBillboardSceneNode::getFacingAxes(*camera, horizontal, vertical, view);
    // The text reads along the screen's right, which is -horizontal for this engine's cameras; vertical points
    // down the screen.
    const core::vector3df right = horizontal * -m_size.Width;
    const core::vector3df down = vertical * m_size.Height;
    const core::vector3df topLeft = position - right * 0.5f - down * 0.5f;
    const core::vector3df normal = -view;

    driver->setTransform(video::ETS_WORLD, core::IdentityMatrix);
    for (u32 t = 0; t < m_materials.size(); ++t)
    {
        const video::ITexture* texture = m_bitmapFont->getTexture(t);
        const core::dimension2d<s32>& size = texture->getOriginalSize();
        if (size.Width <= 0 || size.Height <= 0)
            continue;
        m_vertices.set_used(0);
        m_indices.set_used(0);
        s32 pen = 0;
        for (u32 i = 0; i < m_text.size(); ++i)
        {
            const gui::SGUIFontGlyph* glyph = m_bitmapFont->getGlyph(m_text[i]);
            if (!glyph)
                continue;
            const s32 left = pen + glyph->Underhang;
            pen = left + glyph->SourceRect.getWidth() + glyph->Overhang + m_bitmapFont->getKerningWidth();
            // 16-bit indices: the rest of a very long text is left out.
            if (glyph->TextureIndex != t || m_text[i] == L' ' || m_vertices.size() + 4 > 65535)
                continue;
            const f32 x0 = static_cast<f32>(left) / textWidth;
            const f32 x1 = static_cast<f32>(left + glyph->SourceRect.getWidth()) / textWidth;
            const core::rect<s32>& r = glyph->SourceRect;
            const f32 u0 = static_cast<f32>(r.UpperLeftCorner.X) / size.Width;
            const f32 u1 = static_cast<f32>(r.LowerRightCorner.X) / size.Width;
            const f32 v0 = static_cast<f32>(r.UpperLeftCorner.Y) / size.Height;
            const f32 v1 = static_cast<f32>(r.LowerRightCorner.Y) / size.Height;
            const u16 base = static_cast<u16>(m_vertices.size());
            m_vertices.push_back(video::S3DVertex(topLeft + right * x0, normal, m_top, core::vector2df(u0, v0)));
            m_vertices.push_back(video::S3DVertex(topLeft + right * x1, normal, m_top, core::vector2df(u1, v0)));
            m_vertices.push_back(
                video::S3DVertex(topLeft + right * x1 + down, normal, m_bottom, core::vector2df(u1, v1)));
            m_vertices.push_back(
                video::S3DVertex(topLeft + right * x0 + down, normal, m_bottom, core::vector2df(u0, v1)));
            const u16 quad[6] = {base,
                                 static_cast<u16>(base + 1),
                                 static_cast<u16>(base + 2),
                                 base,
                                 static_cast<u16>(base + 2),
                                 static_cast<u16>(base + 3)};
            for (u16 index : quad)
                m_indices.push_back(index);
        }
        if (m_indices.empty())
            continue;
        driver->setMaterial(m_materials[t]);
        driver->drawVertexPrimitiveList(m_vertices.const_pointer(), m_indices.const_pointer(), 0, m_vertices.size(),
                                        m_indices.size() / 3, video::EVT_STANDARD, EPT_TRIANGLES, video::EIT_16BIT);
    }
}

void CBillboardTextSceneNode::serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions* options) const
{
    if (!out)
        return;
    ISceneNode::serializeAttributes(out, options);
    out->addString("Text", CTextSceneNode::toUtf8(m_text.c_str()).c_str());
    out->addFloat("Width", m_size.Width);
    out->addFloat("Height", m_size.Height);
    out->addColor("TopColor", m_top);
    out->addColor("BottomColor", m_bottom);
}

void CBillboardTextSceneNode::deserializeAttributes(io::IAttributes* in, io::SAttributeReadWriteOptions* options)
{
    if (!in)
        return;
    ISceneNode::deserializeAttributes(in, options);
    m_text = CTextSceneNode::fromUtf8(in->getAttributeAsString("Text").c_str());
    setSize(core::dimension2d<f32>(in->getAttributeAsFloat("Width"), in->getAttributeAsFloat("Height")));
    m_top = in->getAttributeAsColor("TopColor");
    m_bottom = in->getAttributeAsColor("BottomColor");
}

} // namespace scene
} // namespace irr
