/*
 * Releases rolling hazards at a fixed count of updates, picking each kind by weighted chance.
 * Initialize reads the release records from the properties into arrays indexed by kind, and a
 * script call switches between idle and busy. While busy, each full count leads to a draw, the
 * draw to a kind, and the kind to a new object given that kind's values. Released objects are
 * remembered in slots so that a load can deactivate them.
 */
#include "game/props/CActor_Emitter.h"

#include "game/common/CRandom.h"
#include "game/level/CAIManager.h"
#include "game/level/CActorsManager.h"
#include "game/props/CActor_RollObject.h"

#include "engine/os/Printer.h"

#include <cstdio>

using namespace roll_tables;

void CActor_Emitter::Initialize()
{
    CActorBase::Initialize();
    m_nState = 0;
    m_nCounter = 0;
    m_nInterval = ReadProperty(EMITTER_INTERVAL_PROPERTY);
    for (int first : EMITTER_RECORD_PROPERTIES)
        ApplyRecord(first);
}

void CActor_Emitter::ApplyRecord(int first)
{
    const int kind = ReadProperty(first);
    if (kind == EMITTER_NO_KIND)
        return;
    char line[128];
    if (kind < 0 || kind >= EMITTER_KINDS)
    {
        std::snprintf(line, sizeof line, "emitter: release kind %d is none of -1..2, its record is refused", kind);
        irr::os::Printer::log(line, irr::ELL_WARNING);
        return;
    }
    int weight = ReadProperty(first + 4);
    if (weight < 0)
    {
        // A negative total would leave the draw no range (a modulus of 0 below -1).
        std::snprintf(line, sizeof line, "emitter: weight %d of kind %d counts as 0", weight, kind);
        irr::os::Printer::log(line, irr::ELL_WARNING);
        weight = 0;
    }
    m_aSpeed[kind] = ReadProperty(first + 1);
    m_aDamage[kind] = ReadProperty(first + 2);
    m_aWayPoint[kind] = ReadProperty(first + 3);
    // Two records may name the same kind: their weights add up, while speed, damage, path and type
    // come from the later one. Weights of 30 and 20 make that kind count 50.
    m_aWeight[kind] += weight;
    m_nTotalWeight += weight;
    m_aRollType[kind] = ReadProperty(first + 5);
}

void CActor_Emitter::Update()
{
    UpdateState();
    UpdateActorsSet();
}

void CActor_Emitter::UpdateState()
{
    if (m_nState == 0)
        ProcessStateIdle();
    else if (m_nState == 1)
        ProcessStateBusy();
}

int CActor_Emitter::KindOfDraw(int r) const
{
    int bound = 0;
    for (int kind = 0; kind < EMITTER_KINDS; ++kind)
    {
        // With weights 10, 0 and 30 the bounds are 10, 10 and 40: a draw of 10 picks kind 0, 11
        // picks kind 2, and 41 is past the last bound and picks none.
        bound += m_aWeight[kind];
        // A kind of weight 0 was set by no record: releasing it would send an object without speed, path or damage.
        if (m_aWeight[kind] > 0 && r <= bound)
            return kind;
    }
    return -1;
}

void CActor_Emitter::ProcessStateBusy()
{
    ++m_nCounter;
    // The interval is in updates, not milliseconds: at 30 the release comes on the 30th busy
    // update. The counter restarts even when the draw picks nothing or creation fails.
    if (m_nCounter < m_nInterval)
        return;
    const int r = CRandom::Random(0, m_nTotalWeight + 1);
    AddNewActorByType(KindOfDraw(r));
    m_nCounter = 0;
}

void CActor_Emitter::AddNewActorByType(int kind)
{
    if (kind < 0 || kind >= EMITTER_KINDS)
        return;
    CActorsManager* actors = m_pAIManager ? m_pAIManager->GetActorsManager() : nullptr;
    CActorBase* made = actors ? actors->CreateTempActor(EMITTER_SPAWN_IDS[kind]) : nullptr;
    auto* object = dynamic_cast<CActor_RollObject*>(made);
    if (!object)
    {
        char line[112];
        std::snprintf(line, sizeof line, "emitter: no rolling object %d could be made, this release is skipped",
                      EMITTER_SPAWN_IDS[kind]);
        irr::os::Printer::log(line, irr::ELL_WARNING);
        return;
    }
    // Speed, path, type and damage are all handed over before InitForCreate, so the object has
    // them when it is set going.
    object->PROPERTY_SET(ROLL_SPEED_PROPERTY, m_aSpeed[kind]);
    object->m_nWayPointId = m_aWayPoint[kind];
    object->SetType(m_aRollType[kind]);
    object->SetDamageValue(m_aDamage[kind]);
    object->InitForCreate(0.0f, 0.0f, 0.0f, 0);
    object->m_pEmitter = this;
    // With every slot taken the object still rolls, but it is in no slot, so Load will not
    // deactivate it.
    for (CActorBase*& slot : m_apActor)
        if (!slot)
        {
            slot = object;
            return;
        }
}

void CActor_Emitter::RemoveTmpActor(CActorBase* actor)
{
    // Only the slot is emptied; the object itself is neither deactivated nor deleted.
    for (CActorBase*& slot : m_apActor)
        if (slot == actor)
        {
            slot = nullptr;
            return;
        }
}

int CActor_Emitter::TrackedCount() const
{
    int n = 0;
    for (const CActorBase* slot : m_apActor)
        n += slot ? 1 : 0;
    return n;
}

void CActor_Emitter::METHOD_ACTIVATE(int on)
{
    if (on != 0 && on != 1)
        return;
    m_nState = on;
    // Switching on an emitter that is already busy also restarts its count, so the next release is
    // a full interval away.
    m_nCounter = 0;
}

void CActor_Emitter::Save(void* buffer, int* size)
{
    BlockSize(buffer, size, 0);
}

void CActor_Emitter::Load(void* buffer, int* size)
{
    BlockSize(buffer, size, 0);
    m_nState = 0;
    m_nCounter = 0;
    for (CActorBase*& slot : m_apActor)
    {
        // Deactivation must precede clearing, as the slot holds the emitter's only pointer to the
        // object. Weights and the other record values stay as Initialize read them.
        if (slot)
            slot->SetActive(false);
        slot = nullptr;
    }
}
