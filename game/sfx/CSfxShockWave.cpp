/*
 * Builds and draws an expanding ring from two triangle layers that share one index list. The
 * driver is set first, then Initialize loads textures and sizes the buffers, and the owner sets
 * m_bActive to start the wave. From then on each Update turns elapsed time into radii, radii into
 * ring points and ring points into vertices, which Render draws in world space. The clamped
 * segment count fixes the size of every buffer, so parameters are changed through Reset.
 */
#include "game/sfx/CSfxShockWave.h"

#include "engine/scene/EPrimitiveTypes.h"
#include "engine/video/IVideoDriver.h"
#include "engine/video/ITexture.h"

#include <cmath>
#include <initializer_list>

using namespace irr;

// The driver is used here, so it has to outlive the wave. The first texture is left in the driver.
CSfxShockWave::~CSfxShockWave()
{
    if (m_pDriver && m_Material2.getTexture(0))
    {
        video::ITexture* texture = m_Material2.getTexture(0);
        // The material lets go of the texture before the driver removes it.
        m_Material2.setTexture(0, nullptr);
        m_pDriver->removeTexture(texture);
    }
}

void CSfxShockWave::Initialize(const SInitParam& param, const char* texture1, const char* texture2,
                               video::E_MATERIAL_TYPE type)
{
    if (texture1)
        SetTexture(texture1, 0);
    if (texture2)
        SetTexture(texture2, 1);
    m_Material1.setMaterialType(type);
    m_Param = param;
    // The order matters: Reset sizes the arrays that the next two calls write by index. Vertex
    // positions are written by UpdateMeshBuff, so an active wave needs an Update before its first
    // Render.
    Reset();
    InitPointBuff();
    ResetVertices();
}

void CSfxShockWave::Reset(const SInitParam& param)
{
    m_Param = param;
    Reset();
    InitPointBuff();
    ResetVertices();
}

void CSfxShockWave::Reset()
{
    // A wave without segments has nothing to draw; a huge count would not index with 16 bits.
    const int segments = m_Param.Segments < 0 ? 0 : (m_Param.Segments > 10000 ? 10000 : m_Param.Segments);
    // The clamped value is written back because the later loops read it from m_Param. At 10000
    // segments there are 60000 vertices, which still fit 16-bit indices.
    m_Param.Segments = segments;
    // The extra point repeats the first one, so segment i can use points i and i + 1 without
    // wrapping. 36 segments give 37 points and 216 vertices per layer.
    m_nPointsPerRing = segments + 1;
    for (core::array<core::vector3df>* ring : {&m_Inner, &m_Middle, &m_Outer})
    {
        ring->clear();
        ring->set_used(static_cast<u32>(m_nPointsPerRing));
        for (u32 i = 0; i < ring->size(); ++i)
            (*ring)[i].set(0.0f, 0.0f, 0.0f);
    }
    m_nVertexCount = segments * 6;
    m_Layer1.clear();
    m_Layer1.set_used(static_cast<u32>(m_nVertexCount));
    m_Layer2.clear();
    m_Layer2.set_used(static_cast<u32>(m_nVertexCount));
    m_Indices.clear();
    m_Indices.set_used(static_cast<u32>(m_nVertexCount));
    m_nElapsed = 0;
    m_bActive = false;
}

void CSfxShockWave::ResetVertices()
{
    for (int k = 0; k < m_nVertexCount; ++k)
    {
        for (core::array<video::S3DVertex>* layer : {&m_Layer1, &m_Layer2})
        {
            (*layer)[k].Color = video::SColor(0xFFFFFFFFu);
            (*layer)[k].Normal.set(0.0f, 1.0f, 0.0f);
        }
        // No vertex is shared between triangles, so the indices simply count up and serve both
        // layers.
        m_Indices[k] = static_cast<u16>(k);
    }
}

void CSfxShockWave::SetTexture(const char* file, int layer)
{
    // A null name or a missing driver clears the texture slot, which is why Initialize tests the
    // names before calling.
    video::ITexture* texture = m_pDriver && file ? m_pDriver->getTexture(file) : nullptr;
    (layer == 0 ? m_Material1 : m_Material2).setTexture(0, texture);
}

// Places point j of all three rings on the same ray from the centre, and lifts the middle one by
// rise in Y. The axis is used as given, so it must have unit length for the radii to hold. With
// the default axis (0, -1, 0) and 36 segments, point 0 lies toward +z and point 9, a quarter turn
// on, toward +x.
void CSfxShockWave::ComputeRings(float rise)
{
    const float pi = 3.14159265f;
    const core::vector3df& axis = m_Param.Axis;
    for (int j = 0; j < m_nPointsPerRing; ++j)
    {
        const float theta =
            m_Param.Segments ? 2.0f * pi * static_cast<float>(j) / static_cast<float>(m_Param.Segments) : 0.0f;
        const float s = std::sin(theta / 2.0f);
        const float w = std::cos(theta / 2.0f);
        const float x = s * axis.X;
        const float y = s * axis.Y;
        const float z = s * axis.Z;
        // (0, 0, 1) turned about the axis by theta.
        const core::vector3df d(2.0f * (x * z - w * y), 2.0f * (y * z + w * x), 1.0f - 2.0f * (x * x + y * y));
        m_Inner[j] = m_Param.Center + d * static_cast<float>(m_nInnerRadius);
        m_Outer[j] = m_Param.Center + d * static_cast<float>(m_nOuterRadius);
        m_Middle[j] = m_Param.Center + d * static_cast<float>(m_nMiddleRadius) + core::vector3df(0.0f, rise, 0.0f);
    }
}

void CSfxShockWave::InitPointBuff()
{
    m_nInnerRadius = m_Param.InnerStartRadius;
    m_nOuterRadius = m_Param.OuterStartRadius;
    // The factor applies to the sum of the radii, so 0.5 would be halfway. The defaults give (50 +
    // 300) * 0.65 = 227.5, cut to 227.
    m_nMiddleRadius = static_cast<int>(static_cast<float>(m_Param.InnerStartRadius + m_Param.OuterStartRadius) *
                                       m_Param.MiddleRadiusFactor);
    ComputeRings(m_Param.MiddleRiseFactor * 100.0f);
}

void CSfxShockWave::UpdatePointBuff()
{
    const float t = static_cast<float>(m_nElapsed);
    // Radii are worked out from the start values and total time rather than added up, so rounding
    // does not accumulate. With the defaults at 200 ms the inner radius is 150, the outer 460 and
    // the middle 396.
    m_nInnerRadius = static_cast<int>(static_cast<float>(m_Param.InnerStartRadius) + t * m_Param.InnerGrowth);
    m_nOuterRadius = static_cast<int>(static_cast<float>(m_Param.OuterStartRadius) + t * m_Param.OuterGrowth);
    m_nMiddleRadius =
        static_cast<int>(m_Param.MiddleRadiusFactor * static_cast<float>(m_nInnerRadius + m_nOuterRadius));
    // The rise comes from the starting radii, so the band keeps its height while the ring grows:
    // 0.2 * (300 - 50) = 50 with the defaults.
    ComputeRings(m_Param.MiddleRiseFactor * static_cast<float>(m_Param.OuterStartRadius - m_Param.InnerStartRadius));
}

void CSfxShockWave::UpdateMeshBuff()
{
    // Guards the division below against a zero duration.
    const int duration = m_Param.Duration > 0 ? m_Param.Duration : 1;
    // Fades linearly from 255 toward 0. At 250 of 500 ms the value is 127.5, cut to 127. Update
    // stops the wave before the time reaches the duration, so the result does not go negative.
    const u32 alpha =
        static_cast<u32>(static_cast<int>(static_cast<float>(m_nElapsed) * (-255.0f / duration) + 255.0f)) & 0xFFu;
    const video::SColor colour(alpha, 255, 255, 255);
    const float segments = static_cast<float>(m_Param.Segments);
    auto put = [&colour](video::S3DVertex& v, const core::vector3df& p, float u, float tv)
    {
        v.Pos = p;
        v.TCoords.set(u, tv);
        v.Color = colour;
    };
    // Each segment becomes two triangles per layer, with the shared corners written twice. The
    // flat layer spans inner to outer ring with V from 0 to 0.5, and the raised layer middle to
    // outer with V from 0.5 to 1. U runs once round the ring.
    for (int i = 0; i < m_Param.Segments; ++i)
    {
        const float u0 = static_cast<float>(i) / segments;
        const float u1 = static_cast<float>(i + 1) / segments;
        video::S3DVertex* a = &m_Layer1[static_cast<u32>(i * 6)];
        put(a[0], m_Inner[i], u0, 0.0f);
        put(a[1], m_Outer[i], u0, 0.5f);
        put(a[2], m_Outer[i + 1], u1, 0.5f);
        put(a[3], m_Inner[i], u0, 0.0f);
        put(a[4], m_Outer[i + 1], u1, 0.5f);
        put(a[5], m_Inner[i + 1], u1, 0.0f);
        video::S3DVertex* b = &m_Layer2[static_cast<u32>(i * 6)];
        put(b[0], m_Middle[i], u0, 0.5f);
        put(b[1], m_Outer[i], u0, 1.0f);
        put(b[2], m_Outer[i + 1], u1, 1.0f);
        put(b[3], m_Middle[i], u0, 0.5f);
        put(b[4], m_Outer[i + 1], u1, 1.0f);
        put(b[5], m_Middle[i + 1], u1, 0.5f);
    }
}

void CSfxShockWave::Update(int ms)
{
    if (!m_bActive)
        return;
    m_nElapsed += ms;
    if (m_nElapsed >= m_Param.Duration)
    {
        // The elapsed time is kept, so setting the wave active again without a Reset would end it
        // at the next Update.
        m_bActive = false;
        return;
    }
    UpdatePointBuff();
    UpdateMeshBuff();
}

void CSfxShockWave::Render()
{
    if (!m_bActive || !m_pDriver || m_nVertexCount == 0)
        return;
    const core::CMatrix4 world = m_pDriver->getTransform(video::ETS_WORLD);
    // Ring points already include the centre, so any world transform left by earlier drawing must
    // not apply; it is put back at the end.
    m_pDriver->setTransform(video::ETS_WORLD, core::CMatrix4());
    // Without this the ring would vanish when seen from one of its two sides.
    m_Material1.setFlag(video::EMF_BACK_FACE_CULLING, false);
    m_Material2.setFlag(video::EMF_BACK_FACE_CULLING, false);
    m_pDriver->setMaterial(m_Material1);
    const u32 count = static_cast<u32>(m_nVertexCount);
    for (const core::array<video::S3DVertex>* layer : {&m_Layer1, &m_Layer2})
        m_pDriver->drawVertexPrimitiveList(layer->const_pointer(), m_Indices.const_pointer(), 0, count, count / 3,
                                           video::EVT_STANDARD, scene::EPT_TRIANGLES, video::EIT_16BIT);
    m_pDriver->setTransform(video::ETS_WORLD, world);
}
