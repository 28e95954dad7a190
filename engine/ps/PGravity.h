// Gravity: accelerates particles along the force node's z axis (type 0) or towards its position.
#pragma once

#include "engine/ps/PForce.h"

namespace irr
{
namespace ps
{

//! The parameter block of a gravity node; the force reads it live.
struct SGravityParams
{
    const core::CMatrix4* Transform = nullptr;
    f32 Strength = 0.0f;
    f32 Decay = 0.0f;
    s32 Type = 0;
};

class PGravity : public PForce
{
public:
    explicit PGravity(const SGravityParams* params) : PForce(params, 0), m_params(params) {}
    void apply(u32 first, u32 last, IParticleContext& context) override;

private:
    const SGravityParams* m_params;
};

} // namespace ps
} // namespace irr
