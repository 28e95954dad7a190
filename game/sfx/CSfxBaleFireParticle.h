// A burning patch of fire whose box hurts actors while it emits.
#pragma once

#include "game/sfx/ISfxParticle.h"

class CSfxBaleFireParticle : public ISfxParticle
{
public:
    CSfxBaleFireParticle();

    //! The hit box around the fire position: 250 to either side, 60 below and 210 above.
    const irr::core::aabbox3df* GetBoundingBox() override;
    void Load() override;
    //! Sets the rates (emitters rebuilt as Load makes them after a stop), starts, keeps the fire position.
    void Play(const irr::core::vector3df& position, const irr::core::vector3df& direction, bool hold) override;
    //! Nothing while the owner drives it; otherwise the pooled frame step, stopped once the emission ends.
    void Update() override;
    //! Ignores the argument: every flame rises at the speed.
    void SetDirection(const irr::core::vector3df& direction) override;

    irr::core::vector3df m_vFirePos;
    irr::core::aabbox3df m_HitBox{-1.0f, -1.0f, -1.0f, 1.0f, 1.0f, 1.0f};
    //! 1: the owner shows, plays and stops the fire; Update leaves it alone.
    int m_nOwnerDriven = 0;

protected:
    void RebuildNode(int k, irr::scene::IParticleSystemSceneNode* node) override;
};
