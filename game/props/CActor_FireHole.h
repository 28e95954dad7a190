// The fire vent: a hole in the ground that a script starts; after its start delay it blows one column of fire, then
// idles again or, started with a positive value, pauses and blows again for as long as the stage runs.
#pragma once

#include "game/props/CActor_Prop.h"

class CSfxBaleFireParticle;

class CActor_FireHole : public CActor_Prop
{
public:
    enum ACTOR_STATE
    {
        STATE_IDLE = 0,
        STATE_DELAY = 1,
        STATE_BURN = 2,
        STATE_BURNT = 4,
        STATE_PAUSE = 5,
    };

    void Initialize() override;
    //! A script's start: 0 one burst, a positive value bursts again and again; each start waits the delay anew.
    void METHOD_ACTIVATE(int n) override;
    void Update() override;
    irr::core::aabbox3df* GetAttackBox() override;

    void EnterState(ACTOR_STATE s);
    void UpdateState();

    ACTOR_STATE m_eState = STATE_IDLE;
    unsigned char m_bRepeat = 0;
    int m_nTimer = 0;
    int m_nStartDelay = 0;
    int m_nPauseUnit = 0;
    float m_fScale = 0.0f;
    irr::core::aabbox3df m_AttackBox;
    CSfxBaleFireParticle* m_pFire = nullptr;
};
