// An expanding, fading ground ring: a flat textured annulus whose inner and outer radii grow at their own speeds,
// with a raised band between a middle ring and the outer ring, turning transparent over its duration. Its owner
// steps it with the frame time and draws it in the 3D pass; it is no scene node.
#pragma once

#include "engine/core/irrArray.h"
#include "engine/core/vector3d.h"
#include "engine/video/EMaterialTypes.h"
#include "engine/video/S3DVertex.h"
#include "engine/video/SMaterial.h"

namespace irr
{
namespace video
{
class IVideoDriver;
} // namespace video
} // namespace irr

class CSfxShockWave
{
public:
    struct SInitParam
    {
        irr::core::vector3df Center = irr::core::vector3df(0.0f, 0.0f, 0.0f);
        irr::core::vector3df Axis = irr::core::vector3df(0.0f, -1.0f, 0.0f);
        int Duration = 500;
        int Segments = 36;
        int InnerStartRadius = 50;
        int OuterStartRadius = 300;
        //! Units per millisecond.
        float InnerGrowth = 0.5f;
        float OuterGrowth = 0.8f;
        float MiddleRiseFactor = 0.2f;
        float MiddleRadiusFactor = 0.65f;
    };

    CSfxShockWave() = default;
    //! Takes the second texture out of the driver's cache.
    ~CSfxShockWave();
    CSfxShockWave(const CSfxShockWave&) = delete;
    CSfxShockWave& operator=(const CSfxShockWave&) = delete;

    //! The driver the wave loads its textures through and draws with; set before Initialize.
    void SetVideoDriver(irr::video::IVideoDriver* driver) { m_pDriver = driver; }

    //! Textures (a null name keeps the texture), material type, parameters; the wave is built for time 0 and
    //! left inactive.
    void Initialize(const SInitParam& param, const char* texture1, const char* texture2,
                    irr::video::E_MATERIAL_TYPE type);
    //! New parameters: the wave is rebuilt, its time restarts at 0 and it stops until the owner sets it active.
    void Reset(const SInitParam& param);
    void Reset();
    //! Layer 0 the drawn texture, any other layer the kept one.
    void SetTexture(const char* file, int layer);

    void Update(int ms);
    void Render();

    bool m_bActive = false;

    // Read access for drawing checks.
    int GetVertexCount() const { return m_nVertexCount; }
    const irr::video::S3DVertex* GetLayer(int layer) const
    {
        return layer == 0 ? m_Layer1.const_pointer() : m_Layer2.const_pointer();
    }
    int GetInnerRadius() const { return m_nInnerRadius; }
    int GetMiddleRadius() const { return m_nMiddleRadius; }
    int GetOuterRadius() const { return m_nOuterRadius; }
    int GetElapsed() const { return m_nElapsed; }
    const irr::video::SMaterial& GetMaterial(int i) const { return i == 0 ? m_Material1 : m_Material2; }

private:
    void InitPointBuff();
    void UpdatePointBuff();
    void ComputeRings(float rise);
    void UpdateMeshBuff();
    void ResetVertices();

    SInitParam m_Param;
    int m_nElapsed = 0;
    int m_nPointsPerRing = 0;
    irr::core::array<irr::core::vector3df> m_Inner;
    irr::core::array<irr::core::vector3df> m_Middle;
    irr::core::array<irr::core::vector3df> m_Outer;
    irr::video::IVideoDriver* m_pDriver = nullptr;
    irr::video::SMaterial m_Material1;
    irr::video::SMaterial m_Material2;
    int m_nVertexCount = 0;
    irr::core::array<irr::video::S3DVertex> m_Layer1;
    irr::core::array<irr::video::S3DVertex> m_Layer2;
    irr::core::array<irr::u16> m_Indices;
    int m_nInnerRadius = 0;
    int m_nMiddleRadius = 0;
    int m_nOuterRadius = 0;
};
