// The spiked log: fixed in place, it hurts the hero who runs into it from the side and breaks doing so.
#pragma once

#include "game/props/CActor_DestoryAble.h"

class CActor_Spike : public CActor_DestoryAble
{
public:
    CActor_Spike();
    ~CActor_Spike() override = default;

    //! The hero's ground point near the log's line, level with it and not on it: he is hurt and the log breaks.
    void UpdateAttack();

    // CActorBase.
    irr::core::aabbox3df* GetAttackBox() override;
    //! The geom's box shrunk on every side.
    irr::core::aabbox3df* GetBeAttackBox() override;
    bool IsAttackAble(ATTACKTER_TYPE /*type*/) override { return true; }
    //! 0 while the log survives, 1 when the hit broke it (the next update removes it).
    int BeAttacked(ATTACK_PARAM* hit) override;
    void Update() override;
    //! The geom follows the log.
    void UpdateRotateAndPosition() override;
    void Initialize() override;
    //! 16 bytes: 1 while active, then x, y, z.
    void Save(void* buffer, int* size) override;
    //! A broken log comes back at the block's place, without its hit points or geom.
    void Load(void* buffer, int* size) override;

    irr::core::aabbox3df m_AttackBox;
    irr::core::aabbox3df m_BeAttackBox;
    irr::core::vector3df m_vFaceDir;
};
