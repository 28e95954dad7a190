// Sorted archive entry table.
#include "engine/io/CArchiveIndex.h"

namespace irr
{
namespace io
{

CArchiveIndex::CArchiveIndex(bool ignoreCase, bool ignorePaths) : m_ignoreCase(ignoreCase), m_ignorePaths(ignorePaths)
{
}

core::stringc CArchiveIndex::makeKey(const c8* name, bool ignoreCase, bool ignorePaths)
{
    if (!name)
        return core::stringc();
    const c8* start = name;
    if (ignorePaths)
    {
        for (const c8* p = name; *p; ++p)
            if (*p == '/' || *p == '\\')
                start = p + 1;
    }
    core::stringc key(start);
    if (ignoreCase)
        key.make_lower();
    return key;
}

bool CArchiveIndex::add(SArchiveEntry entry)
{
    entry.Key = makeKey(entry.Name.c_str(), m_ignoreCase, m_ignorePaths);
    // Folder entries ("dir/") carry no data; with ignore paths their key would be empty as well.
    if (entry.Key.empty() || (entry.Name.size() > 0 && entry.Name[entry.Name.size() - 1] == '/'))
        return false;
    entry.Order = m_entries.size();
    m_entries.push_back(entry);
    return true;
}

void CArchiveIndex::ensureSorted() const
{
    if (!m_entries.is_sorted())
        m_entries.sort();
}

s32 CArchiveIndex::find(const c8* name) const
{
    const core::stringc key = makeKey(name, m_ignoreCase, m_ignorePaths);
    if (key.empty() || m_entries.empty())
        return -1;
    ensureSorted();
    // Lower bound on the key alone: the first of several equal keys is the one earliest in the archive.
    u32 low = 0;
    u32 high = m_entries.size();
    while (low < high)
    {
        const u32 middle = low + (high - low) / 2;
        if (m_entries[middle].Key < key)
            low = middle + 1;
        else
            high = middle;
    }
    if (low < m_entries.size() && m_entries[low].Key == key)
        return static_cast<s32>(low);
    return -1;
}

} // namespace io
} // namespace irr
