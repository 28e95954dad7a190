// The cage a script drops with a small troll inside: it falls, hurts the hero it falls on, lands on the ground in a
// cloud of dust, breaks open and scatters three coins away from the hero; then the troll is freed and stands by the
// wreck turning about (variant 0), or the scene is handed to the level script (variant 1). The broken cage's box
// stays where it landed.
#pragma once

#include "game/props/CActor_FallingProp.h"

struct SSfx3DSprite;

class CActor_TrollCage : public CActor_FallingProp
{
public:
    enum ACTOR_STATE
    {
        STATE_HANGING = 0,
        STATE_FALLING = 1,
        STATE_LANDING = 2,
        STATE_BROKEN = 3,
    };

    //! Makes the captive's record (finished, no model yet).
    CActor_TrollCage();
    //! Frees the captive's record and its model.
    ~CActor_TrollCage() override;
    CActor_TrollCage(const CActor_TrollCage&) = delete;
    CActor_TrollCage& operator=(const CActor_TrollCage&) = delete;

    // CActorBase, in slot order.
    //! 20 bytes: 0, the state, x, y, z.
    void Save(void* buffer, int* size) override;
    //! Saved hanging: back at the saved place with the troll inside, hanging again (hidden until the camera shows
    //! it). Other saved states change nothing.
    void Load(void* buffer, int* size) override;
    //! 1 drops it (again, from any state); other values nothing.
    void METHOD_ACTIVATE(int n) override;
    irr::core::aabbox3df* GetAttackBox() override { return FallAttackBox(); }
    void Render() override {}
    void Update() override;
    //! The node as the framework places it; the box 100 above "Dummy01".
    void UpdateRotateAndPosition() override;
    void Initialize() override;

    void EnterState(ACTOR_STATE state);
    void UpdateState();

    ACTOR_STATE m_eState = STATE_HANGING;
    //! Property 1: 0 frees the troll, 1 hands over to the script; outside values count as 0.
    int m_nVariant = 0;
    SSfx3DSprite* m_pTroll = nullptr;

private:
    //! Plays a clip of the captive's model with its end reported to the record.
    void PlayTrollClip(int clip, bool loop);
};
