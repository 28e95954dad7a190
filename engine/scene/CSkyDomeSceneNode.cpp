#include "engine/scene/CSkyDomeSceneNode.h"

#include "engine/core/irrAllocator.h"
#include "engine/io/IAttributes.h"
#include "engine/scene/CSkyBoxSceneNode.h"
#include "engine/scene/ICameraSceneNode.h"
#include "engine/scene/ISceneManager.h"
#include "engine/video/ITexture.h"
#include "engine/video/IVideoDriver.h"

#include <algorithm>
#include <cmath>

namespace irr
{
namespace scene
{

namespace
{
// 256 x 256 vertices are the most that 16-bit indices reach.
constexpr u32 MAX_RESOLUTION = 255;
constexpr f64 PI = 3.14159265358979323846;
} // namespace

CSkyDomeSceneNode::CSkyDomeSceneNode(video::ITexture* texture, u32 horiRes, u32 vertRes, f64 texturePercentage,
                                     f64 spherePercentage, s32 id)
    : ISceneNode(id), m_buffer(new (EMH_DEFAULT) SMeshBuffer())
{
    setAutomaticCulling(EAC_OFF);
    m_box = core::aabbox3df(0, 0, 0, 0, 0, 0);
    video::SMaterial& material = m_buffer->Material;
    material.setFlag(video::EMF_LIGHTING, false);
    material.setFlag(video::EMF_ZBUFFER, false);
    material.setFlag(video::EMF_ZWRITE_ENABLE, false);
    material.setFlag(video::EMF_BACK_FACE_CULLING, false);
    material.setTexture(0, texture);
    // Clamped from top to bottom, so that the filtering at the top pole does not fetch the picture's lowest row;
    // around, the picture repeats and its two sides meet.
    if (texture)
        texture->setWrapV(video::ETW_CLAMP_TO_EDGE);
    build(horiRes, vertRes, texturePercentage, spherePercentage);
}

CSkyDomeSceneNode::~CSkyDomeSceneNode()
{
    m_buffer->drop();
}

void CSkyDomeSceneNode::build(u32 horiRes, u32 vertRes, f64 texturePercentage, f64 spherePercentage)
{
    m_horiRes = std::min(std::max(horiRes, 3u), MAX_RESOLUTION);
    m_vertRes = std::min(std::max(vertRes, 1u), MAX_RESOLUTION);
    // NaN fails both comparisons and ends at the lower bound.
    texturePercentage = texturePercentage > 0.0 ? std::min(texturePercentage, 1.0) : 0.0;
    spherePercentage = spherePercentage > 0.0 ? std::min(spherePercentage, 2.0) : 0.0;
    m_texturePercentage = static_cast<f32>(texturePercentage);
    m_spherePercentage = static_cast<f32>(spherePercentage);

    m_buffer->Vertices.clear();
    m_buffer->Indices.clear();
    const f64 azimuthStep = 2.0 * PI / m_horiRes;
    // From the top (polar angle 0) down to spherePercentage quarter turns.
    const f64 polarStep = spherePercentage * 0.5 * PI / m_vertRes;
    const video::SColor white(0xFFFFFFFFu);
    for (u32 k = 0; k <= m_horiRes; ++k)
    {
        const f64 azimuth = k * azimuthStep;
        for (u32 j = 0; j <= m_vertRes; ++j)
        {
            const f64 polar = j * polarStep;
            const core::vector3df pos(static_cast<f32>(std::sin(polar) * std::cos(azimuth)),
                                      static_cast<f32>(std::cos(polar)),
                                      static_cast<f32>(std::sin(polar) * std::sin(azimuth)));
            const core::vector2df uv(static_cast<f32>(static_cast<f64>(k) / m_horiRes),
                                     static_cast<f32>(texturePercentage * j / m_vertRes));
            m_buffer->Vertices.push_back(video::S3DVertex(pos, -pos, white, uv));
        }
    }
    const u32 column = m_vertRes + 1;
    for (u32 k = 0; k < m_horiRes; ++k)
        for (u32 j = 0; j < m_vertRes; ++j)
        {
            const u16 a = static_cast<u16>(k * column + j), b = static_cast<u16>((k + 1) * column + j);
            const u16 quad[6] = {a, b, static_cast<u16>(b + 1), a, static_cast<u16>(b + 1), static_cast<u16>(a + 1)};
            for (u16 index : quad)
                m_buffer->Indices.push_back(index);
        }
    m_buffer->recalculateBoundingBox();
}

void CSkyDomeSceneNode::OnRegisterSceneNode()
{
    if (IsVisible && SceneManager)
        SceneManager->registerNodeForRendering(this, &m_buffer->Material, nullptr, ESNRP_SKY_BOX);
    ISceneNode::OnRegisterSceneNode();
}

void CSkyDomeSceneNode::render(void* context)
{
    (void)context;
    video::IVideoDriver* driver = SceneManager ? SceneManager->getVideoDriver() : nullptr;
    ICameraSceneNode* camera = SceneManager ? SceneManager->getActiveCamera() : nullptr;
    if (!driver || !camera)
        return;
    const f32 r = radius(camera->getNearValue(), camera->getFarValue());
    driver->setTransform(video::ETS_WORLD,
                         CSkyBoxSceneNode::aroundCamera(AbsoluteTransformation, camera->getAbsolutePosition(), r));
    driver->setMaterial(m_buffer->Material);
    driver->drawMeshBuffer(m_buffer);
}

void CSkyDomeSceneNode::serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions* options) const
{
    if (!out)
        return;
    ISceneNode::serializeAttributes(out, options);
    out->addInt("HorizontalResolution", static_cast<s32>(m_horiRes));
    out->addInt("VerticalResolution", static_cast<s32>(m_vertRes));
    out->addFloat("TexturePercentage", m_texturePercentage);
    out->addFloat("SpherePercentage", m_spherePercentage);
}

void CSkyDomeSceneNode::deserializeAttributes(io::IAttributes* in, io::SAttributeReadWriteOptions* options)
{
    if (!in)
        return;
    ISceneNode::deserializeAttributes(in, options);
    // Negative counts from a file would wrap to huge ones; they are clamped like any other.
    const s32 hori = in->getAttributeAsInt("HorizontalResolution");
    const s32 vert = in->getAttributeAsInt("VerticalResolution");
    build(hori > 0 ? static_cast<u32>(hori) : 0u, vert > 0 ? static_cast<u32>(vert) : 0u,
          in->getAttributeAsFloat("TexturePercentage"), in->getAttributeAsFloat("SpherePercentage"));
}

} // namespace scene
} // namespace irr
