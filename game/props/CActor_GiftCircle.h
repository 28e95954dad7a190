// The ring that plays once around the hero when a gift or a key is taken. The hero owns one: it makes the ring with
// its effects, starts it, and moves and updates it every frame; no stage places it.
#pragma once

#include "game/props/CActor_Prop.h"

class CSfxBonusGiftParticle;

class CActor_GiftCircle : public CActor_Prop
{
public:
    //! Loads the ring's model into the scene, hidden.
    CActor_GiftCircle();
    //! Frees the particle.
    ~CActor_GiftCircle() override;

    // CActorBase.
    void Render() override {}
    //! Plays the particle at the ring's "particle" node while there is one.
    void Update() override;
    //! Loads the model into the scene unless it is there.
    void Initialize() override;

    //! Starts the ring again: a new particle of the kind, clip 0 looped over its length, the ring shown.
    void StartEffect(int kind);
    //! Places the ring at position; once its clip has ended the ring hides and its particle goes.
    void UpdatePosition(const irr::core::vector3df& position);
    //! Turns the ring to face the game camera from where the ring is drawn.
    void SetRotate();

    CSfxBonusGiftParticle* m_pGiftParticle = nullptr;
    irr::scene::ISceneNode* m_pParticleDummy = nullptr;
    irr::core::vector3df m_vParticlePos;

private:
    void LoadModel();
    void ReleaseParticle();
};
