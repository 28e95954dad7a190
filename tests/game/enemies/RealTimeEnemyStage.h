// The flat stage of StateEnemyStage.h on a virtual process clock that moves by the frame time before each frame, for
// the kinds that count real time (the engine's timer): their waits come out the same in every run and frame mode.
// Frames are numbered for the spawn record of EnemyPlayStage.h.
#pragma once

#include "tests/game/enemies/StateEnemyStage.h"

#include "game/flow/CGame.h"

#include "platform/CVirtualClock.h"
#include "platform/IClock.h"

namespace state_stage
{

//! The process clock made virtual for as long as it lives, starting well past 0.
struct SVirtualProcessClock
{
    static constexpr uint32_t START_MS = 100000;
    SVirtualProcessClock()
    {
        m_Clock.advance(START_MS);
        platform::setSystemClock(&m_Clock);
    }
    ~SVirtualProcessClock() { platform::setSystemClock(nullptr); }
    SVirtualProcessClock(const SVirtualProcessClock&) = delete;
    SVirtualProcessClock& operator=(const SVirtualProcessClock&) = delete;
    platform::CVirtualClock m_Clock;
};

class CRealTimeEnemyStage : public SVirtualProcessClock, public CStateEnemyStage
{
public:
    CRealTimeEnemyStage(const SStageSpec& spec, int mode, CActorBase::Factory temporary = nullptr)
        : CStateEnemyStage(spec, mode, temporary)
    {
    }

    //! One frame after the clock has moved by its time; its number goes to the spawn record.
    void Step()
    {
        m_Clock.advance(static_cast<uint32_t>(FrameMs()));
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
