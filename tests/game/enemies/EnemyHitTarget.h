// A target for enemy attack tests: takes every ordinary hit, records it, and has a hit box the test places.
#pragma once

#include "game/actors/CActorBase.h"

#include <vector>

namespace enemytest
{
class CEnemyHitTarget : public CActorBase
{
public:
    bool IsAttackAble(ATTACKTER_TYPE) override { return true; }
    irr::core::aabbox3df* GetBeAttackBox() override { return &m_Box; }
    int BeAttacked(ATTACK_PARAM* hit) override
    {
        m_Hits.push_back(*hit);
        return 1;
    }
    irr::core::aabbox3df m_Box{-10, 0, -10, 10, 100, 10};
    std::vector<ATTACK_PARAM> m_Hits;
};
} // namespace enemytest
