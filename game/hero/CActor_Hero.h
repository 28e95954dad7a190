// The player character: its members and constants, the state machine, ground movement, jumps, the punch combo,
// damage and death, the level-script side and the checkpoint record. The source is split by concern
// (CActor_Hero*.cpp beside this header).
#pragma once

#include "game/actors/CActorBase.h"
#include "game/actors/CAttackBoxHelper.h"

#include "engine/core/aabbox3d.h"
#include "engine/core/vector3d.h"
#include "engine/video/S3DVertex.h"
#include "engine/video/SMaterial.h"
#include "game/sfx/SSfx3DSprite.h"

class CGameCamera;
class CSpecialFXManager;
class CSfxTrailSceneNode;
class CSfxRoarEffect2;
class CActor_GiftCircle;
class CSFX_FireTailParticle;
class CSFX_ButterflyParticle;
class CActor_WeaponFlyApple;
class CActor_PlatformRaft;
class CBlackScreen;
class HUD;
class CGame;
class CDevice;
class CGamePad;
class CDevice;
class CPad;
struct _CameraWayPointNode;
class CDevice;

namespace irr::scene
{
class ISceneNode;
class ISceneNodeAnimator;
class ITimelineController;
} // namespace irr::scene

//! The hero's states; each is entered only through CActor_Hero::SetState.
enum HERO_STATE
{
    HERO_STATE_WAIT = 1,
    HERO_STATE_PREWAIT = 2,
    HERO_STATE_RUN = 3,
    HERO_STATE_TURN = 4,
    HERO_STATE_HIT = 5,
    HERO_STATE_JUMP = 6,
    HERO_STATE_STOP = 7,
    HERO_STATE_DASHBRAKE = 8,
    HERO_STATE_DASH = 9,
    HERO_STATE_ROAR = 10,
    HERO_STATE_HIPATTACK = 11,
    HERO_STATE_SLIDE = 12,
    HERO_STATE_DIE = 13,
    HERO_STATE_FAINT = 14,
    HERO_STATE_HURT = 15,
    HERO_STATE_STAGGER = 16,
    HERO_STATE_SPIN = 17,
    HERO_STATE_HOLDCHEST = 18,
    HERO_STATE_RECOIL = 19,
    HERO_STATE_HURTFEET = 20,
    HERO_STATE_BALANCE = 21,
    HERO_STATE_WAITWITHWEAPON = 22,
    HERO_STATE_PICKWEAPON = 23,
    HERO_STATE_RUNWITHWEAPON = 24,
    HERO_STATE_WEAPONATTACK = 25,
    HERO_STATE_SWING = 26,
    HERO_STATE_CLIMBWALL = 27,
    HERO_STATE_CART_SWERVE_L = 28,
    HERO_STATE_CART_SWERVE_R = 29,
    HERO_STATE_HOLDWRENCH = 30,
    HERO_STATE_BEBOUND = 31,
    HERO_STATE_HOLDMIRROR = 32,
    HERO_STATE_PUSH = 33,
    HERO_STATE_THRASH = 34,
    HERO_STATE_FLY = 35,
    HERO_STATE_SPINUP = 36,
    HERO_STATE_ROPE = 37,
    HERO_STATE_WHIRL = 38,
    HERO_STATE_HOLDBESOM = 39,
    HERO_STATE_CATCH = 40,
    HERO_STATE_HURTHIP = 41,
    HERO_STATE_CELEBERATE = 42,
    HERO_STATE_STRIKEOUT = 43,
    HERO_STATE_THROWAPPLE = 44,
    HERO_STATE_DEBUGMODE = 45,
};

class CActor_Hero : public CActorBase
{
public:
    static constexpr int ANIM_SLOTS = 226;
    static constexpr int CONST_COUNT = 17;
    //! The constant a jump starts rising at (the standard jump speed).
    static constexpr int CONST_JUMP_SPEED = 8;
    static constexpr int TRAIL_SLOTS = 6;
    static constexpr int RECORD_SIZE = 32;
    static constexpr int ATTACK_ENTRIES = 93;
    static constexpr float TIME_UNIT = 66.666664f;

    // Control bits.
    enum
    {
        KEY_LEFT = 1,
        KEY_RIGHT = 2,
        KEY_UP = 4,
        KEY_DOWN = 8,
        KEY_DIRECTIONS = 15,
        KEY_ATTACK = 16,
        KEY_JUMP = 32,
        KEY_ROAR = 64,
        KEY_DASH = 128,
    };

    //! Loads one bank slot's clip: fills the record's animator and timeline (each holding one reference for the
    //! bank) and returns true, or returns false when the clip cannot be made.
    using SlotLoader = bool (*)(int slot, _Actor_Animator& out);

    CActor_Hero();
    ~CActor_Hero() override;

    // --- set-up (CActor_Hero.cpp)
    void Initialize() override;
    void UpdateConstantWithAIFPSMode() override;
    void SetUpActor() override;
    void SetUpActorByStageIndex(int stage) override;
    bool IsHero() const override { return true; }
    //! Plays bank slot slot (loading it on demand); a slot outside the bank plays nothing and logs.
    void SetCurrentAnimation(int slot, bool loop) override;
    //! Installs the bank's clip loader (null: the default, which reads the slot's clip file).
    static void SetSlotLoader(SlotLoader loader);
    //! Loads the clip file name into a bank record (false when it is missing or not a clip).
    static bool LoadClipFile(const char* name, _Actor_Animator& out);
    //! Drops a bank entry's animator and timeline and forgets them.
    static void ReleaseClip(_Actor_Animator& rec);
    //! The collision body of a kind and size (mask 0x43, owned by the hero), unless there is one or no world.
    void AddCollisionBody(int kind, float width, float height, float depth);
    //! A companion's record: its scale in hundredths (property 1; 0 keeps the model's) and the level's companion flag.
    void ApplyCompanionRecord();
    //! Drops every loaded slot except the resident set; the current slot stays bound.
    void ResetMultiAnimator();
    //! Whether bank slot slot holds a loaded clip.
    bool IsSlotLoaded(int slot) const;
    //! Length of the current clip in ms (0 without one).
    int GetCurrentClipLength() const;
    //! Sets the animation speed (the timeline's time scale).
    void SetAnimSpeed(float speed);

    // --- state machine (CActor_HeroState.cpp)
    virtual void SetState(HERO_STATE state, int a, int b);
    //! The frame of the state machine: the current state's step, then its bookkeeping.
    void UpdateState();
    //! The current state's step (the companions have their own few states).
    virtual void ProcessState();
    //! The states every hero has: Wait, PreWait, Run, Hit, Jump, Stop, Slide, Die and Hurt; any other does nothing.
    void ProcessCommonState();
    //! A companion's countdown before the run (the hero has none).
    virtual void ProcessState_PreWait() {}
    //! After the state's step: the state clock and frame count, the invincibility count-down, the death check.
    void EndStateFrame();
    //! The black screen of a death has closed and no stage change is pending: the respawn is due now (once).
    bool TakeRespawnDue();
    //! Turns m_nCameraYaw towards the camera's view by at most cap a frame.
    void TurnCameraYaw(int cap);
    void Update() override;
    //! The animation clocks at the animation speed, and the end of a clip that does not loop.
    void UpdateAnim() override;
    //! Whether the body is off the ground, at m_fBodyY: in the jump-like states, and in every state on the flying
    //! stage.
    virtual bool IsCurrentJumpLikeState() const;
    bool CheckNeedDie(int force);
    static bool IsJumpLikeState(int state);
    //! Whether a companion hero (the mule, the cart: who names it in the log) has a step for a state: wait, prewait,
    //! run, the core's blow and stop, jump, slide, death and hurt, and with swerves the cart's two swerves. A state
    //! without a step would hold it for good: it is refused with a log line.
    static bool TakesCompanionState(int state, bool swerves, const char* who);

    // --- control and ground movement (CActor_HeroMove.cpp)
    void UpdateControlInfo();
    void CheckInputDirection();
    virtual void ProcessState_Wait();
    virtual void ProcessState_Run();
    void ProcessState_Stop();
    //! What Wait and Stop share: a punch, the roar, a jump, a dash or a run when the controls ask; true if taken.
    //! firstStep runs the new state's step in the same frame (Wait's exits do, Stop's do not).
    bool LeaveStandingState(bool firstStep);
    void ProcessState_Turn();
    void ProcessState_Dash();
    void MoveHero();
    bool MoveHero(irr::core::vector3df delta, int flag);
    void UpdateRotateAndPosition() override;
    bool PutOnGround() override;
    void SetPosition(int x, int y, int z, bool apply) override;
    void RotateHero(int angle);
    void UpdateFootSound();
    //! Turns m_nFacing towards m_nTargetFacing by at most int(rate x time factor).
    void TurnTowardsTarget(int rate);
    float GetTimeFactor() const;
    int GetFrameMode() const;

    // --- jumping (CActor_HeroJump.cpp)
    virtual void ProcessState_Jump();
    void PlayLandSound();
    void CheckAheadActor();

    // --- attack (CActor_HeroAttack.cpp)
    irr::core::aabbox3df* GetAttackBox() override;
    irr::core::aabbox3df* GetBeAttackBox() override;
    void ProcessState_Hit();
    void CheckForceFaceForHit();
    //! The combo decision: advances or restarts m_nCombo and enters Hit when attack is asked for; true if it did.
    bool CheckComboAndHit();

    // --- damage (CActor_HeroDamage.cpp)
    //! The point the hero keeps for enemies to aim at and to measure his distance by: his position.
    const irr::core::vector3df& GetAimPoint() const { return m_vPos; }
    bool IsAttackAble(ATTACKTER_TYPE attacker) override;
    int BeAttacked(ATTACK_PARAM* hit) override;
    virtual void ProcessState_Hurt();
    void ProcessState_HurtFeet();
    void ProcessState_Faint();
    virtual void ProcessState_Die();
    //! The respawn (or the death's end); the companion and the cart come back their own way, also when the
    //! checkpoint's resume calls it through the hero.
    virtual void Die(int keepHp, int lifeHint);
    //! Writes both copies of the hit points (the member and property 0); bosses that burn the hero go through it.
    void WriteHp(int hp);

    // --- weapons (CActor_HeroWeapons.cpp)
    //! Takes up the offered stone (level types 200 and 133) that nobody holds, goose egg or shackle chain that is free
    //! to take: PickWeapon and the object in hand.
    bool CheckPickUpWeapone();
    void ProcessState_PickWeapon();
    void ProcessState_WaitWithWeapon();
    void ProcessState_RunWithWeapon();
    void ProcessState_WeaponAttack();
    //! What holding and running with a weapon share: the throw (attack pressed or held) or a jump, each with its
    //! first step; true if taken.
    bool LeaveWithWeapon();

    // --- the burnt-bottom jump (CActor_HeroHurtHip.cpp)
    void ProcessState_HurtHip();

    // --- struck away by a heavy blow (CActor_HeroStrikeOut.cpp)
    //! Flies up and back along m_nStrikeDir with half gravity falling, then slides back on landing and waits.
    void ProcessState_StrikeOut();

    // --- climbing walls (CActor_HeroClimb.cpp), ropes and swing points (CActor_HeroSwing.cpp)
    //! The wall entry test of the movement step: the wall touched this frame (null: none) becomes the climbed one
    //! when the hero may take it; true if he did.
    bool CheckClimbWall(CActorBase* touched);
    //! Whether p lies within the climbed wall's span: no farther from either end than the ends are apart (p's
    //! height taken as the first end's).
    bool IsInClimbSpan(const irr::core::vector3df& p) const;
    void EnterClimbWall();
    void ProcessState_ClimbWall();
    //! The catch of the movement step: falling in a jump, the rope or swing point within the hands' reach is taken.
    bool CheckSwingActor();
    void EnterRope();
    void EnterSwing();
    void ProcessState_Rope();
    void ProcessState_Swing();
    //! The rope lets go and the hero drops into the falling part of a jump (an end of the rope passed).
    void FallFromRope();
    //! The swing actor held before the current one (kept when a new one is taken).
    CActorBase* m_pLastSwingActor = nullptr;
    //! The offset from the hands to the grab point at the catch; m_vHandOffset closes it over the first frames.
    irr::core::vector3df m_vGrabOffset;

    // --- balance beams and wall ledges (CActor_HeroBalance.cpp), the spin attack (CActor_HeroSpin.cpp)
    //! Called by the movement step every frame: in Wait, Run, Dash, Spin or a jump's landing, steps onto a balance
    //! section of the camera's route (nodes flagged 0x20) when the hero stands on one or comes within 200 of one.
    void CheckIfNeedBalance();
    //! The entries of Balance and Spin (a not 0: the landing of the aerial spin).
    void EnterBalance();
    void EnterSpin(int a);
    void ProcessState_Balance();
    //! A hit that hurts the hero on a beam or a ledge (the damage is already taken).
    void BeAttackedOnBalance();
    //! Counts the hit stop down; when it runs out the animation speed returns to 1.
    void UpdateSlowDown();
    void ProcessState_Spin();
    //! The device whose tilt steers the hero: the one given (tests), else the game's; null without either.
    CDevice* m_pTiltDevice = nullptr;
    CDevice* GetTiltDevice() const;
    //! The balance section the hero is on, bounded by two route nodes of the camera.
    _CameraWayPointNode* m_pBalanceFrom = nullptr;
    _CameraWayPointNode* m_pBalanceTo = nullptr;
    //! How far the drawn body sits below the ground point (550 hanging below a ledge, negative in a hop).
    float m_fBodyDrop = 0.0f;
    //! Where the hero steps onto the section.
    irr::core::vector3df m_vBalanceEntry;
    //! The lean the beam pushes towards (4096 to 8192 either side), and the frames the lean has stayed on it.
    int m_nLeanTarget = 0;
    int m_nLeanHold = 0;
    //! The hop on a ledge: time since it began (ms) and its curve's value.
    float m_fHopTime = 0.0f;
    float m_fHop = 0.0f;

    // --- pushing statues and turning mirrors (CActor_HeroPush.cpp); chests, wrenches, the besom (CActor_HeroHold.cpp)
    //! Takes the prop within reach (m_pHoldActor) by its hold kind when attack is pressed: true when it did.
    bool CheckHoldChest();
    //! Whether state may be entered with a (the hold states need their prop; a mirror is taken from behind only).
    bool CanEnterHold(HERO_STATE state, int a) const;
    void EnterPush(int a, int b);
    void EnterHoldMirror(int a);
    void EnterHoldChest();
    void EnterHoldBesom(int a);
    void ProcessState_Push();
    void ProcessState_HoldMirror();
    void ProcessState_HoldChest();
    void ProcessState_HoldWrench();
    void ProcessState_HoldBesom();
    //! Sub-state 0 of the states that work a prop in place (push, mirror, the raft's paddle): faces m_vHoldDir and
    //! steps 50 (a frame, no time factor) towards m_vHoldPoint; true once within 60 of it on the ground plane.
    bool WalkToHoldPoint();
    //! The clip just set runs on by one frame time (a hold's clip change keeps its rhythm).
    void AdvanceAnimOneFrame();
    //! The chest's shake: attack pressed or the device shaken.
    bool IsShakeAsked();
    //! The device whose shakes shake a held chest: the one given (tests), else the game's.
    CDevice* m_pShakeDevice = nullptr;
    //! Where the hero stands to work the prop (a raft's side too), the way he faces there, and the current push
    //! step's direction.
    irr::core::vector3df m_vHoldPoint;
    irr::core::vector3df m_vHoldDir;
    irr::core::vector3df m_vPushDir;
    //! ms since the current mirror turn began.
    int m_nMirrorTurnTime = 0;
    //! Frames of shaking the chest so far (an award every second one), and another shake asked for.
    int m_nChestShakeCount = 0;
    int m_bChestShakeAgain = 0;

    // --- the flying stage (CActor_HeroFly.cpp), the hip attack (CActor_HeroHipAttack.cpp)
    //! The take-off spin: the spin angle and timer, then Fly.
    void ProcessState_SpinUp();
    void ProcessState_Fly();
    void ProcessState_ThrowApple();
    //! The flying stage's movement step along the camera's route (in place of MoveHero).
    void MoveHero_Fly();
    //! The tilt steering: height and climb from the forward tilt, the side drift from the sideways tilt.
    void UpdateControlInFlyStage();
    //! The aiming: the nearest attackable actor near the hero in space and on the screen, and how long it is kept.
    void CheckTargetInFly();
    //! A ride's drawn body over the ground: how far it reaches ahead of its place and behind, and to either side.
    struct SRideBody
    {
        float Front;
        float Back;
        float HalfWidth;
    };
    //! The rides (the broom, the companion, the cart) keep their drawn bodies on the fenced ground, drawn turned to
    //! heading (16-bit) and turn radians more: a move is cut where it would carry the body past the ground's edge (its
    //! way along the edge is kept, so a ride pressed to the fence runs on beside it, and no jump clears it), and a
    //! place already past it is set back in. Without a collision world they are left as they are.
    void ClipRideMove(const irr::core::vector3df& from, irr::core::vector3df& move, const SRideBody& body, int heading,
                      float turn) const;
    void KeepRideInside(irr::core::vector3df& pos, const SRideBody& body, int heading, float turn) const;
    //! The flying stage's set-up: the broom, the wind, the apples, the wind loop and Fly.
    void InitFlyStage();
    void ProcessState_HipAttack();
    //! The entries of Fly, SpinUp and ThrowApple (b: 1 for the re-entry after a respawn).
    void EnterFlyState(HERO_STATE state, int b);
    //! The entry of the hip attack's sub-state a (0 wind-up, 1 dive, 2 impact, 3 aerial spin, 4 its fall).
    void EnterHipAttack(int a);
    //! The hip attack's hit test (attack type type, damage property 4); true when something was hit.
    bool HipAttackHitTest(int type);
    //! Height band, steering limits and the boost of the flying stage.
    static constexpr float FLY_HEIGHT_MAX = 2250.0f;
    static constexpr float FLY_SPEED = 260.0f;
    static constexpr float FLY_BOOST_SPEED = 460.0f;
    static constexpr float FLY_BOOST_TIME = 4000.0f;
    float m_fFlyClimb = 0.0f;
    float m_fFlySide = 0.0f;
    float m_fFlyPitch = 0.0f;
    float m_fFlyRoll = 0.0f;
    float m_fSpinUpAngle = 0.0f;
    int m_nSpinUpTime = 0;
    float m_fBoostTime = 0.0f;
    //! Real time at which a respawn re-entered the flight, and whether the screen is still held black.
    unsigned int m_nRespawnTime = 0;
    unsigned char m_bRespawnBlack = 0;
    int m_bAppleThrown = 0;
    //! Unit direction of the flight along the route (an apple without a target flies along it).
    irr::core::vector3df m_vFlyAim;
    //! The right hand ("Bip01_R_Hand"), which holds what the hero carries in flight and the caught witch.
    irr::scene::ISceneNode* m_pHandNode = nullptr;
    irr::scene::ISceneNode* m_pBroomNode = nullptr;
    int m_nHeroScreenX = 0;
    int m_nHeroScreenY = 0;


    // --- slide, roar and raft thrash (CActor_HeroSlide.cpp), the witch's catch (CActor_HeroCatch.cpp)
    virtual void ProcessState_Slide();
    void ProcessState_Roar();
    void ProcessState_Thrash();
    void ProcessState_Catch();
    //! The nearest active, visible captive troll, prison switch or scareable enemy nearer than 2000: its angle
    //! from the hero (16 bits) into angle and true; false when there is none.
    bool CheckForceFaceForRoar(int* angle);
    //! Thrash is entered only standing on a raft; elsewhere the raft's request is dropped (false).
    bool CanEnterThrash();
    //! The angle of the held pad direction from the camera's control direction (16 bits), or -1 for none.
    int HeldDirectionAngle() const;
    //! The standing witch held in the catch (null otherwise), the offset from the grip to her at the catch and the
    //! part of it still to close.
    CActorBase* m_pCaughtWitch = nullptr;
    irr::core::vector3df m_vCatchOffset;
    irr::core::vector3df m_vCatchOffsetNow;

protected:
    void EnterSlide();
    void EnterRoar();
    void EnterThrash(int a, int b);
    void EnterCatch();
    //! The raft underfoot, or null.
    CActor_PlatformRaft* GetThrashRaft() const;
    //! The grip point of the catch: where the witch is held before the hand takes her.
    irr::core::vector3df CatchGripPoint() const;

public:

    // --- bound, whirled, celebrating and debug mode (CActor_HeroBound.cpp)
    //! Caught by the chain witch: 0 caught, 1 struggling (the third press while she holds breaks free), 2 let go.
    void ProcessState_BeBound();
    //! Spins on the spot, swinging the witch round, until nearly two turns are done.
    void ProcessState_Whirl();
    //! A pause, then the celebration with a turn to the camera at its start and back at its end.
    void ProcessState_Celeberate();
    //! Free flight without collision; key 22 leaves it.
    void ProcessState_DebugMode();
    //! Turns m_nFacing towards m_nTargetFacing by at most int(the actor's time scale x rate); the difference before
    //! the turn.
    int StickRotationAngleToTarget(int rate);
    //! The 16-bit angle of a pad direction code relative to the camera's control direction; -1 for none.
    static int DirectionCodeAngle(int code);
    //! The entries of BeBound, Whirl, Celeberate and DebugMode.
    void EnterBoundState(HERO_STATE state, int a, int b);
    //! The current clip has ended, or a looping one has played through once.
    bool IsFirstRunOver() const;
    int m_nBindPress = 0;
    int m_nWhirlTurn = 0;
    int m_nWhirlSmokeTime = 0;
    int m_nCelebrateFacing = 0;

    // --- scripts and the checkpoint record (CActor_HeroScript.cpp)
    void ExecuteMethod(int method, int argc, int* args) override;
    void METHOD_ACTIVATE(int) override {}
    virtual void METHOD_BIND(int on);
    virtual void METHOD_SETACCELERATE(int on);
    virtual void METHOD_SETHP(int hp);
    //! A script's hit points as every hero takes them: a value below 0 is outside data and read as 0 (logged).
    static int ScriptHp(int hp);
    virtual void METHOD_SETEFFECT(int on);
    //! While bound (m_nDragonBind not 0) the node sits on its parent and the hero takes its place from it.
    void UpdateRotateAndPosition_InBind();
    void UpdateEvent() override;
    void OnTriggerEvent(int script) override;
    void StartCinematic() override;
    void EndCinematic() override;
    void UpdateCinematic() override;
    bool IsCinematicCanRun() override;
    void SetCinematicActorState(int state) override;
    void Save(void* buffer, int* size) override;
    void Load(void* buffer, int* size) override;

    // --- effects (CActor_HeroEffects.cpp)
    //! The dust of landings, runs and the third punch, and the dash-smoke switch.
    void AddSmokeEffect();
    //! How a runner lays its running dust: a puff every so many frames (frame mode 1, mode 0), the foot smoke's
    //! type, how far back along z, and whether the mule-smoke sprite shows beside it.
    struct SRunningDust
    {
        int Every30;
        int Every60;
        int Type;
        float Back;
        bool Sprite;
    };
    //! The slide's smoke switch, the third punch's dust timer, the asked-for puff and the running dust.
    void AddDust(bool water, const SRunningDust& dust);
    //! The puff of dust asked for by m_bDustPuff (a splash on water), where the hero stands.
    void PlayDustPuff(bool water);
    //! The mule-smoke sprite started at at, unless it still plays.
    void ShowMuleSmokeSprite(const irr::core::vector3df& at);
    void UpdateTrailEffect();
    void UpdateEffect();
    //! Creates the roar's mouth effect, the fire tail, the gift ring (and the flying hero's butterfly sparkle).
    void InitGiftEffect();
    //! While the gift ring shows: it follows the hero's body and plays its particle.
    void UpdateGiftCircle();
    //! Frees what InitGiftEffect made.
    void ReleaseEffects();
    //! The flying hero's eight apples, each on the hero's level, type, place and start flag, initialised (once).
    void MakeFlyApples();
    void ReleaseFlyApples();
    //! What entering state brings to the effects: trail slots, the third punch's dust timer, the fire tail.
    void EnterStateEffects(HERO_STATE state, int a);
    //! The landing dust: falling with the body less than d above the ground asks for one puff a fall.
    void LandingDustTest(float d);
    //! The stage's effects manager, or null.
    CSpecialFXManager* GetEffectsManager() const;
    //! The attack-fail mark restarted 100 above the hero (a blocked attack).
    void ShowAttackFailMark();
    //! Ends both trails and closes the six trail slots.
    void RemoveTrailEffectSoever();
    //! Shows the key effect at the hero for a little over a second; nothing while it shows.
    void StartKeyEffect();
    //! Asks the effects for trail which (0 right hand, 1 left hand); its id, or -1 when none is free.
    virtual int StartTrailEffect(int which);
    //! Sets a running trail fading.
    virtual void EndTrailEffect(int which);

    // --- what other parts of the game read
    //! The hero's level type id (1, 157, 193; 174 and 116 for the cart and the companion).
    int GetActorType() const { return m_nType; }
    //! True while the hero holds a chest, a wrench, a mirror or the besom; a screen flip waits for it.
    bool IsHoldingSomething() const
    {
        return m_nState == HERO_STATE_HOLDCHEST || m_nState == HERO_STATE_HOLDWRENCH ||
               m_nState == HERO_STATE_HOLDMIRROR || m_nState == HERO_STATE_HOLDBESOM;
    }
    //! Where the hero's body is; the sky box and the swing search follow it.
    irr::core::vector3df GetBodyPosition() const { return m_vBodyPosition; }
    irr::scene::ISceneNode* GetShadowNode() const { return m_pShadowNode; }
    //! Starts the gift ring around the hero (kind: its particle's colour), placed at the hero and turned to the
    //! camera; the last kind asked is kept.
    void StartGiftCircleEffect(int kind);
    //! Clears every actor pointer the hero keeps that points at actor (an actor going away).
    void CheckTmpPtrRefrence(CActorBase* actor);

    // --- services (overridable so that a stage without a game, sound or clock can still run the hero)
    virtual void PlaySound(int id, bool loop = false);
    virtual void StopSound(int id);
    virtual bool IsSoundPlaying(int id);
    //! Real time in ms (the engine's process clock).
    virtual unsigned int GetRealTimeMs() const;
    bool IsKeyHold(int key) const;
    bool IsKeyPressed(int key) const;
    //! The on-screen pad steering the hero: the one given (tests), else the play session's.
    CGamePad* GetGamePad() const;
    //! The play HUD: the one given (tests), else the play session's; null outside play.
    HUD* GetHUD() const;
    int GetDifficulty() const;
    int GetLives() const;
    void SetLives(int lives);
    //! A life less and the lost-life achievement, as the companion and the cart die.
    void LoseLife();

    // --- what the hero reaches besides the base's level context
    int m_nFacing = 0;
    CPad* m_pPad = nullptr;
    CGamePad* m_pGamePad = nullptr; // null in play: GetGamePad() asks the play session
    CBlackScreen* m_pBlackScreen = nullptr;
    HUD* m_pHUD = nullptr; // null in play: GetHUD() asks the play session

    // --- the hero's own members
    _Actor_Animator m_aAnim[ANIM_SLOTS];
    //! The slot's clip file was looked for and is missing or broken (reported once).
    unsigned char m_bSlotMissing[ANIM_SLOTS] = {};
    float m_fAnimSpeed = 1.0f;
    float m_fConst[CONST_COUNT] = {};
    irr::core::vector3df m_vVelocity;
    float m_fSpeed = 0.0f;
    float m_fRunSpeed = 0.0f;
    float m_fAirSpeed = 0.0f;
    float m_fStopSpeed = 0.0f;
    float m_fDashSpeed = 0.0f;
    float m_fDashJumpSpeed = 0.0f;
    float m_fWalkSpeed = 40.0f;
    float m_fSlideSpeed = 0.0f;
    irr::core::vector3df m_vPushVelocity;
    int m_bUsePushVelocity = 0;
    int m_nSubState = 0;
    //! Holding a chest from behind its front (the chest turns half a turn more in the hero's hands).
    int m_bChestFromBehind = 0;
    int m_nState = 0;
    int m_nLastState = 0;
    int m_nStateFrames = 0;
    irr::scene::ISceneNode* m_pShadowNode = nullptr;
    irr::scene::ISceneNode* m_pPlanarShadow = nullptr;
    int m_nKeyPressed = 0;
    int m_nKeyPressedPrev = 0;
    int m_nKeyHeld = 0;
    int m_nKeyHeldPrev = 0;
    int m_nKeyExtra = 0;
    int m_nKeyExtraPrev = 0;
    int m_nCameraYaw = 0;
    int m_nTargetFacing = 0;
    float m_fBodyY = 0.0f;
    float m_fVSpeed = 0.0f;
    //! The direction (16-bit yaw) of the blow that struck the hero away; the movement step carries him along it,
    //! backwards, while struck out.
    int m_nStrikeDir = 0;
    unsigned char m_bDeathHandled = 0;
    //! Set when the stage starts, cleared by the first hurt; the results screen reads it.
    unsigned char m_bUntouched = 0;
    int m_nJumpType = 0;
    int m_nHipRequest = 0;
    int m_nJumpKind = 0;
    int m_bFromLedge = 0;
    int m_nCombo = 0;
    int m_nStateTime = 0;
    int m_bAttackQueued = 0;
    int m_bHitLanded = 0;
    int m_bSwingSound = 0;
    int m_bFaceTarget = 0;
    unsigned char m_bDashStart = 0;
    int m_nDashRelease = 0;
    irr::core::aabbox3df m_AttackBox;
    irr::core::aabbox3df m_BeAttackBox;
    CActorBase* m_pStandActor = nullptr;
    CActorBase* m_pFaceTarget = nullptr;
    CActorBase* m_pLastAttacker = nullptr;
    CActorBase* m_pAheadActor = nullptr;
    float m_fAheadRun = 0.0f;
    irr::core::vector3df m_vGroundPoint;
    irr::core::vector3df m_vGroundNormal{0.0f, 1.0f, 0.0f};
    int m_nGroundKind = 0;
    int m_nJumpGroundKind = 0;
    irr::core::vector3df m_vFootPos;
    irr::core::vector3df m_vPrevFootPos;
    int m_nHitStop = 0;
    irr::scene::ISceneNode* m_pTraceL = nullptr;
    irr::scene::ISceneNode* m_pTraceR = nullptr;
    irr::scene::ISceneNode* m_pDizzyNode = nullptr;
    irr::scene::ITimelineController* m_pDizzyTimeline = nullptr;
    int m_bDizzyShown = 0;
    //! The two weapon-trail effects (ids; -1 none), their pooled ribbons (right hand, left hand; not owned) and the
    //! six trail slots.
    int m_nTrailEffect[2] = {-1, -1};
    CSfxTrailSceneNode* m_pTrail[2] = {nullptr, nullptr};
    int m_nTrailSlot[TRAIL_SLOTS] = {-1, -1, -1, -1, -1, -1};
    //! -1 idle; counts the frames from a roar's start to its burst.
    int m_nRoarFrames = -1;
    int m_nInvincible = 0;
    //! The key effect model and the time it has shown (0 idle, from 1 while it shows).
    SSfx3DSprite m_KeyEffect;
    int m_nKeyEffectTime = 0;
    //! Owned effects: the roar's mouth, the hurt hip's flame, the flying hero's sparkle.
    CSfxRoarEffect2* m_pRoarEffect = nullptr;
    //! The ring shown around the hero when a gift or a key is taken.
    CActor_GiftCircle* m_pGiftCircle = nullptr;
    CSFX_FireTailParticle* m_pFireTail = nullptr;
    CSFX_ButterflyParticle* m_pButterfly = nullptr;
    //! The third punch's dust: -1 off, 0 pending; its accumulator.
    int m_nHitSmokeTimer = -1;
    int m_nHitSmokeAccum = -1;
    unsigned char m_bDustPuff = 0;
    unsigned char m_bDustPuffDone = 0;
    unsigned char m_bRunSmoke = 0;
    int m_nRunSmokeCount = 0;
    unsigned char m_bRunSmokeSide = 0;
    CActorBase* m_pHoldActor = nullptr;
    CActorBase* m_pWeaponActor = nullptr;
    CActorBase* m_pSwingActor = nullptr;
    CActorBase* m_pClimbWall = nullptr;
    CActorBase* m_pWitchStand = nullptr;
    CActorBase* m_pBindWitch = nullptr;
    int m_bRunToggle = 0;
    int m_nRunFrames = 0;
    int m_nBalanceKind = 0;
    int m_nLedgeSide = 0;
    int m_nLean = 0;
    //! Whether a balance section was ever met; the HUD shows the balance cursor then.
    int m_bBalanceMet = 0;
    //! The flying stage's aiming target's screen position and how long it has been kept (ms).
    int m_nTargetScreenX = 0;
    int m_nTargetScreenY = 0;
    int m_nTargetLockTime = 0;
    int m_bFlyStage = 0;
    //! The flying hero's apples (level type 157 only), made by Initialize (MakeFlyApples) and deleted with the
    //! hero; the flying stage throws them in turn (m_nAppleIndex the next) and steps those in flight.
    static constexpr int FLY_APPLES = 8;
    CActor_WeaponFlyApple* m_pFlyApple[FLY_APPLES] = {};
    int m_nAppleIndex = 0;
    //! The flying stage's wind model under the skin (none for the ordinary hero); planar shadows stop at it.
    irr::scene::ISceneNode* m_pWindNode = nullptr;
    int m_bCompanion = 0;
    float m_fFlyHeight = 0.0f;
    int m_bForward = 0;
    irr::core::vector3df m_vRopeAnchor1;
    irr::core::vector3df m_vRopeAnchor2;
    //! The part of the hands' offset from the held swing point or rope still to be closed; the swing point hangs
    //! the hero from it (the swing and rope states keep it).
    irr::core::vector3df m_vHandOffset;
    //! The material of the carried hero's ropes ("Actors/rope.tga").
    irr::video::SMaterial m_RopeMaterial;
    float m_fRopeLength = 0.0f;
    float m_fRopeHalf = 0.0f;
    CActorBase* m_pDragon = nullptr;
    unsigned int m_nFaintStart = 0;
    int m_bCelebrate = 0;
    float m_fRunHold = 0.0f;
    int m_nRunCycle = 0;
    int m_nStep1 = 0;
    int m_nStep2 = 0;
    int m_nStepCycle = 0;
    //! The raft under him asks to be paddled (and from which side); the attack button then enters his paddle state
    //! (34), which reads these. The raft calls this while he stands on it.
    virtual void SetThrashFlag(bool thrash, bool left)
    {
        m_bThrashPrev = m_bThrash;
        m_bThrash = thrash ? 1 : 0;
        m_bThrashLeft = left ? 1 : 0;
    }
    unsigned char m_bThrash = 0;
    unsigned char m_bThrashLeft = 0;
    unsigned char m_bThrashPrev = 0;
    //! Launched by a bounce pad, and the near-ground bookkeeping the hip attack reads.
    unsigned char m_bPadLaunch = 0;
    //! The air-time counter: cleared by a bounce pad's launch and by the boat that carries the hero; nothing reads
    //! it.
    int m_nAirTime = 0;
    unsigned char m_bNearGround[3] = {0, 0, 0};
    unsigned char m_bJumpSpare = 0;
    //! The real-time clock of the faint.
    //! Where the body is drawn (the position with y = m_fBodyY in airborne states).
    irr::core::vector3df m_vBodyPosition;
    int m_nSlideStep = 0;
    int m_nGiftCircleEffect = 0;
    //! 0 the plain hero, 1 the mule and cart forms (set by those forms).
    int m_nFormFlag = 0;
    //! The burnt-bottom jump was entered without the fire tail.
    int m_bNoFireTail = 0;
    //! The last argument of METHOD_BIND; not 0 while the hero's node hangs under the dragon.
    int m_nDragonBind = 0;
    //! The stage's key was taken by this hero.
    unsigned char m_bKeyTaken = 0;
    //! The black-screen transition was asked for (lives left) or the game-over menu opened (none left).
    int m_nDeathOutcome = 0;

    //! The hero's attack-box tables (frame numbers, centres, scales), ATTACK_ENTRIES frames in rising order.
    static const SAttackBoxTable& GetAttackTable();
    //! Index of the table entry for the timeline time ms, or -1.
    static int FindAttackEntry(int ms);

    //! Draws the ropes the dragon holds (carried hero only).
    void Render() override;
    //! Draws one rope from a to b: two crossed quads 20 wide.
    void DrawRope(irr::core::vector3df a, irr::core::vector3df b);
    //! The eight vertices of a rope (quad 1 upright, quad 2 across), each drawn as a strip 0, 1, 2, 3.
    static void BuildRopeQuads(const irr::core::vector3df& a, const irr::core::vector3df& b,
                               irr::video::S3DVertex out[8]);

protected:
    //! Ends both weapon trails and clears the six trail slots.
    void EndTrails();
    bool IsDirectionHeld() const { return (m_nKeyHeld & KEY_DIRECTIONS) != 0; }
    bool IsAirborne() const;
    void EnterState(HERO_STATE state, int a, int b);
    //! The entries of the weapon states 22 to 25.
    void EnterWeaponState(HERO_STATE state, int a);
    void EnterHurtHip(int a, int b);
    //! Struck away along the yaw a (16 bits).
    void EnterStrikeOut(int a);
    //! Whether the held or offered object is a heavy one (stones, the goose egg), which plays the heavy clips.
    bool IsHeavyWeapon() const;
    //! The first actor of the type, the hero turned towards it (a switched-off final boss is none); null if none.
    CActorBase* FaceThrowTarget(int type);
    void StartLedgeFall(float bodyY);
    //! The jump's touch-down: Slide on slippery ground, else the landing sub-state with anim and the bounce test.
    void LandJump(int anim, int attackType);
    //! The working speeds from the constants (the walk is always 40).
    void CopyWorkingSpeeds();
    //! The landing on an enemy: hits an attackable one (sound 276 when sound is set) and bounces off any; true if
    //! it bounced (Jump entered again).
    bool BounceTest(int attackType, bool sound = true);
    // --- the companions' shared steps (CActor_HeroCompanion.cpp)
    //! Jump pressed: Jump with its first step; true if taken.
    bool TakeJump();
    //! No speed and no velocity, the camera's yaw turned toward the view.
    void StandStill();
    //! A companion's Wait: Jump when it is pressed, Run while a key of runKeys is held (each with its first step);
    //! true if taken, else it stands still.
    bool LeaveCompanionWait(int runKeys);
    //! A companion's jump entry: the first rise, the body's height kept on a jump again from the air, the jump's
    //! type and kind, the barrel ahead.
    void EnterCompanionJump(int a, int b);
    //! The end of a companion's SetState: the core's blow and stop entered as the core enters them (a blow without
    //! its fresh clip and clock would chain into the next blow within the same frame for ever), then the state
    //! taken with a fresh frame count.
    void CommitCompanionState(HERO_STATE state, int a, int b);
    //! The stage's game camera, or null.
    CGameCamera* GetCamera() const;
    //! Respawn position and facing: the camera's checkpoint, else the level record's placement.
    void PlaceAtRespawnPoint();
    //! The carried hero's rope anchors (its record's first way point and the one linked to it) and material.
    void SetUpRope();
    //! Runs the level's death event for the camera's current checkpoint, when it has one.
    void RunDeathEvent();
    //! The camera zoom and the other actors' freeze that a state brings (ClimbWall switches both off).
    void ZoomAndFreezeFor(HERO_STATE state);
    int GetCameraViewDir() const;
    int GetCameraControlDir() const;
    bool RouteForbidsJump() const;
    int InvincibleFrames() const { return GetFrameMode() == 1 ? 32 : 16; }
    bool LoadSlot(int slot);
    void ReleaseBank();

    //! The last checkpoint record written (kept for saves taken while the death is handled).
    unsigned char m_LastRecord[RECORD_SIZE] = {};
    int m_bLastRecordValid = 0;
    int m_nStartX = 0;
    int m_nStartY = 0;
    int m_nStartZ = 0;
    int m_nStartFacing = 0;
};
