// The cart hero (level type 174): the companion pulling a cart with three riders, running by itself along the camera
// route at 180 to 320, swerving by device tilt or the side keys, jumping, sliding, hurt, dying and respawning,
// boosted by a level script and floated up by the whirlwind. Set-up, movement, placement, hits and effects are in
// CActor_HeroCart.cpp, the states in CActor_HeroCartStates.cpp.
#pragma once

#include "game/hero/CActor_Hero.h"

class CDevice;
class IActor_AI;

class CActor_HeroCart : public CActor_Hero
{
public:
    //! The cart's speed without and with the boost, and its step a frame.
    static constexpr float CART_SPEED_MIN = 180.0f;
    static constexpr float CART_SPEED_MAX = 320.0f;
    //! The sideways speed and the lean a full swerve asks for.
    static constexpr int SIDE_SPEED_MAX = 120;
    //! The drawn cart over the ground, its riders' heads included, which it keeps inside the fence.
    static constexpr SRideBody BODY = {665.0f, 295.0f, 190.0f};
    //! The boost's length (script method 16).
    static constexpr int ACCELERATE_MS = 3000;
    //! The rolling sound, played looping while the cart rolls.
    static constexpr int SOUND_ROLL = 458;
    //! The run-time whirlwind that floats the cart.
    static constexpr int WHIRLWIND_TYPE = 9983;

    CActor_HeroCart();
    ~CActor_HeroCart() override;

    // --- set-up, frame, movement, placement, hits, effects (CActor_HeroCart.cpp)
    void Initialize() override;
    //! Empty: the hero's set-up looks up the dragon for his bind and respawn, and the cart uses neither.
    void SetUpActor() override {}
    void METHOD_ACTIVATE(int) override {}
    void ExecuteMethod(int method, int argc, int* args) override;
    void METHOD_SETACCELERATE(int on) override;
    void METHOD_SETHP(int hp) override;
    //! Plays clip of the cart scene's timeline; a clip the scene does not hold plays nothing (log).
    void SetCurrentAnimation(int clip, bool loop) override;
    //! The riders' clip: every rider timeline takes it; the hero rider reports its end.
    void SetCurrentAnimation_Part(int clip, bool loop);
    static void AnimFinished_Part(irr::scene::ITimelineController* controller, void* user);
    void Update() override;
    void MoveHero();
    void UpdateRotateAndPosition() override;
    irr::core::aabbox3df* GetBeAttackBox() override;
    int BeAttacked(ATTACK_PARAM* hit) override;
    void Die(int keepLife, int showLifeHint) override;
    void AddSmokeEffect();
    void InitShadow();
    void UpdateFolatEffect();

    // --- states (CActor_HeroCartStates.cpp)
    void SetState(HERO_STATE state, int a, int b) override;
    void ProcessState() override;
    void ProcessState_Wait() override;
    void ProcessState_PreWait() override;
    void ProcessState_Run() override;
    void ProcessState_ExcurLeft();
    void ProcessState_ExcurRight();
    void ProcessState_Jump() override;
    void ProcessState_Slide() override;
    void ProcessState_Hurt() override;
    void ProcessState_Die() override;

    // --- services a stage without a game can stand in for
    //! The device tilt in degrees (90 level, below 90 to the left); a reading that is not finite counts as level.
    virtual float GetTiltAngle();
    //! Whether the play session's ready/go overlay still runs (none without a play session).
    virtual bool IsReadyGoRunning();
    virtual void StartReadyGo();

    // --- the cart's own members
    int m_nSideSpeed = 0;
    float m_fCartSpeed = 0.0f;
    float m_fLeanAngle = 0.0f;
    float m_fTargetLean = 0.0f;
    float m_fLean = 0.0f;
    irr::scene::ISceneNode* m_pGarvoRider = nullptr;
    irr::scene::ITimelineController* m_pGarvoRiderTimeline = nullptr;
    irr::scene::ISceneNode* m_pCorlaRider = nullptr;
    irr::scene::ITimelineController* m_pCorlaRiderTimeline = nullptr;
    irr::scene::ISceneNode* m_pCatRider = nullptr;
    irr::scene::ITimelineController* m_pCatRiderTimeline = nullptr;
    int m_nPartClip = 0;
    int m_bReadyGoStarted = 0;
    IActor_AI* m_pFloatMove = nullptr;
    irr::core::vector3df m_vFloatOffset;
    irr::core::vector3df m_vFloatSaved;
    int m_nFloatState = 0;
    //! The boost: time left (ms) and whether it is on.
    int m_nAccelerateTime = 0;
    unsigned char m_bSpeedUp = 0;
    //! The hero rider's clip has ended.
    int m_bPartEnd = 0;
    //! The tilt device (null in play: the game's).
    CDevice* m_pDevice = nullptr;

protected:
    //! The speed ramp of Run and the swerves: up by 10 a frame to 320 while the boost lasts, else down to 180.
    void RampCartSpeed();
    //! m_nTargetFacing on the camera route's heading and the facing turned toward it.
    void FaceAlongRoute();
    //! Lean and sideways speed from the tilt angle for a swerve to the side (-1 left, 1 right).
    void LeanByTilt(int side, float angle);
    //! Left held: ExcurLeft with its first step; else Run (with its first step when firstStep).
    void LeaveToSwerveOrRun(bool firstStep);
    //! The body sinks to the ground point by 50 a frame.
    void SinkBody();
    //! The foot-step sounds at 100, 300, 600 and 800 ms of the running clip.
    void UpdateCartSounds();
    //! Ground under (x, z) probed from top: its height, owner, point, normal and kind.
    bool QueryGround(float x, float z, float top, float& y, CActorBase*& owner, irr::core::vector3df& point,
                     irr::core::vector3df& normal, int& kind);
    //! The move of the frame, again with the forward part alone when it left x and z unchanged.
    void MoveWithRetry(irr::core::vector3df& p, const irr::core::vector3df& move,
                       const irr::core::vector3df& forward, int flag);
    //! The rider scene under the body's node named node, turned half a turn; its timeline in timeline.
    irr::scene::ISceneNode* AddRider(const char* file, const char* node, irr::scene::ITimelineController*& timeline);
    void ReleaseRiders();
    //! The clip count of the body's timeline (0 without one).
    int GetClipCount() const;

private:
    irr::core::vector3df m_vForward;
};
