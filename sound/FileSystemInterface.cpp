// The file system instance of the sound engine.
#include "sound/FileSystemInterface.h"

#include "sound/VazAlloc.h"

namespace vaz
{

FileSystemInterface* FileSystemInterface::m_instance = nullptr;

FileSystemInterface* FileSystemInterface::GetInstance()
{
    if (!m_instance)
        m_instance = VazNewFileSystem();
    return m_instance;
}

void FileSystemInterface::DestroyInstance()
{
    VazDelete(m_instance);
    m_instance = nullptr;
}

} // namespace vaz
