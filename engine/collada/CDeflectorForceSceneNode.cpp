/*
 * Fills one parameter block from seven consecutive floats of the force record. Each deflector
 * force made here gets the address of that block rather than a set of values, so what
 * deserializeAttributes writes also reaches forces already bound.
 */
#include "engine/collada/CDeflectorForceSceneNode.h"

#include "engine/core/irrAllocator.h"
#include "engine/io/IAttributes.h"

namespace irr
{
namespace collada
{

namespace
{
// The order here matches the order of the floats in Params and of the values arrays below: index 5
// is "width", float 5 of the record and m_params.Width. Reordering one of them alone would swap
// values silently.
const c8* const Names[7] = {"bounce", "variation", "chaos", "friction", "inheritVelocity", "width", "length"};
} // namespace

CDeflectorForceSceneNode::CDeflectorForceSceneNode(const CColladaDatabase& database, SForce& force)
    : CForceSceneNode(database, force)
{
    // The same address goes to PDeflector in makeForce; the base destructor uses it to find this
    // node's forces.
    m_key = &m_params;
    // A pointer, not a copy: the force follows the node when it moves.
    m_params.Transform = &AbsoluteTransformation;
    f32* values[7] = {&m_params.Bounce,          &m_params.Variation, &m_params.Chaos, &m_params.Friction,
                      &m_params.InheritVelocity, &m_params.Width,     &m_params.Length};
    for (u32 i = 0; i < 7; ++i)
        *values[i] = paramFloat(i);
}

ps::PForce* CDeflectorForceSceneNode::makeForce() const
{
    return new (EMH_DEFAULT) ps::PDeflector(&m_params);
}

void CDeflectorForceSceneNode::serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions* options) const
{
    ISceneNode::serializeAttributes(out, options);
    const f32 values[7] = {m_params.Bounce,          m_params.Variation, m_params.Chaos, m_params.Friction,
                           m_params.InheritVelocity, m_params.Width,     m_params.Length};
    for (u32 i = 0; i < 7; ++i)
        out->addFloat(Names[i], values[i]);
}

void CDeflectorForceSceneNode::deserializeAttributes(io::IAttributes* in, io::SAttributeReadWriteOptions* options)
{
    ISceneNode::deserializeAttributes(in, options);
    f32* values[7] = {&m_params.Bounce,          &m_params.Variation, &m_params.Chaos, &m_params.Friction,
                      &m_params.InheritVelocity, &m_params.Width,     &m_params.Length};
    for (u32 i = 0; i < 7; ++i)
        *values[i] = in->getAttributeAsFloat(Names[i]);
}

} // namespace collada
} // namespace irr
