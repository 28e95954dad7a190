// A scene factory as the game's: skins keep their process buffers, allocated from the driver that draws them.
#pragma once

#include "engine/collada/CColladaFactory.h"
#include "engine/collada/CColladaSkinnedMesh.h"
#include "engine/core/irrAllocator.h"

namespace irr
{
namespace test
{

class CKeptSkinFactory : public collada::CColladaFactory
{
public:
    explicit CKeptSkinFactory(video::IVideoDriver* driver) : Driver(driver) {}

    scene::IColladaMesh* createSkin(const collada::CColladaDatabase& db, collada::SController* controller,
                                    res::vector<res::String>* skeleton, collada::IRootSceneNode* root) override
    {
        return controller ? new (EMH_DEFAULT)
                                collada::CColladaSkinnedMesh(db, *controller, skeleton, root, false, Driver)
                          : nullptr;
    }

    video::IVideoDriver* Driver;
};

} // namespace test
} // namespace irr
