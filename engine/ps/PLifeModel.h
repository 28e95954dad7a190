// The life model: each new particle's lifetime around the mean; every step ages the particles and removes the dead,
// keeping the others in order.
#pragma once

#include "engine/ps/IParticleContext.h"

namespace irr
{
namespace ps
{

class PLifeModel : public virtual IParticleContext
{
public:
    PLifeModel();

    void initPLifeModel() override {}
    void initPLife(u32 first, u32 last) override;
    void applyPLife(u32 first, u32 last) override;

    f32 Life = 0.0f;
    //! Seconds (not a fraction).
    f32 LifeVariation = 0.0f;
};

} // namespace ps
} // namespace irr
