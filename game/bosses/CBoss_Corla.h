// The heroine fought as a boss (level type 212): dash and leap phases, each followed by a window in which blows land;
// a round counts for every window with a blow in it. From the second round she returns home, fires a volley of her
// clones, charges and releases three shock-wave rings before the window. After the fourth round any blow defeats
// her. Her timers run on the real-time clock (unsigned differences), as her moments are measured by it.
#pragma once

#include "game/bosses/CBossSkeleton.h"
#include "game/enemies/CActor_Enemy.h"

#include <cstdint>

class CGameObject_WayPoint;
class CSfxShockWave;
class CSfxTrailSceneNode;
struct STrailStartParam;

class CBoss_Corla : public CActor_Enemy
{
public:
    enum ACTOR_STATE
    {
        STATE_IDLE = 0,
        STATE_DORMANT = 1,
        STATE_JUMP = 5,
        STATE_CHARGE = 8,
        STATE_WAVES = 9,
        STATE_WINDOW = 10,
        STATE_GET_UP = 11,
        STATE_HURT = 12,
        STATE_EMIT = 13,
        STATE_DASH = 14,
        STATE_PAUSE = 15,
        STATE_DEFEATED = 16,
        STATE_FLY = 17,
        STATE_GONE = 19,
    };

    static constexpr const char* SCENE_FILE = "Actors/enemy_corla01_anim.bdae";
    static constexpr const char* AURA_FILE = "Actors/corla_effect_5.bdae";
    static constexpr const char* CHARGE_FILE = "Actors/corla_effect_4.bdae";
    static constexpr const char* RED_TRAIL_TEXTURE = "sfx/red_trace.tga";
    static constexpr const char* BLUE_TRAIL_TEXTURE = "sfx/blue_trace.tga";
    static constexpr const char* RING_TEXTURE = "sfx/corla_effect_2.tga";
    static constexpr int CLONE_SPAWN_ID = 9982;

    //! Moments of her timeline (ms): the first ring leaves after RING_MOMENT, a leap takes off after TAKE_OFF_MOMENT
    //! and lands after LANDING_MOMENT.
    static constexpr int RING_MOMENT = 42200;
    static constexpr int TAKE_OFF_MOMENT = 60250;
    static constexpr int LANDING_MOMENT = 60600;

    static constexpr int WINDOW_MS = 7000;
    static constexpr int WINDOW_DAMAGE = 100;
    static constexpr int HURT_CLOSE_DAMAGE = 600;
    static constexpr float HOME_LEAP_DISTANCE = 500.0f;
    static constexpr int VOLLEY_CLONES = 31;
    static constexpr unsigned CLONE_EVERY_MS = 300;
    static constexpr int CONTACT_DAMAGE = 10;
    static constexpr int START_HP = 500;

    //! The checkpoint record: active flag, state, visible flag.
    struct SRecord
    {
        int32_t nActive;
        int32_t nState;
        uint8_t bVisible;
        uint8_t aPad[3];
    };
    static_assert(sizeof(SRecord) == 12, "the heroine's record is 12 bytes");

    CBoss_Corla();
    ~CBoss_Corla() override;

    // The actor and enemy operations she overrides.
    void Save(void* buffer, int* size) override;
    void Load(void* buffer, int* size) override;
    void METHOD_ACTIVATE(int on) override;
    irr::core::aabbox3df* GetAttackBox() override;
    irr::core::aabbox3df* GetBeAttackBox() override;
    bool IsAttackAble(ATTACKTER_TYPE) override { return IsVisiable(); }
    bool IsCanbeScare() const override { return false; }
    int GetScareDistance() const override { return 1000; }
    void Render() override;
    void Update() override;
    void UpdateRotateAndPosition() override;
    int BeAttacked(ATTACK_PARAM* hit) override;
    void Initialize() override;
    void SetEnemyState(int state, int param) override;
    bool UpdatePos() override { return StepLine(1.0f); }
    void MoveEnemy() override;
    void Init() override;
    void InitEx() override;
    bool IsInFrontOfHero() const override { return true; }
    void UpdateForCameraClip() override { CActorBase::UpdateForCameraClip(); }

    // Her own operations.
    void EnterState(int state, int value = 0);
    void UpdateState();
    void ProcessState_Jump();
    void ProcessState_JumpHit();
    void ProcessState_Emit();
    void ProcessState_Dash();
    void ProcessState_Fly();
    //! One clone toward the hero, turned by a random whole angle of -20 to 20 degrees; a full actor table makes none
    //! (skipped).
    void Emit();
    //! Contact with the hero during dashes and landings.
    void UpdateAttack();
    //! The rings against the hero standing on the ground.
    void UpdateAttack2();
    void InitShadow();
    void ResetCorla();

    //! The flight's height t ms after the knock-away: (-0.16 t^2 + 128 t) / 50.
    static float FlightHeight(float t);
    //! Where a clone aims: the hero's offset from the boss turned by a degrees about the vertical, 200 above the hero.
    static irr::core::vector3df CloneAim(const irr::core::vector3df& boss, const irr::core::vector3df& hero, int a);
    //! The clone's per-frame speed by frame mode: 50 in mode 1 (30 ms frames), 100 otherwise.
    static float CloneSpeed(int mode) { return mode == 1 ? 50.0f : 100.0f; }

    int GetState() const { return m_Skeleton.GetState(); }
    CSfxShockWave* Ring(int i) const { return i >= 0 && i < 3 ? m_pRings[i] : nullptr; }
    CSfxTrailSceneNode* RedTrail() const { return m_pRedTrail; }
    CSfxTrailSceneNode* BlueTrail() const { return m_pBlueTrail; }
    irr::scene::ISceneNode* AuraNode() const { return m_pAuraNode; }
    irr::scene::ISceneNode* ChargeNode() const { return m_pChargeNode; }
    //! Home's position (her start position when the record names no way point).
    irr::core::vector3df HomePosition() const;

    // Members in the order of her data.
    int m_nLastAttackState = 0;
    CGameObject_WayPoint* m_pHome = nullptr;
    float m_fFlyHeight = 0.0f;
    uint32_t m_nPhaseStart = 0;
    int m_nSubPhase = 0;
    uint32_t m_nFlyStart = 0;
    int m_nGroundY = 0;
    uint32_t m_nEmitTimer = 0;
    int m_nRound = 0;
    int m_nEmitPhase = 0;
    int m_nDashPhase = 0;
    uint32_t m_nDashStart = 0;
    int m_nAttackCount = 0;
    uint32_t m_nWindowStart = 0;
    uint32_t m_nIdleStart = 0;
    uint8_t m_bHitInWindow = 0;
    int m_nWaveCount = 0;
    uint32_t m_nWaveTimer = 0;
    int m_nDefeatTime = 0;
    int m_nWindowLength = WINDOW_MS;
    int m_nWindowDamage = 0;
    int m_nFlyPhase = 0;
    int m_nTakeOffDistance = 0;
    int m_nHeartGiven = 0;

    // State rows' handlers (entries).
    void EnterIdle();
    void EnterDormant();
    void EnterJump();
    void EnterCharge();
    void EnterWaves();
    void EnterWindow();
    void EnterGetUp();
    void EnterHurt();
    void EnterEmit();
    void EnterDash();
    void EnterPause();
    void EnterDefeated();
    void EnterFly();
    void EnterGone();

private:
    void SetClipScale(float scale);
    void FaceTarget();
    void FacePoint(const irr::core::vector3df& point);
    //! The window check at the end of each leap and dash frame.
    void CheckWindow();
    void AddDummyPoint(CSfxTrailSceneNode* trail, const char* node, float lower, const irr::core::vector3df& normal);
    irr::core::vector3df NodePoint(const char* node, const irr::core::vector3df& fallback) const;
    void StartTrail(CSfxTrailSceneNode* trail, const STrailStartParam& param);
    static void FadeTrail(CSfxTrailSceneNode* trail);
    void ResizeGeom(float height);
    void HideEffects();
    void HitHero(CActorBase* hero);
    CSfxTrailSceneNode* MakeTrail(const char* texture);
    //! The trails join the stage's effects manager once there is one.
    void RegisterTrails();
    irr::scene::ISceneNode* LoadEffectNode(const char* file, float scale, bool visible);
    CActorBase* Hero() const;

    CBossSkeleton m_Skeleton;
    CSfxTrailSceneNode* m_pRedTrail = nullptr;
    CSfxTrailSceneNode* m_pBlueTrail = nullptr;
    CSfxShockWave* m_pRings[3] = {nullptr, nullptr, nullptr};
    irr::scene::ISceneNode* m_pAuraNode = nullptr;
    irr::scene::ISceneNode* m_pChargeNode = nullptr;
    //! Her start position, home when the record names no way point.
    irr::core::vector3df m_vStartPos;
    int m_nEnterValue = 0;
    bool m_bTrailsRegistered = false;
};
