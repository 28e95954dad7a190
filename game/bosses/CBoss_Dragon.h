// The dragon boss (level type 198): two stages of flying, landing and ground fights round a ring of way points, its
// fireball volleys, laser, swipes, stomp and dive, the body-part hit model and the phase changes the level script
// follows through event keys. The attacks and hit model are in CBoss_DragonAttacks.cpp, the laser in CDragonLaser.
#pragma once

#include "game/bosses/CBossBase.h"
#include "game/bosses/CBossSkeleton.h"

#include "engine/core/aabbox3d.h"
#include "engine/core/vector3d.h"

#include <vector>

namespace irr
{
namespace scene
{
class ISceneNode;
class ITimelineController;
class ISceneNodeAnimator;
} // namespace scene
} // namespace irr

class CActor_DragonPillar;
class CActor_Hero;
class CActorsManager;
class CGameCamera;
class CActor_WeaponDragonFireBall;
class CDragonLaser;
class CGameObject_WayPoint;
class CM3DXPhysicsGeom;

//! One node of the dragon's closed ring of way points (next of the last is the first).
struct SDragonRingNode
{
    CGameObject_WayPoint* pWayPoint = nullptr;
    irr::core::vector3df vPos; //!< the way point's integer coordinates as floats
    int nIndex = 0;            //!< 0 for the first node
    SDragonRingNode* pNext = nullptr;
    SDragonRingNode* pPrev = nullptr;
};

//! A burning patch a burst fireball leaves on the ground (record k belongs to fireball k).
struct SDragonGroundFire
{
    irr::core::vector3df vPos;
    int bActive = 0;
};

class CBoss_Dragon : public CBossBase
{
    friend class CDragonLaser;

public:
    enum BOSS_DRAGON_STATE
    {
        GroundWait = 0,
        GroundRun = 1,
        GroundTurn = 2,
        GroundFireAimed = 3,
        GroundFireSweep = 4,
        GroundFireSpray = 5,
        GroundHurt = 6,
        GroundAttack = 7,
        GroundFlyAway = 8,
        GroundHipAttack = 9,
        GroundAirDive = 10,
        GroundIdle = 11,
        FlyLaser = 12,
        FlyFire = 13,
        FlyTurn = 14,
        FlyHover = 15,
        FlyHurt = 16,
        STATE_COUNT = 17
    };

    static constexpr int PHASE_COUNT = 5;
    static constexpr int ANIMATION_COUNT = 42;
    static constexpr int FIREBALL_COUNT = 12;
    static constexpr int PART_COUNT = 4;

    //! The checkpoint record: a reserved int 0, then the position.
    struct SRecord
    {
        int nReserved = 0;
        float aPos[3] = {0.0f, 0.0f, 0.0f};
    };

    CBoss_Dragon();
    ~CBoss_Dragon() override;

    // --- actor operations ------------------------------------------------------------------------------------------
    void Save(void* buffer, int* size) override;
    void Load(void* buffer, int* size) override;
    void METHOD_ACTIVATE(int n) override;
    irr::core::aabbox3df* GetAttackBox() override;
    bool IsAttackAble(ATTACKTER_TYPE) override { return true; }
    void SetUpActor() override;
    void Render() override;
    void Update() override;
    void UpdateRotateAndPosition() override;
    void SetCurrentAnimation(int n, bool loop) override;
    bool IsEnemy() const override { return true; }
    void Initialize() override;
    //! 0 when the blow passes, part + 1 for a hand or toe, 5 for the body.
    int CheckBeAttached(irr::core::aabbox3df* box, CActorBase* attacker, ATTACK_PARAM* hit) override;

    // --- states ----------------------------------------------------------------------------------------------------
    void SetState(int state, int arg = 0);
    void UpdateState();
    int GetState() const { return m_Skeleton.GetState(); }
    int GetFramesInState() const { return m_Skeleton.FramesInState(); }
    //! Runs the level-script event of n (0..6 give keys 8..14) after clearing the fireballs.
    void OnDestroyed(int n);
    //! The hero died or a checkpoint was restored: no fire, no laser, the dragon hovers or idles.
    void DisableAllFireAndLaser();
    //! Re-arms the attack countdown: Random(5) + 30 frames of the mode.
    void RearmCountdown();

    // --- animation -------------------------------------------------------------------------------------------------
    //! Loads "Actors/Dragon/n.bdae" into entry n on first use; false when the file does not open.
    bool LoadMultiAnimator(int n);
    void ReleaseAnimator();

    // --- route -----------------------------------------------------------------------------------------------------
    //! Reads the ring of way points from the dragon's own way point.
    void BuildRing();
    void FreeRing();
    //! The ring segments nearest the dragon and the hero and the shorter way round between them.
    void DecideApprochHeroRoute();
    //! The segment (start, end) of the ring a position lies along.
    void FindSegment(const irr::core::vector3df& pos, SDragonRingNode*& start, SDragonRingNode*& end) const;
    //! The ring node farthest from the dragon (strictly larger wins).
    SDragonRingNode* FarthestNode() const;

    // --- attacks and hit model (CBoss_DragonAttacks.cpp) -----------------------------------------------------------
    int CheckFireBallHitPillar(CActor_WeaponDragonFireBall* ball);
    void UpdatePillar();
    void CheckHeroHurtFeet();
    void ProcessState_GroundFire();
    void ProcessState_GroundFireSpray();
    void ProcessState_GroundAttack();
    void ProcessState_GroundHipAttack();
    void ProcessState_GroundAirDive();
    void ProcessState_FlyLaser();
    void ProcessState_FlyFire();
    //! Strikes the hero with this frame's attack box, if any.
    void StrikeHeroWithBox(int damage);
    //! The stomp's and the dive's fall: down by drop to the ground below (the hero's height when none is found),
    //! the landing smoke and shake on the first touch; the ground height found.
    float FallToGround(float drop);
    void PlayLandingSmoke();
    void ShakeOnLanding();
    //! The hit-chip sprite at a point, turned to the camera, started when free.
    void ShowHitChipSprite(const irr::core::vector3df& at);
    //! Launches fireball k straight from origin at target with its ground fire put out.
    void LaunchStraight(int k, const irr::core::vector3df& target, const irr::core::vector3df& origin);
    //! Whether this frame of a volley may launch (every 2nd update in mode 0, every 4th in mode 1).
    bool VolleyCadence() const;
    //! The volley's yaw (16-bit units) turning the aim vector.
    static irr::core::vector3df TurnYaw(const irr::core::vector3df& v, int offset);

    // --- state entries and steps (the rows point at them) ----------------------------------------------------------
    static const SBossStateRow* StateRows();
    static const SBossPhaseRow* PhaseRows();
    void EnterGroundTurn();
    void EnterVolley();
    void EnterSweep();
    void EnterSpray();
    void EnterGroundHurt();
    void EnterGroundAttack();
    void EnterFlyAway();
    void EnterHipAttack();
    void EnterAirDive();
    void EnterFlyLaser();
    void EnterFlyTurn();
    void EnterFlyHover();
    void StepGroundWait();
    void StepRouteChoice();
    void StepGroundRun();
    void StepGroundTurn();
    void StepGroundHurt();
    void StepFlyAway();
    void StepGroundIdle();
    void StepFlyTurn();
    void StepFlyHover();
    void StepFlyHurt();
    //! GroundWait when facing the hero within 0x1000, else GroundTurn toward the hero.
    void WaitOrTurnToHero();
    //! FlyHover when facing the hero within 0x1000, else FlyTurn toward the hero.
    void HoverOrTurnToHero();
    //! The flee's and dive's horizontal flight to the target; true when it arrived (sub-state 2, landing clip).
    bool FlyToTarget();
    void UpdatePhase();
    void SetCameraMode(const SBossPhaseRow* row);
    void UpdateYOffset();
    void UpdateGroundPosition();
    void FindHero();

    // --- helpers ---------------------------------------------------------------------------------------------------
    float FrameFactor();
    int FramesOfMode(int frames) const;
    int Property(int index) const;
    CActorsManager* Actors() const;
    CGameCamera* Camera() const;
    irr::scene::ISceneNode* PartBone(int part) const;
    irr::core::vector3df HeadPosition() const;
    //! Ground height below (x, z) searched from a height; false (result untouched) when none is found.
    bool GroundBelow(float x, float z, float from, float& result) const;
    void CountDefeat();
    irr::core::vector3df HeroPosition() const;
    irr::core::vector3df HeroAimPoint() const;
    irr::core::vector3df HeroGroundPoint() const;
    int HeroState() const;

    // --- data ------------------------------------------------------------------------------------------------------
    CBossSkeleton m_Skeleton;
    _Actor_Animator m_aAnimators[ANIMATION_COUNT];
    CDragonLaser* m_pLaser = nullptr;

    std::vector<CActor_DragonPillar*> m_Pillars;
    int m_bCameraSet = 0;

    SDragonRingNode* m_pDragonSegStart = nullptr;
    SDragonRingNode* m_pDragonSegEnd = nullptr;
    SDragonRingNode* m_pHeroSegStart = nullptr;
    SDragonRingNode* m_pHeroSegEnd = nullptr;
    int m_nDirection = 1;
    int m_nRingCount = 0;
    SDragonRingNode* m_pRing = nullptr;

    //! The two stones the ally heroine throws to the hero (null when empty or gone): the pool's members, mirrored
    //! each update for the ally.
    CActor_Weapon* m_pStone[2] = {nullptr, nullptr};
    CBossActorPool m_Stones;

    irr::core::aabbox3df m_AttackBox;

    irr::scene::ISceneNode* m_pLeftHand = nullptr;
    irr::scene::ISceneNode* m_pRightHand = nullptr;
    irr::scene::ISceneNode* m_pLeftToe = nullptr;
    irr::scene::ISceneNode* m_pRightToe = nullptr;
    irr::scene::ISceneNode* m_pSpine = nullptr;
    irr::scene::ISceneNode* m_pHead = nullptr;

    int m_nFireCount = 0;
    SDragonGroundFire m_aGroundFire[FIREBALL_COUNT];
    CActor_WeaponDragonFireBall* m_pFireBall[FIREBALL_COUNT] = {};

    unsigned char m_bFirstUpdate = 0;
    int m_nLastHeroAngle = 0;
    int m_nAttackCountdown = 0;

    float m_fYOffset = 0.0f;
    float m_fYSpeed = 40.0f;

    //! The state, previous state and frames in state are the skeleton's; the sub-state and the entry's argument
    //! (a target angle for GroundTurn and FlyTurn, the variant of GroundHurt) are the dragon's.
    int m_nSubState = 0;
    int m_nStateArg = 0;

    irr::core::vector3df m_vShadowPos;
    int m_bShadowGround = 0;
    irr::scene::ISceneNode* m_pShadowNode = nullptr;

    int m_nFacing = 0;
    int m_nTargetFacing = 0;

    CActor_Hero* m_pHero = nullptr;
    //! The fight phase 0..4; the circle camera stands farther back in phase 1.
    int m_nPhase = 0;
    int m_nRepeat = 0;
    irr::core::vector3df m_vStartPos;

    SDragonRingNode* m_pCurNode = nullptr;
    SDragonRingNode* m_pTargetNode = nullptr;
    int m_bRoute = 0;

    irr::core::vector3df m_vTarget;
    int m_nSide = 0;

    //! Part marks A (left hand) and B (right hand); the carried hero draws a rope to each marked hand.
    int m_bRope[2] = {0, 0};
    int m_nDesignatedPart = -1;

    int m_bSprayLaunched = 0;
    int m_nSprayCount = 0;
    unsigned char m_bLanded = 0;

    //! Clip files found missing (bit n: "Actors/Dragon/n.bdae"), not looked for again.
    unsigned long long m_nMissingClips = 0;
};
