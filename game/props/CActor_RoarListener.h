// What reacts to the hero's roar beside the enemies: the lever (114) and the trolls (186). The actor manager's roar
// query reaches them through this interface.
#pragma once

class CActor_RoarListener
{
public:
    virtual ~CActor_RoarListener() = default;
    //! The hero roared.
    virtual void ProcessHeorRoar() = 0;
};
