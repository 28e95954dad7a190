// The forces model: the list of forces bound to the system, applied in ascending priority (equal priorities in the
// order added) to all particles before they move.
#pragma once

#include "engine/ps/IParticleContext.h"

namespace irr
{
namespace ps
{

class PForcesModel : public virtual IParticleContext
{
public:
    ~PForcesModel() override;

    u32 addPForce(PForce* force) override;
    void removePForce(const PForce* force) override;
    void removePForce(s32 index) override;
    void removePForcesByKey(const void* key) override;
    void initPForcesModel() override;
    void initPForces(u32, u32) override {}
    void applyPForces(u32 first, u32 last) override;

    const core::array<PForce*>& getForces() const { return Forces; }

    core::array<PForce*> Forces;
    bool Dirty = false;

private:
    void order();
};

} // namespace ps
} // namespace irr
