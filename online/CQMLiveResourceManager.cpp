// Searching the open resource packs.
#include "online/CQMLiveResourceManager.h"

namespace qmlive
{

// The slots hold bare pointers that are not owned here, so a pack must be removed before it is
// destroyed. Slot order is search order: a pack added after slot 0 was emptied is searched first.
void CQMLiveResourceManager::AddResFile(CQMLiveResFile* pack)
{
    if (!pack || m_packs[0] == pack || m_packs[1] == pack)
        return;
    for (CQMLiveResFile*& slot : m_packs)
    {
        if (!slot)
        {
            slot = pack;
            return;
        }
    }
}

void CQMLiveResourceManager::RemoveResFile(CQMLiveResFile* pack)
{
    for (CQMLiveResFile*& slot : m_packs)
        if (slot == pack)
            slot = nullptr;
}

void CQMLiveResourceManager::FindRecord(const char* name, const CQMLiveResFile::SRecord** record, CQMLiveResFile** pack,
                                        uint32_t& size)
{
    *record = nullptr;
    *pack = nullptr;
    size = 0;
    for (CQMLiveResFile* slot : m_packs)
    {
        const CQMLiveResFile::SRecord* found = slot ? slot->FindRecord(name) : nullptr;
        if (found)
        {
            *record = found;
            *pack = slot;
            // The first match decides: if its size comes back as 0, the second pack is still not
            // asked.
            size = slot->GetRecordSize(found);
            return;
        }
    }
}

} // namespace qmlive
