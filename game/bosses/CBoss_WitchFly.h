// The flying witch boss (level type 182): woken by the level script she flies straight to her first way point, then
// patrols her way-point chain with a random sway, always facing the hero, and attacks in the way the level gives
// her (property 8): volleys of lava balls, charging the electric nets she passes near, or two cones of sound waves.
// Blows make her flinch; at no hit points left she is flung away and gone; at the end of her chain she flies up and
// leaves.
#pragma once

#include "game/bosses/CBossSkeleton.h"
#include "game/enemies/CActor_Enemy.h"

#include <cstdint>

class IActor_AI;
class CActor_AIDecidedTraceMove;
class CActor_EleNet;

class CBoss_WitchFly : public CActor_Enemy
{
public:
    enum ACTOR_STATE
    {
        STATE_WAIT = 0,
        STATE_FLY_TO = 1,
        STATE_FLY_AWAY = 2,
        STATE_PATROL = 3,
        STATE_CAST = 4,
        STATE_HURT = 5,
        STATE_FLUNG = 6,
        STATE_GONE = 7,
    };
    enum EVariant
    {
        VARIANT_LAVA = 0,
        VARIANT_NET = 1,
        VARIANT_WAVES = 2,
    };

    //! The level-script event (kind 0) her defeat raises, as the heroine's does: her stage's script goes on from it.
    static constexpr int EVENT_KEY_DEFEAT = 4;
    static constexpr const char* SCENE_FILE = "Actors/bosswitch2_anim.bdae";
    static constexpr float SCENE_SCALE = 5.0f;
    static constexpr int SOUND_CAST = 399;
    static constexpr int SOUND_INJURE = 384;
    static constexpr int LAVA_SPAWN_ID = 9979;
    static constexpr int WAVE_SPAWN_ID = 9989;
    //! Her clips: flying, the flinch, the three casts by variant.
    static constexpr int CLIP_FLY = 0;
    static constexpr int CLIP_HURT = 1;
    static constexpr int CLIP_CAST[3] = {2, 3, 4};
    //! Her body hangs this far above her position: the collision cylinder's place, the casts leave 1500 up.
    static constexpr float BODY_RISE = 1200.0f;
    static constexpr float CAST_RISE = 1500.0f;
    static constexpr float NET_REACH = 3000.0f;
    static constexpr int FLY_AWAY_DISTANCE = 2000;
    static constexpr float SWAY_RANGE = 800.0f;
    //! Her model stands on her place, its feet swinging a little below it in flight: her place keeps this far over
    //! the ground under her, so that a sway down skims the ground rather than sinking her into it.
    static constexpr float FEET_CLEARANCE = 10.0f;
    static constexpr float CLIP_DISTANCE = 60000.0f;
    static constexpr int LAVA_LIFETIME = 3000;
    static constexpr int LAVA_GROUP_DELAY = 400;
    static constexpr float LAVA_SPEED = 2.0f;
    static constexpr int WAVE_LIFETIME = 10000;
    static constexpr float WAVE_SPEED = 4.0f;
    static constexpr float WAVE_SPIN = 3.1415926e-5f;
    static constexpr int WAVES_PER_CONE = 12;

    //! The checkpoint record: hit points, a reserved word (0) and where she is.
    struct SRecord
    {
        int32_t nHp;
        int32_t nReserved;
        float aPos[3];
    };
    static_assert(sizeof(SRecord) == 20, "the witch's checkpoint record");

    //! What one created lava ball or sound wave is given (CreateCaster's block, as the projectile reads it).
    struct SLavaShot
    {
        irr::core::vector3df vVelocity;
        irr::core::vector3df vSide;
        int nStraightTime;
    };
    struct SWaveShot
    {
        irr::core::vector3df vVelocity;
        irr::core::vector3df vSpin;
    };

    CBoss_WitchFly();
    ~CBoss_WitchFly() override;

    // CActorBase and the enemy base.
    void Save(void* buffer, int* size) override;
    void Load(void* buffer, int* size) override;
    //! Only 1, with property 9 at 0 and the witch waiting: she takes off.
    void METHOD_ACTIVATE(int value) override;
    irr::core::aabbox3df* GetBeAttackBox() override;
    //! Refused while she flinches, is flung and is gone.
    bool IsAttackAble(ATTACKTER_TYPE type) override;
    void Render() override {}
    void Update() override;
    void UpdateRotateAndPosition() override;
    using CActorBase::SetCurrentAnimation;
    //! Outside a cinematic only the death motion's requests (type 16) play clips: 0 -> 0, 1 -> 5, 2 -> 6, 3..6 -> 7.
    void SetCurrentAnimation(int id, bool loop) override;
    int BeAttacked(ATTACK_PARAM* hit) override;
    void Initialize() override;
    //! The hit chip at three times its size, 1200 above her.
    void AddAttackEffect() override;
    //! The model (scale 5), speed, cast interval, variant (clamped to 0..2), start point, flight target; the cast
    //! timer starts full so that the first cast comes at once. Reading the properties again is safe.
    void Init() override;
    //! The collision cylinder, 1200 above her.
    void InitEx() override;
    //! Shown within 60000 of the hero, except while flung.
    void UpdateForCameraClip() override;

    void EnterState(ACTOR_STATE state, void* argument = nullptr);
    void UpdateState();
    //! The patrol's step: the way-point trace, the sway on top (kept over the ground), facing the hero; her chain's
    //! end sends her away (a chain longer than the trace holds, or closed into a loop, is flown on).
    void MoveFly();
    //! The variant's attack from 1500 above her toward the hero.
    void EmitterWeapon();
    void EmitterWeaponRank0();

    //! The thirteen lava balls of a volley for an aim; turned: the side vectors turned 45 degrees about the aim.
    static void LavaVolley(const irr::core::vector3df& aim, bool turned, SLavaShot out[13]);
    //! The 24 sound waves of the two cones for an aim: the first cone 36 degrees round the vertical, the second on it.
    static void WaveCones(const irr::core::vector3df& aim, SWaveShot out[2 * WAVES_PER_CONE]);
    //! v turned by angle (radians, right-handed) about a unit axis; a zero axis leaves v as it is.
    static irr::core::vector3df TurnAbout(const irr::core::vector3df& v, const irr::core::vector3df& axis,
                                          float angle);

    int GetState() const { return m_Skeleton.GetState(); }

    CBossSkeleton m_Skeleton;
    IActor_AI* m_pStraight = nullptr;
    CActor_AIDecidedTraceMove* m_pTrace = nullptr;
    IActor_AI* m_pSway = nullptr;
    IActor_AI* m_pDeath = nullptr;
    int m_nCastInterval = 0;
    float m_fSpeed = 0.0f;
    irr::core::vector3df m_vStart;
    irr::core::vector3df m_vFlightTarget;
    int m_nFlyDistance = 0;
    int m_nCastTimer = 0;
    int m_nVariant = VARIANT_LAVA;
    CActor_EleNet* m_pFoundNet = nullptr;
    //! The way point the patrol's trace now runs from.
    int m_nTraceFirst = -1;
    //! The state a flinch came from: one before the patrol began goes back there, not into a patrol never set up.
    int m_nHurtFrom = STATE_PATROL;

    // The state rows' entries and steps.
    void EnterFlyTo();
    void EnterFlyAway();
    void EnterPatrol();
    void EnterCast();
    void EnterFlung();
    void EnterGone();
    void StepWait();
    void StepFlyTo();
    void StepFlyAway();
    void StepPatrol();
    void StepCast();
    void StepHurt();
    void StepFlung();

private:
    //! The trace along her chain from a way point on; it remembers that point.
    void StartTrace(int firstWayPoint);
    //! The way point the finished trace stopped at when her chain links on from it; -1 at the chain's end.
    int ChainGoesOnFrom() const;
    //! Plays one of her own clips (the state rows' clips), past her override.
    void PlayOwnClip(int clip, bool loop);
    //! The straight flight from a point along a direction (normalised; zero stays zero) for a distance.
    void StartStraight(const irr::core::vector3df& from, const irr::core::vector3df& direction, int distance);
    //! One step of the straight flight (kept over the ground, as on patrol); true once she has gone its distance.
    bool StepStraight();
    //! Lifts her place to FEET_CLEARANCE over the ground under her when it is lower (past the ground's edge the last
    //! ground found holds).
    void KeepOverGround();
    //! The unit vector from the cast origin to the hero (zero length stays zero), the origin out.
    irr::core::vector3df CastAim(irr::core::vector3df& origin) const;
    //! The byte state 3's entry reads: the arrival from her first flight starts the patrol.
    unsigned char m_bArrival = 0;
};
