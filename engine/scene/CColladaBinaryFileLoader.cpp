#include "engine/scene/CColladaBinaryFileLoader.h"

#include "engine/collada/CColladaDatabase.h"
#include "engine/collada/CColladaFactory.h"
#include "engine/collada/CResFileManager.h"
#include "engine/collada/CSceneNodeAnimator.h"
#include "engine/scene/ISceneManager.h"
#include "engine/scene/ISceneNode.h"

#include <cstring>

namespace irr
{
namespace scene
{

CColladaBinaryFileLoader::CColladaBinaryFileLoader(ISceneManager* manager, io::IFileSystem* fileSystem)
    : m_manager(manager), m_fileSystem(fileSystem)
{
    setDebugName("CColladaFileLoader");
}

bool CColladaBinaryFileLoader::isALoadableFileExtension(const c8* fileName) const
{
    return fileName && std::strstr(fileName, ".bdae") != nullptr;
}

IAnimatedMesh* CColladaBinaryFileLoader::createMesh(io::IReadFile* file)
{
    m_builtScene = false;
    collada::CResFileManager* cache = collada::CResFileManager::getInstance();
    collada::CResFile* resFile = cache ? cache->load(file) : nullptr;
    if (!resFile)
        return nullptr;
    const collada::CColladaDatabase database(resFile, &collada::CColladaDatabase::DefaultFactory);
    ISceneNode* scene = database.constructScene();
    if (scene)
    {
        // The file's animator plays on the scene it built.
        if (collada::CSceneNodeAnimator* animator = database.constructAnimator())
        {
            scene->addAnimator(animator);
            animator->drop();
        }
        if (m_manager)
            m_manager->getRootSceneNode()->addChild(scene);
        scene->drop();
        m_builtScene = true;
    }
    return nullptr;
}

} // namespace scene
} // namespace irr
