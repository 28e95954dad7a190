// The goose egg the final boss throws (spawn id 208): it waits at the boss, flies a high arc to its target and lands;
// every landed egg counts down and bursts, hurting a hero near it or the hero who holds it. An egg of kind 1 can be
// taken up and thrown back: with the boss in play it homes in on the boss and strikes it, otherwise it flies straight,
// drops and rolls.
#pragma once

#include "game/bosses/projectiles/CActor_Projectile.h"

#include "engine/core/aabbox3d.h"
#include "engine/core/vector3d.h"

namespace irr::scene
{
class ISceneNode;
}

class CActor_WeaponEgg : public CActor_Projectile
{
public:
    enum ACTOR_EGG_STATE
    {
        ACTOR_EGG_ON_GROUND = 0, //!< lying (nothing runs)
        ACTOR_EGG_WAIT = 1,      //!< at the start point for the launch delay
        ACTOR_EGG_THROWN = 2,    //!< thrown by the hero: wind-up, then straight flight
        ACTOR_EGG_HOMING = 3,    //!< thrown by the hero at the boss
        ACTOR_EGG_FLYING = 4,    //!< from the boss to its target
        ACTOR_EGG_ROLLING = 5,   //!< after a straight flight
        ACTOR_EGG_IN_HAND = 6,
        ACTOR_EGG_FALLING = 7, //!< let go of without a throw
    };

    enum ACTOR_EGG_LIFE
    {
        ACTOR_EGG_LIFE_NEW = 0,
        ACTOR_EGG_LIFE_COUNTDOWN = 1,
        ACTOR_EGG_LIFE_WARNING = 2,
        ACTOR_EGG_LIFE_BURST = 3,
        ACTOR_EGG_LIFE_GONE = 4,
    };

    static constexpr int SPAWN_ID = 208;
    //! The final boss, whose spine a thrown-back egg flies at.
    static constexpr int TYPE_BOSS = 205;
    static constexpr float GRAVITY = 0.0049f;
    static constexpr float MODEL_SCALE = 1.2f;
    //! The node's scale below the hero's hand and its place there.
    static constexpr float HAND_SCALE = 5.0f;
    static constexpr float HAND_DROP = -200.0f;
    //! Half sizes of the collision box, which stands BOX_RISE above the position.
    static constexpr float BOX_HALF = 100.0f;
    static constexpr float BOX_RISE = 100.0f;
    static constexpr float THROW_SPEED = 160.0f;
    static constexpr float THROW_SPEED_MIN = 80.0f;
    static constexpr float THROW_SPEED_MAX = 200.0f;
    //! The hero's throwing clip time after which the egg leaves his hand.
    static constexpr int RELEASE_MS = 200;
    //! A straight flight's fall a frame factor and ms of its age; it rolls once this near the ground.
    static constexpr float THROW_FALL_RATE = 0.12f;
    static constexpr float THROW_LAND_ABOVE = 50.0f;
    static constexpr float ROLL_START = 100.0f;
    static constexpr float ROLL_DECAY = 5.0f;
    //! The rolling egg's model stands this far above its position.
    static constexpr float ROLL_LIFT = 70.0f;
    static constexpr float FALL_SPEED = 80.0f;
    //! An arc is over once the egg comes this near the ground.
    static constexpr float ARC_LAND_ABOVE = 10.0f;
    //! A homing egg runs this much faster than the clock.
    static constexpr float HOMING_RATE = 0.25f;
    //! A burst at the boss shows this far above its position.
    static constexpr float BURST_RISE = 200.0f;
    static constexpr float TRAIL_RISE = 100.0f;
    static constexpr int BLAST_RADIUS = 200;
    static constexpr float PICK_UP_RANGE = 400.0f;
    //! The burst lasts until the egg's clip time passes this.
    static constexpr int BURST_MS = 800;
    static constexpr int HERO_HIT_DAMAGE = 10;
    static constexpr int BOSS_HIT_TYPE = 13;
    static constexpr int BOSS_HIT_DAMAGE = 100;
    static constexpr int SOUND_BREAK = 447;
    static constexpr float BURST_SPRITE_SCALE = 2.0f;

    // Clips of the egg's model.
    static constexpr int CLIP_BURST = 0;
    static constexpr int CLIP_WARNING = 1;
    static constexpr int CLIP_LANDING = 2;
    static constexpr int CLIP_NEW = 3;

    //! The countdown of a kind: the start A, the warning threshold B and the one restart at the first pick-up.
    struct SKindTimes
    {
        float fStart;
        float fWarning;
        float fPickUp;
    };
    static const SKindTimes& TimesOf(int kind);

    CActor_WeaponEgg();
    ~CActor_WeaponEgg() override;

    // CActorBase, in slot order.
    //! The collision box's current bounds, sorted per axis.
    irr::core::aabbox3df* GetAttackBox() override;
    void Render() override {}
    //! The life step, the state step while the life is at most the warning, the hero's distance, the base's update.
    void Update() override;
    //! The base placement (70 higher while rolling), the node turned by yaw then roll, the box 100 above.
    void UpdateRotateAndPosition() override;
    //! Kind 1, lying, not yet bursting.
    bool IsWeaponActor() const override;
    float GetWeaponSize() const override { return PICK_UP_RANGE; }
    int GetWeaponDirection() const override { return m_nAngleY; }
    void Initialize() override;
    void InitForTemp() override;

    //! Launched from start towards target after delay ms (state 1), with the kind's countdown.
    void InitForCreate(const irr::core::vector3df& start, const irr::core::vector3df& target, float delay, int kind);
    //! On with the boss set (and active): the target is the boss's spine and the egg homes in; otherwise straight.
    void SetThrowToTarget(int on);
    //! Kept within 80..200.
    void SetThrowSpeed(float speed);
    //! EnterState (the skeleton's) runs the state's row; the life has rows of its own.
    void EnterLifeState(int life);
    //! The hit test of a flying egg: 1 when it must burst (a homing egg that struck), else 0.
    int CheckForAttack();
    //! The arc from the start point to the target point, rising half their distance, met on the way down.
    void ReInitMoveAI();

    int GetLife() const { return m_nLife; }
    //! The boss while it takes part in the fight: a switched-off boss is none.
    CActorBase* ActiveBoss() const;

    int m_nKind = 0;
    int m_nLife = ACTOR_EGG_LIFE_NEW;
    irr::core::vector3df m_vStart;
    irr::core::vector3df m_vTarget;
    irr::core::vector3df m_vPrevious;
    //! The hero's bone that holds the egg, found at the first pick-up and kept.
    irr::scene::ISceneNode* m_pHandNode = nullptr;
    //! Set by the hero when it throws the egg.
    CActorBase* m_pBoss = nullptr;
    int m_nAimed = 0;
    float m_fThrowSpeed = THROW_SPEED;
    //! Since the hero's throw began, ms.
    float m_fThrowTime = 0.0f;
    float m_fRollSpeed = 0.0f;
    float m_fCountdownStart = 0.0f;
    float m_fWarning = 0.0f;
    float m_fPickUpCountdown = 0.0f;
    int m_nBlastRadius = BLAST_RADIUS;
    unsigned char m_bPickedUp = 0;
    float m_fCountdown = 0.0f;
    //! Flight time, and the delay timer in state 1.
    float m_fFlightTime = 0.0f;
    float m_fLaunchDelay = 0.0f;

    // State rows.
    void EnterLying();
    void EnterWaiting();
    void EnterThrown();
    void EnterArc();
    void EnterRolling();
    void EnterHeld();
    void EnterFalling();
    void StepWaiting();
    void StepThrown();
    void StepArc();
    void StepRolling();
    void StepHeld();
    void StepFalling();

    // Life rows.
    void EnterNew();
    void EnterCountdown();
    void EnterWarning();
    void EnterBurst();
    void EnterGone();
    void StepCountdown();
    void StepWarning();
    void StepBurst();

private:
    void InitForAll();
    void UpdateLifeState();

    //! The node under the scene root at the position, at the model's scale, roll 0, placed.
    void PutUnderRoot();
    //! The egg leaves the hero's hand: the hold cleared, the node under the root where it was, the hero's facing.
    void Release();
    void StepStraight();
    void Land();
    void Burst();
    //! The blow on the hero: type 0, damage 10, whatever the distance.
    void HitHero();

    CActorStateTable m_Lives;
    bool m_bHandMissingLogged = false;
};
