// One box of the rising and falling staircase: a plain record its group makes, steps and deletes. It climbs one step
// at a time, waiting on each, and drops back the same way.
#pragma once

#include "engine/core/vector3d.h"

class CActor_RiseAndFallPlat_Group;
class CM3DXPhysicsGeom;

namespace irr::scene
{
class ISceneNode;
} // namespace irr::scene

class CActor_RiseAndFallPlat
{
public:
    enum BOX_STATE
    {
        STATE_IDLE = 0,
        STATE_WAIT = 1,
        STATE_RISE = 2,
        STATE_FALL = 3,
    };
    enum BOX_PLACE
    {
        PLACE_FIRST = 0,
        PLACE_MIDDLE = 1,
        PLACE_LAST = 2,
    };

    //! One update of the wait: when it is over the box moves on (up or down); the last box, one step up, ends the
    //! climb.
    void ProcessWait(float ms);
    //! One update of a rise by step: the top ends it, a completed step counts and waits.
    void ProcessRise(float step);
    //! One update of a fall by step: the bottom ends it (the first box starts over), a completed step waits.
    void ProcessFall(float step);
    //! Waits from the start of its wait.
    void StartWaiting();
    //! The node to the box's place.
    void PlaceNode();

    unsigned char m_bGoUp = 1;
    float m_fWaitTime = 0.0f;
    int m_nMoved = 0;
    CActor_RiseAndFallPlat_Group* m_pGroup = nullptr;
    irr::scene::ISceneNode* m_pNode = nullptr;
    CM3DXPhysicsGeom* m_pGeom = nullptr;
    int m_nSteps = 0;
    int m_nPlace = PLACE_MIDDLE;
    int m_eState = STATE_IDLE;
    //! Where the box is: its node follows (a box without a model still moves its collision box).
    irr::core::vector3df m_vPos;
};
