#include "engine/scene/CSceneNodeAnimatorRotation.h"

#include "engine/core/irrAllocator.h"
#include "engine/io/IAttributes.h"
#include "engine/scene/ISceneNode.h"

#include <cmath>

namespace irr
{
namespace scene
{

CSceneNodeAnimatorRotation::CSceneNodeAnimatorRotation(u32 timeMs, const core::quaternion& rotation)
    : Rotation(rotation), StartTime(timeMs)
{
}

void CSceneNodeAnimatorRotation::animateNode(ISceneNode* node, u32 timeMs)
{
    if (!node || timeMs == StartTime)
        return;

    // The unsigned difference stays right across a wrap of the millisecond clock.
    const f32 steps = static_cast<f32>(timeMs - StartTime) / 10.0f;

    // A turn rate is an angle about an axis: the turn for the elapsed time is that angle times the number of steps
    // about the same axis, and composing it keeps the node's quaternion a unit one (adding components would not).
    // The half angle comes from atan2 in double precision, which also copes with a rate that is not normalised;
    // acos in float would lose small rates, whose cosine part is too close to 1.
    const f64 x = Rotation.X, y = Rotation.Y, z = Rotation.Z, w = Rotation.W;
    const f64 sine = std::sqrt(x * x + y * y + z * z);
    core::quaternion turn;
    if (sine > 0.0)
    {
        const f64 half = std::atan2(sine, w) * static_cast<f64>(steps);
        const f64 scale = std::sin(half) / sine;
        turn.set(static_cast<f32>(x * scale), static_cast<f32>(y * scale), static_cast<f32>(z * scale),
                 static_cast<f32>(std::cos(half)));
    }

    // The turn applies first, in the node's own frame, so a tilted node spins about its own axis.
    core::quaternion rotation = node->getRotation() * turn;
    rotation.normalize();
    node->setRotation(rotation);

    StartTime = timeMs;
}

ISceneNodeAnimator* CSceneNodeAnimatorRotation::createClone()
{
    return new (EMH_DEFAULT) CSceneNodeAnimatorRotation(StartTime, Rotation);
}

void CSceneNodeAnimatorRotation::serializeAttributes(io::IAttributes* out,
                                                     io::SAttributeReadWriteOptions* options) const
{
    (void)options;
    if (out)
        out->addQuaternion("Rotation", Rotation);
}

void CSceneNodeAnimatorRotation::deserializeAttributes(io::IAttributes* in, io::SAttributeReadWriteOptions* options)
{
    (void)options;
    if (in)
        Rotation = in->getAttributeAsQuaternion("Rotation");
}

ESCENE_NODE_ANIMATOR_TYPE CSceneNodeAnimatorRotation::getType() const
{
    return ESNAT_ROTATION;
}

} // namespace scene
} // namespace irr
