/*
 * Finds scene files by absolute path in a sorted list and loads those that are missing. A request
 * becomes a key, the list is searched, and on a miss the file is opened, built and handed to
 * admit, which validates it, caches it and runs postLoadProcess. That step checks the version,
 * looks up the textures and writes their side-table indices into the image records. The list owns
 * one reference to each file, while the pointers handed out carry none, so a caller that keeps one
 * must grab it.
 */
#include "engine/collada/CResFileManager.h"

#include "engine/IrrlichtDevice.h"
#include "engine/collada/CColladaDatabase.h"
#include "engine/collada/CResFile.h"
#include "engine/collada/SCollada.h"
#include "engine/io/IFileSystem.h"
#include "engine/io/IReadFile.h"
#include "engine/os/Printer.h"
#include "engine/video/ITexture.h"
#include "engine/video/IVideoDriver.h"

#include <cstring>

namespace irr
{
namespace collada
{

CResFileManager* CResFileManager::s_Inst = nullptr;

namespace
{

constexpr const c8* ExpectedVersion = "0,0,0,324";

// A null device gives null here and in driverOf, so callers need a single test for both cases.
io::IFileSystem* fileSystemOf(IrrlichtDevice* device)
{
    return device ? device->getFileSystem() : nullptr;
}

video::IVideoDriver* driverOf(IrrlichtDevice* device)
{
    return device ? device->getVideoDriver() : nullptr;
}

// Raises the printer's level to errors only while the driver is asked for textures.
class CErrorsOnly
{
public:
    CErrorsOnly() : m_saved(os::Printer::getLogLevel())
    {
        // A level already at or above ELL_ERROR is left alone, so a quieter printer is not made
        // louder.
        if (m_saved < ELL_ERROR)
            os::Printer::setLogLevel(ELL_ERROR);
    }
    ~CErrorsOnly()
    {
        if (os::Printer::getLogLevel() != m_saved && m_saved != ELL_NONE)
            os::Printer::setLogLevel(m_saved);
    }

private:
    ELOG_LEVEL m_saved;
};

} // namespace

// Pauses nest because the value found is saved: an inner pause saves false and leaves false
// behind, and the outer one then restores what it found itself.
CResFileManager::SAutoUnloadPause::SAutoUnloadPause() : m_cache(CResFileManager::getInstance()), m_saved(false)
{
    if (m_cache)
    {
        m_saved = m_cache->getAutoUnload();
        m_cache->setAutoUnload(false);
    }
}

CResFileManager::SAutoUnloadPause::~SAutoUnloadPause()
{
    // A cache destroyed or replaced during the pause is left alone, since the saved pointer may be
    // dead by then.
    if (m_cache && m_cache == CResFileManager::getInstance())
        m_cache->setAutoUnload(m_saved);
}

CResFileManager::CResFileManager(IrrlichtDevice* device) : m_device(device)
{
    s_Inst = this;
}

CResFileManager::~CResFileManager()
{
    // The files go while the instance pointer is still set: a file destroyed here asks the
    // instance for the driver and the unload flag when it releases its textures.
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

// Binary search, which relies on add keeping the list sorted. The bounds are signed so that an
// empty list starts with right at -1 and skips the loop. With keys a, b, c and a search for c, the
// middle is 1, then left becomes 2 and entry 2 matches.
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
    // The new entry goes before the first key that is not smaller, which keeps the order findEntry
    // needs: adding b to a, c stops at 1.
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
    // The cache's own reference counts as one, so 2 or more means that something else still holds
    // the file.
    if (file->getReferenceCount() > 1)
    {
        if (!force)
            return EUR_STILL_IN_USE;
        result = EUR_FORCED;
    }
    // The entry goes first, so the list never names a file that the drop has destroyed.
    m_files.erase(static_cast<u32>(index));
    file->drop();
    return result;
}

// Takes over the caller's reference on each path: it ends up in the cache or is dropped. After a
// null result the caller must not touch file again.
CResFile* CResFileManager::admit(CResFile* file, io::IReadFile* readFile, const c8* name)
{
    if (!file->isValid() || !file->getRoot())
    {
        // A block without the magic or with offsets outside it is never prepared: that would read its records.
        os::Printer::log("- Error - Not a valid scene file -", file->getName().c_str(), ELL_ERROR);
        file->drop();
        return nullptr;
    }
    const core::stringc key = file->getName();
    if (!add(file))
    {
        file->drop();
        return nullptr;
    }
    if (postLoadProcess(file, readFile, name) != 0)
    {
        // No force is needed: postLoadProcess has given back its own reference, so the cache holds
        // the last one and the new file is destroyed here.
        unload(key.c_str(), false);
        return nullptr;
    }
    return file;
}

CResFile* CResFileManager::get(const c8* name, bool load)
{
    if (!name)
        return nullptr;
    // Declared ahead of the search so that it covers a cache hit, a failed load and a successful
    // one alike.
    SAutoUnloadPause pause;
    const core::stringc key = getKey(name);
    const s32 index = findEntry(key);
    if (index >= 0)
        return m_files[static_cast<u32>(index)].File;
    if (!load)
        return nullptr;

    io::IFileSystem* fileSystem = fileSystemOf(m_device);
    io::IReadFile* readFile = fileSystem ? fileSystem->createAndOpenFile(name) : nullptr;
    if (!readFile)
    {
        os::Printer::log("- Error - File not found   -", ELL_ERROR);
        os::Printer::log(name, ELL_ERROR);
        os::Printer::log("----------------------------", ELL_ERROR);
        return nullptr;
    }
    CResFile* file = new (EMH_DEFAULT) CResFile(key.c_str(), readFile, false);
    // The block was copied out in the constructor, so the read file can go before admit runs;
    // admit gets the loading name in its place.
    readFile->drop();
    return admit(file, nullptr, name);
}

CResFile* CResFileManager::get(io::IReadFile* readFile, bool load, bool inPlace)
{
    if (!readFile)
        return nullptr;
    SAutoUnloadPause pause;
    const core::stringc key = getKey(readFile->getFileName());
    const s32 index = findEntry(key);
    if (index >= 0)
        return m_files[static_cast<u32>(index)].File;
    if (!load)
        return nullptr;
    // A file loaded in place grabs readFile itself, so the caller may drop its reference
    // afterwards. The read file goes on to admit because textures may come from its external
    // buffers.
    CResFile* file = new (EMH_DEFAULT) CResFile(key.c_str(), readFile, inPlace);
    return admit(file, readFile, nullptr);
}

CResFile* CResFileManager::get(CResFile* base, const c8* name, bool load)
{
    io::IFileSystem* fileSystem = fileSystemOf(m_device);
    if (!base || !fileSystem)
        return get(name, load);
    // The old directory is kept as a string of its own and put back after a failed load too, since
    // get reports failure by returning null.
    const core::stringc previous(fileSystem->getWorkingDirectory());
    fileSystem->changeWorkingDirectoryTo(fileSystem->getFileDir(base->getName()).c_str());
    CResFile* file = get(name, load);
    fileSystem->changeWorkingDirectoryTo(previous.c_str());
    return file;
}

CResFile* CResFileManager::load(const c8* name, bool defer, ResFileLoadCallback callback)
{
    (void)callback;
    return defer ? nullptr : get(name, true);
}

CResFile* CResFileManager::load(io::IReadFile* file, bool defer, ResFileLoadCallback callback, bool inPlace)
{
    (void)callback;
    return defer ? nullptr : get(file, true, inPlace);
}

s32 CResFileManager::postLoadProcess(CResFile* file, io::IReadFile* readFile, const c8* name)
{
    SCollada* root = file ? file->getRoot() : nullptr;
    if (!root)
        return -1;
    // Holds the file for this call. Each return below must give the reference back, or unload in
    // admit would find the file still in use and leave it cached.
    file->grab();
    // The flag lives in the block. When the block is the read file's own memory, a second load of
    // that memory finds it set, skips the version check and only fetches the textures.
    if (root->Prepared != 0)
    {
        updateExternalResources(file, readFile);
        file->drop();
        return 0;
    }

    const c8* version = file->getContainer().get(root->Version);
    // A missing version string fails like a different one. Only a VersionCheckBehavior of 1 turns
    // the failure into a refusal; otherwise the messages are warnings and loading goes on.
    if (!version || std::strcmp(version, ExpectedVersion) != 0)
    {
        os::Printer::log("- Error - Collada binary version check failed -----", ELL_WARNING);
        os::Printer::log("- Expected versions : 0,0,0,324", ELL_WARNING);
        os::Printer::log(file->getName().c_str(), ELL_WARNING);
        os::Printer::log(version ? version : "", ELL_WARNING);
        const bool refuse = CColladaDatabase::VersionCheckBehavior == 1;
        const ELOG_LEVEL level = refuse ? ELL_ERROR : ELL_WARNING;
        os::Printer::log(
            refuse ? "- The file won't be loaded\t\t\t\t\t\t\t -" : "- The file will be loaded\t\t\t\t\t\t\t -", level);
        os::Printer::log("- see CColladaDatabase::setVersionCheckBehavior(...) -", level);
        os::Printer::log("------------------------------------------------------", level);
        if (refuse)
        {
            file->drop();
            return -1;
        }
    }

    // Index fields of animation, material, effect and morph records stay indices: the code that reads those
    // records resolves them through their library with a range check, so there is nothing to convert here.
    fetchTextures(file, readFile, name, true);
    // A refused file returns before this point and keeps the flag clear, so another load of the
    // same memory is checked again.
    root->Prepared = 1;
    file->drop();
    return 0;
}

void CResFileManager::updateExternalResources(CResFile* file, io::IReadFile* readFile)
{
    if (file)
        fetchTextures(file, readFile, nullptr, false);
}

// Returns at once without a root, driver or file system; lookUpTexture relies on this test and
// uses both services unchecked. It can run again over the same block because the file names stay
// in the records. Each run appends to the side table, and references from earlier runs stay until
// releaseTextures.
void CResFileManager::fetchTextures(CResFile* file, io::IReadFile* readFile, const c8* name, bool withFallback)
{
    SCollada* root = file->getRoot();
    video::IVideoDriver* driver = driverOf(m_device);
    io::IFileSystem* fileSystem = fileSystemOf(m_device);
    if (!root || !driver || !fileSystem)
        return;

    const res::File& block = file->getContainer();
    const u32 count = block.count(root->Images);
    SImage* images = block.items(root->Images);
    for (u32 i = 0; i < count; ++i)
    {
        SImage& image = images[i];
        // For these images the Texture field remains the offset of the list, so a later fetch can
        // find it again.
        if (image.Kind != 0)
        {
            fetchFileList(file, readFile, name, withFallback, image);
            continue;
        }
        const c8* fileName = block.get(image.File);
        if (!fileName)
            continue;
        video::ITexture* texture = lookUpTexture(file, readFile, name, withFallback, fileName);
        file->holdTexture(texture);
        // A failed look-up takes an entry too, holding null. On a file without objects the first
        // image gets 1, and getObject(1) reads entry 0.
        image.Texture = file->addObject(texture);
    }
}

void CResFileManager::fetchFileList(CResFile* file, io::IReadFile* readFile, const c8* name, bool withFallback,
                                    const SImage& image)
{
    // An animated image's list record: 4 bytes, then an animation whose source 0 holds the key times, source 1 a
    // texture per key (the file's value is replaced by the texture's side-table index) and source 2 the file names.
    const res::File& block = file->getContainer();
    // Offset 0 means no list and must stay 0; adding 4 to it would read the start of the block as
    // an animation.
    const SAnimation* animation = block.at<SAnimation>(image.Texture ? image.Texture + 4 : 0);
    const SSource* sources = animation && animation->Sources.Count >= 3 ? block.items(animation->Sources) : nullptr;
    // There must be a name for each key; surplus names are ignored.
    if (!sources || sources[1].Count <= 0 || sources[2].Count < sources[1].Count)
        return;
    const u32 keys = static_cast<u32>(sources[1].Count);
    u32* handles = block.at<u32>(sources[1].Data, keys);
    const res::String* names = block.at<res::String>(sources[2].Data, keys);
    if (!handles || !names)
        return;
    // With 2 objects already stored and 3 keys, the handles become 3, 4 and 5. A key without a
    // name still takes its index, with a null object behind it.
    for (u32 k = 0; k < keys; ++k)
    {
        const c8* fileName = block.get(names[k]);
        video::ITexture* texture = fileName ? lookUpTexture(file, readFile, name, withFallback, fileName) : nullptr;
        file->holdTexture(texture);
        handles[k] = file->addObject(texture);
    }
}

// Tries one place after another and stops at the first texture found: for a scene in /a/b and the
// name t.png, /a/b/t.png comes first, then t.png as it stands. The result is passed on without a
// reference of its own, so the callers hand it to holdTexture.
video::ITexture* CResFileManager::lookUpTexture(CResFile* file, io::IReadFile* readFile, const c8* name,
                                                bool withFallback, const c8* fileName)
{
    video::IVideoDriver* driver = driverOf(m_device);
    io::IFileSystem* fileSystem = fileSystemOf(m_device);
    const core::stringc folder = fileSystem->getFileDir(file->getName());
    CErrorsOnly quiet;
    video::ITexture* texture = driver->getTexture(folder + "/" + fileName);
    if (!texture)
        texture = driver->getTexture(fileName);
    if (!texture && withFallback)
    {
        core::stringc cut(fileName);
        if (cut.find("./") >= 0 || cut.find(".\\") >= 0)
            cut = cut.subString(2, static_cast<s32>(cut.size()) - 2);
        const c8* loadingName = readFile ? readFile->getFileName() : name;
        if (loadingName)
            texture = driver->getTexture(fileSystem->getFileDir(loadingName) + "/" + cut);
    }
    if (!texture && readFile)
    {
        s32 size = 0;
        // The last attempt asks the open read file for a buffer under the texture's name and wraps
        // it as a memory file. That wrapper is needed only while the driver makes the texture.
        const void* buffer = readFile->getExternalBuffer(fileName, &size);
        io::IReadFile* companion =
            buffer ? fileSystem->createMemoryReadFile(buffer, size, (folder + "/" + fileName).c_str(), false) : nullptr;
        if (companion)
        {
            texture = driver->getTexture(companion);
            companion->drop();
        }
    }
    return texture;
}

} // namespace collada
} // namespace irr
