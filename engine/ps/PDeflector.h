// Deflector: a rectangle on the force node's xy plane that bounces particles crossing it within a step, with
// bounce variation, friction, chaos and the velocity of the moving plane.
#pragma once

#include "engine/ps/PForce.h"

namespace irr
{
namespace ps
{

//! The parameter block of a deflector node; the force reads it live.
struct SDeflectorParams
{
    const core::CMatrix4* Transform = nullptr;
    f32 Bounce = 0.0f;
    f32 Variation = 0.0f;
    f32 Chaos = 0.0f;
    f32 Friction = 0.0f;
    f32 InheritVelocity = 0.0f;
    f32 Width = 0.0f;
    f32 Length = 0.0f;
};

class PDeflector : public PForce
{
public:
    //! Previous starts as the node's transformation at binding.
    explicit PDeflector(const SDeflectorParams* params)
        : PForce(params, 1), m_params(params), Previous(*params->Transform)
    {
    }
    void apply(u32 first, u32 last, IParticleContext& context) override;

private:
    const SDeflectorParams* m_params;

public:
    //! The node's transformation at the previous apply.
    core::CMatrix4 Previous;
};

} // namespace ps
} // namespace irr
