#include "engine/scene/CSceneNodeAnimatorFlyCircle.h"

#include "engine/core/irrAllocator.h"
#include "engine/io/IAttributes.h"
#include "engine/scene/ISceneNode.h"

#include <cmath>

namespace irr
{
namespace scene
{

CSceneNodeAnimatorFlyCircle::CSceneNodeAnimatorFlyCircle(u32 timeMs, const core::vector3df& center, f32 radius,
                                                         f32 speed, const core::vector3df& direction)
    : Center(center), Direction(direction), Radius(radius), Speed(speed), StartTime(timeMs)
{
    init();
}

void CSceneNodeAnimatorFlyCircle::init()
{
    if (Direction.getLengthSQ() == 0.0f)
        Direction.set(0.0f, 1.0f, 0.0f);
    Direction.normalize();
    // Any vector not along the direction gives the first axis; the second is perpendicular to both.
    if (Direction.Y != 0.0f)
        VecV = core::vector3df(50.0f, 0.0f, 0.0f).crossProduct(Direction);
    else
        VecV = core::vector3df(0.0f, 50.0f, 0.0f).crossProduct(Direction);
    VecV.normalize();
    VecU = VecV.crossProduct(Direction);
    VecU.normalize();
}

void CSceneNodeAnimatorFlyCircle::animateNode(ISceneNode* node, u32 timeMs)
{
    if (!node)
        return;
    // Signed, so that a time just before the start stays a small negative angle rather than a wrapped huge one.
    const f32 t = static_cast<f32>(static_cast<s32>(timeMs - StartTime)) * Speed;
    node->setPosition(Center + (VecU * std::cos(t) + VecV * std::sin(t)) * Radius);
}

ISceneNodeAnimator* CSceneNodeAnimatorFlyCircle::createClone()
{
    return new (EMH_DEFAULT) CSceneNodeAnimatorFlyCircle(StartTime, Center, Radius, Speed, Direction);
}

void CSceneNodeAnimatorFlyCircle::serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions*) const
{
    if (!out)
        return;
    out->addVector3d("Center", Center);
    out->addFloat("Radius", Radius);
    out->addFloat("Speed", Speed);
    out->addVector3d("Direction", Direction);
}

void CSceneNodeAnimatorFlyCircle::deserializeAttributes(io::IAttributes* in, io::SAttributeReadWriteOptions*)
{
    if (!in)
        return;
    Center = in->getAttributeAsVector3d("Center");
    Radius = in->getAttributeAsFloat("Radius");
    Speed = in->getAttributeAsFloat("Speed");
    Direction = in->getAttributeAsVector3d("Direction");
    init();
}

ESCENE_NODE_ANIMATOR_TYPE CSceneNodeAnimatorFlyCircle::getType() const
{
    return ESNAT_FLY_CIRCLE;
}

} // namespace scene
} // namespace irr
