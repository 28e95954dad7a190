/*
 * Looks textures up by name in one array that stays sorted by name, and makes missing ones through
 * the driver. A name request goes from path to binary search, then to opening, decoding and
 * caching the file. A texture from the driver arrives with one reference; the cache takes its own
 * and the creating method drops the first, so callers get a borrowed pointer. Binary search needs
 * the order, so inserting and renaming sort again.
 */
#include "engine/video/CTextureManager.h"

#include "engine/io/IFileSystem.h"
#include "engine/io/IReadFile.h"
#include "engine/os/Printer.h"
#include "engine/video/CNullDriver.h"
#include "engine/video/IImage.h"

#include <cstring>

namespace irr
{
namespace video
{

void* SDummyTexture::lock(bool readOnly)
{
    (void)readOnly;
    return nullptr;
}

CTextureManager::CTextureManager(CNullDriver* driver) : Driver(driver)
{
    Textures.setAllocGranularity(1);
}

CTextureManager::~CTextureManager()
{
    // Drops only the cache's references, so a texture grabbed elsewhere outlives the manager.
    deleteAllTextures();
}

ITexture* CTextureManager::loadTextureFromFile(io::IReadFile* file, const c8* name, bool flag)
{
    if (!file)
        return nullptr;
    if (!name)
        name = file->getFileName();

    // The signature check consumes four bytes, so the position is kept and restored before a
    // loader reads. It need not be 0.
    const s32 start = file->getPos();
    c8 magic[4] = {0, 0, 0, 0};
    const bool isNative = file->read(magic, 4) == 4 && std::memcmp(magic, "BTEX", 4) == 0;
    if (isNative && file->seek(start))
        return Driver->createDeviceDependentNativeTextureFromFile(file, name, flag);
    // Reached for other signatures, for files shorter than four bytes, and when the rewind above
    // failed.
    if (!file->seek(start))
        return nullptr;

    IImage* image = Driver->createImageFromFile(file);
    if (!image)
        return nullptr;
    ITexture* texture = Driver->createDeviceDependentTexture(image, name);
    os::Printer::log("Loaded texture", file->getFileName(), ELL_INFORMATION);
    image->drop();
    return texture;
}

ITexture* CTextureManager::getTexture(const c8* name)
{
    if (!name)
        return nullptr;

    core::stringc path(name);
    io::IFileSystem* fileSystem = Driver->getFileSystem();
    // Lookup, opening and naming all use this one path, so relative and absolute spellings of a
    // file share an entry.
    if (FullPathMode && fileSystem)
        path = fileSystem->getAbsolutePath(path);

    if (ITexture* cached = findTexture(path.c_str()))
        return cached;

    io::IReadFile* file = fileSystem ? fileSystem->createAndOpenFile(path.c_str()) : nullptr;
    if (!file)
    {
        os::Printer::log("Could not open file of texture", path.c_str(), ELL_WARNING);
        return nullptr;
    }

    // The texture is named by the lookup path, not by the file's own name, so the next request
    // finds it.
    ITexture* texture = loadTextureFromFile(file, path.c_str(), false);
    file->drop();
    if (!texture)
    {
        os::Printer::log("Could not load texture", path.c_str(), ELL_ERROR);
        return nullptr;
    }
    addTexture(texture);
    texture->drop();
    return texture;
}

ITexture* CTextureManager::getTexture(const core::stringc& name)
{
    return getTexture(name.c_str());
}

ITexture* CTextureManager::getTexture(io::IReadFile* file, bool flag)
{
    if (!file)
        return nullptr;
    // Unlike a request by name, this uses the file's name as it stands, without making it absolute
    // even in full-path mode.
    if (ITexture* cached = findTexture(file->getFileName()))
        return cached;

    ITexture* texture = loadTextureFromFile(file, nullptr, flag);
    if (!texture)
    {
        os::Printer::log("Could not load texture", file->getFileName(), ELL_WARNING);
        return nullptr;
    }
    addTexture(texture);
    // Creation gave one reference and caching a second; this leaves the cache's as the only one
    // taken here.
    texture->drop();
    return texture;
}

ITexture* CTextureManager::getTextureByIndex(u32 index)
{
    if (index >= Textures.size())
        return nullptr;
    if (!Textures.is_sorted())
        Textures.sort();
    return Textures[index].Texture;
}

u32 CTextureManager::getTextureCount() const
{
    return Textures.size();
}

void CTextureManager::renameTexture(ITexture* texture, const c8* name)
{
    if (!texture)
        return;
    texture->setName(name);
    // The name is the sort key, so changing it in place can break the order that binary search
    // relies on.
    Textures.sort();
}

ITexture* CTextureManager::addTexture(const core::dimension2d<s32>& size, const c8* name, ECOLOR_FORMAT format)
{
    if (!name)
        return nullptr;
    IImage* image = Driver->createImage(format, size);
    if (!image)
        return nullptr;
    ITexture* texture = Driver->createDeviceDependentTexture(image, name);
    image->drop();
    if (texture)
    {
        addTexture(texture);
        texture->drop();
    }
    return texture;
}

ITexture* CTextureManager::findTexture(const c8* name)
{
    const s32 index = indexOf(name);
    return index >= 0 ? Textures[static_cast<u32>(index)].Texture : nullptr;
}

s32 CTextureManager::indexOf(const c8* name)
{
    // The key lower-cases the name in its constructor, as every cached texture's name was.
    SDummyTexture key(name);
    // The entry borrows the stack key without a reference; comparison reads nothing but its name.
    const SEntry entry = {&key};
    return Textures.binary_search(entry);
}

void CTextureManager::addTexture(ITexture* texture)
{
    if (!texture)
        return;
    // One entry a name: the texture already cached under it is the same one (nothing to do) or an older one,
    // which the new texture replaces.
    const s32 index = indexOf(texture->getName().c_str());
    if (index >= 0)
    {
        // Both textures have equal names under the search order, so swapping the pointer in place
        // keeps the array sorted.
        ITexture*& slot = Textures[static_cast<u32>(index)].Texture;
        if (slot == texture)
            return;
        texture->grab();
        slot->drop();
        slot = texture;
        return;
    }
    texture->grab();
    const SEntry entry = {texture};
    Textures.push_back(entry);
    if (Textures.size() >= 2)
        Textures.sort();
}

ITexture* CTextureManager::addTexture(const c8* name, IImage* image)
{
    if (!name || !image)
        return nullptr;
    ITexture* texture = Driver->createDeviceDependentTexture(image, name);
    if (texture)
    {
        addTexture(texture);
        texture->drop();
    }
    return texture;
}

void CTextureManager::removeTexture(ITexture* texture)
{
    if (!texture)
        return;
    // The scan goes on after the erased slot, so of two adjacent copies only the first goes.
    for (u32 i = 0; i < Textures.size(); ++i)
    {
        if (Textures[i].Texture != texture)
            continue;
        // The slot goes before the reference, since the drop may destroy the texture.
        Textures.erase(i);
        texture->drop();
    }
}

void CTextureManager::removeAllTextures()
{
    for (u32 i = 0; i < Textures.size(); ++i)
        Textures[i].Texture->drop();
    Textures.clear();
}

void CTextureManager::deleteAllTextures()
{
    removeAllTextures();
}

} // namespace video
} // namespace irr
