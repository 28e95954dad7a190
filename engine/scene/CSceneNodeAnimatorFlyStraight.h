// Flies a node along a straight line from a start point to an end point, once or over and over.
#pragma once

#include "engine/core/vector3d.h"
#include "engine/scene/ISceneNodeAnimator.h"

namespace irr
{
namespace scene
{

class CSceneNodeAnimatorFlyStraight : public ISceneNodeAnimator
{
public:
    //! The way takes timeForWay milliseconds from timeMs on; with loop the node jumps back to the start each time
    //! it arrives, without it stays at the end.
    CSceneNodeAnimatorFlyStraight(const core::vector3df& startPoint, const core::vector3df& endPoint,
                                  u32 timeForWay, bool loop, u32 timeMs);

    void animateNode(ISceneNode* node, u32 timeMs) override;

    ISceneNodeAnimator* createClone() override;

    //! "Start", "End", "TimeForWay", "Loop".
    void serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions* options = nullptr) const override;
    void deserializeAttributes(io::IAttributes* in, io::SAttributeReadWriteOptions* options = nullptr) override;

    ESCENE_NODE_ANIMATOR_TYPE getType() const override;

    //! Whether a flight without loop has reached its end.
    bool hasFinished() const { return HasFinished; }

private:
    void recalculateIntermediateValues();

    core::vector3df Start;
    core::vector3df End;
    core::vector3df Vector;
    f32 TimeFactor = 0.0f;
    u32 StartTime;
    u32 TimeForWay;
    bool Loop;
    bool HasFinished = false;
};

} // namespace scene
} // namespace irr
