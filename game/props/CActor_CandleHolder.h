// The candlestick: a standing candlestick that blocks the way and hits the hero who touches its head.
#pragma once

#include "game/props/CActor_Prop.h"

class CActor_CandleHolder : public CActor_Prop
{
public:
    void Initialize() override;
    void Update() override;
    //! The base's placement, then the blocking box turned with the facing.
    void UpdateRotateAndPosition() override;
    irr::core::aabbox3df* GetAttackBox() override { return &m_AttackBox; }

    //! An attackable hero whose body touches the head takes a blow and the hit clip plays.
    void UpdateAttackActor();

    irr::core::aabbox3df m_AttackBox;
    int m_bHit = 0;
};
