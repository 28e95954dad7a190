// The light gate the level script opens and closes; it crushes the hero in it while it closes, and tells its script
// when it has closed.
#pragma once

#include "game/props/CActor_DoorBase.h"

class CActor_PrisonDoor : public CActor_DoorBase
{
public:
    enum ACTOR_PRISONDOOR_STATE
    {
        ACTOR_PRISONDOOR_OPENING = 0,
        ACTOR_PRISONDOOR_OPEN = 1,
        ACTOR_PRISONDOOR_UNUSED = 2,
        ACTOR_PRISONDOOR_CLOSING = 3,
        ACTOR_PRISONDOOR_CLOSED = 4,
    };

    CActor_PrisonDoor();
    ~CActor_PrisonDoor() override = default;

    // CActorBase.
    //! 20 bytes: 0, the state, three 0s.
    void Save(void* buffer, int* size) override;
    //! A door saved closed comes back closed; one saved open comes back open when it starts open. Otherwise nothing.
    void Load(void* buffer, int* size) override;
    //! 2 closes the door; any other value opens it with the gate's sound.
    void METHOD_ACTIVATE(int n) override;
    irr::core::aabbox3df* GetAttackBox() override { return OrderedGeomBox(m_pPhysicsGeom, m_CrushBox); }
    void Render() override {}
    void Update() override;
    //! The node as the framework places it; the box at "Dummy01", turned to the facing.
    void UpdateRotateAndPosition() override;
    void Initialize() override;

    void EnterState(ACTOR_PRISONDOOR_STATE state);
    void UpdateState();

    int m_nProp1 = 0;
    int m_nOpenFlag = 0;
    ACTOR_PRISONDOOR_STATE m_eState = ACTOR_PRISONDOOR_CLOSED;
    irr::core::aabbox3df m_CrushBox;
    irr::scene::ISceneNode* m_pDummy = nullptr;
};
