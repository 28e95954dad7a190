// The one operation that the mesh interface implements itself.
#include "engine/scene/IMesh.h"

namespace irr
{
namespace scene
{

core::stringc IMesh::getUserProperty() const
{
    return core::stringc();
}

} // namespace scene
} // namespace irr
