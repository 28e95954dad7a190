// A burst of rose petals with a small state machine: two particle nodes and a textured sphere. Every mini-game
// owns one; nothing in the game plays it, so it stays loaded and hidden.
#pragma once

#include "game/sfx/ISfxParticle.h"

class IActor_AI;

namespace irr::scene
{
class ISceneNode;
} // namespace irr::scene

extern const char* const g_chSFX_PetalBombParticleTextureName_land[2];

enum SFX_PETAL_STATE
{
    SFX_PETAL_LAUNCH = 0,
    SFX_PETAL_SHOW = 1,
    SFX_PETAL_BURST = 2,
    SFX_PETAL_FALL = 3,
    SFX_PETAL_END = 4,
};

class CSFX_PetalBombParticle : public ISfxParticle
{
public:
    CSFX_PetalBombParticle();
    ~CSFX_PetalBombParticle() override;

    //! Both petal nodes (no emitter) and the sphere, all hidden.
    void Load() override;
    //! The base's unloading, then the sphere leaves the scene.
    void Unload() override;
    //! The emitters go; the nodes keep their visibility and affectors.
    void Stop() override { StopEmitting(); }
    void SetDirection(const irr::core::vector3df&) override {}
    //! Stores the state and does its step (launch, show, burst, fall, end); 5 and above only store.
    void EnterState(int state);

    IActor_AI* m_pMotion = nullptr;
    int m_nState = 0;
    irr::core::vector3df m_vStart;
    irr::scene::ISceneNode* m_pSphere = nullptr;
};
