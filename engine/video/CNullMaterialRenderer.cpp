#include "engine/video/CNullMaterialRenderer.h"

namespace irr
{
namespace video
{

u32 CNullMaterialRenderer::getVertexAttributeMask() const
{
    return 0;
}

} // namespace video
} // namespace irr
