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

core::stringc withSlashes(const c8* name)
{
    core::stringc text(name);
    for (u32 i = 0; i < text.size(); ++i)
        if (text[i] == '\\')
            text[i] = '/';
    return text;
}

// The folder of a name with its trailing slash; empty for a bare name.
core::stringc folderOf(const core::stringc& name)
{
    const s32 slash = name.findLast('/');
    return slash < 0 ? core::stringc() : name.subString(0, slash + 1);
}

core::stringc bareName(const core::stringc& name)
{
    const s32 slash = name.findLast('/');
    return slash < 0 ? name : name.subString(static_cast<u32>(slash + 1), static_cast<s32>(name.size()) - slash - 1);
}

} // namespace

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

} // namespace scene
} // namespace irr
