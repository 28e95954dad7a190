// The behaviour object an enemy owns: it reads the enemy's fields each update and changes its state; the factory
// by ENEMY_AI_TYPE and the hurt and death handling every behaviour shares.
#pragma once

#include "engine/core/aabbox3d.h"
#include "engine/core/vector3d.h"

class CActor_Enemy;
class CActorBase;
class CGameObject_WayPoint;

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

    //! Makes the behaviour of type for enemy and installs it as the enemy's m_pCurAI; null (nothing installed, one
    //! log line) for a type outside 1 to 7.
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
    //! f truncated toward 0 and clamped to the int range (products of outside data must not overflow).
    static int ClampToInt(double f);
    //! The horizontal squared distance from a to b, truncated to an integer as the range tests compare it.
    static float TruncatedDistSq(const irr::core::vector3df& a, const irr::core::vector3df& b);
    //! box scaled by k about centre, ordered per axis.
    static irr::core::aabbox3df ScaledBox(const irr::core::aabbox3df& box, const irr::core::vector3df& centre,
                                          float k);

    // The way-point walker: m_pWayPoint is the point headed for, m_vDestVec its position.
    //! Heads for wp (m_pWayPoint = wp, m_vDestVec its position); null leaves m_vDestVec as it is. True for a point.
    bool HeadForWayPoint(CGameObject_WayPoint* wp);
    //! Moves on from `from` (null: none) to its linked way point and heads for it. An open chain's end or a lone
    //! point links nowhere: the walker is then left without a way point (m_vDestVec kept, one log line) and the
    //! enemy stays where it is.
    void MoveOnFromWayPoint(CGameObject_WayPoint* from);

    CActor_Enemy* m_pEnemy = nullptr;
    int m_nDieCounter = 0;
    irr::core::vector3df m_vDestVec;
    float m_fFallGravity = 1.0f;
    bool m_bNoHeroLogged = false;
    CGameObject_WayPoint* m_pWayPoint = nullptr;
    bool m_bChainEndLogged = false;
};
