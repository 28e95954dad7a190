// What the wheel and the pumpkin share: the jump behaviour's body drawn at the jump height, the model facing from
// the first design point to the second whatever the facing, a shadow that shrinks with the jump, a move without
// collision, and the way point they start from.
#pragma once

#include "game/enemies/CActor_Enemy.h"

class CGameObject_WayPoint;
struct SAttackBoxTable;

class CEnemy_Jumper : public CActor_Enemy
{
public:
    //! shadowFade: the height above the ground at which the shadow has shrunk to nothing.
    explicit CEnemy_Jumper(float shadowFade) : m_fShadowFade(shadowFade) {}
    ~CEnemy_Jumper() override;

    void InitForCreate(irr::core::vector3df pos) override;
    void UpdateRotateAndPosition() override;
    void MoveEnemy() override;
    void InitForTemp() override {}

    //! The body's height: the jump height in the air (state 3), else the position's.
    float BodyHeight() const;
    //! The body box of table at the body height, turned by facing plus turn (16-bit) as the boxes are.
    irr::core::aabbox3df* GetJumperBox(const SAttackBoxTable& table, int turn);
    //! The stage's way point given by the first METHOD_SETWAYPOINT value, or null.
    CGameObject_WayPoint* FindStartWayPoint() const;
    //! Loads file as the model (hidden, under the scene root, its first animator's timeline); without it the jumper
    //! stays out of play (one log line).
    bool LoadModel(const char* file, float scale);

    float m_fShadowFade;
    //! The model's facing, from the first design point to the second.
    int m_nModelYaw = 0;
};
