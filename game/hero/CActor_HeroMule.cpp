#include "game/hero/CActor_HeroMule.h"

#include "game/props/tables/PropTables.h"

void CActor_HeroMule::SpeedUp()
{
    ++m_nSpeedUps;
    PlaySound(prop_tables::SOUND_MULE_SPEED_UP);
}
