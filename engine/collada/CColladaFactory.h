// Creates every engine object that a scene file yields. A program replaces one kind of object by deriving its own
// factory, overriding that operation and passing an instance to CColladaDatabase::constructScene.
//
// Every operation returns a new object carrying one reference for the caller, or null when nothing is to be
// built. The factory is stateless: one instance serves any number of files and scenes at once. Operations for the
// meshes, skins, materials, lights, cameras, particle systems and forces join this table with the classes they
// build.
#pragma once

#include "engine/collada/SCollada.h"

namespace irr
{
namespace scene
{
class CColladaMeshSceneNode;
class ICameraSceneNode;
class ILightSceneNode;
class IColladaMesh;
class ISceneNode;
} // namespace scene

namespace collada
{

class CColladaDatabase;
class CMaterial;
class CSceneNodeAnimator;
class IRootSceneNode;

class CColladaFactory
{
public:
    constexpr CColladaFactory() = default;
    virtual ~CColladaFactory() = default;

    //! A light node for a light record.
    virtual scene::ILightSceneNode* createLight(const CColladaDatabase& db, SLight* light);

    //! A camera node for a camera record.
    virtual scene::ICameraSceneNode* createCameraNode(const CColladaDatabase& db, SCamera* camera);

    //! A material prepared from record for the scene of root.
    virtual CMaterial* createMaterial(const CColladaDatabase& db, SMaterial* record, IRootSceneNode* root);

    //! A static mesh of a geometry record.
    virtual scene::IColladaMesh* createGeometry(const CColladaDatabase& db, SGeometry* geometry);

    //! A plain transform node for a node record (null: a node without record).
    virtual scene::ISceneNode* createNode(const CColladaDatabase& db, SNode* node);

    //! A node that turns to face the camera.
    virtual scene::ISceneNode* createBillboard(const CColladaDatabase& db, SNode* node);

    //! A node that draws mesh; userData is the node record's user property (not used here).
    virtual scene::CColladaMeshSceneNode* createMeshNode(const CColladaDatabase& db, scene::IColladaMesh* mesh,
                                                         IRootSceneNode* root, void* userData);

    //! A skinned mesh of a skin controller: scratch process buffers, no driver. skeleton is null from the database.
    virtual scene::IColladaMesh* createSkin(const CColladaDatabase& db, SController* controller,
                                            res::vector<res::String>* skeleton, IRootSceneNode* root);

    //! A morphing mesh of a morph controller: scratch process buffers, no driver.
    virtual scene::IColladaMesh* createMorph(const CColladaDatabase& db, SController* controller);

    //! A node that draws a skinned mesh.
    virtual scene::CColladaMeshSceneNode* createSkinNode(const CColladaDatabase& db, scene::IColladaMesh* mesh,
                                                         IRootSceneNode* root, void* userData);

    //! A modular skinned mesh of a modular skin instance (checked), its modules built under root.
    virtual scene::IColladaMesh* createModularSkin(const CColladaDatabase& db, SInstanceModularSkin* instance,
                                                   IRootSceneNode* root);

    //! A node that draws a modular skinned mesh.
    virtual scene::CColladaMeshSceneNode* createModularSkinNode(const CColladaDatabase& db, scene::IColladaMesh* mesh,
                                                                IRootSceneNode* root, void* userData);

    //! The animator of a file, its timeline on clips (the root record's clip library).
    virtual CSceneNodeAnimator* createAnimator(const CColladaDatabase& db, SLibraryAnimationClips* clips);

    //! The root of a constructed scene; it must offer the lists of IRootSceneNode.
    virtual IRootSceneNode* createScene(const CColladaDatabase& db);
};

} // namespace collada
} // namespace irr
