// The rogue skeleton (level type 159): darts about its home, stabs the hero in reach and waits a second before the
// next attack, and leaps back from every blow of the hero, so that only other attackers can hurt it.
#pragma once

#include "game/enemies/CEnemy_SkeletonBody.h"

class CEnemy_SkeletonRogue : public CEnemy_SkeletonBody
{
public:
    enum ACTOR_STATE
    {
        STATE_START = 0,
        STATE_PATROL = 1,
        STATE_ATTACK = 2,
        STATE_ATTACK_AGAIN = 3,
        STATE_DODGE = 4,
        STATE_HURT = 5,
        STATE_COLLAPSE = 6,
        STATE_GONE = 7,
    };

    static constexpr const char* SCENE_FILE = "Actors/skeleton_rogue_anim.bdae";

    //! The fast patrol's speed (per 100 ms) and the distance at which it notices the hero.
    static constexpr float PATROL_SPEED = 100.0f;
    static constexpr float NOTICE_DISTANCE = 400.0f;
    //! After an attack it patrols longer than this before the next; coming from anything else it may attack at once.
    static constexpr int ATTACK_COOLDOWN = 1000;
    static constexpr int ATTACK_READY = 2000;
    static constexpr float ATTACK_REACH = 400.0f;
    static constexpr int BLADE_DAMAGE = 10;
    //! The dodge: a step back per update; a blocked step is tried again turned by 30°, then 60° further and so on,
    //! until the next would reach a full turn (four turned tries).
    static constexpr float DODGE_STEP = 30.0f;
    static constexpr float DODGE_TURN_DEGREES = 30.0f;

    CEnemy_SkeletonRogue();

    void Init() override;
    //! While visible (or collapsing) it thinks; then the camera test.
    void Update() override;
    //! The hero's blows make it leap back unhurt (0); anyone else's hurt it as any skeleton.
    int BeAttacked(ATTACK_PARAM* hit) override;
    irr::core::aabbox3df* GetAttackBox() override;
    //! 0 (its blade) when target is within ATTACK_REACH; else -1.
    int CheckAttackTo(CActorBase* target) override;

    IActor_AI* m_pPatrolAI = nullptr;
    int m_nPatrolRadius = 0;
    //! Ms since the last attack (ATTACK_READY when it comes from anything else).
    int m_nAttackTime = 0;
    irr::core::vector3df m_vDodgeDir;
    //! The turned tries of the last dodge step (0: the first way was free).
    int m_nDodgeTurns = 0;

    // The rows' entries and steps.
    void EnterStart();
    void StepStart();
    void EnterPatrol();
    void StepPatrol();
    void EnterAttack();
    void EnterAttackAgain();
    void StepAttack();
    void EnterDodge();
    void StepDodge();
    void EnterHurt();
    void StepHurt();

private:
    //! One dodge step with collision, turned while blocked (at most until a full turn).
    void DodgeStep();
};
