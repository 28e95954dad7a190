// The online client's resource pack writer.
#include "tools/content/CQmlPackWriter.h"

#include "tools/content/FileBytes.h"

#include <zlib.h>

#include <algorithm>
#include <cctype>

namespace content
{

namespace
{
} // namespace

uint32_t CQmlPackWriter::hashName(const std::string& name)
{
    uint32_t h = 0;
    for (char c : name)
    {
        // The cast to unsigned char is needed because tolower is undefined for negative values
        // other than EOF.
        const char lower = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        // The explicit signed char makes bytes above 0x7F count as negative on platforms where
        // char is unsigned too. "a/" hashes to 97 * 31 + 92 = 3099.
        const signed char s = static_cast<signed char>(lower == '/' ? '\\' : lower);
        h = h * 31u + static_cast<uint32_t>(static_cast<int32_t>(s));
    }
    return h;
}

void CQmlPackWriter::addRecord(const std::string& name, const std::vector<uint8_t>& data)
{
    m_records.emplace_back(name, data);
}

std::vector<uint8_t> CQmlPackWriter::build() const
{
    struct SRecord
    {
        uint32_t hash;
        std::vector<uint8_t> stored;
        uint32_t size;
    };
    std::vector<SRecord> records;
    for (const auto& r : m_records)
    {
        // The size is taken from the original data, before stored may be replaced by its
        // compressed form.
        SRecord rec{hashName(r.first), r.second, static_cast<uint32_t>(r.second.size())};
        if (m_type == 1)
        {
            uLongf length = compressBound(static_cast<uLong>(r.second.size()));
            rec.stored.resize(length);
            compress2(rec.stored.data(), &length, r.second.data(), static_cast<uLong>(r.second.size()), 9);
            rec.stored.resize(length);
        }
        records.push_back(std::move(rec));
    }
    // Records with the same hash are all kept, in the order they were added.
    std::stable_sort(records.begin(), records.end(),
                     [](const SRecord& a, const SRecord& b) { return a.hash < b.hash; });

    std::vector<uint8_t> out;
    appendU32(out, static_cast<uint32_t>(records.size()));
    appendU32(out, static_cast<uint32_t>(m_type));
    // Data starts after the 8-byte header and the table with its end entry. Two records storing 10
    // and 6 bytes get offsets 8 + 24 = 32 and 46, and the end entry 56; each counts 4 bytes for
    // the size word.
    uint32_t offset = static_cast<uint32_t>(8 + 8 * (records.size() + 1));
    for (const SRecord& r : records)
    {
        appendU32(out, r.hash);
        appendU32(out, offset);
        offset += 4 + static_cast<uint32_t>(r.stored.size());
    }
    // The end entry's offset is the pack's total length, so the last record's extent also follows
    // from the next offset.
    appendU32(out, 0);
    appendU32(out, offset);
    // This loop must keep the table's order, since the offsets were summed in it.
    for (const SRecord& r : records)
    {
        appendU32(out, r.size);
        out.insert(out.end(), r.stored.begin(), r.stored.end());
    }
    return out;
}

} // namespace content
