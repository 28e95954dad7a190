// Moves a node along a closed Hermite spline through a list of points.
#pragma once

#include "engine/core/irrArray.h"
#include "engine/core/vector3d.h"
#include "engine/scene/ISceneNodeAnimator.h"

namespace irr
{
namespace scene
{

class CSceneNodeAnimatorFollowSpline : public ISceneNodeAnimator
{
public:
    //! speed is in points per second; tightness scales the tangents (0.5 gives a Catmull-Rom curve, 0 straight
    //! lines with easing at the points). After the last point the node flies back to the first.
    CSceneNodeAnimatorFollowSpline(s32 startTime, const core::array<core::vector3df>& points, f32 speed = 1.0f,
                                   f32 tightness = 0.5f);

    void animateNode(ISceneNode* node, u32 timeMs) override;

    ISceneNodeAnimator* createClone() override;

    //! "Speed", "Tightness" and the points as "Point1", "Point2", ...
    void serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions* options = nullptr) const override;
    //! Reads "Point1" onwards until one is missing.
    void deserializeAttributes(io::IAttributes* in, io::SAttributeReadWriteOptions* options = nullptr) override;

    ESCENE_NODE_ANIMATOR_TYPE getType() const override;

    const core::array<core::vector3df>& getPoints() const { return Points; }

private:
    core::array<core::vector3df> Points;
    f32 Speed;
    f32 Tightness;
    s32 StartTime;
};

} // namespace scene
} // namespace irr
