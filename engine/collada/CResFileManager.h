// The process-wide cache of scene files, keyed by absolute path, that the engine device creates at start.
#pragma once

#include "engine/core/IReferenceCounted.h"
#include "engine/core/irrArray.h"
#include "engine/core/irrString.h"

namespace irr
{

class IrrlichtDevice;

namespace collada
{

class CResFile;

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

    u32 getFileCount() const { return m_files.size(); }

private:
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
