// The player character: a placeholder until the hero subsystem lands.
#pragma once

class CActor_Hero
{
public:
    //! The hero's level type id (174 and 116 are special kinds of hero); 0 until the hero subsystem lands.
    int GetActorType() const { return 0; }
    //! True while the hero carries something; a screen flip waits for it. Never, for now.
    bool IsHoldingSomething() const { return false; }
};
