// The goose statue turret (level type 170): while the hero is within range it spits a line fire stone each period
// along the next angle of a vertical fan, keeps the fan turned toward a hero near its base direction, and burns a
// hero who touches it.
#pragma once

#include "game/bosses/projectiles/CActor_Projectile.h"

#include "engine/core/quaternion.h"

namespace irr
{
namespace scene
{
class ISceneNode;
} // namespace scene
} // namespace irr

class CActor_GooseFire : public CActor_Projectile
{
public:
    enum ACTOR_STATE
    {
        STATE_COOLING = 0,
        //! Lasts one update: the shot.
        STATE_FIRING = 1,
        STATE_WAITING = 2,
    };

    CActor_GooseFire();

    //! The record, the model and its nodes, the fan (size, interval, first direction, axis, base yaw) and the
    //! waiting state.
    void Initialize() override;
    //! Nothing while the camera does not see it; else the turn toward the hero, then the state's step.
    void Update() override;

    //! Turns the fan toward a hero strictly within the turn limit of the base yaw, the difference wrapped into
    //! (-pi, pi]; otherwise the last turn stays.
    void RotateToHero();
    //! The body's box about its hit centre burns a hero inside it.
    void CheckAttackByCollision();
    //! v turned by q as F(v, q) = v + 2w (v x u) + 2 ((v x u) x u), q = (u, w): the inverse of q's turn for a unit q.
    static irr::core::vector3df TurnBy(const irr::core::vector3df& v, const irr::core::quaternion& q);
    //! The direction of fan shot k under the current turn.
    irr::core::vector3df ShotDirection(int k) const;

    irr::core::vector3df m_vShotStart;
    irr::core::vector3df m_vShotTarget;
    //! B: the first shot's direction before turning; A: the fan's axis, horizontal and not normalised.
    irr::core::vector3df m_vFanStart;
    irr::core::vector3df m_vFanAxis;
    int m_nFanIndex = 0;
    //! The fan size (property 2, at least 1).
    int m_nFanSize = 1;
    float m_fBaseYaw = 0.0f;
    irr::core::quaternion m_qBase{0.0f, 0.0f, 0.0f, 1.0f};
    irr::core::quaternion m_qTurn{0.0f, 0.0f, 0.0f, 1.0f};
    int m_nInterval = 0;
    int m_nElapsed = 0;
    //! The body's hit centre and the muzzle; null when the model lacks them (the turret's own position serves).
    irr::scene::ISceneNode* m_pBodyNode = nullptr;
    irr::scene::ISceneNode* m_pMuzzleNode = nullptr;

    // The state rows.
    void EnterCooling();
    void StepCooling();
    void EnterFiring();
    void StepFiring();
    void EnterWaiting();
    void StepWaiting();

private:
    //! Whether the hero is nearer than the range (3D).
    bool HeroInRange() const;
    //! The node's absolute position, or the turret's own without the node.
    irr::core::vector3df NodePoint(irr::scene::ISceneNode* node) const;
};
