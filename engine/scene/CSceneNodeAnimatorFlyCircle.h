// Flies a node around a circle at a constant angular speed.
#pragma once

#include "engine/core/vector3d.h"
#include "engine/scene/ISceneNodeAnimator.h"

namespace irr
{
namespace scene
{

class CSceneNodeAnimatorFlyCircle : public ISceneNodeAnimator
{
public:
    //! speed is in radians per millisecond; the circle lies in the plane whose normal is direction (a zero
    //! direction means up, (0, 1, 0)). The flight starts at timeMs.
    CSceneNodeAnimatorFlyCircle(u32 timeMs, const core::vector3df& center, f32 radius, f32 speed,
                                const core::vector3df& direction);

    //! Places node on the circle at the angle (timeMs - start) × speed.
    void animateNode(ISceneNode* node, u32 timeMs) override;

    ISceneNodeAnimator* createClone() override;

    //! "Center", "Radius", "Speed", "Direction".
    void serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions* options = nullptr) const override;
    void deserializeAttributes(io::IAttributes* in, io::SAttributeReadWriteOptions* options = nullptr) override;

    ESCENE_NODE_ANIMATOR_TYPE getType() const override;

private:
    //! The two axes of the circle's plane, from the direction.
    void init();

    core::vector3df Center;
    core::vector3df Direction;
    core::vector3df VecU;
    core::vector3df VecV;
    f32 Radius;
    f32 Speed;
    u32 StartTime;
};

} // namespace scene
} // namespace irr
