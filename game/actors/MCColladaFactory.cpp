// The game's scene factory.
#include "game/actors/MCColladaFactory.h"

#include "game/system/CIrrDevice.h"

#include "engine/collada/CColladaSkinnedMesh.h"
#include "engine/core/irrAllocator.h"

namespace irr
{
namespace collada
{

// Makes skinned meshes with the game's video driver handed to their constructor, and answers null
// when there is no controller to build from.
scene::IColladaMesh* MCColladaFactory::createSkin(const CColladaDatabase& db, SController* controller,
                                                  res::vector<res::String>* skeleton, IRootSceneNode* root)
{
    // The controller is dereferenced for the constructor below, so null has to leave here.
    if (!controller)
        return nullptr;
    return new (EMH_DEFAULT) CColladaSkinnedMesh(db, *controller, skeleton, root, false, CIrrDevice::GetVideoDriver());
}

} // namespace collada
} // namespace irr
