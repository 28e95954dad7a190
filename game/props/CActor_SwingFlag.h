// The swinging flag: a flag on a pole whose cloth knocks the hero it touches into a spin.
#pragma once

#include "game/props/CActor_Prop.h"

class CActor_SwingFlag : public CActor_Prop
{
public:
    enum ACTOR_STATE
    {
        STATE_WAVE = 0,
        STATE_KNOCK = 1,
    };

    void Initialize() override;
    void Update() override;
    irr::core::aabbox3df* GetAttackBox() override { return &m_AttackBox; }

    //! An attackable hero whose body touches the flag is spun; true then.
    bool CheckHitHeroActor();

    int m_eState = STATE_WAVE;
    irr::core::aabbox3df m_AttackBox;
};
