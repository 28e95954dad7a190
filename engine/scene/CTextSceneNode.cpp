#include "engine/scene/CTextSceneNode.h"

#include "engine/gui/IGUIFont.h"
#include "engine/io/IAttributes.h"
#include "engine/scene/ISceneCollisionManager.h"
#include "engine/scene/ISceneManager.h"
#include "engine/video/IVideoDriver.h"

namespace irr
{
namespace scene
{

CTextSceneNode::CTextSceneNode(s32 id, gui::IGUIFont* font, ISceneCollisionManager* collisionManager,
                               const core::vector3df& position, const wchar_t* text, video::SColor color)
    : ISceneNode(id, position), m_font(font), m_collisionManager(collisionManager), m_text(text ? text : L""),
      m_color(color), m_box(0, 0, 0, 0, 0, 0)
{
    if (m_font)
        m_font->grab();
}

CTextSceneNode::~CTextSceneNode()
{
    if (m_font)
        m_font->drop();
}

void CTextSceneNode::OnRegisterSceneNode()
{
    if (IsVisible && SceneManager)
        SceneManager->registerNodeForRendering(this, nullptr, nullptr, ESNRP_TRANSPARENT);
    ISceneNode::OnRegisterSceneNode();
}

void CTextSceneNode::render(void* context)
{
    (void)context;
    video::IVideoDriver* driver = SceneManager ? SceneManager->getVideoDriver() : nullptr;
    if (!driver || !m_font || !m_collisionManager || m_text.size() == 0)
        return;
    const core::position2d<s32> at = m_collisionManager->getScreenCoordinatesFrom3DPosition(getAbsolutePosition());
    if (at.X == ISceneCollisionManager::NO_CAMERA || at.X == ISceneCollisionManager::BEHIND_CAMERA)
        return;
    driver->beginScene2D();
    m_font->draw(m_text.c_str(), core::rect<s32>(at, at), m_color, true, true);
    driver->endScene2D();
}

void CTextSceneNode::serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions* options) const
{
    if (!out)
        return;
    ISceneNode::serializeAttributes(out, options);
    out->addString("Text", toUtf8(m_text.c_str()).c_str());
    out->addColor("TextColor", m_color);
}

void CTextSceneNode::deserializeAttributes(io::IAttributes* in, io::SAttributeReadWriteOptions* options)
{
    if (!in)
        return;
    ISceneNode::deserializeAttributes(in, options);
    m_text = fromUtf8(in->getAttributeAsString("Text").c_str());
    m_color = in->getAttributeAsColor("TextColor");
}

core::stringc CTextSceneNode::toUtf8(const wchar_t* text)
{
    core::stringc out;
    for (; text && *text; ++text)
    {
        const u32 c = static_cast<u32>(*text);
        if (c < 0x80)
            out += static_cast<c8>(c);
        else if (c < 0x800)
        {
            out += static_cast<c8>(0xC0 | (c >> 6));
            out += static_cast<c8>(0x80 | (c & 0x3F));
        }
        else if (c < 0x10000)
        {
            out += static_cast<c8>(0xE0 | (c >> 12));
            out += static_cast<c8>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<c8>(0x80 | (c & 0x3F));
        }
        else
        {
            out += static_cast<c8>(0xF0 | (c >> 18));
            out += static_cast<c8>(0x80 | ((c >> 12) & 0x3F));
            out += static_cast<c8>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<c8>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

core::stringw CTextSceneNode::fromUtf8(const c8* text)
{
    core::stringw out;
    const unsigned char* p = reinterpret_cast<const unsigned char*>(text);
    while (p && *p)
    {
        u32 c = *p;
        u32 extra = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : 4;
        if (extra == 4)
        {
            out += L'?';
            ++p;
            continue;
        }
        c &= extra == 0 ? 0x7F : (0x3F >> extra);
        ++p;
        bool broken = false;
        for (u32 i = 0; i < extra; ++i, ++p)
        {
            if ((*p & 0xC0) != 0x80)
            {
                broken = true;
                break;
            }
            c = (c << 6) | (*p & 0x3F);
        }
        // Code points beyond a 16-bit wchar_t cannot be kept either.
        out += (broken || (sizeof(wchar_t) < 4 && c > 0xFFFF)) ? L'?' : static_cast<wchar_t>(c);
    }
    return out;
}

} // namespace scene
} // namespace irr
