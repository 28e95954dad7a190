// Collision triangles of a terrain at one level of detail, kept patch by patch so that box and line queries only
// hand out the patches they may touch.
#pragma once

#include "engine/core/irrArray.h"
#include "engine/scene/ITriangleSelector.h"

namespace irr
{
namespace scene
{

class ITerrainSceneNode;

class CTerrainTriangleSelector : public ITriangleSelector
{
public:
    //! The terrain's triangles at lod (cut to the terrain's levels); the node is not grabbed. Null gives none.
    CTerrainTriangleSelector(ITerrainSceneNode* node, s32 lod);
    ~CTerrainTriangleSelector() override = default;

    //! Takes the triangles again, after the terrain loaded another height map.
    void setTriangleData(ITerrainSceneNode* node, s32 lod);

    //! The terrain whose triangles these are, and the level asked for: a copy of the terrain builds its own from them.
    ITerrainSceneNode* getTerrain() const { return m_node; }
    s32 getLOD() const { return m_lod; }

    s32 getTriangleCount() const override { return m_triangleCount; }

    void getTriangles(core::triangle3df* out, s32 arraySize, s32& outCount,
                      const core::CMatrix4* transform = nullptr) const override;
    //! The triangles of the patches whose world box meets box.
    void getTriangles(core::triangle3df* out, s32 arraySize, s32& outCount, const core::aabbox3df& box,
                      const core::CMatrix4* transform = nullptr) const override;
    //! The triangles of the patches whose world box meets the line's box.
    void getTriangles(core::triangle3df* out, s32 arraySize, s32& outCount, const core::line3df& line,
                      const core::CMatrix4* transform = nullptr) const override;

private:
    struct SPatchTriangles
    {
        s32 X = 0;
        s32 Z = 0;
        //! In node coordinates.
        core::array<core::triangle3df> Triangles;
    };

    //! Appends the patch's triangles moved into world space (then by transform) while room remains.
    void emitPatch(const SPatchTriangles& patch, core::triangle3df* out, s32 arraySize, s32& outCount,
                   const core::CMatrix4* transform) const;

    ITerrainSceneNode* m_node = nullptr;
    s32 m_lod = 0;
    core::array<SPatchTriangles> m_patches;
    s32 m_triangleCount = 0;
};

} // namespace scene
} // namespace irr
