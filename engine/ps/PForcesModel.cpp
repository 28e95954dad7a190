/*
 * Keeps the owned forces of a system and applies them in order of priority. Adding only marks the
 * list dirty, and the sort waits until the next initialisation or step needs the order.
 */
#include "engine/ps/PForcesModel.h"

#include "engine/ps/PForce.h"

#include <algorithm>

namespace irr
{
namespace ps
{

PForcesModel::~PForcesModel()
{
    for (u32 i = 0; i < Forces.size(); ++i)
        delete Forces[i];
}

u32 PForcesModel::addPForce(PForce* force)
{
    if (!force)
        return Forces.size();
    // Duplicates are not checked: adding the same pointer twice would delete it twice.
    Forces.push_back(force);
    Dirty = true;
    return Forces.size();
}

void PForcesModel::removePForce(const PForce* force)
{
    if (!force)
        return;
    // The match is by key, so force may be the listed object itself and must not be read after the
    // delete.
    for (u32 i = 0; i < Forces.size(); ++i)
        if (Forces[i]->Key == force->Key)
        {
            delete Forces[i];
            Forces.erase(i);
            Dirty = true;
            return;
        }
}

void PForcesModel::removePForce(s32 index)
{
    if (index < 0 || static_cast<u32>(index) >= Forces.size())
        return;
    delete Forces[static_cast<u32>(index)];
    Forces.erase(static_cast<u32>(index));
}

void PForcesModel::removePForcesByKey(const void* key)
{
    // Runs backwards because erase moves later entries down; going forwards would skip the one
    // after each removal.
    for (u32 i = Forces.size(); i-- > 0;)
        if (Forces[i]->Key == key)
        {
            delete Forces[i];
            Forces.erase(i);
        }
}

void PForcesModel::order()
{
    PForce** first = Forces.pointer();
    // A stable sort keeps equal priorities in the order they had, so their effects and random
    // draws do not change places.
    std::stable_sort(first, first + Forces.size(),
                     [](const PForce* a, const PForce* b) { return a->Priority < b->Priority; });
    Dirty = false;
}

void PForcesModel::initPForcesModel()
{
    if (Dirty)
        order();
}

void PForcesModel::applyPForces(u32 first, u32 last)
{
    if (Dirty)
        order();
    for (u32 i = 0; i < Forces.size(); ++i)
        Forces[i]->apply(first, last, *this);
}

} // namespace ps
} // namespace irr
