// Writes the online client's resource packs: a record count, one compression type for all records, a table of
// {name hash, offset} sorted by hash with an end entry, then each record as its unpacked size and its data (stored
// or one zlib stream).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace content
{

class CQmlPackWriter
{
public:
    //! type 0 stores records as they are, 1 compresses each with zlib.
    explicit CQmlPackWriter(int type = 0) : m_type(type) {}

    void addRecord(const std::string& name, const std::vector<uint8_t>& data);
    std::vector<uint8_t> build() const;

    //! The name hash a pack is searched by: the lower-cased name, '/' counted as '\', h = h * 31 + signed byte.
    static uint32_t hashName(const std::string& name);

private:
    int m_type;
    std::vector<std::pair<std::string, std::vector<uint8_t>>> m_records;
};

} // namespace content
