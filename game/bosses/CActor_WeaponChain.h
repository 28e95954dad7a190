// The shackle chain (spawn id 213) that a summoned chain witch leaves when she dies: it lies with a marker for 20 s,
// swings in the hero's hand, and thrown while the final boss exists flies an arc at the boss. A head that crosses the
// boss's body box locks it; locked or not, the head then runs back to the hand and drags the boss along, and on
// arrival the boss gets its quick-time flag. Flying and pulling, a textured strip joins the hand to the head.
#pragma once

#include "game/bosses/projectiles/CActor_Projectile.h"

#include "engine/core/aabbox3d.h"
#include "engine/core/quaternion.h"
#include "engine/core/vector3d.h"

namespace irr::scene
{
class ISceneNode;
}

class CActor_Boss_TarvikPobo;
class CObjectChain;
class HUD;

class CActor_WeaponChain : public CActor_Projectile
{
public:
    enum ACTOR_CHAIN_STATE
    {
        CHAIN_ON_GROUND = 0, //!< lying, can be picked up
        CHAIN_IN_HAND = 1,
        CHAIN_THROWN = 2,    //!< in the hand until the release
        CHAIN_FLYING = 3,
        CHAIN_PULLING = 4,   //!< the head comes back to the hand
        CHAIN_DROPPED = 5,   //!< falling from the hand
        CHAIN_VANISHING = 6, //!< blinking out
        CHAIN_DONE = 7,      //!< waiting for the hero to let go
        CHAIN_REMOVED = 8,
    };

    static constexpr int SPAWN_ID = 213;
    static constexpr int TYPE_FINAL_BOSS = 205;
    static constexpr float GRAVITY = 0.00686f;
    static constexpr float GROUND_LIFE = 20000.0f;
    //! The hint shown while the chain lies, and the one repeated while it is carried.
    static constexpr int HINT_LYING = 34;
    static constexpr int HINT_CARRIED = 33;
    static constexpr float HINT_PERIOD = 10000.0f;
    //! The hero's throwing clip time after which the chain leaves the hand.
    static constexpr int RELEASE_MS = 350;
    //! The strip's points lie this many ms apart along the arc.
    static constexpr int STRIP_STEP_MS = 20;
    //! The pull back to the hand, units per ms, from this far above the lock point.
    static constexpr float PULL_SPEED = 4.0f;
    static constexpr float PULL_RISE = 400.0f;
    static constexpr float SWING_STEP = 3.14159265f / 120.0f;
    static constexpr float SWING_LIMIT = 3.14159265f / 12.0f;
    static constexpr float MARKER_RISE = 20.0f;
    static constexpr float MARKER_SCALE = 0.7f;
    static constexpr float GEOM_SIZE = 40.0f;
    static constexpr float WEAPON_SIZE = 400.0f;
    static constexpr int STRIP_RADIUS = 5;
    static constexpr float BLINK_MS = 500.0f;
    static constexpr int BLINKS = 5;
    static constexpr float DONE_MS = 5000.0f;
    static constexpr float DROP_SPEED = 80.0f;

    CActor_WeaponChain();
    //! The straight component and the strip go; the marker leaves the scene.
    ~CActor_WeaponChain() override;

    // CActorBase, in slot order.
    //! The collision box's bounds, each axis's ends in order; the base's box about the position without one.
    irr::core::aabbox3df* GetAttackBox() override;
    //! The strip, while flying and pulling only.
    void Render() override;
    //! The state step, the hero distance, then the base's animation and events.
    void Update() override;
    void UpdateRotateAndPosition() override;
    bool IsWeaponActor() const override { return m_nState == CHAIN_ON_GROUND; }
    float GetWeaponSize() const override { return WEAPON_SIZE; }
    void Initialize() override;
    void InitForTemp() override;

    //! Placed at point with its marker and hint 34; the boss is the one it will be thrown at.
    void InitWeapon(irr::core::vector3df& point, CActor_Boss_TarvikPobo* boss);
    //! Aimed at the boss when on is non-zero and this is a chain (type 213).
    void SetThrowToTarget(int on);

    //! The head's segment of this update against the boss's body box; on a hit the boss is locked (its state 7) and
    //! held for the pull: 1; else 0.
    int CheckIfLockBoss();
    //! The arc from the hand to the target (the boss's position when aimed), started at the hand.
    void ReInitMoveAI();
    //! One swing step and the node's turn: tilt x swing.
    void UpdateRotateAngle();
    //! The marker "Actors/chest_hint.bdae", hidden under the root, 20 above the chain, turned to its facing.
    void InitHintEffect();

    //! The boss while it takes part in the fight; a switched-off boss counts as none.
    CActor_Boss_TarvikPobo* ActiveBoss() const;
    //! The strip's points of a flight of flightMs: one every 20 ms along the arc, or 32 spread evenly over the flight
    //! when more would be needed. Writes at most CObjectChain::MAX_POINTS times (ms) into out; their count.
    static int StripTimes(int flightMs, int* out);
    //! The node's turn while the chain flies and pulls: the shortest from down onto the head's last move.
    static irr::core::quaternion TurnFromDown(const irr::core::vector3df& from, const irr::core::vector3df& to);

    // State rows.
    void EnterOnGround();
    void EnterInHand();
    void EnterFlying();
    void EnterPulling();
    void EnterDropped();
    void EnterVanishing();
    void EnterDone();
    void EnterRemoved();
    void StepOnGround();
    void StepInHand();
    void StepThrown();
    void StepFlying();
    void StepPulling();
    void StepDropped();
    void StepVanishing();
    void StepDone();

    irr::core::vector3df m_vHandPos;
    irr::core::vector3df m_vTarget;
    irr::core::vector3df m_vPrevHead;
    irr::core::vector3df m_vHead;
    CActor_Boss_TarvikPobo* m_pPulledBoss = nullptr;
    CActor_Boss_TarvikPobo* m_pBoss = nullptr;
    //! The way back to the hand (owned); the arc is the base's motion.
    IActor_AI* m_pStraight = nullptr;
    CObjectChain* m_pStrip = nullptr;
    int m_nFlightTime = 0;
    int m_nAimed = 0;
    float m_fGroundLife = GROUND_LIFE;
    float m_fStateTimer = 0.0f;
    int m_nToggleCount = 0;
    float m_fSwingAngle = 0.0f;
    int m_nSwingDir = 1;
    irr::scene::ISceneNode* m_pHandNode = nullptr;
    irr::scene::ISceneNode* m_pHintNode = nullptr;

private:
    void InitForAll();
    //! The hand node's absolute position; the hero's position without a hand node or hero.
    irr::core::vector3df HandPosition() const;
    //! The node under the scene root at the position, scale 1.
    void PlaceUnderRoot();
    void ShowMarkerAt(const irr::core::vector3df& p);
    HUD* Hud() const;
    bool m_bHandMissingLogged = false;
};
