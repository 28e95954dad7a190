// The behaviour object an enemy owns: it reads the enemy's fields each update and changes its state; the factory
// by ENEMY_AI_TYPE and the hurt and death handling every behaviour shares.
#pragma once

#include "engine/core/aabbox3d.h"
#include "engine/core/vector3d.h"

class CActor_Enemy;
class CActorBase;

enum ENEMY_AI_TYPE
{
    ENEMY_AI_NORMAL = 1,
    ENEMY_AI_STRONG = 2,
    ENEMY_AI_RANGE = 3,
    ENEMY_AI_STRONG_BOSS = 4,
    ENEMY_AI_RUN_TO = 5,
    ENEMY_AI_JUMP = 6,
    ENEMY_AI_PRE_ATTACK = 7,
};

class CEnemyAI
{
public:
    //! The factor that turns frame milliseconds into steps of the per-1/15 s speeds.
    static constexpr float FRAME_DIVISOR = 66.666664f;

    virtual ~CEnemyAI() = default;

    //! Makes the behaviour of type for enemy and installs it as the enemy's m_pCurAI; null (nothing installed) for
    //! a type outside 1 to 7 or one not built yet.
    static CEnemyAI* CreateEnemyAI(int type, CActor_Enemy* enemy);

    //! Nothing while a cinematic drives the enemy; the first time, takes the stage's hero as the target. Without a
    //! hero the enemy stands still (one log line).
    virtual void Update();
    virtual void UpdateEnemyState() {}
    virtual void Init(void* /*data*/, int /*flag*/) {}
    virtual void InitPlus(void* /*data*/, int /*flag*/) {}
    virtual void UpdateEnemyHurt();
    virtual void UpdateEnemyDie();
    virtual void UpdateEnemyPreDie();
    virtual void UpdateEnemyDieFall();
    virtual void UpdateEnemyDieDisappear();
    //! The shared handling of the die (13), die fall (16) and disappear (19) states; false in other states.
    bool UpdateDeathState(int state);
    virtual void SetDestVec(irr::core::vector3df v) { m_vDestVec = v; }

    //! The frame factor of the enemy's current update.
    float Factor() const;
    //! m_nMoveSpeed after adding add × factor, truncated, at most limit.
    void Accelerate(float add, int limit);
    //! The horizontal squared distance from a to b, truncated to an integer as the range tests compare it.
    static float TruncatedDistSq(const irr::core::vector3df& a, const irr::core::vector3df& b);
    //! Whether target takes ordinary hits and its hit box overlaps box (closed on all three axes).
    static bool TargetTouches(CActorBase* target, const irr::core::aabbox3df& box);
    //! Hits target for the enemy: the given attack type, damage 10, hit point (0, 0, 0).
    void HitTarget(CActorBase* target, int type);
    //! box scaled by k about centre, ordered per axis.
    static irr::core::aabbox3df ScaledBox(const irr::core::aabbox3df& box, const irr::core::vector3df& centre,
                                          float k);

    CActor_Enemy* m_pEnemy = nullptr;
    int m_nDieCounter = 0;
    irr::core::vector3df m_vDestVec;
    float m_fFallGravity = 1.0f;
    bool m_bNoHeroLogged = false;
};
