// The hero's mule form (level type 116) as the props reach it: its form flag and the bread's speed-up. The mule's own
// movement, states and the cart come with the hero's abilities; until then the speed-up plays its sound and counts.
#pragma once

#include "game/hero/CActor_Hero.h"

class CActor_HeroMule : public CActor_Hero
{
public:
    CActor_HeroMule() { m_nFormFlag = 1; }

    //! The mule's speed-up when it eats bread: sound 329.
    virtual void SpeedUp();

    //! Speed-ups asked so far.
    int m_nSpeedUps = 0;
};
