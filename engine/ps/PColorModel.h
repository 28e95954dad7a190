// The colour model: per-particle animation offsets and lengths drawn at birth, and every step the particle's texture
// transform and colour read from the material's animations at the particle's animation time.
#pragma once

#include "engine/ps/IParticleContext.h"

namespace irr
{
namespace collada
{
struct SAnimationView;
} // namespace collada

namespace ps
{

class PColorModel : public virtual IParticleContext
{
public:
    PColorModel();

    void initPColorModel() override {}
    void initPColor(u32 first, u32 last) override;
    void applyPColor(u32 first, u32 last) override;

    //! The last key of a channel whose time is not after time (key 0 before key 1).
    static s32 findStepKey(const s32* times, s32 count, s32 time);

    //! Checked animations that the scene node owns; null: none.
    const collada::SAnimationView* TextureTransformTrack = nullptr;
    const collada::SAnimationView* DiffuseColorTrack = nullptr;
    s32 AnimKeyMappingType = 0;
    f32 AnimOffset = 0.0f;
    f32 AnimOffsetVariation = 0.0f;
    f32 AnimLength = 0.0f;
    f32 AnimLengthVariation = 0.0f;
    f32 AnimScaleMultiplier = 0.0f;
    f32 AnimScaleMultiplierVariation = 0.0f;

private:
    void applyTextureTransform(SParticle& p, s32 time) const;
    void applyColour(SParticle& p, s32 time) const;
};

} // namespace ps
} // namespace irr
