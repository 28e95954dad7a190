/*
 * Fills a gravity parameter block from three words of the force record and gives its address to
 * the force objects made for bound systems. Attribute edits change that block in place.
 */
#include "engine/collada/CGravityForceSceneNode.h"

#include "engine/core/irrAllocator.h"
#include "engine/io/IAttributes.h"

namespace irr
{
namespace collada
{

CGravityForceSceneNode::CGravityForceSceneNode(const CColladaDatabase& database, SForce& force)
    : CForceSceneNode(database, force)
{
    // Must stay the address that makeForce passes on, because the base destructor removes forces
    // by it.
    m_key = &m_params;
    m_params.Transform = &AbsoluteTransformation;
    m_params.Strength = paramFloat(0);
    m_params.Decay = paramFloat(1);
    // The third word is an integer, so it is taken as it is and not reinterpreted as float bits
    // like the two before it.
    m_params.Type = static_cast<s32>(paramWord(2));
}

ps::PForce* CGravityForceSceneNode::makeForce() const
{
    return new (EMH_DEFAULT) ps::PGravity(&m_params);
}

void CGravityForceSceneNode::serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions* options) const
{
    ISceneNode::serializeAttributes(out, options);
    out->addFloat("decay", m_params.Decay);
    out->addFloat("strength", m_params.Strength);
    out->addInt("type", m_params.Type);
}

void CGravityForceSceneNode::deserializeAttributes(io::IAttributes* in, io::SAttributeReadWriteOptions* options)
{
    ISceneNode::deserializeAttributes(in, options);
    m_params.Decay = in->getAttributeAsFloat("decay");
    m_params.Strength = in->getAttributeAsFloat("strength");
}

} // namespace collada
} // namespace irr
