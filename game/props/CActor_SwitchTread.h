// The floor plate: it goes down and runs its activation script when the hero or the pushed statue stands on it, and
// comes up and runs its deactivation script when nothing stands on it any more. It keeps the breakables' blows but
// has no geom, so nothing reaches them.
#pragma once

#include "game/props/CActor_DestoryAble.h"

class CActor_SwitchTread : public CActor_DestoryAble
{
public:
    enum ACTOR_STATE
    {
        ACTOR_STATE_UP = 0,
        ACTOR_STATE_GOING_DOWN = 1,
        ACTOR_STATE_DOWN = 2,
        ACTOR_STATE_COMING_UP = 3,
        ACTOR_STATE_UP_AGAIN = 4,
    };

    CActor_SwitchTread() = default;
    //! Takes the plate's node out of the scene and drops it.
    ~CActor_SwitchTread() override;

    // CActorBase.
    void Render() override {}
    void Update() override;
    //! The node as the framework places it; the plate turned by the facing at the position. Called once, at set-up.
    void UpdateRotateAndPosition() override;
    void Initialize() override;

    //! Stores the state: 0 and 4 rest up, 1 runs the activation script and goes down with the lever's sound, 2 rests
    //! down, 3 runs the deactivation script and comes up. Other values only store.
    void EnterState(int state);
    void UpdateState();
    //! Shown with the plate when the camera starts to see it, hidden when it stops; then the hero's distance.
    void UpdateForCameraClip();
    //! The box a hero or statue presses the plate within: the position +- (250, 100, 250), bounds included.
    const irr::core::aabbox3df& GetTriggerBox();

    ACTOR_STATE m_eState = ACTOR_STATE_UP;
    irr::scene::ISceneNode* m_pPlateNode = nullptr;

private:
    irr::core::aabbox3df m_TriggerBox;
};
