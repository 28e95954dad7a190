// The rat spawner (level type 61): while activated, releases bursts of rats that run to its second design point,
// one rat an interval, a pause between bursts.
#pragma once

#include "game/actors/CActorBase.h"

class CRat_Emitter : public CActorBase
{
public:
    static constexpr int RAT_SPAWN_ID = 62;

    enum RAT_STATE
    {
        RAT_WAITING = 0,
        RAT_RUNNING = 1,
        RAT_STOPPED = 2,
    };

    CRat_Emitter() = default;

    void METHOD_ACTIVATE(int on) override;
    void Render() override {}
    void Update() override;
    void Initialize() override;
    //! One step of a burst: a rat each time the rat timer reaches the interval (property 4).
    void CreateEnemys();

    int m_nBurstSize = 0;
    int m_nTotal = 0;
    int m_nBurstPeriod = 0;
    int m_nInBurst = 0;
    float m_fRatTimer = 0.0f;
    float m_fBurstTimer = 0.0f;
    int m_nDelayInit = 0;
    int m_nRatState = RAT_WAITING;
};
