// The do-nothing material renderer that fills the null driver's material table.
#pragma once

#include "engine/video/IMaterialRenderer.h"

namespace irr
{
namespace video
{

//! Sets no state, reads no vertex stream, is never transparent.
class CNullMaterialRenderer : public IMaterialRenderer
{
public:
    u32 getVertexAttributeMask() const override;
};

} // namespace video
} // namespace irr
