#include "engine/scene/CAssimpIOSystem.h"

#include "engine/io/IFileSystem.h"
#include "engine/io/IReadFile.h"

#include <assimp/IOStream.hpp>

#include <cstring>

namespace irr
{
namespace scene
{

namespace
{

// A stream over one of our files with a position of its own: Assimp may open the same file twice (once to sniff
// its header, once to read it), and the two must not move each other.
class CReadFileStream : public Assimp::IOStream
{
public:
    explicit CReadFileStream(io::IReadFile* file) : m_file(file) { m_file->grab(); }
    ~CReadFileStream() override { m_file->drop(); }

    size_t Read(void* buffer, size_t size, size_t count) override
    {
        if (size == 0 || count == 0)
            return 0;
        const s64 available = static_cast<s64>(m_file->getSize()) - m_position;
        if (available <= 0)
            return 0;
        // Whole elements only, as fread.
        u64 wanted = static_cast<u64>(size) * count;
        if (wanted / size != count || wanted > static_cast<u64>(available))
            count = static_cast<size_t>(available) / size;
        wanted = static_cast<u64>(size) * count;
        if (count == 0 || !m_file->seek(static_cast<s32>(m_position)))
            return 0;
        const s32 got = m_file->read(buffer, static_cast<u32>(wanted));
        if (got <= 0)
            return 0;
        m_position += got;
        return static_cast<size_t>(got) / size;
    }

    size_t Write(const void*, size_t, size_t) override { return 0; }

    aiReturn Seek(size_t offset, aiOrigin origin) override
    {
        s64 target = 0;
        const s64 size = m_file->getSize();
        switch (origin)
        {
        case aiOrigin_SET:
            target = static_cast<s64>(offset);
            break;
        case aiOrigin_CUR:
            target = m_position + static_cast<s64>(offset);
            break;
        case aiOrigin_END:
            target = size - static_cast<s64>(offset);
            break;
        default:
            return aiReturn_FAILURE;
        }
        if (target < 0 || target > size)
            return aiReturn_FAILURE;
        m_position = target;
        return aiReturn_SUCCESS;
    }

    size_t Tell() const override { return static_cast<size_t>(m_position); }
    size_t FileSize() const override { return static_cast<size_t>(m_file->getSize() > 0 ? m_file->getSize() : 0); }
    void Flush() override {}

private:
    io::IReadFile* m_file;
    s64 m_position = 0;
};

// Names as Assimp builds them: backslashes of Windows-made files turned round, and a leading "./" dropped.
core::stringc normalised(const char* path)
{
    core::stringc name(path ? path : "");
    for (u32 i = 0; i < name.size(); ++i)
        if (name[i] == '\\')
            name[i] = '/';
    while (name.size() >= 2 && name[0] == '.' && name[1] == '/')
        name = name.subString(2, name.size() - 2);
    return name;
}

} // namespace

CAssimpIOSystem::CAssimpIOSystem(io::IFileSystem* fileSystem, io::IReadFile* mainFile)
    : m_fileSystem(fileSystem), m_mainFile(mainFile), m_mainName(normalised(mainFile->getFileName()))
{
    if (m_fileSystem)
        m_fileSystem->grab();
    m_mainFile->grab();
}

CAssimpIOSystem::~CAssimpIOSystem()
{
    m_mainFile->drop();
    if (m_fileSystem)
        m_fileSystem->drop();
}

bool CAssimpIOSystem::isMainFile(const char* path) const
{
    return normalised(path) == m_mainName;
}

bool CAssimpIOSystem::Exists(const char* path) const
{
    if (!path)
        return false;
    if (isMainFile(path))
        return true;
    return m_fileSystem && m_fileSystem->existFile(normalised(path));
}

Assimp::IOStream* CAssimpIOSystem::Open(const char* path, const char* mode)
{
    if (!path || (mode && (std::strchr(mode, 'w') || std::strchr(mode, 'a') || std::strchr(mode, '+'))))
        return nullptr;
    if (isMainFile(path))
        return new CReadFileStream(m_mainFile);
    if (!m_fileSystem)
        return nullptr;
    m_openedOthers = true;
    io::IReadFile* file = m_fileSystem->createAndOpenFile(normalised(path).c_str());
    if (!file)
        return nullptr;
    Assimp::IOStream* stream = new CReadFileStream(file);
    file->drop();
    return stream;
}

void CAssimpIOSystem::Close(Assimp::IOStream* stream)
{
    delete stream;
}

} // namespace scene
} // namespace irr
