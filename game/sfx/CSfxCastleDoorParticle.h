// The dust of a closing castle door: two opposite jets, both tilted upward.
#pragma once

#include "game/sfx/ISfxParticle.h"

extern const char* const g_chSfxCastleDoorParticleTextureName[3];

class CSfxCastleDoorParticle : public ISfxParticle
{
public:
    CSfxCastleDoorParticle();

    void Load() override;
    //! Sets both emitters' rates (rebuilt as Load makes them after a stop), then starts.
    void Play(const irr::core::vector3df& position, const irr::core::vector3df& direction, bool hold) override;
    void Update() override { StepFrames(); }
    //! Both nodes 50 below the position.
    void SetPosition(const irr::core::vector3df& position) override;
    void SetDirection(const irr::core::vector3df& direction) override;

protected:
    void RebuildNode(int k, irr::scene::IParticleSystemSceneNode* node) override;
};
