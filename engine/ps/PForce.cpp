/*
 * Works out the direction and strength of a pull from a node's matrix and a particle position.
 */
#include "engine/ps/PForce.h"

#include <cmath>

namespace irr
{
namespace ps
{

core::vector3df PForce::normalOf(const core::CMatrix4& m)
{
    core::vector3df n(m[8], m[9], m[10]);
    if (n.getLengthSQ() != 0.0f)
        n.normalize();
    return n;
}

void PForce::pull(const core::CMatrix4& m, f32 strength, f32 decay, s32 type, const core::vector3df& x,
                  core::vector3df& direction, f32& attenuation)
{
    const core::vector3df t = m.getTranslation();
    f32 distance;
    if (type == 0)
    {
        direction = normalOf(m);
        // Type 0 measures the distance to the plane through the node, not to its origin.
        distance = std::fabs((x - t).dotProduct(direction));
    }
    else
    {
        direction = t - x;
        distance = direction.getLength();
        // At the node itself the direction stays zero.
        if (distance != 0.0f)
            direction /= distance;
    }
    // Strength 10, decay 0.5 and distance 2 give 10 * exp(-1), about 3.68.
    attenuation = decay > 0.0f ? static_cast<f32>(strength * std::exp(-static_cast<f64>(decay) * distance)) : strength;
}

} // namespace ps
} // namespace irr
