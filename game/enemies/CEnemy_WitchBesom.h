// The broom witch (level type and spawn id 103): no behaviour object; her own state machine drives three tactic
// components (patrol, chase, die) that compute her flight, and she throws apples after a while of chasing. The
// tactics ask for clips by id (1000 × tactic type + sub-index), which SetCurrentAnimation maps onto her clips.
#pragma once

#include "game/enemies/CActor_Enemy.h"

class IActor_AI;

class CEnemy_WitchBesom : public CActor_Enemy
{
public:
    enum ACTOR_STATE
    {
        STATE_START = 0,
        STATE_TURN_BACK = 1,
        STATE_TURN_OVER = 2,
        STATE_PATROL = 3,
        STATE_TURN_TO_CHASE = 4,
        STATE_CHASE = 5,
        STATE_STOP = 6,
        STATE_THROW = 7,
        STATE_HURT = 8,
        STATE_DIE = 9,
        STATE_GONE = 10,
    };

    static constexpr const char* SCENE_FILE = "Actors/flywitch_anim.bdae";
    static constexpr int SAVE_SIZE = RECORD_SIZE;
    static constexpr int SOUND_THROW = 398;
    static constexpr int SOUND_INJURE = 384;
    static constexpr int APPLE_SPAWN_ID = 9990;
    //! The clip time at which a throw lets go of its apples.
    static constexpr int THROW_RELEASE_MS = 500;
    static constexpr float NOTICE_DISTANCE = 1500.0f;
    static constexpr float SUMMONED_NOTICE_DISTANCE = 15000.0f;

    CEnemy_WitchBesom();
    ~CEnemy_WitchBesom() override;

    void Load(void* buffer, int* size) override;
    irr::core::aabbox3df* GetAttackBox() override;
    bool IsAttackAble(ATTACKTER_TYPE type) override;
    void Render() override {}
    void Update() override;
    void UpdateRotateAndPosition() override;
    using CActorBase::SetCurrentAnimation;
    //! Outside a cinematic id is a tactic's animation id, played through the clip mapping.
    void SetCurrentAnimation(int id, bool loop) override;
    int TacticClip(int type, int sub) const override;
    int BeAttacked(ATTACK_PARAM* hit) override;
    void Initialize() override;
    void InitForTemp() override;
    void Init() override;
    void InitEx() override;
    void UpdateForCameraClip() override;
    //! She flies: the tactics' step carries her along the facing at her height, never set down on the ground.
    void MoveEnemy() override;

    void EnterState(ACTOR_STATE state, void* param = nullptr);
    void UpdateState();
    //! A spawner's release: her home is where she is let go, not the world's origin.
    void InitForCreate(irr::core::vector3df position) override;
    //! The final boss's set-up of a broom witch it made with spawn id 103.
    void InitForCreate(int patrolParam, int chaseParam, int chaseTime, irr::core::vector3df& position);

    int m_eState = STATE_START;
    IActor_AI* m_pPatrolAI = nullptr;
    IActor_AI* m_pChaseAI = nullptr;
    IActor_AI* m_pDieAI = nullptr;
    bool m_bRestartPatrol = false;
    int m_nPatrolMode = 0;
    int m_nPatrolParam = 0;
    int m_nChaseParam = 0;
    //! In 1/15 s.
    int m_nChaseTime = 0;
    irr::core::vector3df m_vHomePos;
    bool m_bTurnFlag = false;
    //! Milliseconds of chasing in reach before a throw, and those run since the last one.
    int m_nChaseLimit = 0;
    int m_nChaseTimer = 0;
    bool m_bSummoned = false;

private:
    //! m_nChaseLimit and m_nChaseTimer from m_nChaseTime.
    void ResetChaseClock();
    void ThrowApples();
    //! The stage's hero, or the target already taken.
    CActorBase* Hero() const;
};
