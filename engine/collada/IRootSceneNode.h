// The root part of a constructed scene: the per-scene lists through which the database, the animator and the nodes
// of one scene find each other, and a handle on the scene file.
#pragma once

#include "engine/collada/IObject.h"
#include "engine/core/irrList.h"

namespace irr
{
class IReferenceCounted;

namespace scene
{
class ICameraSceneNode;
class ILightSceneNode;
class IMesh;
class ISceneNode;
} // namespace scene

namespace collada
{

class CColladaSkinnedMesh;
class CImage;

class IRootSceneNode : public IObject
{
public:
    explicit IRootSceneNode(const CColladaDatabase& database) : IObject(database) {}

    //! Drops the references of the material and image lists; the other lists own nothing.
    ~IRootSceneNode() override;

    //! Appends to the skinned-mesh list.
    virtual void addSkinnedMesh(CColladaSkinnedMesh* mesh);
    //! Takes a mesh that is going away off the skinned-mesh list.
    void removeSkinnedMesh(CColladaSkinnedMesh* mesh);

    //! The scene-node part of the root.
    virtual scene::ISceneNode* getSceneNode() = 0;

    //! Whether constructScene has finished the tree.
    virtual bool isConstructed() const = 0;
    virtual void setConstructed(bool constructed) = 0;

    //! Takes a particle system that is going away off the list.
    void removeParticleSystem(scene::ISceneNode* node);

    //! The first particle system whose UID equals id ignoring case, or null.
    scene::ISceneNode* getParticleSystem(const c8* id) const;

    //! Appends a camera, taking a reference: the root lets go of the cameras' targets before its tree goes.
    void addCamera(scene::ICameraSceneNode* camera);

    //! Adds an image (taking a reference) unless the list has it; the images the scene's materials and animator use.
    void addImage(CImage* image);

    //! Not owned, except cameras, materials and images (one reference each).
    core::list<scene::ISceneNode*> ParticleSystems;
    core::list<CColladaSkinnedMesh*> SkinnedMeshes;
    core::list<scene::IMesh*> MorphingMeshes;
    core::list<scene::ICameraSceneNode*> Cameras;
    core::list<IReferenceCounted*> Materials;
    core::list<CImage*> Images;
    core::list<scene::ILightSceneNode*> Lights;
};

} // namespace collada
} // namespace irr
