// A collision stand-in for a node: the twelve triangles of its bounding box, renewed at every query so they follow
// the node's box and transformation.
#pragma once

#include "engine/scene/CTriangleSelector.h"

namespace irr
{
namespace scene
{

class CTriangleBBSelector : public CTriangleSelector
{
public:
    //! The node is not grabbed; with a null node the selector has no triangles.
    explicit CTriangleBBSelector(const ISceneNode* node);

    //! Twelve, two for each face; 0 without a node.
    s32 getTriangleCount() const override;

    //! Each triangle turns its front ((B - A) x (C - A)) out of the box.
    void getTriangles(core::triangle3df* out, s32 arraySize, s32& outCount,
                      const core::CMatrix4* transform = nullptr) const override;
    //! The whole box: twelve triangles are cheaper to test than to sort.
    void getTriangles(core::triangle3df* out, s32 arraySize, s32& outCount, const core::aabbox3df& box,
                      const core::CMatrix4* transform = nullptr) const override;
    void getTriangles(core::triangle3df* out, s32 arraySize, s32& outCount, const core::line3df& line,
                      const core::CMatrix4* transform = nullptr) const override;
};

} // namespace scene
} // namespace irr
