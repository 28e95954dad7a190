// The black hole (spawn id 10004) of the goose rider's last phase: placed dormant above the last way point, woken at
// the end of an attack cycle, it grows, drags the hero towards itself with rising force, shrinks while still pulling
// and bursts, hurting a hero near it. A checkpoint restore pauses it for two seconds.
#pragma once

#include "game/bosses/projectiles/CActor_Projectile.h"

#include "engine/core/vector3d.h"

struct SSfx3DSprite;

enum ACTOR_BLACKHOLE_STATE
{
    ACTOR_BLACKHOLE_STATE_DORMANT = 0,
    ACTOR_BLACKHOLE_STATE_GROWING = 1,
    ACTOR_BLACKHOLE_STATE_PULLING = 2,
    ACTOR_BLACKHOLE_STATE_SHRINKING = 3,
    ACTOR_BLACKHOLE_STATE_BURSTING = 4,
    //! After a checkpoint restore; the state before it resumes afterwards.
    ACTOR_BLACKHOLE_STATE_PAUSED = 5,
    ACTOR_BLACKHOLE_STATE_GONE = 6,
};

class CActor_BlackHole : public CActor_Projectile
{
public:
    static constexpr const char* MODEL = "Actors/black_hole_effect.bdae";
    static constexpr const char* BURST_MODEL = "Actors/black_hole_bomb.bdae";
    //! The size after set-up, the growth's end and steps.
    static constexpr float START_SIZE = 0.4f;
    static constexpr float FULL_SIZE = 2.0f;
    static constexpr float GROW_STEP = 0.1f;
    static constexpr float SHRINK_STEP = 0.2f;
    static constexpr float BURST_SCALE = 0.4f;
    static constexpr float BODY_SIZE = 20.0f;
    //! How high above the given point a dormant hole hangs.
    static constexpr float HANG_HEIGHT = 600.0f;
    //! The pull's factors by time in the pulling state (before STEP1_MS, before STEP2_MS, after) and while
    //! shrinking; in 30-ms frames the pulling state's factors are scaled by FRAME_MODE1_SCALE.
    static constexpr float PULL_K1 = 0.5f;
    static constexpr float PULL_K2 = 0.7f;
    static constexpr float PULL_K3 = 1.0f;
    static constexpr float PULL_STEP1_MS = 3000.0f;
    static constexpr float PULL_STEP2_MS = 5000.0f;
    static constexpr float FRAME_MODE1_SCALE = 1.2f / 2.3f;
    static constexpr float SHRINK_K = 1.0f;
    static constexpr float PULL_MS = 8000.0f;
    static constexpr float PAUSE_MS = 2000.0f;
    //! The burst hurts a hero nearer than BURST_REACH to the point BURST_LIFT above the ground below the hole.
    static constexpr float BURST_REACH = 400.0f;
    static constexpr float BURST_LIFT = 50.0f;
    static constexpr int BURST_DAMAGE = 20;
    static constexpr int BURST_SOUND = 339;

    CActor_BlackHole();
    ~CActor_BlackHole() override;

    // CActorBase.
    void Render() override {}
    //! The hero distance, the base's clip clock, the state's step, then the node and box.
    void Update() override;
    //! The node placed and turned to face the camera; the body box centred on the position.
    void UpdateRotateAndPosition() override;
    void Initialize() override;
    void InitForTemp() override;

    //! Hangs the dormant hole HANG_HEIGHT above p, shown, its clip 0 looping; a p that is no finite place ends it at
    //! once (one log line).
    void InitForCreate(const irr::core::vector3df& p);
    //! The previous state becomes the current one, then the state s; every state but the pause restarts the state
    //! timer. A pause entered while paused restarts the pause and keeps the state to resume.
    void EnterState(int s) override;
    //! The state timer grows, then the state's step.
    void UpdateState() override;
    //! The burst model shown at the hole, facing the camera, playing its clip 0 once.
    void StartBombEffect();
    //! The hero within reach of the burst hurt; 1 when hit.
    int CheckAttack();
    //! The pull factor of the pulling state at its current time in the game's frame mode.
    float PullFactor() const;
    //! The hero moved towards the hole by his run speed times k, unless he is hurt; whether he was moved.
    bool Pull(float k);

    SSfx3DSprite* GetBurst() const { return m_pBurst; }

    float m_fStateTimer = 0.0f;
    float m_fSize = START_SIZE;
    int m_nPrevState = ACTOR_BLACKHOLE_STATE_DORMANT;
    float m_fPauseTimer = 0.0f;

    // The state rows.
    void EnterBursting();
    void EnterGone();
    void StepGrowing();
    void StepPulling();
    void StepShrinking();
    void StepBursting();
    void StepPaused();

    //! The burst sound on a channel of its own, let go at once.
    void PlayProjectileSound(int id) override;

private:
    void InitForAll();
    void TakeSize(float size);

    SSfx3DSprite* m_pBurst = nullptr;
};
