#include "engine/scene/CSceneNodeAnimatorFollowSpline.h"

#include "engine/core/irrAllocator.h"
#include "engine/io/IAttributes.h"
#include "engine/scene/ISceneNode.h"

#include <cmath>
#include <cstdio>

namespace irr
{
namespace scene
{

CSceneNodeAnimatorFollowSpline::CSceneNodeAnimatorFollowSpline(s32 startTime,
                                                               const core::array<core::vector3df>& points,
                                                               f32 speed, f32 tightness)
    : Points(points), Speed(speed), Tightness(tightness), StartTime(startTime)
{
}

void CSceneNodeAnimatorFollowSpline::animateNode(ISceneNode* node, u32 timeMs)
{
    if (!node)
        return;
    const s32 count = static_cast<s32>(Points.size());
    if (count == 0)
        return;
    if (count == 1)
    {
        node->setPosition(Points[0]);
        return;
    }

    // In doubles: the clock runs for days and a float would lose the fraction between two points.
    const f64 dt = static_cast<f64>(static_cast<s32>(timeMs - static_cast<u32>(StartTime))) *
                   static_cast<f64>(Speed) * 0.001;
    const f64 whole = std::floor(dt);
    const f32 u = static_cast<f32>(dt - whole);
    // Wrapped into 0..count-1 for any sign, so a time before the start or a negative speed stays on the curve.
    auto point = [this, count](s64 index) -> const core::vector3df&
    {
        s64 i = index % count;
        if (i < 0)
            i += count;
        return Points[static_cast<u32>(i)];
    };
    const s64 index = static_cast<s64>(whole);
    const core::vector3df& p0 = point(index - 1);
    const core::vector3df& p1 = point(index);
    const core::vector3df& p2 = point(index + 1);
    const core::vector3df& p3 = point(index + 2);

    // Hermite basis.
    const f32 h1 = 2.0f * u * u * u - 3.0f * u * u + 1.0f;
    const f32 h2 = -2.0f * u * u * u + 3.0f * u * u;
    const f32 h3 = u * u * u - 2.0f * u * u + u;
    const f32 h4 = u * u * u - u * u;

    const core::vector3df t1 = (p2 - p0) * Tightness;
    const core::vector3df t2 = (p3 - p1) * Tightness;

    node->setPosition(p1 * h1 + p2 * h2 + t1 * h3 + t2 * h4);
}

ISceneNodeAnimator* CSceneNodeAnimatorFollowSpline::createClone()
{
    return new (EMH_DEFAULT) CSceneNodeAnimatorFollowSpline(StartTime, Points, Speed, Tightness);
}

void CSceneNodeAnimatorFollowSpline::serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions*) const
{
    if (!out)
        return;
    out->addFloat("Speed", Speed);
    out->addFloat("Tightness", Tightness);
    for (u32 i = 0; i < Points.size(); ++i)
    {
        c8 name[32];
        std::snprintf(name, sizeof(name), "Point%u", i + 1);
        out->addVector3d(name, Points[i]);
    }
}

void CSceneNodeAnimatorFollowSpline::deserializeAttributes(io::IAttributes* in, io::SAttributeReadWriteOptions*)
{
    if (!in)
        return;
    Speed = in->getAttributeAsFloat("Speed");
    Tightness = in->getAttributeAsFloat("Tightness");
    Points.clear();
    for (u32 i = 1;; ++i)
    {
        c8 name[32];
        std::snprintf(name, sizeof(name), "Point%u", i);
        if (!in->existsAttribute(name))
            break;
        Points.push_back(in->getAttributeAsVector3d(name));
    }
}

ESCENE_NODE_ANIMATOR_TYPE CSceneNodeAnimatorFollowSpline::getType() const
{
    return ESNAT_FOLLOW_SPLINE;
}

} // namespace scene
} // namespace irr
