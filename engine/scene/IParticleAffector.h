// Interface of the particle node's affectors and the table of their type names.
#pragma once

#include "engine/core/IReferenceCounted.h"
#include "engine/io/IAttributes.h"
#include "engine/io/IAttributeExchangingObject.h"
#include "engine/scene/SParticle.h"

namespace irr
{
namespace scene
{

enum E_PARTICLE_AFFECTOR_TYPE : s32
{
    EPAT_NONE = 0,
    EPAT_ATTRACT,
    EPAT_FADE_OUT,
    EPAT_GRAVITY,
    EPAT_ROTATE,
    EPAT_SIZE,
    EPAT_SPIN,
    EPAT_COUNT
};

//! "None", "Attract", "FadeOut", "Gravity", "Rotate", "Size", "Spin", then a null entry.
extern const c8* const ParticleAffectorTypeNames[];

class IParticleAffector : public virtual IReferenceCounted
{
public:
    //! Changes the particles for the time now; nothing while disabled.
    virtual void affect(u32 now, SParticle* particles, u32 count) = 0;

    virtual void setEnabled(bool enabled) { Enabled = enabled; }
    virtual bool getEnabled() const { return Enabled; }

    virtual void serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions* options = nullptr) const = 0;
    //! Reads the affector's own attributes from startIndex on; answers the index behind them.
    virtual s32 deserializeAttributes(s32 startIndex, io::IAttributes* in,
                                      io::SAttributeReadWriteOptions* options = nullptr) = 0;

    virtual E_PARTICLE_AFFECTOR_TYPE getType() const = 0;

protected:
    bool Enabled = true;
};

} // namespace scene
} // namespace irr
