#include "engine/scene/CSceneNodeAnimatorFlyStraight.h"

#include "engine/core/irrAllocator.h"
#include "engine/io/IAttributes.h"
#include "engine/scene/ISceneNode.h"

#include <cmath>

namespace irr
{
namespace scene
{

CSceneNodeAnimatorFlyStraight::CSceneNodeAnimatorFlyStraight(const core::vector3df& startPoint,
                                                             const core::vector3df& endPoint, u32 timeForWay,
                                                             bool loop, u32 timeMs)
    : Start(startPoint), End(endPoint), StartTime(timeMs), TimeForWay(timeForWay), Loop(loop)
{
    recalculateIntermediateValues();
}

void CSceneNodeAnimatorFlyStraight::recalculateIntermediateValues()
{
    Vector = End - Start;
    // A way of no time has no speed: the node is at the end at once (see animateNode).
    TimeFactor = TimeForWay ? Vector.getLength() / static_cast<f32>(TimeForWay) : 0.0f;
    Vector.normalize();
}

void CSceneNodeAnimatorFlyStraight::animateNode(ISceneNode* node, u32 timeMs)
{
    if (!node)
        return;
    // Before the start the node waits at the start point.
    const s32 elapsed = static_cast<s32>(timeMs - StartTime);
    const u32 t = elapsed > 0 ? static_cast<u32>(elapsed) : 0u;

    core::vector3df pos = Start;
    if (TimeForWay == 0)
    {
        pos = End;
        HasFinished = !Loop;
    }
    else if (!Loop && t >= TimeForWay)
    {
        pos = End;
        HasFinished = true;
    }
    else
    {
        pos += Vector * (static_cast<f32>(t % TimeForWay) * TimeFactor);
    }
    node->setPosition(pos);
}

ISceneNodeAnimator* CSceneNodeAnimatorFlyStraight::createClone()
{
    return new (EMH_DEFAULT) CSceneNodeAnimatorFlyStraight(Start, End, TimeForWay, Loop, StartTime);
}

void CSceneNodeAnimatorFlyStraight::serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions*) const
{
    if (!out)
        return;
    out->addVector3d("Start", Start);
    out->addVector3d("End", End);
    out->addInt("TimeForWay", static_cast<s32>(TimeForWay));
    out->addBool("Loop", Loop);
}

void CSceneNodeAnimatorFlyStraight::deserializeAttributes(io::IAttributes* in, io::SAttributeReadWriteOptions*)
{
    if (!in)
        return;
    Start = in->getAttributeAsVector3d("Start");
    End = in->getAttributeAsVector3d("End");
    const s32 timeForWay = in->getAttributeAsInt("TimeForWay");
    TimeForWay = timeForWay > 0 ? static_cast<u32>(timeForWay) : 0u;
    Loop = in->getAttributeAsBool("Loop");
    HasFinished = false;
    recalculateIntermediateValues();
}

ESCENE_NODE_ANIMATOR_TYPE CSceneNodeAnimatorFlyStraight::getType() const
{
    return ESNAT_FLY_STRAIGHT;
}

} // namespace scene
} // namespace irr
