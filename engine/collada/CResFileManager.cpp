#include "engine/collada/CResFileManager.h"

#include "engine/IrrlichtDevice.h"
#include "engine/collada/CResFile.h"
#include "engine/io/IFileSystem.h"

namespace irr
{
namespace collada
{

CResFileManager* CResFileManager::s_Inst = nullptr;

CResFileManager::CResFileManager(IrrlichtDevice* device) : m_device(device)
{
    s_Inst = this;
}

CResFileManager::~CResFileManager()
{
    for (u32 i = 0; i < m_files.size(); ++i)
        m_files[i].File->drop();
    m_files.clear();
    // Nobody may reach a dead cache through the instance pointer.
    if (s_Inst == this)
        s_Inst = nullptr;
}

core::stringc CResFileManager::getKey(const c8* name) const
{
    io::IFileSystem* fileSystem = m_device ? m_device->getFileSystem() : nullptr;
    if (!fileSystem)
        return core::stringc(name);
    return fileSystem->getAbsolutePath(core::stringc(name));
}

s32 CResFileManager::findEntry(const core::stringc& key) const
{
    s32 left = 0;
    s32 right = static_cast<s32>(m_files.size()) - 1;
    while (left <= right)
    {
        const s32 middle = left + (right - left) / 2;
        const core::stringc& middleKey = m_files[static_cast<u32>(middle)].Key;
        if (key < middleKey)
            right = middle - 1;
        else if (middleKey < key)
            left = middle + 1;
        else
            return middle;
    }
    return -1;
}

CResFile* CResFileManager::find(const c8* name) const
{
    const s32 index = findEntry(getKey(name));
    return index < 0 ? nullptr : m_files[static_cast<u32>(index)].File;
}

bool CResFileManager::add(CResFile* file)
{
    if (!file || findEntry(file->getName()) >= 0)
        return false;
    u32 at = 0;
    while (at < m_files.size() && m_files[at].Key < file->getName())
        ++at;
    m_files.insert(SEntry{file->getName(), file}, at);
    return true;
}

s32 CResFileManager::unload(const c8* name, bool force)
{
    const s32 index = findEntry(getKey(name));
    if (index < 0)
        return EUR_NOT_CACHED;
    CResFile* file = m_files[static_cast<u32>(index)].File;
    s32 result = EUR_RELEASED;
    if (file->getReferenceCount() > 1)
    {
        if (!force)
            return EUR_STILL_IN_USE;
        result = EUR_FORCED;
    }
    m_files.erase(static_cast<u32>(index));
    file->drop();
    return result;
}

} // namespace collada
} // namespace irr
