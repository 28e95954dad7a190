/*
 * Finds model settings by name and writes floats through the untyped addresses registered for
 * them.
 */
#include "engine/ps/IParticleContext.h"

namespace irr
{
namespace ps
{

void IParticleContext::setParameter(const c8* name, f32 value)
{
    void* storage = getParameter(name);
    // The table keeps no type, so the storage behind name must be an f32.
    if (storage)
        *static_cast<f32*>(storage) = value;
}

void* IParticleContext::getParameter(const c8* name)
{
    auto it = Parameters.find(name ? name : "");
    if (it == Parameters.end())
        it = Parameters.emplace(name ? name : "", nullptr).first;
    return it->second;
}

} // namespace ps
} // namespace irr
