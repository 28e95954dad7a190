// The bat (level type 177): flutters along its way-point chain, chases the hero while he is near its home point,
// bites every two seconds of real time while close, and is never hit: only the hero's roar stuns it, and it falls
// away without counting as a defeat.
#pragma once

#include "game/enemies/CEnemy_StateDriven.h"

class CEnemy_Bats : public CEnemy_StateDriven
{
public:
    enum ACTOR_STATE
    {
        STATE_WAIT = 0,
        STATE_PATROL = 1,
        STATE_CHASE = 2,
        STATE_STUNNED = 6,
        STATE_FALLING = 7,
    };

    static constexpr const char* SCENE_FILE = "Actors/bianful.bdae";
    //! Units per update along the route and in the chase.
    static constexpr int PATROL_SPEED = 35;
    static constexpr int CHASE_SPEED = 100;
    //! Real-time ms between bites, and how near the hero must be for one.
    static constexpr int ATTACK_INTERVAL = 2000;
    static constexpr float BITE_DISTANCE = 500.0f;
    static constexpr int BITE_DAMAGE = 10;
    //! Real-time ms the stun lasts before the bat falls.
    static constexpr unsigned int STUN_MS = 1500;
    //! The chase aims this far short of the hero's middle and this far above it.
    static constexpr float CHASE_SHORT = 100.0f;
    static constexpr float CHASE_LIFT = 320.0f;
    //! The roar reaches a bat within this distance of the hero; it takes it only nearer than SCARE_NEAR.
    static constexpr int SCARE_DISTANCE = 1000;
    static constexpr float SCARE_NEAR = 600.0f;
    static constexpr int SOUND_FLUTTER = 378;

    CEnemy_Bats();

    void Init() override;
    //! No body geom.
    void InitEx() override {}
    //! The state's step, the node, the camera test, then shown while in play; in the chase the pad offers the roar.
    void Update() override;
    irr::core::aabbox3df* GetAttackBox() override;
    //! No hit box: the hero's blows never reach it.
    irr::core::aabbox3df* GetBeAttackBox() override { return nullptr; }
    bool IsCanbeScare() const override;
    int GetScareDistance() const override { return SCARE_DISTANCE; }
    bool IsInFrontOfHero() const override { return true; }
    //! Hits do nothing.
    int BeAttacked(ATTACK_PARAM* /*hit*/) override { return 1; }
    //! Only the scare (11) is taken: it stuns the bat.
    void SetEnemyState(int state, int param) override;

    int m_nDetectDistance = 0;
    int m_nChaseRange = 0;
    int m_nPatrolSpeed = 0;
    int m_nChaseSpeed = 0;
    float m_fScale = 0.0f;
    irr::core::vector3df m_vHome;
    unsigned int m_nStunStart = 0;
    int m_nAttackInterval = 0;
    //! Real time of the last bite; 0 while none yet.
    unsigned int m_nLastAttack = 0;

    // The rows' entries and steps.
    void EnterWait();
    void StepWait();
    void EnterPatrol();
    void StepPatrol();
    void EnterChase();
    void StepChase();
    void EnterStunned();
    void StepStunned();
    void EnterFalling();
    void StepFalling();
    //! A bite when the interval has passed since the last (the first comes a full interval after the bat got near).
    void UpdateAttack();

protected:
    //! Back at the start of its route after a checkpoint.
    void OnRecordLoaded(bool alive) override;

private:
    //! Home at the first way point, the first leg at the patrol speed; without way points the bat stays where its
    //! record puts it.
    void StartBatRoute();
    //! The chase's aim: short of the middle of the hero's hit box and above it; false without a hero.
    bool ChaseTarget(irr::core::vector3df& middle, irr::core::vector3df& aim) const;
};
