/*
 * Owns the items Add hands it: Clear deletes them before emptying the vector, and both Initialize
 * and destruction use it.
 */
#include "game/minigame/CMiniGame_BonusEmitter.h"

CMiniGame_BonusEmitter::~CMiniGame_BonusEmitter()
{
    Clear();
}

void CMiniGame_BonusEmitter::Initialize()
{
    Clear();
    m_nCounter = 0;
}

void CMiniGame_BonusEmitter::Add(SBonus* bonus)
{
    if (bonus)
        m_Bonus.push_back(bonus);
}

void CMiniGame_BonusEmitter::Clear()
{
    for (SBonus* bonus : m_Bonus)
        delete bonus;
    m_Bonus.clear();
}
