#include "engine/video/SGLFunctions.h"

namespace irr
{
namespace video
{

SGLFunctions& glFunctions()
{
    static SGLFunctions table;
    return table;
}

} // namespace video
} // namespace irr
