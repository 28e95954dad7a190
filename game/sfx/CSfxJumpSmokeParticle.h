// A ring of dust or spray where something jumps off or lands: eight nodes round a ring, each jet blowing outward.
#pragma once

#include "game/sfx/ISfxParticle.h"

extern const char* const g_chSfxJumpSmokeParticleTextureName_land[8];
extern const char* const g_chSfxJumpSmokeParticleTextureName_water[8];

class CSfxJumpSmokeParticle : public ISfxParticle
{
public:
    enum JUMPSMOKE_TYPE
    {
        JUMPSMOKE_TYPE_0 = 0,
        JUMPSMOKE_TYPE_1 = 1,
        JUMPSMOKE_TYPE_2 = 2,
    };
    enum EJUMPSMOKE_STRATEGY
    {
        JUMPSMOKE_LAND = 0,
        JUMPSMOKE_WATER = 1,
    };

    CSfxJumpSmokeParticle();

    void Load() override;
    //! Every node gets a new box emitter of the stored box and the current rates, then the effect starts.
    void Play(const irr::core::vector3df& position, const irr::core::vector3df& direction, bool hold) override;
    void Update() override { StepFrames(); }
    //! Node k at position + the ring's point k (radius 280/200 for type 2, 100/70 otherwise).
    void SetPosition(const irr::core::vector3df& position) override;
    //! Ignores the argument: node k blows along the ring's point k lifted by 1, at the speed.
    void SetDirection(const irr::core::vector3df& direction) override;

    //! Stores type whatever it is; types 0 to 2 also set the emitter box and the rates.
    void SetType(int type);
    //! 0 land, 1 water textures; others change nothing.
    void SetStrategy(int strategy);

    //! The last strategy set (0 land until one is).
    int m_nStrategy = 0;

    //! Point k of the eight-point ring of axis radius a and diagonal b: (a, 0, 0), (b, 0, -b), (0, 0, -a), ...
    static irr::core::vector3df RingPoint(int k, float a, float b);

    //! The clear white box emitter of the ring smokes (jump and roll): life 500 to 600 ms, no spread.
    static SSfxEmitterParam RingEmitter(const irr::core::aabbox3df& box, int minRate, int maxRate);

    int m_nType = JUMPSMOKE_TYPE_0;
    irr::core::aabbox3df m_Box;
};
