#include "engine/scene/CMetaTriangleSelector.h"

namespace irr
{
namespace scene
{

namespace
{

// Asks each selector in turn for what still fits behind the answers so far.
template <class Ask>
void gather(const core::array<ITriangleSelector*>& selectors, core::triangle3df* out, s32 arraySize, s32& outCount,
            Ask ask)
{
    s32 written = 0;
    for (u32 i = 0; i < selectors.size() && out && written < arraySize; ++i)
    {
        s32 count = 0;
        ask(selectors[i], out + written, arraySize - written, count);
        if (count > 0)
            written += count;
    }
    outCount = written;
}

} // namespace

CMetaTriangleSelector::~CMetaTriangleSelector()
{
    removeAllTriangleSelectors();
}

s32 CMetaTriangleSelector::getTriangleCount() const
{
    s32 count = 0;
    for (u32 i = 0; i < m_selectors.size(); ++i)
        count += m_selectors[i]->getTriangleCount();
    return count;
}

void CMetaTriangleSelector::getTriangles(core::triangle3df* out, s32 arraySize, s32& outCount,
                                         const core::CMatrix4* transform) const
{
    gather(m_selectors, out, arraySize, outCount,
           [transform](const ITriangleSelector* s, core::triangle3df* to, s32 room, s32& count)
           { s->getTriangles(to, room, count, transform); });
}

void CMetaTriangleSelector::getTriangles(core::triangle3df* out, s32 arraySize, s32& outCount,
                                         const core::aabbox3df& box, const core::CMatrix4* transform) const
{
    gather(m_selectors, out, arraySize, outCount,
           [&box, transform](const ITriangleSelector* s, core::triangle3df* to, s32 room, s32& count)
           { s->getTriangles(to, room, count, box, transform); });
}

void CMetaTriangleSelector::getTriangles(core::triangle3df* out, s32 arraySize, s32& outCount,
                                         const core::line3df& line, const core::CMatrix4* transform) const
{
    gather(m_selectors, out, arraySize, outCount,
           [&line, transform](const ITriangleSelector* s, core::triangle3df* to, s32 room, s32& count)
           { s->getTriangles(to, room, count, line, transform); });
}

void CMetaTriangleSelector::addTriangleSelector(ITriangleSelector* selector)
{
    if (!selector)
        return;
    selector->grab();
    m_selectors.push_back(selector);
}

bool CMetaTriangleSelector::removeTriangleSelector(ITriangleSelector* selector)
{
    for (u32 i = 0; i < m_selectors.size(); ++i)
        if (m_selectors[i] == selector)
        {
            m_selectors.erase(i);
            selector->drop();
            return true;
        }
    return false;
}

void CMetaTriangleSelector::removeAllTriangleSelectors()
{
    for (u32 i = 0; i < m_selectors.size(); ++i)
        m_selectors[i]->drop();
    m_selectors.clear();
}

} // namespace scene
} // namespace irr
