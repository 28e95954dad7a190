// Wind: pushes particle positions like gravity pulls, with optional turbulence; velocities stay as they are.
#pragma once

#include "engine/ps/PForce.h"

namespace irr
{
namespace ps
{

//! The parameter block of a wind node; the force reads it live. Scale is kept but not used.
struct SWindParams
{
    const core::CMatrix4* Transform = nullptr;
    f32 Strength = 0.0f;
    f32 Decay = 0.0f;
    f32 Turbulence = 0.0f;
    f32 Frequency = 0.0f;
    f32 Scale = 0.0f;
    s32 Type = 0;
};

class PWind : public PForce
{
public:
    explicit PWind(const SWindParams* params) : PForce(params, 0), m_params(params) {}
    void apply(u32 first, u32 last, IParticleContext& context) override;

private:
    const SWindParams* m_params;
};

} // namespace ps
} // namespace irr
