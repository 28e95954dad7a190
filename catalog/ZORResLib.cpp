// Reading resource packs.
#include "catalog/ZORResLib.h"

#include "catalog/ZORFiles.h"
#include "catalog/ZORLog.h"

// Checks a pack's whole offset table before handing the pack out, then serves resources from one
// stream that moves only forward. Open turns the offsets into absolute positions and leaves the
// stream at the first resource; ReadFile skips from the resource at m_next to the wanted one and
// moves m_next past it. Callers must therefore ask for indexes in rising order.
std::unique_ptr<ZORResLib> ZORResLib::Open(const std::string& path)
{
    std::unique_ptr<ZORResLib> pack(new ZORResLib());
    ZORLZMAFile& in = pack->m_stream;
    if (!in.Open(path))
        return nullptr;
    const long length = in.length();
    if (length < 0 || static_cast<unsigned long>(length) > ZOR_BUFFER_SIZE)
    {
        trace(32, "%s: file over %zu bytes, not read\n", path.c_str(), ZOR_BUFFER_SIZE);
        return nullptr;
    }
    short n = 0;
    if (!in.readShort(n))
        return nullptr;
    const long table = 2 + 4 * static_cast<long>(n);
    if (n < 1 || length < table)
    {
        trace(32, "%s: bad offset table (count %d)\n", path.c_str(), n);
        return nullptr;
    }
    for (int i = 0; i < n; ++i)
    {
        int offset = 0;
        const bool read = in.readInt(offset);
        // With 3 offsets the table takes 14 bytes, so offsets 0, 10 and 25 become 14, 24 and 39:
        // two resources of 10 and 15 bytes.
        const long absolute = table + static_cast<long>(static_cast<unsigned int>(offset));
        if (!read || absolute > length || (i > 0 && absolute < pack->m_offsets.back()))
        {
            trace(32, "%s: offset %d outside the file or falling (offset %ld)\n", path.c_str(), i, 2 + 4 * long(i));
            return nullptr;
        }
        pack->m_offsets.push_back(absolute);
    }
    pack->m_count = n;
    // The stream stands at the first resource, which need not follow the table at once.
    if (!in.skip(static_cast<int>(pack->m_offsets[0] - table)))
        return nullptr;
    return pack;
}

int ZORResLib::ReadFile(std::vector<unsigned char>& buffer, int index)
{
    // m_next is never negative, so this refuses negative indexes too; the last offset only marks
    // an end.
    if (index < m_next || index + 1 >= m_count)
        return 0;
    const long start = m_offsets[static_cast<size_t>(index)];
    const long size = m_offsets[static_cast<size_t>(index) + 1] - start;
    if (!m_stream.skip(static_cast<int>(start - m_offsets[static_cast<size_t>(m_next)])))
        return 0;
    buffer.resize(static_cast<size_t>(size));
    // A failed read leaves the stream inside the resource, where no offset can find its place again.
    if (size > 0 && !m_stream.read(buffer.data(), static_cast<unsigned>(size)))
    {
        m_next = m_count;
        return 0;
    }
    // An empty resource also gets here and counts as read.
    m_next = index + 1;
    return 1;
}

void ZORResLib::Close()
{
    m_stream.Close();
}
