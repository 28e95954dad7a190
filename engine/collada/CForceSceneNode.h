// A particle force of a scene file: a node that is not drawn but whose placement places the force. Each kind keeps
// its values in a parameter block that the force objects it binds to particle systems read live; the node unbinds
// them when it goes.
#pragma once

#include "engine/collada/IObject.h"
#include "engine/core/irrArray.h"
#include "engine/scene/ISceneNode.h"

namespace irr
{
namespace ps
{
class PForce;
} // namespace ps

namespace collada
{

class CParticleSystemSceneNode;

class CForceSceneNode : public scene::ISceneNode, public IObject
{
public:
    CForceSceneNode(const CColladaDatabase& database, SForce& force);
    //! Removes the force objects this node bound from every system still alive.
    ~CForceSceneNode() override;

    //! Values each kind reads from Params; false when the type builds no node.
    static bool paramCount(s32 forceType, u32& count);
    //! Whether the record's Params hold what its type reads; else false with the reason in why.
    static bool check(const res::File& block, const SForce& force, core::stringc& why);

    void render(void*) override {}
    const core::aabbox3df& getBoundingBox() const override { return m_box; }
    scene::ESCENE_NODE_TYPE getType() const override { return scene::ESNT_COLLADA_FORCE; }

    //! Adds one more force object of the kind to the system's force list.
    void bind(CParticleSystemSceneNode* system);
    //! Called by a system that goes first.
    void forgetSystem(CParticleSystemSceneNode* system);

    const SForce& getForceRecord() const { return *m_force; }
    //! The key of the force objects: the parameter block's address.
    const void* getKey() const { return m_key; }

protected:
    //! A new force object reading this node's block.
    virtual ps::PForce* makeForce() const = 0;
    //! The value i of Params (4 bytes; the caller has checked the record).
    u32 paramWord(u32 i) const;
    f32 paramFloat(u32 i) const;

    SForce* m_force;
    //! Set by each kind to its parameter block.
    const void* m_key = nullptr;

private:
    core::aabbox3df m_box;
    core::array<CParticleSystemSceneNode*> m_systems;
};

} // namespace collada
} // namespace irr
