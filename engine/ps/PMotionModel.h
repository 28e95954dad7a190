// The motion model: each new particle's velocity from the direction, its spread and the speed; every step moves the
// particles by their velocity.
#pragma once

#include "engine/ps/IParticleContext.h"

namespace irr
{
namespace ps
{

class PMotionModel : public virtual IParticleContext
{
public:
    PMotionModel();

    void initPMotionModel() override {}
    void initPMotion(u32 first, u32 last) override;
    void applyPMotion(u32 first, u32 last) override;

    //! Turns v about z, then x, then y by the three angles (radians), in place.
    static void turnZXY(core::vector3df& v, f32 aboutZ, f32 aboutX, f32 aboutY);

    //! World space; a direction within 0.000001 of zero on every axis means a random one per particle.
    core::vector3df Direction;
    //! A fraction of 180 degrees.
    f32 DirectionVariation = 0.0f;
    f32 Speed = 0.0f;
    //! A fraction of the speed.
    f32 SpeedVariation = 0.0f;
};

} // namespace ps
} // namespace irr
