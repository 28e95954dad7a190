// The flat stage of StateEnemyStage.h for the kinds that count real time from their set-up: the process clock is held
// still while the level loads (the stage's own virtual clock then goes on from that same time), so what a kind sets
// up at its start and the first frames read the same times in every run. Frames are numbered for the spawn record of
// EnemyPlayStage.h.
#pragma once

#include "tests/game/enemies/StateEnemyStage.h"

#include "game/flow/CGame.h"

#include "platform/CVirtualClock.h"
#include "platform/IClock.h"

namespace state_stage
{

//! A process clock that stands still from START_MS for as long as it lives; the one in force before comes back.
struct SStillLoadClock
{
    static constexpr uint32_t START_MS = 100000;
    SStillLoadClock() : m_pPrevious(&platform::getSystemClock())
    {
        m_LoadClock.advance(START_MS);
        platform::setSystemClock(&m_LoadClock);
    }
    ~SStillLoadClock() { platform::setSystemClock(m_pPrevious); }
    SStillLoadClock(const SStillLoadClock&) = delete;
    SStillLoadClock& operator=(const SStillLoadClock&) = delete;
    platform::CVirtualClock m_LoadClock;
    platform::IClock* m_pPrevious;
};

class CRealTimeEnemyStage : public SStillLoadClock, public CStateEnemyStage
{
public:
    CRealTimeEnemyStage(const SStagePlan& plan, int mode, CActorBase::Factory temporary = nullptr)
        : CStateEnemyStage(plan, mode, temporary)
    {
    }

    //! One frame (the stage's clock moves by its time); its number goes to the spawn record.
    void Step()
    {
        enemy_play::SpawnRecord().Frame = ++m_nFrames;
        Frame();
    }
    //! Steps until done() or limit frames; the number of frames run.
    template <class F> int StepUntil(F&& done, int limit)
    {
        int n = 0;
        while (n < limit && !done())
        {
            Step();
            ++n;
        }
        return n;
    }
    //! The hero kept still at a place (a blow would knock him about).
    void KeepHero(const vector3df& at)
    {
        hero->m_vPos = hero->m_vPrevPos = hero->m_vFootPos = hero->m_vPrevFootPos = at;
    }
    //! Defeats counted for the actor's stage so far (-1 without a game).
    static int Defeats(CActorBase* actor)
    {
        CGame* game = CGame::GetGame();
        const int* results = game && actor ? game->GetStageResult(actor->GetCurrentStage()) : nullptr;
        return results ? results[2] : -1;
    }
    //! Frames of ms each until more than limit ms have passed.
    static int FramesPast(int limit, int ms) { return limit / ms + 1; }

    int m_nFrames = 0;
};

} // namespace state_stage
