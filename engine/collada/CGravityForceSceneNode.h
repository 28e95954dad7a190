// The scene-file gravity: accelerates bound particles along the node's z axis or towards its position.
#pragma once

#include "engine/collada/CForceSceneNode.h"
#include "engine/ps/PGravity.h"

namespace irr
{
namespace collada
{

class CGravityForceSceneNode : public CForceSceneNode
{
public:
    //! force must have passed check.
    CGravityForceSceneNode(const CColladaDatabase& database, SForce& force);

    void serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions* options = nullptr) const override;
    void deserializeAttributes(io::IAttributes* in, io::SAttributeReadWriteOptions* options = nullptr) override;

    const ps::SGravityParams& getParams() const { return m_params; }

protected:
    ps::PForce* makeForce() const override;

private:
    ps::SGravityParams m_params;
};

} // namespace collada
} // namespace irr
