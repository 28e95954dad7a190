// Base of every particle effect: a small group of engine particle-system nodes placed, aimed, shown and hidden
// together, live for a number of frames after Play.
#pragma once

#include "engine/core/aabbox3d.h"
#include "engine/core/vector3d.h"

class CGame;

namespace irr
{
namespace scene
{
class IParticleSystemSceneNode;
} // namespace scene
} // namespace irr

class ISfxParticle
{
public:
    //! Holds one particle-system node of the effect (null until Load).
    struct SNodeHolder
    {
        irr::scene::IParticleSystemSceneNode* m_pNode = nullptr;
    };

    explicit ISfxParticle(int nodeCount);
    //! Frees the holders; the nodes are the scene's (call Unload first).
    virtual ~ISfxParticle();
    ISfxParticle(const ISfxParticle&) = delete;
    ISfxParticle& operator=(const ISfxParticle&) = delete;

    //! The effect's box in world space, or null.
    virtual const irr::core::aabbox3df* GetBoundingBox() { return nullptr; }
    //! Builds the nodes; nothing without a game pointer.
    virtual void Load() = 0;
    //! Takes the nodes out of the scene (their first textures out of the driver's cache); nothing without a game.
    virtual void Unload();
    //! Places and aims the effect and shows it; the frame counter keeps counting.
    virtual void Play(const irr::core::vector3df& position, const irr::core::vector3df& direction, bool flag);
    //! Every node loses its emitter and affectors and hides.
    virtual void Stop();
    //! Counts a frame while playing; the nodes hide in the frame the life ends.
    virtual void Update();
    virtual void SetPosition(const irr::core::vector3df& position);
    virtual void SetDirection(const irr::core::vector3df& direction);

    CGame* m_pGame = nullptr;
    int m_nNodeCount;
    SNodeHolder* m_pNodes;
    bool m_bPlaying = false;
    bool m_bStopped = false;
    bool m_bPlayFlag = false;
    int m_nFrame = 0;
    int m_nLife = 30;
    int m_nEmitFrames = 0;
    float m_fSpeed = 1.0f;
    int m_nMinRate = 20;
    int m_nMaxRate = 20;
    int m_nFPSMode = 0;

protected:
    void ShowNodes(bool visible);
};
