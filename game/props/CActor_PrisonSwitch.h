// The wall lever: the hero pulls it by taking hold of it (its hold kind walks him there and pulls) or trips it from a
// distance with his roar; once pulled it runs its activation script once, until a script re-arms it.
#pragma once

#include "game/props/CActor_Prop.h"
#include "game/props/CActor_RoarListener.h"

class CActor_PrisonSwitch : public CActor_Prop, public CActor_RoarListener
{
public:
    enum ACTOR_PRISONSWITCH_STATE
    {
        ACTOR_PRISONSWITCH_READY = 0,
        ACTOR_PRISONSWITCH_PULLING = 1,
        ACTOR_PRISONSWITCH_PULLED = 2,
    };

    CActor_PrisonSwitch() = default;
    ~CActor_PrisonSwitch() override = default;

    // CActorBase.
    //! 20 bytes: 0, the state, x, y, z.
    void Save(void* buffer, int* size) override;
    //! A lever saved ready is re-armed at the saved place (a place that is not finite keeps the current one),
    //! hidden until the camera shows it. A pulled one keeps its state.
    void Load(void* buffer, int* size) override;
    //! Re-arms the lever: ready, and its next pull runs the script again.
    void METHOD_ACTIVATE(int n) override;
    void Render() override {}
    void Update() override;
    //! The node as the framework places it; the box at the position, turned to the facing, its bounds refreshed.
    void UpdateRotateAndPosition() override;
    //! Offered to the hero's hold only while ready.
    bool IsChestActor() const override { return m_eState == ACTOR_PRISONSWITCH_READY; }
    float GetChestSize() const override;
    void Initialize() override;

    //! 0 ready, 1 pulling, 2 pulled (with the lever's sound). The hero's hold calls it with 0 as he takes hold and
    //! with 1 as he pulls.
    void EnterState(ACTOR_PRISONSWITCH_STATE state);
    //! The hero roared: facing the lever and nearer than 2000, he pulls it, whatever its state.
    void ProcessHeorRoar() override;
    //! Whether the hero faces the lever within a quarter turn and is nearer than 2000 (the distance measured now).
    bool HeroCanRoarAtThis();

    ACTOR_PRISONSWITCH_STATE m_eState = ACTOR_PRISONSWITCH_READY;
    bool m_bEventSent = false;

private:
    //! The roar offer: the pad shows the roar button for its next update.
    void OfferRoar();
};
