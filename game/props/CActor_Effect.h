// A golden fountain playing towards its record's look-at point, as strong as its property 0 (at least 1); shown while
// the camera sees it.
#pragma once

#include "game/props/CActor_ParticleDecoration.h"

class CActor_Effect : public CActor_ParticleDecoration
{
public:
    CActor_Effect() = default;
    ~CActor_Effect() override = default;

    void Initialize() override;
    void Update() override;

    //! The jet's direction: the unit vector to the look-at point (zero when they coincide) times the strength.
    irr::core::vector3df FountainDirection();
};
