#include "engine/scene/CMeshTextureLookup.h"

#include "engine/core/irrString.h"
#include "engine/io/IFileSystem.h"
#include "engine/video/IVideoDriver.h"

namespace irr
{
namespace scene
{

namespace
{

core::stringc bareName(const core::stringc& name)
{
    const s32 slash = name.findLast('/');
    return slash < 0 ? name : name.subString(static_cast<u32>(slash + 1), static_cast<s32>(name.size()) - slash - 1);
}

} // namespace

core::stringc CMeshTextureLookup::withSlashes(const c8* name)
{
    core::stringc text(name);
    for (u32 i = 0; i < text.size(); ++i)
        if (text[i] == '\\')
            text[i] = '/';
    return text;
}

core::stringc CMeshTextureLookup::folderOf(const core::stringc& name)
{
    const s32 slash = name.findLast('/');
    return slash < 0 ? core::stringc() : name.subString(0, slash + 1);
}

video::ITexture* CMeshTextureLookup::find(video::IVideoDriver* driver, io::IFileSystem* fileSystem,
                                          const c8* meshFileName, const c8* textureName)
{
    if (!driver || !textureName || !textureName[0])
        return nullptr;
    const core::stringc texture = withSlashes(textureName);
    const core::stringc folder = folderOf(withSlashes(meshFileName ? meshFileName : ""));

    const core::stringc candidates[] = {folder + texture, texture, folder + bareName(texture)};
    for (const core::stringc& candidate : candidates)
    {
        // Without a file system only the driver's own lookup is left.
        if (fileSystem && !fileSystem->existFile(candidate))
            continue;
        if (video::ITexture* found = driver->getTexture(candidate))
            return found;
    }
    return nullptr;
}

video::ITexture* CMeshTextureLookup::findInFolderFirst(const core::stringc& folder, video::IVideoDriver* driver,
                                                       io::IFileSystem* fileSystem, const c8* meshFileName,
                                                       const c8* textureName)
{
    if (!folder.empty() && textureName && textureName[0])
    {
        core::stringc inFolder = withSlashes(folder.c_str());
        if (inFolder[inFolder.size() - 1] != '/')
            inFolder += "/";
        inFolder += textureName;
        if (video::ITexture* found = find(driver, fileSystem, "", inFolder.c_str()))
            return found;
    }
    return find(driver, fileSystem, meshFileName, textureName);
}

} // namespace scene
} // namespace irr
