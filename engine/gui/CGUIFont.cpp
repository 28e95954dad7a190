#include "engine/gui/CGUIFont.h"

#include "engine/io/IFileSystem.h"
#include "engine/io/IReadFile.h"
#include "engine/io/IXMLReader.h"
#include "engine/os/Printer.h"
#include "engine/video/ITexture.h"
#include "engine/video/IVideoDriver.h"

#include <cstdio>
#include <cwchar>
#include <string>

namespace irr
{
namespace gui
{

namespace
{

//! A tab stands for this many spaces, so that columns of figures line up roughly.
constexpr s32 TAB_SPACES = 4;

//! The four numbers of an "x1, y1, x2, y2" text; false unless all four are there.
bool parseRect(const wchar_t* text, core::rect<s32>& out)
{
    int v[4];
    if (!text || std::swscanf(text, L" %d , %d , %d , %d", &v[0], &v[1], &v[2], &v[3]) != 4)
        return false;
    out = core::rect<s32>(v[0], v[1], v[2], v[3]);
    return true;
}

std::string narrow(const wchar_t* text)
{
    std::string out;
    for (; text && *text; ++text)
        out += *text < 128 ? static_cast<char>(*text) : '?';
    return out;
}

} // namespace

CGUIFont::CGUIFont(video::IVideoDriver* driver, io::IFileSystem* fileSystem)
    : m_driver(driver), m_fileSystem(fileSystem), m_invisible(L" ")
{
}

CGUIFont::~CGUIFont()
{
    clearFont();
}

void CGUIFont::clearFont()
{
    for (u32 i = 0; i < m_textures.size(); ++i)
        if (m_textures[i])
            m_textures[i]->drop();
    m_textures.clear();
    m_glyphs.clear();
    m_glyphOfChar.clear();
    m_lineHeight = 0;
}

bool CGUIFont::load(const c8* fileName)
{
    clearFont();
    if (!fileName || !m_fileSystem || !m_driver)
        return false;
    io::IXMLReader* xml = m_fileSystem->createXMLReader(fileName);
    if (!xml)
    {
        os::Printer::log("Could not open font file", fileName, ELL_ERROR);
        return false;
    }
    const core::stringc dir = m_fileSystem->getFileDir(fileName);
    bool ok = true;
    bool inFont = false;
    while (ok && xml->read())
    {
        if (xml->getNodeType() != io::EXN_ELEMENT)
            continue;
        const std::wstring name = xml->getNodeName() ? xml->getNodeName() : L"";
        if (name == L"font")
        {
            inFont = std::wstring(xml->getAttributeValueSafe(L"type")) == L"bitmap";
            ok = inFont;
        }
        else if (!inFont)
            continue;
        else if (name == L"Texture")
        {
            const s32 index = xml->getAttributeValueAsInt(L"index");
            const std::string file = narrow(xml->getAttributeValueSafe(L"filename"));
            // Indices count from 0 without gaps; anything else would leave glyphs without a texture.
            if (index != static_cast<s32>(m_textures.size()) || file.empty())
            {
                ok = false;
                break;
            }
            const std::string path = (dir == "." || dir.size() == 0) ? file : std::string(dir.c_str()) + "/" + file;
            video::ITexture* texture = nullptr;
            if (io::IReadFile* image = m_fileSystem->createAndOpenFile(path.c_str()))
            {
                texture = m_driver->getTexture(image);
                image->drop();
            }
            if (!texture)
            {
                os::Printer::log("Could not load font texture", path.c_str(), ELL_ERROR);
                ok = false;
                break;
            }
            texture->grab();
            m_textures.push_back(texture);
        }
        else if (name == L"c")
        {
            const wchar_t* character = xml->getAttributeValue(L"c");
            SGUIFontGlyph glyph;
            if (!character || !character[0] || !parseRect(xml->getAttributeValue(L"r"), glyph.SourceRect) ||
                !glyph.SourceRect.isValid())
            {
                ok = false;
                break;
            }
            glyph.TextureIndex = static_cast<u32>(xml->getAttributeValueAsInt(L"i"));
            glyph.Underhang = xml->getAttributeValueAsInt(L"u");
            glyph.Overhang = xml->getAttributeValueAsInt(L"o");
            m_glyphOfChar[character[0]] = m_glyphs.size();
            m_glyphs.push_back(glyph);
            if (glyph.SourceRect.getHeight() > m_lineHeight)
                m_lineHeight = glyph.SourceRect.getHeight();
        }
    }
    xml->drop();
    // Every glyph must cut its rectangle out of a texture the font has.
    for (u32 i = 0; ok && i < m_glyphs.size(); ++i)
    {
        const SGUIFontGlyph& glyph = m_glyphs[i];
        if (glyph.TextureIndex >= m_textures.size())
        {
            ok = false;
            break;
        }
        const core::dimension2d<s32>& size = m_textures[glyph.TextureIndex]->getOriginalSize();
        ok = glyph.SourceRect.UpperLeftCorner.X >= 0 && glyph.SourceRect.UpperLeftCorner.Y >= 0 &&
             glyph.SourceRect.LowerRightCorner.X <= size.Width && glyph.SourceRect.LowerRightCorner.Y <= size.Height;
    }
    if (!ok || m_glyphs.empty())
    {
        os::Printer::log("Could not read font file", fileName, ELL_ERROR);
        clearFont();
        return false;
    }
    return true;
}

const SGUIFontGlyph* CGUIFont::getGlyph(wchar_t c) const
{
    if (m_glyphs.empty())
        return nullptr;
    const auto found = m_glyphOfChar.find(c);
    return &m_glyphs[found == m_glyphOfChar.end() ? 0 : found->second];
}

video::ITexture* CGUIFont::getTexture(u32 index) const
{
    return index < m_textures.size() ? m_textures[index] : nullptr;
}

s32 CGUIFont::getAdvance(wchar_t c) const
{
    if (c == L'\t')
        return TAB_SPACES * getAdvance(L' ');
    const SGUIFontGlyph* glyph = getGlyph(c);
    return glyph ? glyph->Underhang + glyph->SourceRect.getWidth() + glyph->Overhang : 0;
}

s32 CGUIFont::getKerningWidth(const wchar_t* thisLetter, const wchar_t* previousLetter) const
{
    (void)previousLetter;
    s32 kerning = m_kerningWidth;
    if (thisLetter)
        if (const SGUIFontGlyph* glyph = getGlyph(*thisLetter))
            kerning += glyph->Overhang;
    return kerning;
}

void CGUIFont::setInvisibleCharacters(const wchar_t* characters)
{
    m_invisible = characters ? characters : L"";
}

bool CGUIFont::isInvisible(wchar_t c) const
{
    if (c == L'\t')
        return true;
    for (u32 i = 0; i < m_invisible.size(); ++i)
        if (m_invisible[i] == c)
            return true;
    return false;
}

core::dimension2d<s32> CGUIFont::getDimension(const wchar_t* text) const
{
    core::dimension2d<s32> size(0, 0);
    if (!text || m_glyphs.empty())
        return size;
    s32 line = 0;
    size.Height = m_lineHeight;
    for (const wchar_t* c = text; *c; ++c)
    {
        // "\r\n" is one line break.
        if (*c == L'\r' || *c == L'\n')
        {
            if (*c == L'\r' && c[1] == L'\n')
                ++c;
            size.Height += m_lineHeight + m_kerningHeight;
            line = 0;
            continue;
        }
        line += getAdvance(*c) + m_kerningWidth;
        if (line > size.Width)
            size.Width = line;
    }
    return size;
}

s32 CGUIFont::getCharacterFromPos(const wchar_t* text, s32 pixel_x) const
{
    if (!text)
        return -1;
    s32 x = 0;
    for (s32 i = 0; text[i]; ++i)
    {
        x += getAdvance(text[i]) + m_kerningWidth;
        if (x >= pixel_x)
            return i;
    }
    return -1;
}

void CGUIFont::draw(const wchar_t* text, const core::rect<s32>& position, video::SColor color, bool hcenter,
                    bool vcenter, const core::rect<s32>* clip)
{
    if (!text || !m_driver || m_glyphs.empty())
        return;
    const core::dimension2d<s32> size = getDimension(text);
    core::position2d<s32> pen = position.UpperLeftCorner;
    if (vcenter)
        pen.Y = position.getCenter().Y - size.Height / 2;

    const wchar_t* lineStart = text;
    while (true)
    {
        // Each line is centred on its own width.
        const wchar_t* lineEnd = lineStart;
        s32 lineWidth = 0;
        while (*lineEnd && *lineEnd != L'\n' && *lineEnd != L'\r')
            lineWidth += getAdvance(*lineEnd++) + m_kerningWidth;
        s32 x = hcenter ? position.getCenter().X - lineWidth / 2 : pen.X;
        for (const wchar_t* c = lineStart; c != lineEnd; ++c)
        {
            const SGUIFontGlyph* glyph = getGlyph(*c);
            if (!isInvisible(*c))
                m_driver->draw2DImage(m_textures[glyph->TextureIndex],
                                      core::position2d<s32>(x + glyph->Underhang, pen.Y), glyph->SourceRect, clip,
                                      color, true);
            x += getAdvance(*c) + m_kerningWidth;
        }
        if (!*lineEnd)
            break;
        lineStart = lineEnd + ((lineEnd[0] == L'\r' && lineEnd[1] == L'\n') ? 2 : 1);
        pen.Y += m_lineHeight + m_kerningHeight;
    }
}

} // namespace gui
} // namespace irr
