// Dust or water spray kicked up by feet and wheels: three nodes, each jet tilted its own way.
#pragma once

#include "game/sfx/ISfxParticle.h"

extern const char* const g_chSfxFootSmokeParticleTextureName_land[3];

class CSfxFootSmokeParticle : public ISfxParticle
{
public:
    enum EFOOTSMOKE_TYPE
    {
        FOOTSMOKE_TYPE_0 = 0,
        FOOTSMOKE_TYPE_1 = 1,
        FOOTSMOKE_TYPE_2 = 2,
    };
    enum EFOOTSMOKE_STRATEGY
    {
        FOOTSMOKE_LAND = 0,
        FOOTSMOKE_WATER = 1,
    };

    CSfxFootSmokeParticle();

    void Load() override;
    //! Sets the rates of the three emitters (rebuilt as Load makes them after a stop), then starts.
    void Play(const irr::core::vector3df& position, const irr::core::vector3df& direction, bool hold) override;
    void Update() override { StepFrames(); }
    //! Node k's jet: speed x normalize(direction + its own tilt).
    void SetDirection(const irr::core::vector3df& direction) override;

    //! Types 0 and 1: speed 0.5, rates 12 to 15; type 2: speed 1.2, rates 16 to 20; others change nothing.
    void SetType(int type);
    //! 0 land dust, 1 water spray; others change nothing.
    void SetStrategy(int strategy);

    //! The last strategy set (0 land until one is).
    int m_nStrategy = 0;

protected:
    void RebuildNode(int k, irr::scene::IParticleSystemSceneNode* node) override;
};
