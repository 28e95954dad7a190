#include "engine/collada/CResFile.h"

#include "engine/IrrlichtDevice.h"
#include "engine/collada/CResFileManager.h"
#include "engine/collada/CResFileReader.h"
#include "engine/collada/SCollada.h"
#include "engine/io/IReadFile.h"
#include "engine/video/ITexture.h"
#include "engine/video/IVideoDriver.h"

namespace irr
{
namespace collada
{

CResFile::CResFile(const c8* name) : m_name(name)
{
}

CResFile::CResFile(const c8* name, io::IReadFile* file, bool inPlace) : m_name(name)
{
    if (!file)
        return;
    if (!inPlace || !file->isAllInMemory())
    {
        CResFileReader reader(file);
        m_container.Init(&reader);
        findRoot();
        return;
    }
    // The block is the read file's memory, written in place (relocation flag, preparation, record fields); only
    // files made over memory that their maker lets go of are loaded this way.
    m_readFile = file;
    m_readFile->grab();
    const s32 size = file->getSize();
    m_container.data = static_cast<u8*>(const_cast<void*>(file->getBuffer()));
    m_container.size = size > 0 ? static_cast<u32>(size) : 0u;
    m_container.valid = m_container.data && m_container.Init() == res::File::ER_OK;
    findRoot();
}

void CResFile::findRoot()
{
    // Read once: records of a damaged file may overlap the header, and preparing them must not move the root.
    const res::SFileHeader* header = m_container.valid ? m_container.getHeader() : nullptr;
    m_root = header ? m_container.at<SCollada>(header->Root) : nullptr;
}

CResFile::~CResFile()
{
    releaseTextures();
    if (m_readFile)
        m_readFile->drop();
    else
        delete[] m_container.data;
}

SCollada* CResFile::getRoot() const
{
    return m_container.valid ? m_root : nullptr;
}

u32 CResFile::addObject(void* object)
{
    m_objects.push_back(object);
    return m_objects.size();
}

void CResFile::holdTexture(video::ITexture* texture)
{
    if (!texture)
        return;
    texture->grab();
    m_textures.push_back(texture);
}

void* CResFile::getObject(u32 fieldValue) const
{
    return fieldValue != 0 && fieldValue <= m_objects.size() ? m_objects[fieldValue - 1] : nullptr;
}

void CResFile::releaseTextures()
{
    CResFileManager* cache = CResFileManager::getInstance();
    IrrlichtDevice* device = cache ? cache->getDevice() : nullptr;
    video::IVideoDriver* driver = device ? device->getVideoDriver() : nullptr;
    const bool autoUnload = cache && cache->getAutoUnload();
    for (u32 i = 0; i < m_textures.size(); ++i)
    {
        video::ITexture* texture = m_textures[i];
        const bool onlyCacheLeft = !texture->drop() && texture->getReferenceCount() == 1;
        if (onlyCacheLeft && autoUnload && driver)
            driver->removeTexture(texture);
    }
    m_textures.clear();
    // The record fields keep their values; the entries they name are gone with the textures.
    m_objects.clear();
}

} // namespace collada
} // namespace irr
