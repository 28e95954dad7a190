#include "engine/video/IDriverBinding.h"

namespace irr
{
namespace video
{

IDriverBinding::~IDriverBinding() = default;

void IDriverBinding::onDelete() {}

} // namespace video
} // namespace irr
