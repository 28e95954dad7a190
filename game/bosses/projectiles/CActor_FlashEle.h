// One lightning strike (spawn id 10001): a warning mark on the ground, then a bolt dropping from high above onto the
// mark, an electric splash where it meets the ground, and a blow to the hero it touches. A strike at the hero aims
// where he stood when the warning began; the flash circle's ring bolts strike again each time it fires them; a rising
// bolt climbs to a height and hurts nothing. Nothing advances while the play session is paused.
#pragma once

#include "game/bosses/projectiles/CActor_Projectile.h"

class CSFX_ButterflyParticle;

class CActor_FlashEle : public CActor_Projectile
{
public:
    enum ACTOR_FLASHELE
    {
        FLASH_CREATED = 0,
        FLASH_WAIT = 1,
        FLASH_WARN = 2,
        FLASH_FALL = 3,
        //! Done, ready to be fired again (ring bolts): all hidden.
        FLASH_READY = 4,
        FLASH_RISE = 5,
        //! Done: all hidden, the sparks stopped.
        FLASH_DONE = 6,
        //! Out of the scene and inactive, for good.
        FLASH_DEACTIVATED = 7,
    };
    enum ACTOR_FLASHELE_TYPE
    {
        FLASH_AT_HERO = 0,
        FLASH_RING = 1,
        FLASH_RISING = 2,
    };

    CActor_FlashEle();

    // CActorBase.
    //! Unless play is paused the state's step; then always the distance to the hero and the base step.
    void Update() override;
    void UpdateRotateAndPosition() override {}
    void Initialize() override;
    void InitForTemp() override;

    //! Sets the strike up: head, target, wait and warning (ms) and type; the thickness back to its first. A strike
    //! at the hero waits, a ring bolt stands ready, a rising bolt starts 200 below the head and climbs; another type
    //! keeps the state.
    void Active_Init(const irr::core::vector3df& head, const irr::core::vector3df& target, float wait, float duration,
                     int type);
    //! The target moves to distance from centre, along the level direction from the centre to it and at the
    //! centre's height (the centre itself when it lies straight above or below); the head 2000 above it.
    void ResetFootAnimPos(irr::core::vector3df centre, float distance);
    //! The state's entry (the timer cleared first); other actors cut a strike short with FLASH_DONE.
    void EnterState(int state) override;
    void DeActive_Actor() { EnterState(FLASH_DEACTIVATED); }

    //! The three effect models and the sparks, loaded once.
    void InitForAll();
    //! The splash at the target, its sparks playing.
    void StartEleEffectOnGround();
    //! The blow of a falling bolt.
    void CheckAttackToHero();

    SSfx3DSprite* m_pHint = nullptr;
    SSfx3DSprite* m_pBolt = nullptr;
    SSfx3DSprite* m_pGround = nullptr;
    //! The splash's sparks, owned through the projectile's particles.
    CSFX_ButterflyParticle* m_pParticle = nullptr;
    irr::core::vector3df m_vHead;
    irr::core::vector3df m_vTarget;
    //! The head-to-target distance over the model's length, fixed when the warning starts.
    float m_fLength = 0.0f;
    float m_fScaleFactor = 4.0f;
    float m_fTimer = 0.0f;
    float m_fWait = 0.0f;
    float m_fDuration = 0.0f;
    unsigned char m_bGroundEffect = 0;
    int m_nFlashType = FLASH_AT_HERO;

    // The state rows' entries and steps.
    void EnterWait();
    void EnterWarn();
    void EnterFall();
    void EnterReady();
    void EnterRise();
    void EnterDone();
    void EnterDeactivated();
    void StepWait();
    void StepWarn();
    void StepFall();
    void StepRise();
    //! The bolt shown at the head, scaled, its clip playing twice as fast.
    void ShowBolt(const irr::core::vector3df& scale);
    //! The direction from the head to the target, before this step's move.
    irr::core::vector3df StrikeDirection() const;

private:
    bool m_bParticleLoaded = false;
};
