// The companion played as the hero (level type 116): it runs by itself along the camera's heading, is steered
// sideways by tilt and the left and right keys, jumps (three boosted jumps in a row make a chain with slow motion and
// a light at the top of the third), takes the bread's speed-up, and respawns at the camera's checkpoint.
// CActor_HeroMuleStates.cpp holds its state machine.
#pragma once

#include "game/hero/CActor_Hero.h"

class CGamePlay;

class CActor_HeroMule : public CActor_Hero
{
public:
    static constexpr int MULE_ANIM_SLOTS = 32;
    //! The drawn mule over the ground (at its 40 % scale), which it keeps inside the fence.
    static constexpr SRideBody BODY = {215.0f, 200.0f, 100.0f};
    //! How much further than its heading the mule is drawn turned: into the tilt's lean, up to 30 degrees.
    float DrawnTurn() const { return m_fRoll / 0.7f * 0.5235987901687622f; }
    //! The speed-up lasts this long (ms of frame time).
    static constexpr int SPEED_UP_MS = 3500;
    //! Boosted jumps further apart than this (real ms) start a new chain.
    static constexpr unsigned int BOOST_CHAIN_MS = 3000;

    CActor_HeroMule();
    ~CActor_HeroMule() override;

    // --- overrides of the core hero
    float GetCurFrameUseTimeScaleFactor() override;
    void METHOD_ACTIVATE(int) override {}
    void ExecuteMethod(int method, int argc, int* args) override;
    irr::core::aabbox3df* GetBeAttackBox() override;
    void Update() override;
    void UpdateRotateAndPosition() override;
    //! Plays entry index of the mule's bank (loaded on demand); outside 0..31 nothing plays (log).
    void SetCurrentAnimation(int index, bool loop) override;
    int BeAttacked(ATTACK_PARAM* hit) override;
    void Initialize() override;
    void EndCinematic() override;
    bool IsHero() const override { return true; }
    void METHOD_SETHP(int hp) override;
    void ProcessState_Die() override;
    void ProcessState_Jump() override;
    void ProcessState_Run() override;
    void ProcessState_Wait() override;
    void ProcessState_Hurt() override;
    void SetState(HERO_STATE state, int a, int b) override;
    bool IsCurrentJumpLikeState() const override { return m_nState == HERO_STATE_JUMP; }

    void ProcessState() override;
    void ProcessState_PreWait() override;
    void ProcessState_Slide() override;

    // --- the mule's own namesakes of the core's operations
    void MoveHero();
    //! Loads entry index of the bank when its file exists (a loaded entry stays).
    void LoadMultiAnimator(int index);
    //! Releases entries 1..31 and plays the idle clip again.
    void ResetMultiAnimator();
    //! Respawn at the camera's checkpoint (the level record's place without one) in PreWait.
    void Die(int keepLife, int showLifeHint) override;
    void AddSmokeEffect();
    //! The bread's speed-up: 290 for 3500 ms, sound 329, the camera's field-of-view animation.
    virtual void SpeedUp();

    //! Installs the bank's clip loader for entry i (null: the default, which reads "Actors/Mule/%d.bdae").
    static void SetMuleSlotLoader(SlotLoader loader);
    //! Whether bank entry index holds a loaded clip.
    bool IsMuleSlotLoaded(int index) const;
    //! The accelerometer's steering reading (in g) from the tilt device; 0 without one or when not finite.
    virtual double GetTilt() const;
    //! The play session: the one given (tests), else the game's; null outside play.
    CGamePlay* GetPlay() const;

    //! The play session; null in play (the game's is used).
    CGamePlay* m_pPlay = nullptr;

    // --- own members
    _Actor_Animator m_aMuleAnim[MULE_ANIM_SLOTS];
    int m_bSliding = 0;
    int m_nSlideFrames = 0;
    int m_nSlideStep = 0;
    unsigned char m_bSlideEnd = 0;
    int m_nSideSpeed = 0;
    int m_nSpeedUpTime = 0;
    float m_fRoll = 0.0f;
    float m_fSideHold = 0.0f;
    unsigned char m_bBoostJump = 0;
    unsigned char m_bBoostJumpScale = 0;
    int m_nBoostJumpCount = 0;
    unsigned int m_nBoostJumpTime = 0;
    unsigned char m_bReadyGoStarted = 0;
    int m_nFootStep = 0;
    int m_bManualRun = 0;
    irr::scene::ISceneNode* m_pLightNode = nullptr;
    irr::scene::ITimelineController* m_pLightTimeline = nullptr;
    unsigned char m_bFirstUpdate = 0;
    //! The speed-up is running.
    unsigned char m_bSpeedUp = 0;
    //! The wind effect's timeline (not owned).
    irr::scene::ITimelineController* m_pWindTimeline = nullptr;

protected:
    //! Run and Jump: the target facing is the camera's heading; the facing follows it capped.
    void FaceCameraHeading();
    //! The current clip has ended (a looping one: it came round this frame; one without length: at once).
    bool IsClipDone() const;
    //! Wait's and PreWait's idle variations.
    void UpdateIdleAnimations();
    //! Left/right keys into m_fSideHold, m_fRoll and a side speed (Run: -6 x hold up to -30; Jump: -30).
    void SteerByKeys(bool jumping);
    //! The tilt blended into the side speed and the roll.
    void SteerByTilt();
    //! The speed-up's end and the respawn's reset: run speed back, wind hidden.
    void EndSpeedUp();
    //! The run speed of the frame mode (200 or 180).
    float BaseRunSpeed() const { return GetFrameMode() == 1 ? 200.0f : 180.0f; }
    //! The ground height under the mule (m_vPos's height).
    float GroundHeight() const { return m_vPos.Y; }
    void UpdateFootSteps();
    void EnterJump(int a, int b);
    void SetSlowDown(float factor);
    void ShowLight(bool on);
    //! The height query under (x, z) from above y: stand actor, ground point and normal from the hit.
    //! onlyPartners: on the ground only carriages and platforms (types 108, 37) count as something to stand on.
    bool QueryHeight(float x, float z, float fromY, float* height, bool onlyPartners);
};
