// Hands out the triangles of a node's mesh in world space, for collision queries.
#pragma once

#include "engine/core/IReferenceCounted.h"
#include "engine/core/aabbox3d.h"
#include "engine/core/line3d.h"
#include "engine/core/triangle3d.h"

namespace irr
{
namespace core
{
class CMatrix4;
} // namespace core

namespace scene
{

class ITriangleSelector : public virtual IReferenceCounted
{
public:
    ~ITriangleSelector() override = default;

    virtual s32 getTriangleCount() const = 0;

    //! Writes up to arraySize triangles into out, moved by the node's absolute transformation and then by transform
    //! (when given), and their number into outCount.
    virtual void getTriangles(core::triangle3df* out, s32 arraySize, s32& outCount,
                              const core::CMatrix4* transform = nullptr) const = 0;

    //! The triangles that may lie in box (world space before transform); a selector may return more.
    virtual void getTriangles(core::triangle3df* out, s32 arraySize, s32& outCount, const core::aabbox3df& box,
                              const core::CMatrix4* transform = nullptr) const = 0;

    //! The triangles that may meet line (world space before transform); a selector may return more.
    virtual void getTriangles(core::triangle3df* out, s32 arraySize, s32& outCount, const core::line3df& line,
                              const core::CMatrix4* transform = nullptr) const = 0;
};

} // namespace scene
} // namespace irr
