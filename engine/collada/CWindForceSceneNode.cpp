/*
 * Copies a scene file's wind parameters into one SWindParams member and creates wind forces that
 * are given its address. Deserialising writes into the same member, so that address stays valid
 * for as long as the node lives.
 */
#include "engine/collada/CWindForceSceneNode.h"

#include "engine/core/irrAllocator.h"
#include "engine/io/IAttributes.h"

namespace irr
{
namespace collada
{

CWindForceSceneNode::CWindForceSceneNode(const CColladaDatabase& database, SForce& force)
    : CForceSceneNode(database, force)
{
    m_key = &m_params;
    // Stores the address of the node's matrix, not a copy, so the parameters follow the node's
    // later movement and must not be used after it is gone.
    m_params.Transform = &AbsoluteTransformation;
    m_params.Strength = paramFloat(0);
    m_params.Decay = paramFloat(1);
    m_params.Type = static_cast<s32>(paramWord(2));
    m_params.Turbulence = paramFloat(3);
    m_params.Frequency = paramFloat(4);
    m_params.Scale = paramFloat(5);
}

ps::PForce* CWindForceSceneNode::makeForce() const
{
    return new (EMH_DEFAULT) ps::PWind(&m_params);
}

void CWindForceSceneNode::serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions* options) const
{
    // Type is not among the attributes, so it keeps its value from the constructor when attributes
    // are read back.
    ISceneNode::serializeAttributes(out, options);
    out->addFloat("strength", m_params.Strength);
    out->addFloat("decay", m_params.Decay);
    out->addFloat("turbulence", m_params.Turbulence);
    out->addFloat("frequency", m_params.Frequency);
    out->addFloat("scale", m_params.Scale);
}

void CWindForceSceneNode::deserializeAttributes(io::IAttributes* in, io::SAttributeReadWriteOptions* options)
{
    ISceneNode::deserializeAttributes(in, options);
    m_params.Strength = in->getAttributeAsFloat("strength");
    m_params.Decay = in->getAttributeAsFloat("decay");
    m_params.Turbulence = in->getAttributeAsFloat("turbulence");
    m_params.Frequency = in->getAttributeAsFloat("frequency");
    m_params.Scale = in->getAttributeAsFloat("scale");
}

} // namespace collada
} // namespace irr
