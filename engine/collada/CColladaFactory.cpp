/*
 * Turns the records of a scene file into concrete engine objects and keeps nothing between calls.
 * Drawable objects take two steps: a mesh operation builds the geometry, skin or modular skin, and
 * the matching node operation then wraps that mesh. Operations for lights, cameras, meshes and the
 * animator answer a null record with null, while those for materials, plain nodes and billboards
 * pass the pointer on as it is.
 */
#include "engine/collada/CColladaFactory.h"

#include "engine/collada/CBillboardSceneNode.h"
#include "engine/collada/CCameraSceneNode.h"
#include "engine/collada/CLightSceneNode.h"
#include "engine/collada/CColladaMesh.h"
#include "engine/collada/CColladaModularSkinnedMesh.h"
#include "engine/collada/CModularSkinnedMeshSceneNode.h"
#include "engine/collada/CColladaMorphingMesh.h"
#include "engine/collada/CColladaSkinnedMesh.h"
#include "engine/collada/CSkinnedMeshSceneNode.h"
#include "engine/collada/CMaterial.h"
#include "engine/collada/CRootSceneNode.h"
#include "engine/collada/CSceneNode.h"
#include "engine/collada/CSceneNodeAnimator.h"
#include "engine/core/irrAllocator.h"
#include "engine/scene/CColladaMeshSceneNode.h"

namespace irr
{
namespace collada
{

scene::ILightSceneNode* CColladaFactory::createLight(const CColladaDatabase& db, SLight* light)
{
    // The constructor takes the record by reference, so null has to be caught before the
    // dereference.
    return light ? new (EMH_DEFAULT) CLightSceneNode(db, *light) : nullptr;
}

scene::ICameraSceneNode* CColladaFactory::createCameraNode(const CColladaDatabase& db, SCamera* camera)
{
    return camera ? new (EMH_DEFAULT) CCameraSceneNode(db, *camera) : nullptr;
}

CMaterial* CColladaFactory::createMaterial(const CColladaDatabase& db, SMaterial* record, IRootSceneNode* root)
{
    CMaterial* material = new (EMH_DEFAULT) CMaterial(db, record);
    // Preparation belongs to creation: callers receive the material as ready for the scene of
    // root. An override that builds its own material has to do this step too.
    material->prepareMaterial(root);
    return material;
}

scene::IColladaMesh* CColladaFactory::createGeometry(const CColladaDatabase& db, SGeometry* geometry)
{
    return geometry ? new (EMH_DEFAULT) CColladaMesh(db, *geometry) : nullptr;
}

scene::CColladaMeshSceneNode* CColladaFactory::createMeshNode(const CColladaDatabase& db, scene::IColladaMesh* mesh,
                                                              IRootSceneNode* root, void* userData)
{
    (void)db;
    (void)userData;
    // The node starts with no offset, the identity quaternion and unit scale, so placing it is
    // left to the caller. The mesh is passed on unchecked.
    return new (EMH_DEFAULT)
        scene::CColladaMeshSceneNode(mesh, root, nullptr, -1, core::vector3df(0.0f, 0.0f, 0.0f),
                                     core::quaternion(0.0f, 0.0f, 0.0f, 1.0f), core::vector3df(1.0f, 1.0f, 1.0f));
}

scene::IColladaMesh* CColladaFactory::createSkin(const CColladaDatabase& db, SController* controller,
                                                 res::vector<res::String>* skeleton, IRootSceneNode* root)
{
    // Only the controller is checked. A null skeleton is a normal argument and goes straight to
    // the mesh.
    return controller ? new (EMH_DEFAULT) CColladaSkinnedMesh(db, *controller, skeleton, root, true, nullptr) : nullptr;
}

scene::IColladaMesh* CColladaFactory::createMorph(const CColladaDatabase& db, SController* controller)
{
    return controller ? new (EMH_DEFAULT) CColladaMorphingMesh(db, *controller, true, nullptr) : nullptr;
}

scene::CColladaMeshSceneNode* CColladaFactory::createSkinNode(const CColladaDatabase& db, scene::IColladaMesh* mesh,
                                                              IRootSceneNode* root, void* userData)
{
    (void)db;
    (void)userData;
    // Starts from the same neutral transform as createMeshNode; only the node class differs, so a
    // change to the starting values belongs in all three mesh node operations.
    return new (EMH_DEFAULT)
        CSkinnedMeshSceneNode(mesh, root, nullptr, -1, core::vector3df(0.0f, 0.0f, 0.0f),
                              core::quaternion(0.0f, 0.0f, 0.0f, 1.0f), core::vector3df(1.0f, 1.0f, 1.0f));
}

scene::IColladaMesh* CColladaFactory::createModularSkin(const CColladaDatabase& db, SInstanceModularSkin* instance,
                                                        IRootSceneNode* root)
{
    // The instance goes on as a pointer, together with root, under which the modules are built.
    return instance ? new (EMH_DEFAULT) CColladaModularSkinnedMesh(db, instance, root, -1, true, nullptr) : nullptr;
}

scene::CColladaMeshSceneNode* CColladaFactory::createModularSkinNode(const CColladaDatabase& db,
                                                                     scene::IColladaMesh* mesh, IRootSceneNode* root,
                                                                     void* userData)
{
    (void)db;
    (void)userData;
    return new (EMH_DEFAULT)
        CModularSkinnedMeshSceneNode(mesh, root, nullptr, -1, core::vector3df(0.0f, 0.0f, 0.0f),
                                     core::quaternion(0.0f, 0.0f, 0.0f, 1.0f), core::vector3df(1.0f, 1.0f, 1.0f));
}

scene::ISceneNode* CColladaFactory::createNode(const CColladaDatabase& db, SNode* node)
{
    // A null record is allowed here and still gives a node, unlike in the mesh operations.
    return new (EMH_DEFAULT) CSceneNode(db, node);
}

scene::ISceneNode* CColladaFactory::createBillboard(const CColladaDatabase& db, SNode* node)
{
    // Receives the whole node record, not the billboard record within it.
    return new (EMH_DEFAULT) CBillboardSceneNode(db, node);
}

CSceneNodeAnimator* CColladaFactory::createAnimator(const CColladaDatabase& db, SLibraryAnimationClips* clips)
{
    // CColladaDatabase::constructAnimator treats null as having no animator and stops there.
    return clips ? new (EMH_DEFAULT) CSceneNodeAnimator(db, *clips) : nullptr;
}

IRootSceneNode* CColladaFactory::createScene(const CColladaDatabase& db)
{
    // Each call gives a new root, so two scenes of one file do not share a root or its lists.
    return new (EMH_DEFAULT) CRootSceneNode(db);
}

} // namespace collada
} // namespace irr
