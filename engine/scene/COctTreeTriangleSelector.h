// A triangle selector for large meshes: the mesh's triangles are kept in an octree, so box and line queries hand
// out only the triangles near what they ask about.
#pragma once

#include "engine/scene/CTriangleSelector.h"

namespace irr
{
namespace scene
{

class COctTree;

class COctTreeTriangleSelector : public CTriangleSelector
{
public:
    //! Collects the triangles as CTriangleSelector does and sorts them into a tree whose nodes with more than
    //! minimalPolysPerNode triangles are split.
    COctTreeTriangleSelector(const IMesh* mesh, const ISceneNode* node, s32 minimalPolysPerNode);
    ~COctTreeTriangleSelector() override;

    //! The triangles whose boxes meet box, which is given in world space before transform.
    void getTriangles(core::triangle3df* out, s32 arraySize, s32& outCount, const core::aabbox3df& box,
                      const core::CMatrix4* transform = nullptr) const override;
    //! The triangles whose boxes the segment passes through.
    void getTriangles(core::triangle3df* out, s32 arraySize, s32& outCount, const core::line3df& line,
                      const core::CMatrix4* transform = nullptr) const override;
    using CTriangleSelector::getTriangles;

    //! Nodes of the tree (0 without triangles).
    u32 getNodeCount() const;

private:
    //! World to mesh space; false when the node's transformation cannot be undone (a zero scale), and the queries
    //! then hand out every triangle.
    bool toMeshSpace(core::CMatrix4& inverse) const;

    COctTree* m_tree;
};

} // namespace scene
} // namespace irr
