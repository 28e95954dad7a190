// The plain triangle selector: a copy of a mesh's triangles in mesh coordinates, handed out through the absolute
// transformation of the node it belongs to.
#pragma once

#include "engine/core/CMatrix4.h"
#include "engine/core/irrArray.h"
#include "engine/scene/ITriangleSelector.h"

namespace irr
{
namespace scene
{

class IMesh;
class IMeshBuffer;
class ISceneNode;

class CTriangleSelector : public ITriangleSelector
{
public:
    //! No triangles. The node is not grabbed; it may be null (the triangles then stay in mesh coordinates).
    explicit CTriangleSelector(const ISceneNode* node);

    //! Collects the triangles of every buffer of mesh, each stored with the winding reversed (the points of
    //! indices i2, i1, i0).
    CTriangleSelector(const IMesh* mesh, const ISceneNode* node);

    ~CTriangleSelector() override = default;

    s32 getTriangleCount() const override;

    void getTriangles(core::triangle3df* out, s32 arraySize, s32& outCount,
                      const core::CMatrix4* transform = nullptr) const override;

    //! Every triangle: this selector does not sort its triangles by place.
    void getTriangles(core::triangle3df* out, s32 arraySize, s32& outCount, const core::aabbox3df& box,
                      const core::CMatrix4* transform = nullptr) const override;
    void getTriangles(core::triangle3df* out, s32 arraySize, s32& outCount, const core::line3df& line,
                      const core::CMatrix4* transform = nullptr) const override;

protected:
    //! The matrix triangles are handed out with: the node's absolute transformation first, then transform.
    core::CMatrix4 getOutputTransform(const core::CMatrix4* transform) const;
    static void transformTriangle(const core::CMatrix4& m, const core::triangle3df& in, core::triangle3df& out);

    const ISceneNode* SceneNode;
    core::array<core::triangle3df> Triangles;

private:
    void addMeshBuffer(const IMeshBuffer* buffer);
};

} // namespace scene
} // namespace irr
