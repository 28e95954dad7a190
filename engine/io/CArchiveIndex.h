// The entry table of a zip or pak archive, sorted for lookup by name under the ignore-case and ignore-paths flags.
#pragma once

#include "engine/core/irrArray.h"
#include "engine/core/irrString.h"

namespace irr
{
namespace io
{

//! One entry of an archive file: where its data lies and how it is stored.
struct SArchiveEntry
{
    core::stringc Key;  //!< the name as looked up (after the two flags)
    core::stringc Name; //!< the name as the archive stores it
    u32 Order = 0;      //!< position in the archive, so that the first of equal keys wins
    s32 DataOffset = 0; //!< position of the data in the archive file
    u32 CompressedSize = 0;
    u32 UncompressedSize = 0;
    u16 Method = 0;
    u32 Crc = 0;

    bool operator<(const SArchiveEntry& other) const
    {
        if (Key < other.Key)
            return true;
        if (other.Key < Key)
            return false;
        return Order < other.Order;
    }
};

class CArchiveIndex
{
public:
    CArchiveIndex(bool ignoreCase, bool ignorePaths);

    //! The lookup key of a name: with ignore paths only the part after the last '/' or '\\', with ignore case the
    //! letters A to Z lowered.
    static core::stringc makeKey(const c8* name, bool ignoreCase, bool ignorePaths);

    //! Adds an entry (its Key and Order are filled in here); entries whose key is empty are left out. Returns
    //! whether it was added.
    bool add(SArchiveEntry entry);

    //! Index of the first entry (in archive order) with the name's key, or -1.
    s32 find(const c8* name) const;

    //! Entries in lookup order: by key, equal keys in archive order. No bounds test.
    u32 size() const { return m_entries.size(); }
    const SArchiveEntry& operator[](u32 index) const
    {
        ensureSorted();
        return m_entries[index];
    }

private:
    // Sorting waits for the first lookup after entries were added.
    void ensureSorted() const;

    mutable core::array<SArchiveEntry> m_entries;
    bool m_ignoreCase;
    bool m_ignorePaths;
};

} // namespace io
} // namespace irr
