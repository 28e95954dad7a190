// Keeps a node, seen as an ellipsoid, out of the triangles of a selector: its moves slide along walls and floors,
// and gravity pulls it down until it stands on something.
#pragma once

#include "engine/core/triangle3d.h"
#include "engine/core/vector3d.h"
#include "engine/scene/ISceneNodeAnimatorCollisionResponse.h"

namespace irr
{
namespace scene
{

class ISceneManager;
class CSceneNodeAnimatorCollisionResponse : public ISceneNodeAnimatorCollisionResponse
{
public:
    //! Grabs world. The manager and the node are not grabbed (the node holds this animator). gravityPerSecond is an
    //! acceleration in units per second squared; ellipsoidTranslation is the ellipsoid centre's offset from the
    //! node's position; slidingValue the gap kept to surfaces, in ellipsoid radii.
    CSceneNodeAnimatorCollisionResponse(ISceneManager* scenemanager, ITriangleSelector* world, ISceneNode* object,
                                        const core::vector3df& ellipsoidRadius = core::vector3df(30, 60, 30),
                                        const core::vector3df& gravityPerSecond = core::vector3df(0, -100.0f, 0),
                                        const core::vector3df& ellipsoidTranslation = core::vector3df(0, 0, 0),
                                        f32 slidingValue = 0.0005f);

    ~CSceneNodeAnimatorCollisionResponse() override;

    //! Moves the node from where it was after the last step towards where it is now, plus its fall, through the
    //! world. A node other than its own becomes its node and is only measured this time.
    void animateNode(ISceneNode* node, u32 timeMs) override;

    ISceneNodeAnimator* createClone() override;

    //! "Radius", "Gravity", "Translation".
    void serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions* options = nullptr) const override;
    void deserializeAttributes(io::IAttributes* in, io::SAttributeReadWriteOptions* options = nullptr) override;

    ESCENE_NODE_ANIMATOR_TYPE getType() const override;

    bool isFalling() const override { return Falling; }
    void jump(f32 jumpSpeed) override;

    void setEllipsoidRadius(const core::vector3df& radius) override { Radius = radius; }
    core::vector3df getEllipsoidRadius() const override { return Radius; }
    void setGravity(const core::vector3df& gravity) override { Gravity = gravity; }
    core::vector3df getGravity() const override { return Gravity; }
    void setEllipsoidTranslation(const core::vector3df& translation) override { Translation = translation; }
    core::vector3df getEllipsoidTranslation() const override { return Translation; }

    void setWorld(ITriangleSelector* newWorld) override;
    ITriangleSelector* getWorld() const override { return World; }

    void setNode(ISceneNode* node) override;
    ISceneNode* getNode() const override { return Object; }

    bool collisionOccurred() const override { return CollisionOccurred; }
    const core::triangle3df& getCollisionTriangle() const override { return CollisionTriangle; }
    const core::vector3df& getCollisionPoint() const override { return CollisionPoint; }

private:
    core::vector3df Radius;
    core::vector3df Gravity;
    core::vector3df Translation;
    core::vector3df LastPosition;
    //! Units per second, along the gravity.
    core::vector3df FallingVelocity;
    core::triangle3df CollisionTriangle;
    core::vector3df CollisionPoint;
    ITriangleSelector* World;
    ISceneNode* Object;
    ISceneManager* SceneManager;
    u32 LastTime = 0;
    f32 SlidingSpeed;
    bool Falling = false;
    bool FirstUpdate = true;
    bool CollisionOccurred = false;
};

} // namespace scene
} // namespace irr
