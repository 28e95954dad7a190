// Pak archive writer.
#include "tools/content/CPakWriter.h"

#include "tools/content/FileBytes.h"

#include <cstring>

namespace content
{

namespace
{

const size_t NAME_SIZE = 56;
// The name field is followed by two 32-bit values, offset and size, so 56 + 4 + 4 = 64.
const size_t RECORD_SIZE = 64;

} // namespace

bool CPakWriter::addEntry(const std::string& name, const std::vector<uint8_t>& data)
{
    if (name.empty() || name.size() >= NAME_SIZE)
        return false;
    SEntry entry;
    entry.Name = name;
    entry.Data = data;
    m_entries.push_back(entry);
    return true;
}

// Data stays empty, so the entry adds no bytes to the archive but still takes a directory record
// in its turn.
bool CPakWriter::addLyingEntry(const std::string& name, int32_t offset, int32_t size)
{
    if (name.empty() || name.size() >= NAME_SIZE)
        return false;
    SEntry entry;
    entry.Name = name;
    entry.Lies = true;
    entry.Offset = offset;
    entry.Size = size;
    m_entries.push_back(entry);
    return true;
}

std::vector<uint8_t> CPakWriter::build() const
{
    // The two header words after the tag stay zero until the end, since the directory's place is
    // known only once the data is laid out. Files of 5 and 3 bytes go to offsets 12 and 17, the
    // directory to 20, with a length of 128.
    std::vector<uint8_t> out(12, 0);
    std::memcpy(out.data(), "PACK", 4);
    std::vector<uint32_t> offsets;
    for (const SEntry& e : m_entries)
    {
        offsets.push_back(static_cast<uint32_t>(out.size()));
        out.insert(out.end(), e.Data.begin(), e.Data.end());
    }
    const size_t directory = out.size();
    // The zero fill also terminates and pads the names, as only their characters are copied in.
    out.resize(directory + RECORD_SIZE * m_entries.size(), 0);
    for (size_t i = 0; i < m_entries.size(); ++i)
    {
        const SEntry& e = m_entries[i];
        const size_t at = directory + i * RECORD_SIZE;
        std::memcpy(out.data() + at, e.Name.data(), e.Name.size());
        putU32At(out, at + NAME_SIZE, e.Lies ? static_cast<uint32_t>(e.Offset) : offsets[i]);
        putU32At(out, at + NAME_SIZE + 4,
                 e.Lies ? static_cast<uint32_t>(e.Size) : static_cast<uint32_t>(e.Data.size()));
    }
    putU32At(out, 4, static_cast<uint32_t>(directory));
    putU32At(out, 8, static_cast<uint32_t>(RECORD_SIZE * m_entries.size()));
    return out;
}

} // namespace content
