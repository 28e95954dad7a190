// C-file stream and cursor.
#include "sound/StreamCFile.h"

#include "sound/VazAlloc.h"

namespace vaz
{

// Streams a file through stdio. The stream opens the file only to measure it, and each cursor
// reopens the path and owns that FILE until Shutdown. The measured size bounds later seeks and the
// end test, so it is not refreshed unless Init runs again.
StreamCFile::StreamCFile(const char* path)
{
    if (path)
        m_path = path;
    Init();
}

void StreamCFile::Init()
{
    m_size = 0;
    if (m_path.empty())
        return;
    std::FILE* file = std::fopen(m_path.c_str(), "rb");
    if (!file)
        return;
    if (std::fseek(file, 0, SEEK_END) == 0)
    {
        const long size = std::ftell(file);
        // A failed ftell (-1) or a size too large for an int counts as 0, and CreateNewCursor then
        // returns null.
        m_size = size > 0 && size <= 0x7fffffffL ? static_cast<int>(size) : 0;
    }
    std::fclose(file);
}

StreamCursorInterface* StreamCFile::CreateNewCursor()
{
    if (m_size <= 0)
        return nullptr;
    return VazNew<StreamCFileCursor>(this);
}

StreamCFileCursor::StreamCFileCursor(StreamCFile* stream) : StreamCursorInterface(stream)
{
    Init();
}

StreamCFileCursor::~StreamCFileCursor()
{
    Shutdown();
}

void StreamCFileCursor::Init()
{
    // The test keeps a second Init from leaking the open FILE.
    if (!m_file)
        m_file = std::fopen(static_cast<StreamCFile*>(m_stream)->GetPath().c_str(), "rb");
}

void StreamCFileCursor::Shutdown()
{
    if (m_file)
        std::fclose(m_file);
    // Cleared so that the destructor does not close the FILE again after an explicit Shutdown.
    m_file = nullptr;
}

int StreamCFileCursor::Seek(int offset, int origin)
{
    if (!m_file)
        return -1;
    int target = 0;
    if (!seekTarget(offset, origin, Tell(), m_stream->Size(), target))
        return -1;
    // The target is already absolute; fseek's own end origin counts differently from
    // STREAM_SEEK_END.
    return std::fseek(m_file, target, SEEK_SET);
}

int StreamCFileCursor::Tell()
{
    return m_file ? static_cast<int>(std::ftell(m_file)) : -1;
}

int StreamCFileCursor::Read(unsigned char* dst, int bytes)
{
    if (!m_file || !dst || bytes <= 0)
        return 0;
    return static_cast<int>(std::fread(dst, 1, static_cast<size_t>(bytes), m_file));
}

bool StreamCFileCursor::EndOfStream()
{
    return !m_file || Tell() >= m_stream->Size() - 1;
}

StreamInterface* StreamCFileFactory(void* params)
{
    return VazNew<StreamCFile>(static_cast<const char*>(params));
}

} // namespace vaz
