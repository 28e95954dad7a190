// The process-wide cache of scene files, keyed by absolute path, that the engine device creates at start.
#pragma once

#include "engine/core/IReferenceCounted.h"
#include "engine/core/irrArray.h"
#include "engine/core/irrString.h"

namespace irr
{

class IrrlichtDevice;

namespace io
{
class IReadFile;
} // namespace io

namespace video
{
class ITexture;
} // namespace video

namespace collada
{

class CResFile;
struct SCollada;
struct SImage;

//! Called when a deferred load completes; this engine never defers, so it is never called.
using ResFileLoadCallback = void (*)(const c8* name, SCollada* root);

//! Holds one reference to each cached file; dropping the manager's last reference drops them all.
class CResFileManager : public IReferenceCounted
{
public:
    //! An empty cache for device (not grabbed) with automatic unloading on; becomes the process-wide instance.
    explicit CResFileManager(IrrlichtDevice* device);
    ~CResFileManager() override;

    //! The instance that the scene loader uses; null before the first manager and after the current one is gone.
    static CResFileManager* getInstance() { return s_Inst; }

    IrrlichtDevice* getDevice() const { return m_device; }

    //! While set, files leave the cache as soon as nothing built from them remains.
    bool getAutoUnload() const { return m_autoUnload; }
    void setAutoUnload(bool autoUnload) { m_autoUnload = autoUnload; }

    //! Clears AutoUnload of the instance (when there is one) for its own lifetime and puts the old value back.
    class SAutoUnloadPause
    {
    public:
        SAutoUnloadPause();
        ~SAutoUnloadPause();
        SAutoUnloadPause(const SAutoUnloadPause&) = delete;
        SAutoUnloadPause& operator=(const SAutoUnloadPause&) = delete;

    private:
        CResFileManager* m_cache;
        bool m_saved;
    };

    //! The key of a name: its absolute path through the device's file system; the name itself without one.
    core::stringc getKey(const c8* name) const;

    //! The file cached under the key of name, or null; the caller gets no reference.
    CResFile* find(const c8* name) const;

    //! Caches file under its own name (a key), taking over the caller's reference. False, with nothing changed,
    //! for null or when that key is taken.
    bool add(CResFile* file);

    //! Results of unload.
    enum E_UNLOAD_RESULT
    {
        EUR_RELEASED = 0,     //!< only the cache held the file; it is gone
        EUR_FORCED = 1,       //!< still referenced elsewhere; the cache let it go anyway
        EUR_STILL_IN_USE = 2, //!< still referenced elsewhere and not forced; nothing changed
        EUR_NOT_CACHED = 3
    };

    //! Removes the file cached under the key of name and drops the cache's reference.
    s32 unload(const c8* name, bool force);

    //! The file cached for name or, when absent and load is set, loaded from the file system (always copied into
    //! a block of its own); null when absent and not loaded or when loading fails. No reference for the caller.
    CResFile* get(const c8* name, bool load);

    //! The same for an open file, keyed by its name; inPlace uses the file's own memory when it is wholly in
    //! memory. The caller keeps its reference to file.
    CResFile* get(io::IReadFile* file, bool load, bool inPlace);

    //! get by name, with name taken relative to the folder of base (the working directory is moved there for the
    //! call).
    CResFile* get(CResFile* base, const c8* name, bool load);

    //! With defer set nothing is loaded and the result is null; otherwise get(name, true).
    CResFile* load(const c8* name, bool defer = false, ResFileLoadCallback callback = nullptr);
    CResFile* load(io::IReadFile* file, bool defer = false, ResFileLoadCallback callback = nullptr,
                   bool inPlace = false);

    //! Prepares a freshly loaded file: version check and texture look-up (once per block; a prepared block only
    //! fetches its textures again). readFile is given for loads through an open file, name for loads by name.
    //! 0, or -1 when the version check refuses the file.
    s32 postLoadProcess(CResFile* file, io::IReadFile* readFile, const c8* name);

    //! Fetches the textures of a prepared file again.
    void updateExternalResources(CResFile* file, io::IReadFile* readFile);

    u32 getFileCount() const { return m_files.size(); }

private:
    //! Caches a file just made for key; null (with a message, nothing cached) when its block is unusable or the
    //! version check refuses it.
    CResFile* admit(CResFile* file, io::IReadFile* readFile, const c8* name);

    //! Looks up the textures of the file's single images; withFallback adds the look-up under the loading file's
    //! own folder.
    void fetchTextures(CResFile* file, io::IReadFile* readFile, const c8* name, bool withFallback);
    //! The textures of an animated image's file list, their side-table indices written over the list's handles.
    void fetchFileList(CResFile* file, io::IReadFile* readFile, const c8* name, bool withFallback, const SImage& image);
    //! The texture of fileName for file: next to the file, by the name itself, and the loading name's folder.
    video::ITexture* lookUpTexture(CResFile* file, io::IReadFile* readFile, const c8* name, bool withFallback,
                                   const c8* fileName);

    struct SEntry
    {
        core::stringc Key;
        CResFile* File;

        bool operator<(const SEntry& other) const { return Key < other.Key; }
    };

    //! Index of the entry with that key, or -1.
    s32 findEntry(const core::stringc& key) const;

    static CResFileManager* s_Inst;

    //! Sorted by key.
    core::array<SEntry> m_files;
    IrrlichtDevice* m_device;
    bool m_autoUnload = true;
};

} // namespace collada
} // namespace irr
