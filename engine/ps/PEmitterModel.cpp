/*
 * Builds the domain in which new particles start and gives each one a point drawn from it. The
 * constructor sets up a fixed box that serves until the first initialisation replaces it. The
 * model owns its domain and deletes it on replacement and destruction.
 */
#include "engine/ps/PEmitterModel.h"

#include "engine/core/irrAllocator.h"
#include "engine/os/Printer.h"
#include "engine/ps/PDBox.h"
#include "engine/ps/PDCylinder.h"
#include "engine/ps/PDSphere.h"

namespace irr
{
namespace ps
{

PEmitterModel::PEmitterModel()
    : Domain(new (EMH_DEFAULT) PDBox(core::vector3df(-1.0f, -1.0f, -1.0f), core::vector3df(1.0f, 1.0f, 1.0f)))
{
    // Changed sizes or types take effect only at the next initPEmitterModel, since the domain
    // copies them when built.
    registerPParameter(EmitterType, "EmitterType");
    registerPParameter(RadiusLength, "RadiusLength");
    registerPParameter(Width, "Width");
    registerPParameter(Height, "Height");
}

PEmitterModel::~PEmitterModel()
{
    delete Domain;
}

void PEmitterModel::initPEmitterModel()
{
    delete Domain;
    // Cleared so that an unknown type does not leave a deleted pointer behind for later use or a
    // second delete.
    Domain = nullptr;
    switch (EmitterType)
    {
    case 0:
        // RadiusLength serves as the depth of the box here, but as the radius of the other two
        // shapes.
        Domain = new (EMH_DEFAULT) PDBox(Width, Height, RadiusLength);
        break;
    case 1:
        Domain = new (EMH_DEFAULT) PDSphere(core::vector3df(0.0f, 0.0f, 0.0f), RadiusLength, 0.0f);
        break;
    case 2:
        Domain = new (EMH_DEFAULT) PDCylinder(Height, RadiusLength);
        break;
    default:
        os::Printer::log("Particle emitter type unknown; particles start at the emitter's origin", ELL_WARNING);
        break;
    }
}

void PEmitterModel::initPPosition(u32 first, u32 last)
{
    const core::CMatrix4* world = getWorldMatrixPtr();
    if (!Domain)
    {
        const core::vector3df origin = world ? world->getTranslation() : core::vector3df(0.0f, 0.0f, 0.0f);
        for (u32 i = first; i < last; ++i)
            Particles[i].Position = origin;
        return;
    }
    // One placement serves the whole batch; without a world matrix the domain stays as last
    // placed.
    if (world)
        Domain->transform(*world);
    PSRandom& random = getPRand();
    for (u32 i = first; i < last; ++i)
        Particles[i].Position = Domain->generate(random);
}

} // namespace ps
} // namespace irr
