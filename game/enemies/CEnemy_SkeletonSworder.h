// The sword skeleton (level types 160 and 219): patrols round its home and, when it sees the hero, winds up and
// rushes past him on a curved dash with a blue trail behind its blade, brakes, skids and recovers. It thinks and is
// drawn wherever the camera looks, and kills itself when a rush carries it off a ledge.
#pragma once

#include "game/enemies/CEnemy_SkeletonBody.h"

class CSfxFootSmokeParticle;
class CSfxTrailSceneNode;

class CEnemy_SkeletonSworder : public CEnemy_SkeletonBody
{
public:
    enum ACTOR_STATE
    {
        STATE_START = 0,
        STATE_PATROL = 1,
        STATE_UNUSED = 2,
        STATE_ATTACK_A = 3,
        STATE_ATTACK_B = 4,
        STATE_WIND_UP = 5,
        STATE_RUSH = 6,
        STATE_BRAKE = 7,
        STATE_SKID = 8,
        STATE_RECOVER = 9,
        STATE_HURT = 10,
        STATE_COLLAPSE = 11,
        STATE_GONE = 12,
    };

    static constexpr const char* SCENE_FILE = "Actors/skeleton_sworder_anim.bdae";
    static constexpr const char* SCENE_FILE_DARK = "Actors/skeletonl_sworder_anim.bdae";
    static constexpr const char* TRAIL_TEXTURE = "sfx/blue_trace.tga";

    // The reach of its attack.
    static constexpr float ATTACK_REACH = 160.0f;
    // The rush: a target farther than FAR_RUSH is passed on a fixed curve, a nearer one brushed past.
    static constexpr float FAR_RUSH = 3000.0f;
    static constexpr float FAR_MID_AHEAD = 1500.0f;
    static constexpr float FAR_MID_SIDE = 200.0f;
    static constexpr float FAR_END_AHEAD = 2200.0f;
    static constexpr float FAR_END_SIDE = 500.0f;
    static constexpr float NEAR_MID_SIDE = 200.0f;
    static constexpr float NEAR_END_AHEAD = 500.0f;
    static constexpr float NEAR_END_SIDE = 500.0f;
    //! Progress along the first leg is t² × this (t the ms into it); the rate is t × twice this.
    static constexpr float RUSH_ACCELERATION = 0.000025f;
    static constexpr float BRAKE_DECELERATION = 0.0000125f;
    static constexpr float RUSH_CLIP_SPEED = 0.4f;
    static constexpr int SKID_TIME = 1000;
    static constexpr float SKID_STEP = 10.0f;
    static constexpr int RECOVER_TIME = 1500;
    static constexpr int RUSH_DAMAGE = 10;
    //! A rush that drops it more than this in one move kills it.
    static constexpr float LEDGE_DROP = 800.0f;
    static constexpr int LEDGE_DAMAGE = 100000;
    //! The blade's trail: width, delay, length, spacing; its points this far above the feet.
    static constexpr int TRAIL_WIDTH = 300;
    static constexpr int TRAIL_LENGTH = 128;
    static constexpr float TRAIL_SPACING = 40.0f;
    static constexpr float TRAIL_RAISE = 200.0f;
    static constexpr int SOUND_RUSH = 402;

    CEnemy_SkeletonSworder();
    //! The trail leaves the effects manager and goes.
    ~CEnemy_SkeletonSworder() override;

    void Init() override;
    //! Thinks and is drawn every frame, wherever the camera looks: no camera test.
    void Update() override;
    irr::core::aabbox3df* GetAttackBox() override;
    //! 0 (its one attack, the rush) when home is within the patrol radius and target within ATTACK_REACH; else -1.
    int CheckAttackTo(CActorBase* target) override;

    IActor_AI* m_pPatrolAI = nullptr;
    //! Made with the others; no state of the kind uses it.
    IActor_AI* m_pChaseAI = nullptr;
    int m_nPatrolRadius = 0;
    int m_nDetectDistance = 0;
    int m_nRecoverTime = 0;
    irr::core::vector3df m_vRushStart;
    irr::core::vector3df m_vRushMid;
    irr::core::vector3df m_vRushEnd;
    irr::core::vector3df m_vRushDir1;
    irr::core::vector3df m_vRushDir2;
    float m_fRushProgress1 = 0.0f;
    float m_fRushProgress2 = 0.0f;
    float m_fRushLength1 = 0.0f;
    float m_fRushLength2 = 0.0f;
    int m_nRushTime = 0;
    float m_fRushRate = 0.0f;
    float m_fSkidTime = 0.0f;
    CSfxTrailSceneNode* m_pTrail = nullptr;
    //! The foot smoke of the rush, borrowed from the effects manager.
    CSfxFootSmokeParticle* m_pSmoke = nullptr;

    // The rows' entries and steps.
    void EnterStart();
    void StepStart();
    void EnterPatrol();
    void StepPatrol();
    void EnterAttack();
    void EnterWindUp();
    void StepWindUp();
    void EnterRush();
    void StepRush();
    void EnterBrake();
    void StepBrake();
    void EnterSkid();
    void StepSkid();
    void EnterRecover();
    void StepRecover();
    void EnterHurt();
    void StepHurt();
    void EnterDie();

protected:
    //! A live record shows it again, outside the camera test; the trail fades either way.
    void OnRecordLoaded(bool alive) override;

private:
    //! Attack (3 or 4 at even odds, on into the wind-up) when CheckAttackTo says so, else patrol.
    void Decide();
    //! The borrowed foot smoke: a puff where it stands, then a spray back along the rush.
    void KickUpSmoke();
    //! One move of the rush towards a point, with collision; true when it carried the skeleton off a ledge (then
    //! it is dead and gone).
    bool RushTo(const irr::core::vector3df& point);
    //! The blow of a rush that meets the target.
    void RushContact();
    //! The trail point and the smoke at the skeleton.
    void LeaveTrail();
    void FadeTrail();
};
