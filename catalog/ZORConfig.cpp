// Parsing the configuration's records.
#include "catalog/ZORConfig.h"

#include "catalog/ZORFiles.h"
#include "catalog/ZORLog.h"

#include <cstring>

namespace
{
// Turns the configuration's bytes into records and refuses the lot at the first fault. CCursor
// walks the buffer and moves its position only after checking that enough bytes are left; a failed
// read or check goes through fail(), which logs it and gives back the false that parse() returns.
// parse() takes the fields strictly in their stored order and fills a local vector, which reaches
// the caller only when every record has passed.
class CCursor
{
public:
    CCursor(const unsigned char* data, size_t size, const char* source) : m_data(data), m_size(size), m_source(source)
    {
    }

    bool fail(const char* what)
    {
        trace(32, "%s: %s at offset %zu, configuration refused\n", m_source, what, m_pos);
        return false;
    }
    bool bytes(size_t n, std::string& out, const char* what)
    {
        // Compares with the bytes left rather than with m_pos + n, which could wrap for a huge n;
        // m_pos never passes m_size, so the subtraction cannot.
        if (m_size - m_pos < n)
            return fail(what);
        out.assign(reinterpret_cast<const char*>(m_data + m_pos), n);
        m_pos += n;
        return true;
    }
    bool int32(int& value, const char* what)
    {
        if (m_size - m_pos < 4)
            return fail(what);
        const unsigned char* p = m_data + m_pos;
        // Lowest byte first: 2C 01 00 00 gives 300. The top byte is made unsigned because shifting
        // 128 or more by 24 would overflow an int.
        value = static_cast<int>(p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<unsigned int>(p[3]) << 24));
        m_pos += 4;
        return true;
    }
    bool byte(unsigned char& value, const char* what)
    {
        if (m_pos >= m_size)
            return fail(what);
        value = m_data[m_pos++];
        return true;
    }

private:
    const unsigned char* m_data;
    size_t m_size;
    const char* m_source;
    size_t m_pos = 0;
};

bool safeName(const std::string& name)
{
    return isSafeFileName(name.data(), name.size());
}
} // namespace

bool ZORConfig::parse(const unsigned char* data, size_t size, const char* source, std::vector<ZORConfigRecord>& out)
{
    out.clear();
    CCursor in(data, size, source);
    std::string tag;
    if (!in.bytes(6, tag, "short tag") || tag != "v1.4.0")
    {
        trace(32, "Old or invalid config file, version:\n");
        return false;
    }
    int count = 0;
    if (!in.int32(count, "missing count"))
        return false;
    // Checked before the vector is sized, as a negative count would become a huge size_t; 0 is
    // valid and gives an empty result.
    if (count < 0 || count > kMaxGames)
        return in.fail("game count outside 0..100");
    std::vector<ZORConfigRecord> records(static_cast<size_t>(count));
    for (ZORConfigRecord& r : records)
    {
        if (!in.bytes(4, r.code, "record past the end") || !in.bytes(4, r.demoCode, "record past the end"))
            return false;
        // All four bytes count, so a shorter code padded with NUL is refused.
        if (!safeName(r.code) || r.code.find('\0') != std::string::npos)
            return in.fail("unsafe game code");
        if (!safeName(r.demoCode))
            return in.fail("unsafe demo code");
        for (int& p : r.priority)
            if (!in.int32(p, "record past the end"))
                return false;
        for (int& l : r.lengths)
        {
            if (!in.int32(l, "record past the end"))
                return false;
            if (l < 0)
                return in.fail("negative list length");
        }
        // All six lengths precede the first list, so the lists can be cut out only now; a length
        // of 0 gives an empty list.
        for (int i = 0; i < 6; ++i)
            if (!in.bytes(static_cast<size_t>(r.lengths[i]), r.lists[i], "country list past the end"))
                return false;
        if (!in.bytes(32, r.md5, "record past the end"))
            return false;
        unsigned char length = 0;
        if (!in.byte(length, "record past the end"))
            return false;
        if (length > kMaxUrl)
            return in.fail("download link over 254 characters");
        if (!in.bytes(length, r.url, "download link past the end"))
            return false;
        if (!in.byte(length, "record past the end"))
            return false;
        if (length > kMaxFileName)
            return in.fail("pack file name over 14 characters");
        if (!in.bytes(length, r.fileName, "pack file name past the end"))
            return false;
        if (!r.fileName.empty() && !safeName(r.fileName))
            return in.fail("unsafe pack file name");
        // Code that takes these as C strings, as MD5Matches() does with its sum, would stop at an
        // embedded NUL.
        if (r.md5.find('\0') != std::string::npos || r.url.find('\0') != std::string::npos)
            return in.fail("NUL in MD5 or download link");
    }
    out.swap(records);
    return true;
}
