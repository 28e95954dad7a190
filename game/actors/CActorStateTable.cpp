/*
 * Set keeps the caller's array without copying it, so the rows must outlive the table. Enter and
 * Step search from the front on each call, so the first of two rows with the same state wins.
 */
#include "game/actors/CActorStateTable.h"

#include "game/actors/CActorBase.h"

void CActorStateTable::Set(const SActorStateRow* rows, int count)
{
    m_pRows = rows;
    // A null array or a negative count becomes zero, which keeps Find from reading m_pRows.
    m_nCount = rows && count > 0 ? count : 0;
}

const SActorStateRow* CActorStateTable::Find(int state) const
{
    for (int i = 0; i < m_nCount; ++i)
        if (m_pRows[i].nState == state)
            return &m_pRows[i];
    return nullptr;
}

void CActorStateTable::Enter(CActorBase* actor, int state) const
{
    if (const SActorStateRow* row = Find(state))
        if (row->pEnter)
            (actor->*(row->pEnter))();
}

void CActorStateTable::Step(CActorBase* actor, int state) const
{
    if (const SActorStateRow* row = Find(state))
        if (row->pStep)
            (actor->*(row->pStep))();
}
