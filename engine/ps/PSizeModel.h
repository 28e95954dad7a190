// The size model: each particle's size drawn around the target at birth, grown in after birth, shrunk before death.
#pragma once

#include "engine/ps/IParticleContext.h"

namespace irr
{
namespace ps
{

class PSizeModel : public virtual IParticleContext
{
public:
    PSizeModel();

    void initPSizeModel() override {}
    void initPSize(u32 first, u32 last) override;
    void applyPSize(u32 first, u32 last) override;

    f32 TargetSize = 1.0f;
    //! A fraction of the target size.
    f32 SizeVariation = 0.0f;
    f32 SizeGrowthTime = 0.0f;
    f32 SizeFadeTime = 0.0f;
};

} // namespace ps
} // namespace irr
