// Base of every particle effect: a small group of engine particle-system nodes placed, aimed, shown and hidden
// together, live for a number of frames after Play.
#pragma once

#include "engine/core/aabbox3d.h"
#include "engine/core/dimension2d.h"
#include "engine/core/vector3d.h"
#include "engine/video/SColor.h"

class CGame;

namespace irr
{
namespace scene
{
class IParticleSystemSceneNode;
} // namespace scene
} // namespace irr

//! One emitter of a kind's table: box (unused by point emitters), direction, rates, start colours, life in ms
//! and the largest angle off the direction in degrees.
struct SSfxEmitterParam
{
    irr::core::aabbox3df Box;
    irr::core::vector3df Direction;
    int MinRate = 0;
    int MaxRate = 0;
    irr::video::SColor MinColor;
    irr::video::SColor MaxColor;
    int MinLife = 0;
    int MaxLife = 0;
    int MaxAngle = 0;
};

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

    //! Node index's scene node, or null (also for an index outside the effect).
    irr::scene::IParticleSystemSceneNode* GetNode(int index) const;

    //! Shows or hides every node (owners that carry an effect show it with themselves).
    void ShowNodes(bool visible);

protected:
    //! Builds node index the way every kind does: under the root without emitter, at the origin, the material type,
    //! lighting off, texture layer 0 from the driver, the particle size, hidden. Null without a scene manager.
    irr::scene::IParticleSystemSceneNode* CreateNode(int index, int materialType, const char* texture, float width,
                                                     float height);
    //! Texture layer 0 of node from the driver (null when the driver has none of that name).
    static void SetNodeTexture(irr::scene::IParticleSystemSceneNode* node, const char* texture);
    //! Replaces node's emitter by a new box or point emitter; the node keeps the only reference.
    static void SetBoxEmitter(irr::scene::IParticleSystemSceneNode* node, const SSfxEmitterParam& e);
    static void SetPointEmitter(irr::scene::IParticleSystemSceneNode* node, const SSfxEmitterParam& e);
    // Affectors added to node; the node keeps the only reference.
    static void AddFadeOut(irr::scene::IParticleSystemSceneNode* node, irr::video::SColor target, int ms);
    static void AddSize(irr::scene::IParticleSystemSceneNode* node, float size, float variation, int grow, int fade);
    static void AddSpin(irr::scene::IParticleSystemSceneNode* node, int ms, float variation);
    static void AddGravity(irr::scene::IParticleSystemSceneNode* node, const irr::core::vector3df& gravity, int ms);
    //! Turns the particles about pivot by speed degrees a second about each axis.
    static void AddRotation(irr::scene::IParticleSystemSceneNode* node, const irr::core::vector3df& speed,
                            const irr::core::vector3df& pivot);
    //! Draws the particles towards point on all three axes at speed units a second.
    static void AddAttraction(irr::scene::IParticleSystemSceneNode* node, const irr::core::vector3df& point,
                              float speed);
    //! Copies name into a slot of size bytes when it fits with its terminator; a longer name is refused with a log
    //! line (the slot keeps what it held). False when refused or null.
    static bool CopyTextureName(char* slot, int size, const char* name);
    //! Both rates of every node's emitter (nodes without emitter are skipped).
    void SetRates(int minRate, int maxRate);
    //! Node k's emitter direction becomes speed x normalize(direction) (a zero vector stays zero); a node without
    //! emitter is skipped.
    void AimNode(int k, irr::core::vector3df direction);
    //! Nodes that a stop left without emitter get their affectors and emitter back from RebuildNode.
    void RestoreStoppedNodes();
    //! The emitter and affectors node k gets in Load (kinds that keep their Load emitters give them back here).
    virtual void RebuildNode(int /*k*/, irr::scene::IParticleSystemSceneNode* /*node*/) {}
    //! What the burning kinds' Stop does: the emitters go, nothing else; not playing, stopped, no hold flag.
    void StopEmitting();
    //! Whether any node has lost its emitter (a stop removes them).
    bool IsMissingEmitter() const;
    //! The pooled kinds' frame step: the emitters fall to rate 0 once the emission frames are counted, the effect
    //! ends after its life (or after fixedLife when that is not negative), the nodes follow. True in the frame the
    //! emitters fell to 0.
    bool StepFrames(int fixedLife = -1);
};
