// The open resource packs (two at most), searched in order for a record by name.
#pragma once

#include "online/CQMLiveResFile.h"

namespace qmlive
{

class CQMLiveResourceManager
{
public:
    virtual ~CQMLiveResourceManager() = default;

    //! Takes the first free slot; nothing when the pack is there already or both slots are taken.
    void AddResFile(CQMLiveResFile* pack);
    //! Empties the slot holding pack (the pack stays open).
    void RemoveResFile(CQMLiveResFile* pack);
    //! The first pack holding name: its record, the pack and the record's size; record null when none does.
    void FindRecord(const char* name, const CQMLiveResFile::SRecord** record, CQMLiveResFile** pack, uint32_t& size);

private:
    CQMLiveResFile* m_packs[2] = {};
};

} // namespace qmlive
