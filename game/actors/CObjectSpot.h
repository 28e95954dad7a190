// A square glowing patch facing along a normal (where a light beam leaves a lamp or a mirror): two triangles built
// from its centre, normal and half size, drawn in world coordinates while shown.
#pragma once

#include "game/actors/IObject.h"

#include "engine/core/irrTypes.h"
#include "engine/core/vector3d.h"
#include "engine/video/S3DVertex.h"

class CObjectSpot : public IObject
{
public:
    //! Hidden, at the origin, facing up, half size 10; unlit, both faces drawn.
    CObjectSpot();
    ~CObjectSpot() override = default;

    //! Rebuilds the patch from the centre, normal and size. Its sides are n x (0, 0, 1) and that x n, unnormalised:
    //! a normal along z collapses the patch to its centre.
    void CalcMeshBuff();
    //! Draws the two triangles in world coordinates (the world transform is restored) while shown.
    void Render() override;
    void Update(int) override {}

    bool m_bVisible = false;
    irr::core::vector3df m_vCenter{0.0f, 0.0f, 0.0f};
    irr::core::vector3df m_vNormal{0.0f, 1.0f, 0.0f};
    irr::video::S3DVertex m_Vertices[6];
    irr::u16 m_Indices[6] = {0, 1, 2, 3, 4, 5};
    int m_nSize = 10;
};
