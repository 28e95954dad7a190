// A kind's states as data: for each state, what entering it does and what each update in it does. The families whose
// kinds run their own small state machine (projectiles, the state-driven enemies) hold one and list their rows.
#pragma once

class CActorBase;

//! One state of a kind: its entry and its step (either may be null).
struct SActorStateRow
{
    using Handler = void (CActorBase::*)();
    int nState = 0;
    Handler pEnter = nullptr;
    Handler pStep = nullptr;
};

//! A kind's member function as a row handler; the row is only ever run on that kind.
#define ACTOR_STATE_HANDLER(Kind, Function) static_cast<SActorStateRow::Handler>(&Kind::Function)

class CActorStateTable
{
public:
    void Set(const SActorStateRow* rows, int count);
    //! The row of state, or null.
    const SActorStateRow* Find(int state) const;
    //! Runs the entry of state's row on actor (nothing for a state without a row).
    void Enter(CActorBase* actor, int state) const;
    //! Runs the step of state's row on actor.
    void Step(CActorBase* actor, int state) const;

private:
    const SActorStateRow* m_pRows = nullptr;
    int m_nCount = 0;
};
