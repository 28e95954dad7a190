// A silk thread drawn as a narrow textured roof between two points: two quads of six vertices that meet along a
// ridge, both faces drawn, so the thread shows as a strip from every side. Its owner moves the ends (SetPosition)
// and draws it.
#pragma once

#include "game/actors/IObject.h"

#include "engine/core/irrTypes.h"
#include "engine/core/vector3d.h"
#include "engine/video/S3DVertex.h"

class CObjectSilk : public IObject
{
public:
    static constexpr int VERTEX_COUNT = 6;
    static constexpr int INDEX_COUNT = 12;
    static constexpr int DEFAULT_WIDTH = 20;

    CObjectSilk();
    ~CObjectSilk() override = default;

    //! The ends of the thread; the mesh is rebuilt.
    void SetPosition(const irr::core::vector3df& a, const irr::core::vector3df& b);
    //! The four triangles in world coordinates; the world transform is given back as it was.
    void Render() override;
    void Update(int) override {}

    irr::core::vector3df m_vA;
    irr::core::vector3df m_vB;
    int m_nWidth = DEFAULT_WIDTH;
    irr::core::vector3df m_vNormal{0.0f, 0.0f, 1.0f};
    irr::video::S3DVertex m_Vertices[VERTEX_COUNT];
    irr::u16 m_Indices[INDEX_COUNT] = {};

private:
    void CalcMeshBuff();
};
