#include "engine/scene/CVolumeLightSceneNode.h"

#include "engine/core/irrAllocator.h"
#include "engine/io/IAttributes.h"
#include "engine/scene/ISceneManager.h"
#include "engine/video/IVideoDriver.h"

namespace irr
{
namespace scene
{

namespace
{

constexpr u32 MaxSlices = 256;

u32 clampSlices(u32 count)
{
    return count > MaxSlices ? MaxSlices : count;
}

} // namespace

CVolumeLightSceneNode::CVolumeLightSceneNode(s32 id, u32 subdivU, u32 subdivV, video::SColor foot, video::SColor tail,
                                             const core::vector3df& position, const core::quaternion& rotation,
                                             const core::vector3df& scale)
    : ISceneNode(id, position, rotation, scale)
    , m_buffer(new (EMH_DEFAULT) SMeshBuffer())
    , m_subdivU(clampSlices(subdivU))
    , m_subdivV(clampSlices(subdivV))
    , m_foot(foot)
    , m_tail(tail)
{
    video::SMaterial& material = m_buffer->Material;
    material.setMaterialType(video::EMT_TRANSPARENT_ADD_COLOR);
    material.setFlag(video::EMF_LIGHTING, false);
    material.setFlag(video::EMF_ZWRITE_ENABLE, false);
    // The slices are seen from both sides.
    material.setFlag(video::EMF_BACK_FACE_CULLING, false);
    buildMesh();
}

CVolumeLightSceneNode::~CVolumeLightSceneNode()
{
    m_buffer->drop();
}

void CVolumeLightSceneNode::buildMesh()
{
    m_buffer->Vertices.clear();
    m_buffer->Indices.clear();
    const f32 halfX = 0.5f * m_lightDimension.X, halfZ = 0.5f * m_lightDimension.Z, height = m_lightDimension.Y;
    // The light sits m_lightDistance above the top: the top of the shaft is the foot seen shrunk towards it.
    const f32 denominator = m_lightDistance + height;
    const f32 narrowing = denominator > 0.0f && m_lightDistance > 0.0f ? m_lightDistance / denominator : 1.0f;

    const auto addSlice = [this, height, narrowing](const core::vector3df& footA, const core::vector3df& footB) {
        const u16 base = static_cast<u16>(m_buffer->Vertices.size());
        const core::vector3df topA(footA.X * narrowing, height, footA.Z * narrowing);
        const core::vector3df topB(footB.X * narrowing, height, footB.Z * narrowing);
        core::vector3df normal = (footB - footA).crossProduct(topA - footA);
        normal.normalize();
        m_buffer->Vertices.push_back(video::S3DVertex(footA, normal, m_foot, core::vector2df(0.0f, 1.0f)));
        m_buffer->Vertices.push_back(video::S3DVertex(footB, normal, m_foot, core::vector2df(1.0f, 1.0f)));
        m_buffer->Vertices.push_back(video::S3DVertex(topB, normal, m_tail, core::vector2df(1.0f, 0.0f)));
        m_buffer->Vertices.push_back(video::S3DVertex(topA, normal, m_tail, core::vector2df(0.0f, 0.0f)));
        const u16 quad[6] = {base, static_cast<u16>(base + 3), static_cast<u16>(base + 2),
                             base, static_cast<u16>(base + 2), static_cast<u16>(base + 1)};
        for (u16 index : quad)
            m_buffer->Indices.push_back(index);
    };

    for (u32 i = 0; i < m_subdivU; ++i)
    {
        const f32 x = -halfX + m_lightDimension.X * (static_cast<f32>(i) + 0.5f) / static_cast<f32>(m_subdivU);
        addSlice(core::vector3df(x, 0.0f, -halfZ), core::vector3df(x, 0.0f, halfZ));
    }
    for (u32 i = 0; i < m_subdivV; ++i)
    {
        const f32 z = -halfZ + m_lightDimension.Z * (static_cast<f32>(i) + 0.5f) / static_cast<f32>(m_subdivV);
        addSlice(core::vector3df(-halfX, 0.0f, z), core::vector3df(halfX, 0.0f, z));
    }
    m_buffer->recalculateBoundingBox();
    m_buffer->setDirty(EBT_VERTEX_AND_INDEX);
    Flags |= ESNS_BOX_STALE;
}

void CVolumeLightSceneNode::setSubDivideU(u32 inU)
{
    m_subdivU = clampSlices(inU);
    buildMesh();
}

void CVolumeLightSceneNode::setSubDivideV(u32 inV)
{
    m_subdivV = clampSlices(inV);
    buildMesh();
}

void CVolumeLightSceneNode::setFootColor(video::SColor color)
{
    m_foot = color;
    buildMesh();
}

void CVolumeLightSceneNode::setTailColor(video::SColor color)
{
    m_tail = color;
    buildMesh();
}

void CVolumeLightSceneNode::setLightDistance(f32 distance)
{
    m_lightDistance = distance;
    buildMesh();
}

void CVolumeLightSceneNode::setLightDimension(const core::vector3df& dimension)
{
    m_lightDimension = dimension;
    buildMesh();
}

void CVolumeLightSceneNode::OnRegisterSceneNode()
{
    if (IsVisible && SceneManager && !m_buffer->Indices.empty())
        SceneManager->registerNodeForRendering(this, &m_buffer->Material, nullptr, ESNRP_TRANSPARENT);
    ISceneNode::OnRegisterSceneNode();
}

void CVolumeLightSceneNode::render(void* context)
{
    (void)context;
    video::IVideoDriver* driver = SceneManager ? SceneManager->getVideoDriver() : nullptr;
    if (!driver)
        return;
    driver->setTransform(video::ETS_WORLD, AbsoluteTransformation);
    driver->setMaterial(m_buffer->Material);
    driver->drawMeshBuffer(m_buffer);
}

void CVolumeLightSceneNode::serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions* options) const
{
    ISceneNode::serializeAttributes(out, options);
    if (!out)
        return;
    out->addFloat("lpDistance", m_lightDistance);
    out->addInt("subDivideU", static_cast<s32>(m_subdivU));
    out->addInt("subDivideV", static_cast<s32>(m_subdivV));
    out->addColor("footColor", m_foot);
    out->addColor("tailColor", m_tail);
    out->addVector3d("lightDimension", m_lightDimension);
}

void CVolumeLightSceneNode::deserializeAttributes(io::IAttributes* in, io::SAttributeReadWriteOptions* options)
{
    ISceneNode::deserializeAttributes(in, options);
    if (!in)
        return;
    if (in->existsAttribute("lpDistance"))
        m_lightDistance = in->getAttributeAsFloat("lpDistance");
    // Counts from a file: negative ones read as none, large ones are cut.
    if (in->existsAttribute("subDivideU"))
    {
        const s32 u = in->getAttributeAsInt("subDivideU");
        m_subdivU = clampSlices(u < 0 ? 0u : static_cast<u32>(u));
    }
    if (in->existsAttribute("subDivideV"))
    {
        const s32 v = in->getAttributeAsInt("subDivideV");
        m_subdivV = clampSlices(v < 0 ? 0u : static_cast<u32>(v));
    }
    if (in->existsAttribute("footColor"))
        m_foot = in->getAttributeAsColor("footColor");
    if (in->existsAttribute("tailColor"))
        m_tail = in->getAttributeAsColor("tailColor");
    if (in->existsAttribute("lightDimension"))
        m_lightDimension = in->getAttributeAsVector3d("lightDimension");
    buildMesh();
}

} // namespace scene
} // namespace irr
