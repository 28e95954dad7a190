// The texture cache behind the video driver: textures sorted by name, found by binary search under their
// lower-cased names, loaded through the file system on first use.
#pragma once

#include "engine/core/irrArray.h"
#include "engine/video/ITexture.h"

namespace irr
{
namespace io
{
class IReadFile;
}

namespace video
{

class CNullDriver;
class IImage;

//! A texture that is only a name and a size: the search key of findTexture, never cached.
class SDummyTexture : public ITexture
{
public:
    explicit SDummyTexture(const c8* name) : ITexture(name) {}

    void* lock(bool readOnly = false) override;
    void unlock() override {}
    const core::dimension2d<s32>& getOriginalSize() const override { return Size; }
    const core::dimension2d<s32>& getSize() const override { return Size; }
    E_DRIVER_TYPE getDriverType() const override { return EDT_NULL; }
    ECOLOR_FORMAT getColorFormat() const override { return ECF_A1R5G5B5; }
    u32 getPitch() const override { return 0; }
    void regenerateMipMapLevels() override {}

    core::dimension2d<s32> Size;
};

//! Not reference counted: one per driver, deleted by it. Returned textures are borrowed: the cache keeps the
//! reference, and a caller that keeps a texture beyond the cache's life grabs it.
class CTextureManager
{
public:
    //! The driver is not grabbed: it owns the manager.
    explicit CTextureManager(CNullDriver* driver);
    virtual ~CTextureManager();

    CTextureManager(const CTextureManager&) = delete;
    CTextureManager& operator=(const CTextureManager&) = delete;

    //! A new texture from the file ("BTEX" files go to the driver directly, others through the image loaders),
    //! named name or, for null, the file's name. The cache is not touched; the caller owns the result.
    virtual ITexture* loadTextureFromFile(io::IReadFile* file, const c8* name, bool flag);
    //! The texture of that name, loaded and cached on first use; null when it cannot be loaded.
    virtual ITexture* getTexture(const c8* name);
    virtual ITexture* getTexture(const core::stringc& name);
    //! The texture for an open file, named by the file's name.
    virtual ITexture* getTexture(io::IReadFile* file, bool flag);
    //! The entry at that position of the name order, null when out of range.
    virtual ITexture* getTextureByIndex(u32 index);
    virtual u32 getTextureCount() const;
    //! Gives the texture the name exactly as written (not lower-cased) and sorts the cache again.
    virtual void renameTexture(ITexture* texture, const c8* name);
    //! An empty texture of that size and format, made by the driver and cached.
    virtual ITexture* addTexture(const core::dimension2d<s32>& size, const c8* name, ECOLOR_FORMAT format);

    //! The cached texture of that name (letters A to Z in any case), never loading.
    ITexture* findTexture(const c8* name);
    //! Caches the texture, taking a reference. A texture already cached stays once; a different texture of a
    //! cached name replaces the old one, whose cache reference is dropped.
    void addTexture(ITexture* texture);
    //! A texture made by the driver from an image, cached.
    ITexture* addTexture(const c8* name, IImage* image);
    //! Removes the first of adjacent copies of texture (and any further copy not next to a removed one).
    void removeTexture(ITexture* texture);
    void removeAllTextures();
    //! The same as removeAllTextures; the driver calls it when it goes.
    void deleteAllTextures();

    //! With full-path mode names are made absolute through the file system before they are looked up.
    void setFullPathMode(bool fullPath) { FullPathMode = fullPath; }
    bool getFullPathMode() const { return FullPathMode; }

private:
    //! One cache slot, ordered by the texture's name.
    struct SEntry
    {
        ITexture* Texture;
        bool operator<(const SEntry& other) const { return Texture->getName() < other.Texture->getName(); }
    };

    //! Position of the entry of that name (letters A to Z in any case), -1 when none.
    s32 indexOf(const c8* name);

    core::array<SEntry> Textures;
    CNullDriver* Driver;
    bool FullPathMode = true;
};

} // namespace video
} // namespace irr
