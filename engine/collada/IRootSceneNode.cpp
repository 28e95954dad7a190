/*
 * Keeps the lists that tie one scene's objects together. Cameras and images are grabbed when added
 * and dropped in the destructor; particle systems and skinned meshes are plain pointers, so they
 * must be taken off their lists before they are destroyed.
 */
#include "engine/collada/IRootSceneNode.h"

#include "engine/collada/CImage.h"
#include "engine/collada/CParticleSystemSceneNode.h"
#include "engine/scene/ICameraSceneNode.h"
#include "engine/scene/ISceneNode.h"

#include <strings.h>

namespace irr
{
namespace collada
{

IRootSceneNode::~IRootSceneNode()
{
    // Particle systems that outlive the root stop pointing at it.
    for (scene::ISceneNode* node : ParticleSystems)
        static_cast<CParticleSystemSceneNode*>(node)->forgetRoot();
    // This class has no method that adds materials: code that fills the list directly must supply
    // the reference dropped here.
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
            // Returns at once because erase invalidates the iterator; a mesh added twice needs two
            // removals.
            SkinnedMeshes.erase(it);
            return;
        }
}

void IRootSceneNode::removeParticleSystem(scene::ISceneNode* node)
{
    for (auto it = ParticleSystems.begin(); it != ParticleSystems.end(); ++it)
        if (*it == node)
        {
            ParticleSystems.erase(it);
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
    // One entry per image keeps the grab here matched by a single drop.
    for (CImage* held : Images)
        if (held == image)
            return;
    image->grab();
    Images.push_back(image);
}

} // namespace collada
} // namespace irr
