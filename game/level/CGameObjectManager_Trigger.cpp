// Triggers and their container.
#include "game/level/CGameObjectManager_Trigger.h"

#include "game/actors/CActorBase.h"
#include "game/level/CDesignReader.h"
#include "game/level/CGameObjectManager_Actor.h"
#include "game/level/CGameObjectManager_WayPoint.h"

#include <cmath>
#include <cstdint>

namespace
{
// |p - c| truncated toward zero; a float beyond the int range is clamped before the conversion.
int64_t axisDistance(float p, int32_t centre)
{
    // Doubles hold every int32 exactly, which floats do not, so large centres lose nothing in the
    // subtraction.
    double d = static_cast<double>(p) - static_cast<double>(centre);
    // Only NaN differs from itself; it is treated as distance 0, because converting it to an
    // integer is undefined.
    if (!(d == d))
        d = 0.0;
    if (d > 2147483647.0)
        d = 2147483647.0;
    if (d < -2147483647.0)
        d = -2147483647.0;
    const int64_t t = static_cast<int64_t>(d);
    return t < 0 ? -t : t;
}

// The integer part of the length of (a, b, c), summed in 64 bits.
int64_t lengthOf(int64_t a, int64_t b, int64_t c)
{
    return static_cast<int64_t>(std::sqrt(static_cast<double>(a * a + b * b + c * c)));
}

// A / 2 rounded toward minus infinity.
int64_t halfFloor(int32_t a)
{
    const int64_t v = a;
    // Plain division would round toward zero: 5 gives 2, while -5 gives -((5 + 1) / 2) = -3.
    return v >= 0 ? v / 2 : -((-v + 1) / 2);
}
} // namespace

void CGameObject_Trigger::ExecuteMethod(int method, int argc, int* args)
{
    if (method == 0 && argc > 0)
        m_Record.Disabled = DisabledFlagFromSwitch(args[0]);
}

// Works on whole-unit distances from the centre. Truncation widens the inclusive shapes slightly:
// with a size of 5, a point 5.9 away has distance 5 and is still inside.
bool CGameObject_Trigger::IsPointInTrigger(const irr::core::vector3df* p) const
{
    const int64_t dx = axisDistance(p->X, m_Record.Pos[0]);
    const int64_t dy = axisDistance(p->Y, m_Record.Pos[1]);
    const int64_t dz = axisDistance(p->Z, m_Record.Pos[2]);
    const int64_t a = m_Record.Size[0], b = m_Record.Size[1], c = m_Record.Size[2];
    switch (m_Record.Shape)
    {
    case 0:
        // A rectangle on the X/Z plane whose sizes are half extents; height is ignored.
        return dx <= a && dz <= c;
    case 1:
        // An upright cylinder of unlimited height. The cheap axis tests come first, and the length
        // is truncated: 60 and 81 give 100.79, so 100, which is inside a radius of 100.
        return dx <= a && dz <= a && lengthOf(dx, 0, dz) <= a;
    case 2:
        // Here the sizes are full extents and the comparison is strict: size 10 accepts distances
        // 0 to 4, and sizes 0 and 1 accept nothing.
        return dx < halfFloor(m_Record.Size[0]) && dy < halfFloor(m_Record.Size[1]) && dz < halfFloor(m_Record.Size[2]);
    case 3:
        return dx <= a && dy <= a && dz <= a && lengthOf(dx, dy, dz) <= a;
    case 4:
        // A sphere of radius a, cut off at b above and below the centre.
        return dx <= a && dy <= b && dz <= a && lengthOf(dx, dy, dz) <= a;
    default:
        return false;
    }
}

bool CGameObject_Trigger::IsActorEventTriggered(const irr::core::vector3df* current,
                                                const irr::core::vector3df* previous, int event) const
{
    if (m_Record.Disabled)
        return false;
    // Just the two end points are tested, so an actor standing still inside fires neither event.
    if (event == 1)
        return IsPointInTrigger(current) && !IsPointInTrigger(previous);
    if (event == 2)
        return IsPointInTrigger(previous) && !IsPointInTrigger(current);
    return false;
}

bool CGameObject_Trigger::IsActorEventTriggered(CGameObject_Actor* object, int event) const
{
    if (!object || !object->m_pActor)
        return false;
    return IsActorEventTriggered(&object->m_pActor->m_vPos, &object->m_pActor->m_vPrevPos, event);
}

CGameObjectManager_Trigger::CGameObjectManager_Trigger(int count)
    : m_nCount(count), m_ppTriggers(new CGameObject_Trigger*[count > 0 ? count : 1]())
{
}

CGameObjectManager_Trigger::~CGameObjectManager_Trigger()
{
    for (int i = 0; i < m_nCount; ++i)
        delete m_ppTriggers[i];
    delete[] m_ppTriggers;
}

bool CGameObjectManager_Trigger::LoadFromFile(CDesignReader& reader)
{
    for (int i = 0; i < m_nCount; ++i)
    {
        CGameObject_Trigger* trigger = new CGameObject_Trigger();
        // Stored before reading, so the destructor owns the trigger if the read fails. Slots
        // follow file order, and GetTriggerFromID indexes those slots.
        m_ppTriggers[i] = trigger;
        if (!reader.ReadRecord(trigger->m_Record))
            return false;
        trigger->m_Record.Pos[2] = NegateZ(trigger->m_Record.Pos[2]);
        trigger->m_nID = trigger->m_Record.ID;
    }
    return true;
}

CGameObject_Trigger* CGameObjectManager_Trigger::GetTriggerFromID(int id) const
{
    return id >= 0 && id < m_nCount ? m_ppTriggers[id] : nullptr;
}
