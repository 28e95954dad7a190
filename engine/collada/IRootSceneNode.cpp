#include "engine/collada/IRootSceneNode.h"

#include "engine/collada/CImage.h"
#include "engine/scene/ICameraSceneNode.h"
#include "engine/scene/ISceneNode.h"

#include <strings.h>

namespace irr
{
namespace collada
{

IRootSceneNode::~IRootSceneNode()
{
    for (IReferenceCounted* material : Materials)
        material->drop();
    for (CImage* image : Images)
        image->drop();
    for (scene::ICameraSceneNode* camera : Cameras)
        camera->drop();
}

void IRootSceneNode::addCamera(scene::ICameraSceneNode* camera)
{
    if (!camera)
        return;
    camera->grab();
    Cameras.push_back(camera);
}

void IRootSceneNode::addSkinnedMesh(CColladaSkinnedMesh* mesh)
{
    SkinnedMeshes.push_back(mesh);
}

void IRootSceneNode::removeSkinnedMesh(CColladaSkinnedMesh* mesh)
{
    for (auto it = SkinnedMeshes.begin(); it != SkinnedMeshes.end(); ++it)
        if (*it == mesh)
        {
            SkinnedMeshes.erase(it);
            return;
        }
}

scene::ISceneNode* IRootSceneNode::getParticleSystem(const c8* id) const
{
    if (!id)
        return nullptr;
    for (scene::ISceneNode* node : ParticleSystems)
    {
        const c8* uid = node->getUID();
        if (uid && strcasecmp(uid, id) == 0)
            return node;
    }
    return nullptr;
}

void IRootSceneNode::addImage(CImage* image)
{
    if (!image)
        return;
    for (CImage* held : Images)
        if (held == image)
            return;
    image->grab();
    Images.push_back(image);
}

} // namespace collada
} // namespace irr
