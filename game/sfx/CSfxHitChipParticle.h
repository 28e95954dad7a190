// The hit effect: an animated hit model that flashes where a blow lands, with eight debris nodes that never show.
#pragma once

#include "game/sfx/ISfxParticle.h"
#include "game/sfx/SSfx3DSprite.h"

extern const char* const g_chSfxHitChipParticleTextureName[8];
extern const char* const g_chSfxHitblastAnimaFileName;
extern const char* const g_chSfxHitsplashAnimaFileName;

class CSfxHitChipParticle : public ISfxParticle
{
public:
    CSfxHitChipParticle();

    void Load() override;
    //! Drops the two animation models, then the base's unloading.
    void Unload() override;
    //! Restarts the hit blast when it is free, places and turns both models to the camera; never playing itself.
    void Play(const irr::core::vector3df& position, const irr::core::vector3df& direction, bool hold) override;
    //! Nothing: the effect never enters the playing state.
    void Update() override {}
    //! Places the hit blast only: 10 x its x scale to the side, and 50 x its y scale lower in placement mode 1.
    void SetPosition(const irr::core::vector3df& position) override;
    void SetDirection(const irr::core::vector3df&) override {}
    //! Both animation models take the scale.
    void SetScale(const irr::core::vector3df& scale);

    //! 1 for blows of attack type 2 (the blast sits lower), else 0; written by the users before Play.
    int m_nPlaceMode = 0;
    SSfx3DSprite m_HitBlast;
    SSfx3DSprite m_HitSplash;
};
