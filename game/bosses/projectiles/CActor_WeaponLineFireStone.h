// The goose turret's lava ball (spawn id 9985): straight at constant speed with a fire tail, burning the hero on
// contact, gone at the end of its distance.
#pragma once

#include "game/bosses/projectiles/CActor_Projectile.h"

class CSFX_FireTailParticle;

class CActor_WeaponLineFireStone : public CActor_Projectile
{
public:
    enum
    {
        STATE_IDLE = 0,
        STATE_FLYING = 1,
        STATE_GONE = 2,
    };

    //! The straight motion and the fire tail are made here.
    CActor_WeaponLineFireStone();

    //! The model under the root, drawn additively; the fire tail loaded.
    void InitForAll();
    void InitForTemp() override;
    void Initialize() override;
    //! Flies from start toward target (the third vector plays no part): the node shown there and turned from
    //! -x onto the direction.
    void InitForCreate(const irr::core::vector3df& start, const irr::core::vector3df& target,
                       const irr::core::vector3df& extra);
    //! While flying the node follows the position and shows; otherwise it is left alone.
    void UpdateRotateAndPosition() override;
    //! A hit on the hero by the box about the position.
    bool CheckForAttack();
    void StopEffects() override;

    //! The node's rotation carrying -x onto the unit direction d.
    static irr::core::quaternion OrientationFor(const irr::core::vector3df& d);

    CSFX_FireTailParticle* m_pFireTail = nullptr;
    irr::core::vector3df m_vStart;
    irr::core::vector3df m_vEnd;
    irr::core::vector3df m_vDirection;

    // The state rows.
    void EnterFlying();
    void StepFlying();
    void EnterGone();
};
