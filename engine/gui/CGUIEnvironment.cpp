#include "engine/gui/CGUIEnvironment.h"

#include "engine/IOSOperator.h"
#include "engine/core/irrAllocator.h"
#include "engine/gui/CGUIFont.h"
#include "engine/gui/CGUIStaticText.h"
#include "engine/io/IFileSystem.h"
#include "engine/os/Printer.h"
#include "engine/video/IVideoDriver.h"

namespace irr
{
namespace gui
{

CGUIEnvironment::CRootElement::CRootElement(IGUIEnvironment* environment)
    : IGUIElement(EGUIET_ROOT, environment, nullptr, 0, core::rect<s32>())
{
}

CGUIEnvironment::CGUIEnvironment(io::IFileSystem* fileSystem, video::IVideoDriver* driver, IOSOperator* op)
    : m_fileSystem(fileSystem), m_driver(driver), m_operator(op), m_root(this)
{
    if (m_fileSystem)
        m_fileSystem->grab();
    if (m_driver)
        m_driver->grab();
    if (m_operator)
        m_operator->grab();
}

CGUIEnvironment::~CGUIEnvironment()
{
    clear();
    for (auto& entry : m_fonts)
        if (entry.second)
            entry.second->drop();
    if (m_operator)
        m_operator->drop();
    if (m_driver)
        m_driver->drop();
    if (m_fileSystem)
        m_fileSystem->drop();
}

IGUIStaticText* CGUIEnvironment::addStaticText(const wchar_t* text, const core::rect<s32>& rectangle, bool border,
                                               bool wordWrap, IGUIElement* parent, s32 id, bool fillBackground)
{
    CGUIStaticText* element =
        new (EMH_DEFAULT) CGUIStaticText(text, border, this, parent ? parent : &m_root, id, rectangle, fillBackground);
    if (!element)
        return nullptr;
    element->setWordWrap(wordWrap);
    // The parent holds the element now.
    element->drop();
    return element;
}

IGUIFont* CGUIEnvironment::getFont(const c8* fileName)
{
    if (!fileName)
        return nullptr;
    const auto found = m_fonts.find(fileName);
    if (found != m_fonts.end())
        return found->second;
    // A file that is not there yet (its archive not mounted) is asked for again later; it is logged once.
    if (!m_fileSystem || !m_fileSystem->existFile(fileName))
    {
        if (m_missingFonts.insert(fileName).second)
            os::Printer::log("Could not open font file", fileName, ELL_ERROR);
        return nullptr;
    }
    CGUIFont* font = new (EMH_DEFAULT) CGUIFont(m_driver, m_fileSystem);
    if (!font->load(fileName))
    {
        font->drop();
        font = nullptr;
    }
    m_fonts[fileName] = font;
    return font;
}

bool CGUIEnvironment::postEventFromUser(const SEvent& /*event*/)
{
    return false;
}

void CGUIEnvironment::clear()
{
    while (!m_root.getChildren().empty())
        m_root.removeChild(m_root.getChildren().getLast());
}

} // namespace gui
} // namespace irr
