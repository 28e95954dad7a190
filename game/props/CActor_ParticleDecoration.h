// The base of the decorations that are one particle effect playing for the whole stage (the smoke plume, the catkins,
// the fountain): it owns the effect and shows its nodes only while the camera sees the actor. None can be hit.
#pragma once

#include "game/props/CActor_Prop.h"

class ISfxParticle;

class CActor_ParticleDecoration : public CActor_Prop
{
public:
    CActor_ParticleDecoration() = default;
    //! Unloads and deletes the effect.
    ~CActor_ParticleDecoration() override;

protected:
    //! The effect gets the game, is loaded and played looped at the actor's position along direction; with
    //! hideAfter its nodes are hidden until the camera shows the actor.
    void StartParticle(const irr::core::vector3df& direction, bool hideAfter);
    //! The camera starts to see the actor: the nodes show and the shown flag is set; it stops: they hide and the
    //! flag clears.
    void ShowParticleWhileSeen();

public:
    ISfxParticle* m_pParticle = nullptr;
    //! Whether the nodes are shown. A flag of its own, not the in-view flag: the level's first camera test sets
    //! that for every actor it sees, which would keep hidden nodes from ever showing.
    bool m_bParticleShown = false;
};
