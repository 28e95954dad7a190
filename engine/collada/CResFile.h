// A scene file held by the scene-file cache: its name, its relocated block and the run-time objects its records
// refer to by index.
#pragma once

#include "engine/core/IReferenceCounted.h"
#include "engine/core/irrArray.h"
#include "engine/core/irrString.h"
#include "engine/res/File.h"

namespace irr
{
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

struct SCollada;

//! Everything built from a scene file holds a reference to it; the cache holds one more.
class CResFile : public IReferenceCounted
{
public:
    //! A file without a block (nothing loaded), cached under name.
    explicit CResFile(const c8* name);

    //! Loads the container from file: in place over the file's own memory when inPlace is asked and the file is
    //! wholly in memory (the file is then kept), else streamed into a block of its own. isValid tells the result.
    CResFile(const c8* name, io::IReadFile* file, bool inPlace);

    //! Releases the textures, then drops the read file when the block is its memory, else frees the block.
    ~CResFile() override;

    //! The cache key, the file's absolute path.
    const core::stringc& getName() const { return m_name; }

    //! The container; its accessor is the way to every record.
    const res::File& getContainer() const { return m_container; }

    //! Whether the block carries the magic and its offsets lie inside it.
    bool isValid() const { return m_container.valid; }

    //! Whether the block is the read file's own memory.
    bool isInPlace() const { return m_readFile != nullptr; }

    //! The root record, or null when the file is not valid or its root lies outside the block.
    SCollada* getRoot() const;

    //! Stores a run-time object for a 4-byte record field and returns the value for the field (index + 1).
    u32 addObject(void* object);
    //! The object of a field value from addObject; null for 0 or a value that names none.
    void* getObject(u32 fieldValue) const;

    //! Takes a reference to a texture that the file's records name, given back by releaseTextures.
    void holdTexture(video::ITexture* texture);

    //! Gives back the references to the textures of the file's images and, while the cache unloads automatically,
    //! takes a texture that nothing else holds out of the driver's cache.
    void releaseTextures();

private:
    void findRoot();

    io::IReadFile* m_readFile = nullptr;
    SCollada* m_root = nullptr;
    core::stringc m_name;
    res::File m_container;
    //! The side table: run-time objects named by index from record fields.
    core::array<void*> m_objects;
    //! The textures the file holds a reference to, each once per look-up that found it.
    core::array<video::ITexture*> m_textures;
};

} // namespace collada
} // namespace irr
