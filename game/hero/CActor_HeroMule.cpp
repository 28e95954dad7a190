#include "game/hero/CActor_HeroMule.h"

void CActor_HeroMule::SpeedUp()
{
    ++m_nSpeedUps;
    PlaySound(329);
}
