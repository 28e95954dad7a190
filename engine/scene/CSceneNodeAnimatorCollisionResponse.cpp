#include "engine/scene/CSceneNodeAnimatorCollisionResponse.h"

#include "engine/core/irrAllocator.h"
#include "engine/io/IAttributes.h"
#include "engine/scene/ISceneCollisionManager.h"
#include "engine/scene/ISceneManager.h"
#include "engine/scene/ISceneNode.h"
#include "engine/scene/ITriangleSelector.h"

namespace irr
{
namespace scene
{

CSceneNodeAnimatorCollisionResponse::CSceneNodeAnimatorCollisionResponse(
    ISceneManager* scenemanager, ITriangleSelector* world, ISceneNode* object, const core::vector3df& ellipsoidRadius,
    const core::vector3df& gravityPerSecond, const core::vector3df& ellipsoidTranslation, f32 slidingValue)
    : Radius(ellipsoidRadius), Gravity(gravityPerSecond), Translation(ellipsoidTranslation), World(world),
      Object(nullptr), SceneManager(scenemanager), SlidingSpeed(slidingValue)
{
    if (World)
        World->grab();
    setNode(object);
}

CSceneNodeAnimatorCollisionResponse::~CSceneNodeAnimatorCollisionResponse()
{
    if (World)
        World->drop();
}

void CSceneNodeAnimatorCollisionResponse::setWorld(ITriangleSelector* newWorld)
{
    if (newWorld)
        newWorld->grab();
    if (World)
        World->drop();
    World = newWorld;
    FirstUpdate = true;
}

void CSceneNodeAnimatorCollisionResponse::setNode(ISceneNode* node)
{
    Object = node;
    if (Object)
        LastPosition = Object->getPosition();
    FirstUpdate = true;
}

void CSceneNodeAnimatorCollisionResponse::jump(f32 jumpSpeed)
{
    core::vector3df up = Gravity;
    up.normalize();
    FallingVelocity -= up * jumpSpeed;
    Falling = true;
}

void CSceneNodeAnimatorCollisionResponse::animateNode(ISceneNode* node, u32 timeMs)
{
    CollisionOccurred = false;
    if (node != Object)
    {
        setNode(node);
        return;
    }
    if (!node || !World || !SceneManager)
        return;
    ISceneCollisionManager* collision = SceneManager->getSceneCollisionManager();
    if (!collision)
        return;

    if (FirstUpdate)
    {
        LastPosition = Object->getPosition();
        Falling = false;
        LastTime = timeMs;
        FallingVelocity.set(0.0f, 0.0f, 0.0f);
        FirstUpdate = false;
    }

    const s32 elapsed = static_cast<s32>(timeMs - LastTime);
    const f32 seconds = elapsed > 0 ? static_cast<f32>(elapsed) * 0.001f : 0.0f;
    LastTime = timeMs;

    // What moved the node since the last step (other animators, the game) is the wanted move.
    const core::vector3df move = Object->getPosition() - LastPosition;
    FallingVelocity += Gravity * seconds;
    // The fall of this step: the speed it has now over the time that passed.
    const core::vector3df fall = FallingVelocity * seconds;

    if (move.getLengthSQ() != 0.0f || fall.getLengthSQ() != 0.0f)
    {
        const core::triangle3df noTriangle;
        CollisionTriangle = noTriangle;
        bool falling = false;
        core::vector3df result = collision->getCollisionResultPosition(World, LastPosition - Translation, Radius,
                                                                       move, CollisionTriangle, CollisionPoint,
                                                                       falling, SlidingSpeed, fall);
        CollisionOccurred = CollisionTriangle != noTriangle;
        result += Translation;

        // Standing stops the fall; a rising jump that hits nothing keeps its speed.
        Falling = falling;
        if (!falling)
            FallingVelocity.set(0.0f, 0.0f, 0.0f);
        Object->setPosition(result);
    }
    LastPosition = Object->getPosition();
}

ISceneNodeAnimator* CSceneNodeAnimatorCollisionResponse::createClone()
{
    return new (EMH_DEFAULT)
        CSceneNodeAnimatorCollisionResponse(SceneManager, World, Object, Radius, Gravity, Translation, SlidingSpeed);
}

void CSceneNodeAnimatorCollisionResponse::serializeAttributes(io::IAttributes* out,
                                                              io::SAttributeReadWriteOptions*) const
{
    if (!out)
        return;
    out->addVector3d("Radius", Radius);
    out->addVector3d("Gravity", Gravity);
    out->addVector3d("Translation", Translation);
}

void CSceneNodeAnimatorCollisionResponse::deserializeAttributes(io::IAttributes* in,
                                                                io::SAttributeReadWriteOptions*)
{
    if (!in)
        return;
    Radius = in->getAttributeAsVector3d("Radius");
    Gravity = in->getAttributeAsVector3d("Gravity");
    Translation = in->getAttributeAsVector3d("Translation");
}

ESCENE_NODE_ANIMATOR_TYPE CSceneNodeAnimatorCollisionResponse::getType() const
{
    return ESNAT_COLLISION_RESPONSE;
}

} // namespace scene
} // namespace irr
