// The rolling-hazard emitter: while a script keeps it busy it releases a burning carriage, stone wheel or spiked log
// every interval, chosen at random by weight, each down its own numbered way-point chain, and keeps the released
// objects in a set of 32 until they leave.
#pragma once

#include "game/props/CActor_Prop.h"
#include "game/props/tables/RollTables.h"

class CActor_Emitter : public CActor_Prop
{
public:
    //! The kind released, also the index of the per-kind arrays.
    enum EMITTER_TYPE
    {
        EMITTER_CARRIAGE = 0,
        EMITTER_WHEEL = 1,
        EMITTER_LOG = 2,
    };

    // Virtual operations this class adds, in slot order.
    virtual void RenderActorsSet() {}
    virtual void UpdateActorsSet() {}
    //! State 0 idle, 1 busy; any other state does nothing.
    virtual void UpdateState();
    virtual void ProcessStateIdle() {}
    //! Counts an update; once the interval is reached, draws a kind and releases it.
    virtual void ProcessStateBusy();

    //! The kind a draw r picks: the first kind whose cumulative weight reaches r, skipping kinds of weight 0 (no
    //! record set their values); -1 when none does.
    int KindOfDraw(int r) const;
    //! Creates the kind's object, sets it up with the kind's values, sends it down its path and keeps it in the
    //! first free slot (untracked when all are taken). Kinds outside 0..2 do nothing; an object the actor manager
    //! cannot make is skipped, with a log line.
    void AddNewActorByType(int kind);
    //! Clears the first slot holding the object; nothing when none does.
    void RemoveTmpActor(CActorBase* actor);
    //! How many slots of the set are taken.
    int TrackedCount() const;

    // CActorBase.
    void Initialize() override;
    void Update() override;
    void Render() override { RenderActorsSet(); }
    //! 1 busy, 0 idle, both zeroing the counter; other values are ignored.
    void METHOD_ACTIVATE(int on) override;
    //! No block.
    void Save(void* buffer, int* size) override;
    //! Idle, counter 0, every tracked object deactivated (the actor manager then deletes it) and its slot cleared.
    void Load(void* buffer, int* size) override;

    int m_nState = 0;
    int m_nInterval = 0;
    int m_nCounter = 0;
    int m_aWeight[roll_tables::EMITTER_KINDS] = {};
    int m_aSpeed[roll_tables::EMITTER_KINDS] = {};
    int m_aWayPoint[roll_tables::EMITTER_KINDS] = {};
    int m_aRollType[roll_tables::EMITTER_KINDS] = {};
    int m_aDamage[roll_tables::EMITTER_KINDS] = {};
    int m_nTotalWeight = 0;
    CActorBase* m_apActor[roll_tables::EMITTER_SET] = {};

private:
    //! One release record from its first property: a kind of -1 sets nothing; a kind outside -1..2 is refused and a
    //! negative weight counts as 0 (one log line each).
    void ApplyRecord(int first);
};
