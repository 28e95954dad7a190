#include "engine/scene/CMeshFileLoader.h"

#include "engine/io/IFileSystem.h"
#include "engine/io/IReadFile.h"
#include "engine/scene/IMeshBuffer.h"
#include "engine/scene/SAnimatedMesh.h"
#include "engine/scene/SMesh.h"

#include <cstring>

namespace irr
{
namespace scene
{

CMeshFileLoader::CMeshFileLoader(video::IVideoDriver* driver, io::IFileSystem* fileSystem, const c8* extension)
    : m_driver(driver), m_fileSystem(fileSystem), m_extension(extension)
{
    if (m_fileSystem)
        m_fileSystem->grab();
}

CMeshFileLoader::~CMeshFileLoader()
{
    if (m_fileSystem)
        m_fileSystem->drop();
}

bool CMeshFileLoader::isALoadableFileExtension(const c8* fileName) const
{
    const size_t length = fileName ? std::strlen(fileName) : 0;
    const size_t extensionLength = std::strlen(m_extension);
    return length > extensionLength && std::strcmp(fileName + length - extensionLength, m_extension) == 0;
}

bool CMeshFileLoader::readWhole(io::IReadFile* file, std::vector<u8>& bytes)
{
    if (!file || file->getSize() <= 0)
        return false;
    bytes.resize(static_cast<size_t>(file->getSize()));
    return file->seek(0) && file->read(bytes.data(), static_cast<u32>(bytes.size())) == file->getSize();
}

IAnimatedMesh* CMeshFileLoader::singleFrame(SMesh* mesh)
{
    if (mesh->getMeshBufferCount() == 0)
    {
        mesh->drop();
        return nullptr;
    }
    for (u32 b = 0; b < mesh->getMeshBufferCount(); ++b)
        mesh->getMeshBuffer(b)->recalculateBoundingBox();
    mesh->recalculateBoundingBox();
    SAnimatedMesh* animated = new (EMH_DEFAULT) SAnimatedMesh();
    animated->addMesh(mesh);
    mesh->drop();
    animated->recalculateBoundingBox();
    return animated;
}

} // namespace scene
} // namespace irr
