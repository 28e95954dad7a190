#include "engine/ps/PMotionModel.h"

#include "engine/core/irrMath.h"
#include "engine/ps/PSRandom.h"

#include <cmath>

namespace irr
{
namespace ps
{

PMotionModel::PMotionModel()
{
    registerPParameter(Direction, "Direction");
    registerPParameter(DirectionVariation, "DirectionVariation");
    registerPParameter(Speed, "Speed");
    registerPParameter(SpeedVariation, "SpeedVariation");
}

void PMotionModel::turnZXY(core::vector3df& v, f32 aboutZ, f32 aboutX, f32 aboutY)
{
    f32 c = std::cos(aboutZ);
    f32 s = std::sin(aboutZ);
    const f32 x1 = v.X * c - v.Y * s;
    const f32 y1 = v.X * s + v.Y * c;
    c = std::cos(aboutX);
    s = std::sin(aboutX);
    const f32 y2 = y1 * c - v.Z * s;
    const f32 z1 = y1 * s + v.Z * c;
    c = std::cos(aboutY);
    s = std::sin(aboutY);
    v.set(x1 * c - z1 * s, y2, x1 * s + z1 * c);
}

void PMotionModel::initPMotion(u32 first, u32 last)
{
    PSRandom& random = getPRand();
    const f32 a = Speed * SpeedVariation;
    const bool noDirection = std::fabs(Direction.X) <= 0.000001f && std::fabs(Direction.Y) <= 0.000001f &&
                             std::fabs(Direction.Z) <= 0.000001f;
    for (u32 i = first; i < last; ++i)
    {
        const f32 d = -a / 2.0f + a * random.draw();
        core::vector3df dir;
        if (noDirection)
        {
            const f32 r1 = random.draw();
            const f32 r2 = random.draw();
            const f32 r3 = random.draw();
            dir.set(r1 - 0.5f, r2 - 0.5f, r3 - 0.5f);
        }
        else if (DirectionVariation > 0.0f)
        {
            const f32 w = DirectionVariation * 180.0f;
            const f32 z = (-w / 2.0f + w * random.draw()) * core::DEGTORAD;
            const f32 x = (-w / 2.0f + w * random.draw()) * core::DEGTORAD;
            const f32 y = (-w / 2.0f + w * random.draw()) * core::DEGTORAD;
            dir = Direction;
            turnZXY(dir, z, x, y);
        }
        else
        {
            dir = Direction;
        }
        if (dir.getLengthSQ() != 0.0f)
            dir.normalize();
        Particles[i].Velocity = dir * (Speed + d);
    }
}

void PMotionModel::applyPMotion(u32 first, u32 last)
{
    for (u32 i = first; i < last; ++i)
        Particles[i].Position += Particles[i].Velocity * DeltaTime;
}

} // namespace ps
} // namespace irr
