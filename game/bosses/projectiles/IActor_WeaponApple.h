// The witches' apple: an arc-flying projectile, heavier than the others, that bursts where it lands; its burst hurts
// the hero standing in the apple's box on every update until the burst's clip has ended.
#pragma once

#include "game/bosses/projectiles/IActor_WeaponParabola.h"

class IActor_WeaponApple : public IActor_WeaponParabola
{
public:
    IActor_WeaponApple();

    //! The model and trail, and the burst loaded hidden (smaller on the older, weaker devices).
    void InitForAll() override;

    //! Aimed once more with its own gravity (a second spread drawn) after the common aim.
    void EnterFlyingApple();
    //! The burst plays at the apple, whose model hides.
    void EnterBurst();
    //! Gone once the burst has finished, else the hero in the box is hurt.
    void StepBurst();

    //! The landing burst (owned by the projectile); null when its model is missing.
    SSfx3DSprite* m_pEffect = nullptr;
};
