// The big feather (spawn id 10000) the goose rider throws four at a time: it winds up in the rider's hand, leaves from
// its bone "Dummy01" on a level throw onto a point near the hero (moved as far as the hero ran since it was made),
// hurts the hero it touches on the way, lies a second where it landed and is gone. A blue ribbon trails it, and in the
// last phase of the fight it carries a glowing effect model.
#pragma once

#include "game/bosses/projectiles/CActor_Projectile.h"

#include "engine/core/aabbox3d.h"
#include "engine/core/vector3d.h"

namespace irr::scene
{
class ISceneNode;
}

enum ACTOR_PLUME_LIFE
{
    //! The wind-up clip in the rider's hand; the trail drawn from the bone once it is high enough.
    ACTOR_PLUME_LIFE_WINDUP = 0,
    ACTOR_PLUME_LIFE_FLIGHT = 1,
    //! Lying where it landed, the trail fading.
    ACTOR_PLUME_LIFE_LANDED = 2,
    ACTOR_PLUME_LIFE_GONE = 3,
};

class CActor_WeaponPlume : public CActor_Projectile
{
public:
    static constexpr const char* MODEL = "Actors/featherbig_anim.bdae";
    static constexpr float MODEL_SCALE = 5.2f;
    static constexpr const char* EFFECT_MODEL = "Actors/feather_effect.bdae";
    static constexpr float EFFECT_SCALE = 2.0f;
    static constexpr const char* BONE = "Dummy01";
    static constexpr const char* TRAIL_TEXTURE = "sfx/bule_trace.tga";
    //! The trail in the hand (width, delay, length, spacing) and in flight.
    static constexpr int HAND_TRAIL_WIDTH = 100;
    static constexpr int HAND_TRAIL_LENGTH = 30;
    static constexpr int FLIGHT_TRAIL_WIDTH = 150;
    static constexpr int FLIGHT_TRAIL_LENGTH = 60;
    static constexpr float TRAIL_SPACING = 40.0f;
    //! Below this the bone is still low in the swing: the trail would start from the rider's lap.
    static constexpr float TRAIL_MIN_HEIGHT = 200.0f;
    static constexpr float GRAVITY = 0.0049f;
    //! The body box (geometry kind 3) and how far above the position its centre sits.
    static constexpr float BODY_WIDTH = 70.0f;
    static constexpr float BODY_HEIGHT = 150.0f;
    static constexpr float BODY_LIFT = 100.0f;
    //! It lies this far above the ground it landed on, this long.
    static constexpr float LAND_LIFT = 10.0f;
    static constexpr float LANDED_MS = 1000.0f;
    static constexpr int DAMAGE = 10;
    //! The rider's phase whose feathers glow.
    static constexpr int GLOW_PHASE = 2;

    CActor_WeaponPlume();
    //! The effect node leaves the scene root; the base drops the motion and the trail.
    ~CActor_WeaponPlume() override;

    // CActorBase.
    //! The body box's current bounds (the construction box while it has none).
    irr::core::aabbox3df* GetAttackBox() override;
    void Render() override {}
    //! The life's step, the hero distance, the base's clip clock.
    void Update() override;
    //! The node placed; the body box centred BODY_LIFT above the position.
    void UpdateRotateAndPosition() override;
    //! Set up, then gone: only feathers made at run time act.
    void Initialize() override;
    void InitForTemp() override;

    //! Starts a feather in the rider's hand: the start (a hand bone), the target (the aim point), where the hero
    //! stands now, a speed (kept, unused) and the rider's phase. Places that are no finite numbers end it at once
    //! (one log line).
    void InitForCreate(const irr::core::vector3df& start, const irr::core::vector3df& target,
                       const irr::core::vector3df& heroAt, float speed, int phase);
    //! The life becomes life, then what entering it does.
    void EnterState(int life) override;
    //! The level throw from the position onto the target under GRAVITY (a target above the position has no flight
    //! time: the feather drops where it left).
    void ReInitMoveAI();
    //! The hero hurt when open to a blow and touching the feather's box; true when hit.
    bool CheckAttackToHero();

    //! Where the bone stands in the world (the position when the model has none).
    irr::core::vector3df BonePosition() const;
    irr::scene::ISceneNode* GetEffectNode() const { return m_pEffectNode; }
    irr::scene::ISceneNode* GetBoneNode() const { return m_pBoneNode; }

    irr::core::vector3df m_vStart;
    irr::core::vector3df m_vTarget;
    irr::core::vector3df m_vHeroAtCreate;
    irr::core::vector3df m_vTrailPoint;
    float m_fLandedTimer = 0.0f;
    float m_fSpeed = 0.0f;
    int m_nPhase = 0;

    // The life rows.
    void EnterWindUp();
    void StepWindUp();
    void EnterFlight();
    void StepFlight();
    void EnterLanded();
    void StepLanded();
    void EnterGone();

    void StopEffects() override;

private:
    void InitForAll();
    //! A trail point at the bone, its side across the direction d.
    void TrailAtBone(const irr::core::vector3df& d);
    void RestartTrail(int width, int length);

    irr::scene::ISceneNode* m_pBoneNode = nullptr;
    irr::scene::ISceneNode* m_pEffectNode = nullptr;
    irr::core::aabbox3df m_Box{-1.0f, -1.0f, -1.0f, 1.0f, 1.0f, 1.0f};
};
