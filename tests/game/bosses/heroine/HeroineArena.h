// The heroine's content-built arena (stage 19 of the demo bundle) in play: the game's engine device on the null
// driver with the bundle's archives and effects mounted, the design's hero as the level's hero, the engine's
// real-time clock virtual and moved by the frame time before each frame (held still while the level loads), so that
// her real-time timers run the same in every test.
#pragma once

#include "tests/game/enemies/EnemyPlayStage.h"
#include "tests/game/enemies/RealTimeEnemyStage.h"

#include "game/actors/ATTACK_PARAM.h"
#include "game/bosses/CBoss_Corla.h"
#include "game/bosses/CBoss_CorlaFlash.h"
#include "game/level/CGameObject_Application.h"
#include "game/level/CGameObjectManager.h"

#include "platform/CVirtualClock.h"

#include <algorithm>

#include "tools/content/CDemoHeroineBoss.h"

namespace heroine_arena
{

class CHeroineArena : public state_stage::SStillLoadClock, public enemy_play::CEnemyPlayStage
{
public:
    //! mode: 1 for 30 ms frames, 0 for 60 ms. temporary: the spawn-id factory (null: the game's own makers).
    explicit CHeroineArena(int mode, CActorBase::Factory temporary = nullptr)
        : CEnemyPlayStage(content::CDemoHeroineBoss::STAGE, mode, temporary)
    {
        // Her defeat is booked in her stage's results, which the game makes when it starts.
        m_Game.CreateStageRecords();
        if (int* results = m_Game.GetStageResult(content::CDemoHeroineBoss::STAGE))
            std::fill(results, results + STAGE_RESULT_INTS, 0);
        m_pPreviousClock = &platform::getSystemClock();
        m_Clock.advance(m_pPreviousClock->nowMs());
        platform::setSystemClock(&m_Clock);
        if (m_bLoaded)
            m_bLoaded = LoadEffects() != nullptr;
        Boss = dynamic_cast<CBoss_Corla*>(Actor(content::CDemoHeroineBoss::BOSS_ID));
    }
    ~CHeroineArena()
    {
        EndLevel();
        platform::setSystemClock(m_pPreviousClock);
    }

    //! One frame after the real-time clock has moved by the frame time.
    void Step()
    {
        m_Clock.advance(static_cast<uint32_t>(FrameMs()));
        ++Frames;
        enemy_play::SpawnRecord().Frame = Frames;
        Frame();
    }
    //! Steps until done() or limit frames; the number run.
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
    //! The real-time clock now (ms).
    uint32_t Now() const { return m_Clock.nowMs(); }
    //! The hero held where the fight tests keep him: on the ground 2000 in front of her start, facing her, at full
    //! health and open to a blow.
    void HoldHeroFacingHer(const irr::core::vector3df& at = irr::core::vector3df(0, 0, -1000))
    {
        HoldHero(at, irr::core::vector3df(0, 0, 1000));
    }
    //! A blow of the hero on her with the damage, as the third of his combination when third.
    int Blow(int damage, bool third = false)
    {
        hero->m_nCombo = third ? 2 : 0;
        ATTACK_PARAM hit = hero->MakeHit(third ? 2 : 1, damage);
        return Boss->BeAttacked(&hit);
    }
    //! A level variable of the stage's application.
    int Variable(int i) const
    {
        CGameObject_Application* app = m_AI.GetGameObjectManager()->GetApplication();
        return app ? app->m_aVariables[i] : -1;
    }
    CActorsManager* Actors() const { return m_AI.GetActorsManager(); }

    CBoss_Corla* Boss = nullptr;
    int Frames = 0;
    platform::CVirtualClock m_Clock;

private:
    platform::IClock* m_pPreviousClock = nullptr;
};

} // namespace heroine_arena
