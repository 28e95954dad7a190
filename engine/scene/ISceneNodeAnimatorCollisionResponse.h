// The collision response animator as the scene manager hands it out: an ellipsoid kept out of a selector's
// triangles, with gravity, sliding and jumping.
#pragma once

#include "engine/core/triangle3d.h"
#include "engine/core/vector3d.h"
#include "engine/scene/ISceneNodeAnimator.h"

namespace irr
{
namespace scene
{

class ITriangleSelector;

class ISceneNodeAnimatorCollisionResponse : public ISceneNodeAnimator
{
public:
    //! Whether the last step found nothing below the node.
    virtual bool isFalling() const = 0;

    //! Starts a jump: an upward speed (against gravity) in units per second.
    virtual void jump(f32 jumpSpeed) = 0;

    virtual void setEllipsoidRadius(const core::vector3df& radius) = 0;
    virtual core::vector3df getEllipsoidRadius() const = 0;

    //! An acceleration in units per second squared.
    virtual void setGravity(const core::vector3df& gravity) = 0;
    virtual core::vector3df getGravity() const = 0;

    //! The ellipsoid centre's offset from the node's position.
    virtual void setEllipsoidTranslation(const core::vector3df& translation) = 0;
    virtual core::vector3df getEllipsoidTranslation() const = 0;

    //! Grabs the new world and drops the old one.
    virtual void setWorld(ITriangleSelector* newWorld) = 0;
    virtual ITriangleSelector* getWorld() const = 0;

    //! Takes node as the one to move and measures from where it stands.
    virtual void setNode(ISceneNode* node) = 0;
    virtual ISceneNode* getNode() const = 0;

    //! Whether the last step touched a triangle, and which one and where.
    virtual bool collisionOccurred() const = 0;
    virtual const core::triangle3df& getCollisionTriangle() const = 0;
    virtual const core::vector3df& getCollisionPoint() const = 0;
};

} // namespace scene
} // namespace irr
