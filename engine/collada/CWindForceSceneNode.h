// The scene-file wind: pushes bound particles along the node's z axis or towards its position, with turbulence.
#pragma once

#include "engine/collada/CForceSceneNode.h"
#include "engine/ps/PWind.h"

namespace irr
{
namespace collada
{

class CWindForceSceneNode : public CForceSceneNode
{
public:
    //! force must have passed check.
    CWindForceSceneNode(const CColladaDatabase& database, SForce& force);

    void serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions* options = nullptr) const override;
    void deserializeAttributes(io::IAttributes* in, io::SAttributeReadWriteOptions* options = nullptr) override;

    const ps::SWindParams& getParams() const { return m_params; }

protected:
    ps::PForce* makeForce() const override;

private:
    ps::SWindParams m_params;
};

} // namespace collada
} // namespace irr
