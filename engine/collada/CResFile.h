// A scene file held by the scene-file cache.
#pragma once

#include "engine/core/IReferenceCounted.h"
#include "engine/core/irrString.h"

namespace irr
{
namespace collada
{

//! Everything built from a scene file holds a reference to it; the cache holds one more.
class CResFile : public IReferenceCounted
{
public:
    //! name: the cache key, the file's absolute path.
    explicit CResFile(const c8* name);

    const core::stringc& getName() const { return m_name; }

private:
    core::stringc m_name;
};

} // namespace collada
} // namespace irr
