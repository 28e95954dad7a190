// A selector of selectors: collision queries see the triangles of several nodes as one set.
#pragma once

#include "engine/scene/ITriangleSelector.h"

namespace irr
{
namespace scene
{

class IMetaTriangleSelector : public ITriangleSelector
{
public:
    //! Takes a reference to selector; null is ignored.
    virtual void addTriangleSelector(ITriangleSelector* selector) = 0;
    //! Drops the first entry of selector; false when it is not in the set.
    virtual bool removeTriangleSelector(ITriangleSelector* selector) = 0;
    virtual void removeAllTriangleSelectors() = 0;
};

} // namespace scene
} // namespace irr
