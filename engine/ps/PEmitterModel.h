// The emitter model: the emission domain chosen by the emitter type, placed by the node's world matrix, from which
// new particles take their start positions.
#pragma once

#include "engine/ps/IParticleContext.h"

namespace irr
{
namespace ps
{

class PDShape;

class PEmitterModel : public virtual IParticleContext
{
public:
    PEmitterModel();
    ~PEmitterModel() override;

    //! Rebuilds the domain from the type and sizes; a type outside 0 to 2 leaves none (one log line), and new
    //! particles then start at the origin.
    void initPEmitterModel() override;
    void initPPosition(u32 first, u32 last) override;

    PDShape* getDomain() const { return Domain; }

    PDShape* Domain;
    s32 EmitterType = 0;
    f32 RadiusLength = 2.0f;
    f32 Width = 2.0f;
    f32 Height = 2.0f;
};

} // namespace ps
} // namespace irr
