// Stock affector: in the last part of its life a particle's colour moves from its start colour to a target colour.
#pragma once

#include "engine/scene/IParticleAffector.h"

namespace irr
{
namespace scene
{

class CParticleFadeOutAffector : public IParticleAffector
{
public:
    //! A fade time of 0 counts as 1 ms.
    CParticleFadeOutAffector(video::SColor targetColor, u32 fadeOutTime);

    void affect(u32 now, SParticle* particles, u32 count) override;

    void setTargetColor(video::SColor color) { m_targetColor = color; }
    video::SColor getTargetColor() const { return m_targetColor; }
    void setFadeOutTime(u32 fadeOutTime) { m_fadeOutTime = fadeOutTime ? fadeOutTime : 1; }
    u32 getFadeOutTime() const { return m_fadeOutTime; }

    //! "TargetColor", "FadeOutTime".
    void serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions* options = nullptr) const override;
    s32 deserializeAttributes(s32 startIndex, io::IAttributes* in,
                              io::SAttributeReadWriteOptions* options = nullptr) override;
    E_PARTICLE_AFFECTOR_TYPE getType() const override { return EPAT_FADE_OUT; }

private:
    video::SColor m_targetColor;
    u32 m_fadeOutTime;
};

} // namespace scene
} // namespace irr
