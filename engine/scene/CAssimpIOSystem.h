// Lets Assimp read through our file system: the mesh file itself is the open file the scene manager hands to the
// loader (which may lie in an archive or in memory), and the files beside it (material libraries, textures named by
// the importer) are opened through the engine's file system, so meshes inside mounted archives load too.
#pragma once

#include "engine/core/irrString.h"

#include <assimp/IOSystem.hpp>

namespace irr
{
namespace io
{
class IFileSystem;
class IReadFile;
} // namespace io

namespace scene
{

class CAssimpIOSystem : public Assimp::IOSystem
{
public:
    //! Holds references to both; fileSystem may be null (only the main file then exists).
    CAssimpIOSystem(io::IFileSystem* fileSystem, io::IReadFile* mainFile);
    ~CAssimpIOSystem() override;

    bool Exists(const char* path) const override;
    char getOsSeparator() const override { return '/'; }
    //! Read modes only; null for writing and for files that do not open.
    Assimp::IOStream* Open(const char* path, const char* mode = "rb") override;
    void Close(Assimp::IOStream* stream) override;

    //! Whether any file other than the main file was asked for (a material library, say).
    bool openedOtherFiles() const { return m_openedOthers; }

private:
    bool isMainFile(const char* path) const;

    io::IFileSystem* m_fileSystem;
    io::IReadFile* m_mainFile;
    core::stringc m_mainName;
    bool m_openedOthers = false;
};

} // namespace scene
} // namespace irr
