// Writes pak archives: "PACK", the directory's offset and length, the file data, then 64-byte directory records
// (56-byte name, offset, size).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace content
{

class CPakWriter
{
public:
    //! Adds a file; false when the name does not fit the 55 characters a record holds with its terminator.
    bool addEntry(const std::string& name, const std::vector<uint8_t>& data);

    //! Test hook: a record whose offset and size are written as given instead of pointing at real data.
    bool addLyingEntry(const std::string& name, int32_t offset, int32_t size);

    std::vector<uint8_t> build() const;

private:
    struct SEntry
    {
        std::string Name;
        std::vector<uint8_t> Data;
        bool Lies = false;
        int32_t Offset = 0;
        int32_t Size = 0;
    };

    std::vector<SEntry> m_entries;
};

} // namespace content
