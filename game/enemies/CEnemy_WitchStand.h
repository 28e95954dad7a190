// The standing witch (level type 169): she waits until the hero comes near, throws apples at him, flies her way-point
// chain and throws again while he stays near. The hero may catch her in flight and throw her away (he drives her
// states 8 and 4), a killing hit throws her too, and running into her knocks her flying once; each way she leaves the
// level counted as defeated.
#pragma once

#include "game/enemies/CEnemy_StateDriven.h"

class CEnemy_WitchStand : public CEnemy_StateDriven
{
public:
    enum ACTOR_STATE
    {
        STATE_WAIT = 0,
        STATE_THROW = 1,
        STATE_FLY = 2,
        STATE_HURT = 3,
        STATE_THROWN = 4,
        STATE_KNOCKED = 5,
        STATE_GONE = 6,
        STATE_REST = 7,
        STATE_HELD = 8,
    };

    static constexpr const char* SCENE_FILE = "Actors/flywitch_anim.bdae";
    static constexpr float SCENE_SCALE = 1.5f;
    static constexpr float DIE_GRAVITY = 0.0196f;
    //! The apples leave this far into the throw clip, from this node of the model.
    static constexpr int APPLE_TIME = 500;
    static constexpr const char* APPLE_NODE = "Dummy01";
    static constexpr int APPLE_SPAWN_ID = 9990;
    //! Apples a throw makes at most, whatever the record asks.
    static constexpr int MAX_APPLES = 16;
    //! A thrown witch is gone once below this height.
    static constexpr float THROWN_FLOOR = 2000.0f;
    static constexpr float FALL_STEP = 10.0f;
    static constexpr float FALL_MAX = 200.0f;
    //! The level type of the cart hero, whose own movement sends a knocked witch.
    static constexpr int CART_HERO_TYPE = 174;
    //! The hit points a saved witch may come back with besides positive ones.
    static constexpr int RESTORED_HIT_POINTS = -100;

    CEnemy_WitchStand();

    // CActorBase / CActor_Enemy / CEnemy_StateDriven.
    void Init() override;
    //! A cinematic drives her; the idle witch plays, always shown; else (spawned, shown, thrown or knocked) the
    //! state's step, the knock test, the node; the view test last.
    void Update() override;
    //! The enemies' distance test, except while thrown (she stays shown), knocked (she blinks out) and gone.
    void UpdateForCameraClip() override;
    //! Refused while hurt, thrown and gone.
    bool IsAttackAble(ATTACKTER_TYPE type) override;
    int BeAttacked(ATTACK_PARAM* hit) override;
    irr::core::aabbox3df* GetAttackBox() override;
    //! Alive with hit points above 0 or exactly RESTORED_HIT_POINTS: back at her first way point, shown, state 0,
    //! her knock-away allowed again.
    void Load(void* buffer, int* size) override;

    //! One update of the way-point flight: the trace moves her (none without a chain), she faces the hero; the
    //! chain's end rests her.
    void MoveFly();

    IActor_AI* m_pDieAI = nullptr;
    IActor_AI* m_pTraceAI = nullptr;
    //! Downward speed while thrown, per 1/15 s, and the level direction she is thrown along.
    float m_fFallSpeed = 0.0f;
    irr::core::vector3df m_vThrowDir;
    int m_nDetectDistance = 0;
    //! Flight time between throws, in 1/15 s, and in ms; the ms flown since the last throw.
    int m_nFlyTime = 0;
    int m_nFlyPeriod = 0;
    int m_nFlyElapsed = 0;
    int m_nAppleCount = 0;
    int m_nAppleSpread = 0;
    //! Flight and throw speed (property 8) and the idle flag (property 11 is 1).
    int m_nSpeed = 0;
    bool m_bIdleOnly = false;
    //! Where set-up put her: her first way point, or her record's place without one.
    irr::core::vector3df m_vStartPos;
    bool m_bHasWayPoint = false;
    bool m_bNodeLogged = false;

    // The rows' entries and steps.
    void EnterWait();
    void StepWait();
    void EnterThrow();
    void StepThrow();
    void EnterFly();
    void StepFly();
    void EnterHurt();
    void StepHurt();
    void EnterThrown();
    void StepThrown();
    void EnterKnocked();
    void StepKnocked();
    void EnterGone();
    void EnterHover();

private:
    //! The apples of one throw from the hand node at the hero.
    void ThrowApples();
    //! The knock: running into her sends her flying once.
    void KnockTest();
};
