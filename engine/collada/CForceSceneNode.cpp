/*
 * Links a force record to the particle systems it acts on. bind gives a system a new force object
 * and makes node and system note each other, so whichever goes first can tell the other. The
 * derived kind sets m_key and supplies makeForce; the key is what the destructor uses to take the
 * forces out again.
 */
#include "engine/collada/CForceSceneNode.h"

#include "engine/collada/CParticleSystemSceneNode.h"
#include "engine/ps/IParticleSystem.h"
#include "engine/ps/PForce.h"

#include <cstring>

namespace irr
{
namespace collada
{

CForceSceneNode::CForceSceneNode(const CColladaDatabase& database, SForce& force)
    : scene::ISceneNode(-1), IObject(database), m_force(&force), m_box(-1.0f, -1.0f, -1.0f, 1.0f, 1.0f, 1.0f)
{
}

CForceSceneNode::~CForceSceneNode()
{
    // The kind's block is gone here; its address is only compared, never read through.
    for (u32 i = 0; i < m_systems.size(); ++i)
    {
        if (ps::IParticleSystem* particles = m_systems[i]->getParticleSystem())
            particles->removePForcesByKey(m_key);
        m_systems[i]->forgetForceNode(this);
    }
}

// A kind's constructor must not read past the count of its type, since check tests only that many
// words. count stays untouched on false.
bool CForceSceneNode::paramCount(s32 forceType, u32& count)
{
    static const u32 counts[3] = {3, 6, 7};
    if (forceType < 0 || forceType > 2)
        return false;
    count = counts[forceType];
    return true;
}

bool CForceSceneNode::check(const res::File& block, const SForce& force, core::stringc& why)
{
    u32 count = 0;
    if (!paramCount(force.ForceType, count))
    {
        why = "unknown force type";
        return false;
    }
    if (!block.at<u32>(force.Params, count))
    {
        why = "force values outside the block";
        return false;
    }
    return true;
}

// Asks for i + 1 words so that word i itself is inside the block; otherwise the value is 0.
u32 CForceSceneNode::paramWord(u32 i) const
{
    const u32* words = m_database.getContainer().at<u32>(m_force->Params, i + 1);
    return words ? words[i] : 0u;
}

// Copies the bits instead of converting the number: the word 0x3F800000 gives 1.0, not
// 1065353216.0.
f32 CForceSceneNode::paramFloat(u32 i) const
{
    const u32 word = paramWord(i);
    f32 value;
    std::memcpy(&value, &word, sizeof(value));
    return value;
}

void CForceSceneNode::bind(CParticleSystemSceneNode* system)
{
    ps::IParticleSystem* particles = system ? system->getParticleSystem() : nullptr;
    if (!particles)
        return;
    particles->addPForce(makeForce());
    // Binding the same system again adds another force object but no second entry here; removal
    // goes by key, so one entry is enough.
    if (m_systems.linear_search(system) < 0)
        m_systems.push_back(system);
    system->noteForceNode(this);
}

void CForceSceneNode::forgetSystem(CParticleSystemSceneNode* system)
{
    const s32 at = m_systems.linear_search(system);
    if (at >= 0)
        m_systems.erase(static_cast<u32>(at));
}

} // namespace collada
} // namespace irr
