// A trunk that a level script fells across the way: falling, it hurts the hero under it; down, it shakes the screen
// and lies there as an obstacle. Its box has no size until it is down; a script that raises it again takes the size
// back, so the raised trunk blocks nothing.
#pragma once

#include "game/props/CActor_Prop.h"

class CActor_BlockTrunk : public CActor_Prop
{
public:
    enum ETrunkState
    {
        TRUNK_STANDING = 0,
        TRUNK_FALLING = 1,
        TRUNK_FALLEN = 2,
    };

    CActor_BlockTrunk() = default;
    ~CActor_BlockTrunk() override = default;

    void Initialize() override;
    //! Seen: a triggered trunk starts to fall, a falling one runs its fall, a fallen one keeps its box down.
    void Update() override;
    //! The node, then the box at the position turned to the facing in degrees.
    void UpdateRotateAndPosition() override;
    //! 1: triggered; 0: standing again, its box without size; others nothing.
    void METHOD_ACTIVATE(int on) override;

    //! One update of the fall: the hero under the trunk is hurt; at the fall's end it lies down and shakes the screen.
    void ProcessFalling();
    //! Whether a point relative to the trunk's middle r lies under the trunk of axis a (the two reaches).
    static bool IsUnderTrunk(const irr::core::vector3df& r, const irr::core::vector3df& a);

    int m_nState = TRUNK_STANDING;
    bool m_bTriggered = false;
    //! The model lacks an end node: the hit test is skipped (logged once).
    bool m_bNodeMissingLogged = false;
};
