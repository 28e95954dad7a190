// The climbable wall area: a box the hero's climb state reads, with the two ends of its climbable edge and its
// height. It has no model; the camera test only keeps its in-view flag.
#pragma once

#include "game/props/CActor_Prop.h"

class CActor_ClimbWall : public CActor_Prop
{
public:
    CActor_ClimbWall() = default;
    ~CActor_ClimbWall() override = default;

    // CActorBase.
    void Render() override {}
    //! The in-view flag from the camera (unless the camera-clip switch is set), the hero's distance, the base's.
    void Update() override;
    //! Only the collision box turns to the facing.
    void UpdateRotateAndPosition() override;
    //! Width and height from properties 1 and 2, the box, the edge's ends a quarter turn to either side.
    void Initialize() override;

    irr::core::vector3df m_vLeftEnd;
    irr::core::vector3df m_vRightEnd;
    float m_fWidth = 0.0f;
    float m_fHeight = 0.0f;
};
