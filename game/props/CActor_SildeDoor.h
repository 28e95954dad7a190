// The sliding door the level script opens once. A checkpoint restore closes it again (it saves nothing).
#pragma once

#include "game/props/CActor_DoorBase.h"

class CActor_SildeDoor : public CActor_DoorBase
{
public:
    enum ACTOR_STATE
    {
        ACTOR_STATE_CLOSED = 0,
        ACTOR_STATE_OPENING = 1,
        ACTOR_STATE_OPEN = 2,
    };

    CActor_SildeDoor() = default;
    ~CActor_SildeDoor() override = default;

    // CActorBase.
    //! No block.
    void Save(void* buffer, int* size) override;
    //! Closed again.
    void Load(void* buffer, int* size) override;
    //! Above 0 the door opens; otherwise nothing.
    void METHOD_ACTIVATE(int n) override;
    void Render() override {}
    void Update() override;
    //! The node at the position (not turned here); the box at "Dummy01", neither turned nor its bounds refreshed.
    void UpdateRotateAndPosition() override;
    void Initialize() override;

    void EnterState(ACTOR_STATE state);

    ACTOR_STATE m_eState = ACTOR_STATE_CLOSED;
    irr::scene::ISceneNode* m_pDummy = nullptr;
};
