#include "engine/scene/CWaterSurfaceSceneNode.h"

#include "engine/core/irrAllocator.h"
#include "engine/io/IAttributes.h"
#include "engine/scene/CMeshBuffer.h"
#include "engine/scene/IAnimatedMesh.h"
#include "engine/scene/IMeshCache.h"
#include "engine/scene/ISceneManager.h"
#include "engine/scene/SMesh.h"
#include "engine/video/IVideoDriver.h"

#include <cmath>
#include <cstdint>

namespace irr
{
namespace scene
{

namespace
{

//! A private copy of a buffer of the plain vertex layouts; null for any other layout.
IMeshBuffer* copyBuffer(const IMeshBuffer* source)
{
    IMeshBuffer* copy = nullptr;
    if (source->getVertexType() == video::EVT_STANDARD)
        copy = new (EMH_DEFAULT) SMeshBuffer();
    else if (source->getVertexType() == video::EVT_2TCOORDS)
        copy = new (EMH_DEFAULT) SMeshBufferLightMap();
    if (!copy)
        return nullptr;
    copy->append(source);
    copy->getMaterial() = source->getMaterial();
    copy->recalculateBoundingBox();
    return copy;
}

} // namespace

CWaterSurfaceSceneNode::CWaterSurfaceSceneNode(f32 waveHeight, f32 waveSpeed, f32 waveLength, IMesh* mesh,
                                               ISceneNode* parent, ISceneManager* mgr, s32 id,
                                               const core::vector3df& position, const core::quaternion& rotation,
                                               const core::vector3df& scale)
    : IMeshSceneNode(parent, mgr, id, position, rotation, scale)
    , m_waveHeight(waveHeight)
    , m_waveSpeed(waveSpeed)
    , m_waveLength(waveLength)
{
    setMesh(mesh);
}

CWaterSurfaceSceneNode::~CWaterSurfaceSceneNode()
{
    if (m_mesh)
        m_mesh->drop();
    if (m_original)
        m_original->drop();
}

void CWaterSurfaceSceneNode::setMesh(IMesh* mesh)
{
    if (mesh)
        mesh->grab();
    if (m_original)
        m_original->drop();
    m_original = mesh;
    if (m_mesh)
        m_mesh->drop();
    m_mesh = new (EMH_DEFAULT) SMesh();
    m_materials.clear();
    if (mesh)
    {
        for (u32 i = 0; i < mesh->getMeshBufferCount(); ++i)
        {
            // The copy keeps the original's buffer order, so vertex i of buffer b stays comparable.
            IMeshBuffer* copy = copyBuffer(mesh->getMeshBuffer(i));
            if (!copy)
                copy = new (EMH_DEFAULT) SMeshBuffer();
            m_mesh->addMeshBuffer(copy);
            m_materials.push_back(mesh->getMeshBuffer(i)->getMaterial());
            copy->drop();
        }
    }
    m_mesh->recalculateBoundingBox();
    m_box = m_mesh->getBoundingBox();
    Flags |= ESNS_BOX_STALE;
}

IMesh* CWaterSurfaceSceneNode::getMesh()
{
    return m_mesh;
}

video::SMaterial* CWaterSurfaceSceneNode::getMaterial(u32 index)
{
    if (index >= m_materials.size())
        return nullptr;
    if (m_readOnlyMaterials && m_mesh)
        return &m_mesh->getMeshBuffer(index)->getMaterial();
    return &m_materials[index];
}

f32 CWaterSurfaceSceneNode::waveHeightAt(const core::vector3df& original, u32 timeMs) const
{
    const f32 phase = m_waveSpeed != 0.0f ? static_cast<f32>(timeMs) / m_waveSpeed : 0.0f;
    const f32 length = m_waveLength != 0.0f ? m_waveLength : 1.0f;
    return original.Y + std::sin(original.X / length + phase) * m_waveHeight +
           std::cos(original.Z / length + phase) * m_waveHeight;
}

void CWaterSurfaceSceneNode::animateWaves(u32 timeMs)
{
    if (!m_original || !m_mesh)
        return;
    for (u32 b = 0; b < m_mesh->getMeshBufferCount(); ++b)
    {
        IMeshBuffer* target = m_mesh->getMeshBuffer(b);
        const IMeshBuffer* source = m_original->getMeshBuffer(b);
        const u32 count = target->getVertexCount();
        if (!source || source->getVertexCount() != count)
            continue;
        for (u32 i = 0; i < count; ++i)
        {
            target->getPosition(i).Y = waveHeightAt(source->getPosition(i), timeMs);
            target->getNormal(i).set(0.0f, 0.0f, 0.0f);
        }
        // Smooth normals: each vertex takes the sum of its triangles' face normals.
        const u16* indices = target->getIndices();
        for (u32 i = 0; i + 2 < target->getIndexCount(); i += 3)
        {
            const core::vector3df& a = target->getPosition(indices[i]);
            const core::vector3df& bb = target->getPosition(indices[i + 1]);
            const core::vector3df& c = target->getPosition(indices[i + 2]);
            const core::vector3df face = (bb - a).crossProduct(c - a);
            target->getNormal(indices[i]) += face;
            target->getNormal(indices[i + 1]) += face;
            target->getNormal(indices[i + 2]) += face;
        }
        for (u32 i = 0; i < count; ++i)
        {
            core::vector3df& n = target->getNormal(i);
            // The face normals point away from the fronts: turn them to the side the original's normal faces.
            if (n.dotProduct(source->getNormal(i)) < 0.0f)
                n *= -1.0f;
            if (n.getLengthSQ() == 0.0f)
                n = source->getNormal(i);
            n.normalize();
        }
        target->recalculateBoundingBox();
        target->setDirty(EBT_VERTEX);
    }
    m_mesh->recalculateBoundingBox();
    m_box = m_mesh->getBoundingBox();
    Flags |= ESNS_BOX_STALE;
}

void CWaterSurfaceSceneNode::OnAnimate(u32 timeMs)
{
    if (IsVisible && !(Options & EOF_SUSPEND_ANIMATION))
        animateWaves(timeMs);
    ISceneNode::OnAnimate(timeMs);
}

void CWaterSurfaceSceneNode::OnRegisterSceneNode()
{
    if (IsVisible && SceneManager && m_mesh)
    {
        for (u32 i = 0; i < m_mesh->getMeshBufferCount(); ++i)
        {
            if (m_mesh->getMeshBuffer(i)->getIndexCount() == 0)
                continue;
            const video::SMaterial* material = getMaterial(i);
            SceneManager->registerNodeForRendering(this, material,
                                                   reinterpret_cast<void*>(static_cast<uintptr_t>(i + 1)),
                                                   ESNRP_AUTOMATIC);
        }
    }
    ISceneNode::OnRegisterSceneNode();
}

void CWaterSurfaceSceneNode::render(void* context)
{
    video::IVideoDriver* driver = SceneManager ? SceneManager->getVideoDriver() : nullptr;
    const uintptr_t slot = reinterpret_cast<uintptr_t>(context);
    if (!driver || !m_mesh || slot == 0 || slot > m_mesh->getMeshBufferCount())
        return;
    const u32 index = static_cast<u32>(slot - 1);
    driver->setTransform(video::ETS_WORLD, AbsoluteTransformation);
    driver->setMaterial(*getMaterial(index));
    driver->drawMeshBuffer(m_mesh->getMeshBuffer(index));
}

void CWaterSurfaceSceneNode::serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions* options) const
{
    ISceneNode::serializeAttributes(out, options);
    if (!out)
        return;
    const c8* meshName = "";
    if (SceneManager && m_original)
    {
        IMeshCache* cache = SceneManager->getMeshCache();
        for (u32 i = 0; cache && i < cache->getMeshCount(); ++i)
        {
            IAnimatedMesh* cached = cache->getMeshByIndex(i);
            if (cached && cached->getFrameCount() > 0 && cached->getMesh(0) == m_original)
                meshName = cache->getMeshFilename(i);
        }
    }
    out->addString("Mesh", meshName);
    out->addFloat("WaveLength", m_waveLength);
    out->addFloat("WaveSpeed", m_waveSpeed);
    out->addFloat("WaveHeight", m_waveHeight);
}

void CWaterSurfaceSceneNode::deserializeAttributes(io::IAttributes* in, io::SAttributeReadWriteOptions* options)
{
    ISceneNode::deserializeAttributes(in, options);
    if (!in)
        return;
    if (in->existsAttribute("WaveLength"))
        m_waveLength = in->getAttributeAsFloat("WaveLength");
    if (in->existsAttribute("WaveSpeed"))
        m_waveSpeed = in->getAttributeAsFloat("WaveSpeed");
    if (in->existsAttribute("WaveHeight"))
        m_waveHeight = in->getAttributeAsFloat("WaveHeight");
    const core::stringc meshName = in->existsAttribute("Mesh") ? in->getAttributeAsString("Mesh") : core::stringc();
    if (!meshName.empty() && SceneManager)
    {
        IAnimatedMesh* mesh = SceneManager->getMesh(meshName.c_str());
        if (mesh && mesh->getFrameCount() > 0 && mesh->getMesh(0) != m_original)
            setMesh(mesh->getMesh(0));
    }
}

} // namespace scene
} // namespace irr
