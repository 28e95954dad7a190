// The game's scene factory: skinned meshes made through it keep driver process buffers from their construction on.
#pragma once

#include "engine/collada/CColladaFactory.h"

namespace irr
{
namespace collada
{

class MCColladaFactory : public CColladaFactory
{
public:
    ~MCColladaFactory() override = default;

    //! A skinned mesh that claims one process buffer a mesh buffer from the game's video driver while it is built.
    scene::IColladaMesh* createSkin(const CColladaDatabase& db, SController* controller,
                                    res::vector<res::String>* skeleton, IRootSceneNode* root) override;
};

} // namespace collada
} // namespace irr
