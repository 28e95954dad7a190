// A forest cart standing in the way: the hero running into it bursts it into chips, is knocked back a little, and the
// cart is gone for the rest of the stage (it keeps no checkpoint block).
#pragma once

#include "game/props/CActor_Prop.h"

class CActor_Trolley : public CActor_Prop
{
public:
    CActor_Trolley() = default;
    ~CActor_Trolley() override = default;

    void Initialize() override;
    void Update() override;
    //! The node, then the box turned to the facing in degrees.
    void UpdateRotateAndPosition() override;
    //! The box's bounds; null once the box is gone.
    irr::core::aabbox3df* GetBeAttackBox() override;

    //! The hero open to hazards touching the box: the destroy sprite, his knock, and the cart gone. Whether it hit.
    bool CheckHit();

    irr::core::aabbox3df m_BeAttackBox;
    bool m_bHit = false;
};
