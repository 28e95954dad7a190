#include "engine/video/SLight.h"

namespace irr
{
namespace video
{

const c8* const LightTypeNames[] = {"Point", "Spot", "Directional", "Ambient", nullptr};

} // namespace video
} // namespace irr
