// The scene manager's loader of ".bdae" files: builds the file's scene under the manager's root.
#pragma once

#include "engine/scene/IMeshLoader.h"

namespace irr
{
namespace io
{
class IFileSystem;
} // namespace io

namespace scene
{

class ISceneManager;

class CColladaBinaryFileLoader : public IMeshLoader
{
public:
    //! Neither the manager nor the file system is referenced: the manager owns the loader.
    CColladaBinaryFileLoader(ISceneManager* manager, io::IFileSystem* fileSystem);

    //! True when ".bdae" occurs anywhere in the name (case-sensitive).
    bool isALoadableFileExtension(const c8* fileName) const override;

    //! Adds the file's scene to the manager's root node; returns null (a scene is no mesh).
    IAnimatedMesh* createMesh(io::IReadFile* file) override;

    bool builtScene() const override { return m_builtScene; }

    io::IFileSystem* getFileSystem() const { return m_fileSystem; }

private:
    ISceneManager* m_manager;
    io::IFileSystem* m_fileSystem;
    bool m_builtScene = false;
};

} // namespace scene
} // namespace irr
