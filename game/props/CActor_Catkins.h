// Catkins drifting up (white, red or amber by level type) or leaves falling round a point; only on the devices of
// platform code 2, elsewhere the effect is made but never loaded, played or shown.
#pragma once

#include "game/props/CActor_ParticleDecoration.h"

class CSFX_CatkinsParticle;

class CActor_Catkins : public CActor_ParticleDecoration
{
public:
    CActor_Catkins();
    ~CActor_Catkins() override = default;

    void Initialize() override;
    void Update() override;

    //! Whether the device runs the catkins (its platform code is 2).
    bool IsCatkinsPlatform() const;
};
