// The scene-file deflector: a rectangle on the node's xy plane that bounces bound particles.
#pragma once

#include "engine/collada/CForceSceneNode.h"
#include "engine/ps/PDeflector.h"

namespace irr
{
namespace collada
{

class CDeflectorForceSceneNode : public CForceSceneNode
{
public:
    //! force must have passed check.
    CDeflectorForceSceneNode(const CColladaDatabase& database, SForce& force);

    void serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions* options = nullptr) const override;
    void deserializeAttributes(io::IAttributes* in, io::SAttributeReadWriteOptions* options = nullptr) override;

    const ps::SDeflectorParams& getParams() const { return m_params; }

protected:
    ps::PForce* makeForce() const override;

private:
    ps::SDeflectorParams m_params;
};

} // namespace collada
} // namespace irr
