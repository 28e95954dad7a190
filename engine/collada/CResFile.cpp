#include "engine/collada/CResFile.h"

namespace irr
{
namespace collada
{

CResFile::CResFile(const c8* name) : m_name(name)
{
}

} // namespace collada
} // namespace irr
