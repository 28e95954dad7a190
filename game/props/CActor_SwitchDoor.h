// The stone door the level script opens (the lever and the plate fire such scripts) and, when the script gives it a
// time, closes again; a closing leaf crushes the hero whose position lies in it. Type 185 is one leaf with three
// clip sets, 188 two leaves.
#pragma once

#include "game/props/CActor_DoorBase.h"

class CActor_SwitchDoor : public CActor_DoorBase
{
public:
    enum ACTOR_STATE
    {
        ACTOR_STATE_OPENING = 1,
        ACTOR_STATE_OPEN = 2,
        ACTOR_STATE_CLOSING = 3,
        ACTOR_STATE_CLOSED = 4,
    };

    CActor_SwitchDoor();
    //! Stops the rolling loop and deletes the second leaf's geom.
    ~CActor_SwitchDoor() override;

    // CActorBase.
    //! 20 bytes: 0, the state, three 0s.
    void Save(void* buffer, int* size) override;
    //! A door saved closed comes back closed, without a close time, hidden until the camera shows it. Otherwise
    //! nothing.
    void Load(void* buffer, int* size) override;
    //! 1 opens a closed door or asks a closing one to open again once closed; above 10 the door closes that many ms
    //! after it is open. Other values nothing.
    void METHOD_ACTIVATE(int n) override;
    //! The first leaf's box; null without a geom.
    irr::core::aabbox3df* GetAttackBox() override { return OrderedGeomBox(m_pPhysicsGeom, m_CrushBox); }
    void Render() override {}
    void Update() override;
    //! The node as the framework places it; each leaf's box at its node, turned to the facing.
    void UpdateRotateAndPosition() override;
    void Initialize() override;

    //! Stores the state, clears the close time, plays the state's clip and starts or stops the rolling loop.
    void EnterState(ACTOR_STATE state);
    void UpdateState();
    //! While closing: the crush by the first leaf, then by the second.
    void UpdateAttack();

    ACTOR_STATE m_eState = ACTOR_STATE_CLOSED;
    //! Type 185's clip set (1 to 3; 0 plays no clip).
    int m_nVariant = 0;
    CM3DXPhysicsGeom* m_pGeom2 = nullptr;
    irr::scene::ISceneNode* m_pDummy1 = nullptr;
    irr::scene::ISceneNode* m_pDummy2 = nullptr;
    irr::core::aabbox3df m_CrushBox;
    bool m_bReopen = false;
    int m_nCloseTime = 0;
    int m_nCloseDelay = -1;
    bool m_bTimed = false;
    bool m_bRollSound = false;

private:
    int ClipOf(ACTOR_STATE state) const;
};
