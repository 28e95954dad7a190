// Turns a node at a constant rate.
#pragma once

#include "engine/core/quaternion.h"
#include "engine/scene/ISceneNodeAnimator.h"

namespace irr
{
namespace scene
{

class CSceneNodeAnimatorRotation : public ISceneNodeAnimator
{
public:
    //! rotation is the turn per 10 ms; timeMs the time from which the first step counts.
    CSceneNodeAnimatorRotation(u32 timeMs, const core::quaternion& rotation);

    ~CSceneNodeAnimatorRotation() override = default;

    //! Turns node by the rotation for every 10 ms since the last step, about the node's own axes, and marks its
    //! rotation as changed. Nothing for a null node or when no time passed.
    void animateNode(ISceneNode* node, u32 timeMs) override;

    //! Same rotation and start time, no timeline controller.
    ISceneNodeAnimator* createClone() override;

    //! "Rotation" as a quaternion; the start time is not stored.
    void serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions* options = nullptr) const override;
    void deserializeAttributes(io::IAttributes* in, io::SAttributeReadWriteOptions* options = nullptr) override;

    ESCENE_NODE_ANIMATOR_TYPE getType() const override;

    const core::quaternion& getRotation() const { return Rotation; }
    u32 getStartTime() const { return StartTime; }

private:
    core::quaternion Rotation;
    u32 StartTime;
};

} // namespace scene
} // namespace irr
