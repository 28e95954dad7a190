#include "engine/scene/CAnimatedMeshSceneNode.h"

#include "engine/core/irrAllocator.h"
#include "engine/io/IAttributes.h"
#include "engine/scene/CMeshNodeDrawing.h"
#include "engine/scene/CSkinnedMesh.h"
#include "engine/scene/IAnimatedMesh.h"
#include "engine/scene/ISceneManager.h"

#include <cmath>

namespace irr
{
namespace scene
{

CAnimatedMeshSceneNode::CAnimatedMeshSceneNode(IAnimatedMesh* mesh, s32 id, const core::vector3df& position,
                                               const core::quaternion& rotation, const core::vector3df& scale)
    : IAnimatedMeshSceneNode(id, position, rotation, scale)
{
    setMesh(mesh);
}

CAnimatedMeshSceneNode::~CAnimatedMeshSceneNode()
{
    if (m_endCallback)
        m_endCallback->drop();
    if (m_mesh)
        m_mesh->drop();
}

void CAnimatedMeshSceneNode::setMesh(IAnimatedMesh* mesh)
{
    if (mesh)
        mesh->grab();
    if (m_mesh)
        m_mesh->drop();
    m_mesh = mesh;
    CMeshNodeDrawing::copyMaterials(m_mesh ? m_mesh->getMesh(0) : nullptr, m_materials);
    if (m_mesh)
        setFrameLoop(0, static_cast<s32>(m_mesh->getFrameCount()) - 1);
    else
    {
        m_startFrame = m_endFrame = 0;
        m_currentFrame = 0.0f;
    }
    Flags |= ESNS_BOX_STALE;
}

bool CAnimatedMeshSceneNode::setFrameLoop(s32 begin, s32 end)
{
    if (!m_mesh)
        return false;
    const s32 last = core::max_(static_cast<s32>(m_mesh->getFrameCount()) - 1, 0);
    if (end < begin)
    {
        const s32 swapped = begin;
        begin = end;
        end = swapped;
    }
    m_startFrame = core::clamp(begin, 0, last);
    m_endFrame = core::clamp(end, m_startFrame, last);
    setCurrentFrame(static_cast<f32>(m_framesPerMs < 0.0f ? m_endFrame : m_startFrame));
    return true;
}

void CAnimatedMeshSceneNode::setCurrentFrame(f32 frame)
{
    m_currentFrame = core::clamp(frame, static_cast<f32>(m_startFrame), static_cast<f32>(m_endFrame));
}

void CAnimatedMeshSceneNode::setAnimationEndCallback(IAnimationEndCallBack* callback)
{
    if (callback == m_endCallback)
        return;
    if (callback)
        callback->grab();
    if (m_endCallback)
        m_endCallback->drop();
    m_endCallback = callback;
}

u32 CAnimatedMeshSceneNode::getJointCount() const
{
    // Only skinned meshes have joints; they pose each frame's mesh themselves.
    const CSkinnedMesh* skinned = dynamic_cast<const CSkinnedMesh*>(m_mesh);
    return skinned ? skinned->getJointCount() : 0;
}

void CAnimatedMeshSceneNode::advanceFrame(u32 elapsedMs)
{
    const f32 start = static_cast<f32>(m_startFrame);
    const f32 end = static_cast<f32>(m_endFrame);
    if (m_startFrame == m_endFrame)
    {
        m_currentFrame = start;
        return;
    }
    const f32 before = m_currentFrame;
    m_currentFrame += static_cast<f32>(elapsedMs) * m_framesPerMs;
    const f32 span = end - start;
    if (m_looping)
    {
        if (m_currentFrame > end)
            m_currentFrame = start + std::fmod(m_currentFrame - start, span);
        else if (m_currentFrame < start)
            m_currentFrame = end - std::fmod(end - m_currentFrame, span);
        return;
    }
    // A play that does not loop stops at the end it runs towards, and says so once: when it gets there.
    bool arrived = false;
    if (m_currentFrame >= end && m_framesPerMs > 0.0f)
    {
        m_currentFrame = end;
        arrived = before < end;
    }
    else if (m_currentFrame <= start && m_framesPerMs < 0.0f)
    {
        m_currentFrame = start;
        arrived = before > start;
    }
    if (arrived && m_endCallback)
    {
        // The call-back may replace itself on the node while it runs.
        IAnimationEndCallBack* callback = m_endCallback;
        callback->grab();
        callback->OnAnimationEnd(this);
        callback->drop();
    }
}

void CAnimatedMeshSceneNode::OnAnimate(u32 timeMs)
{
    if (!IsVisible || (Options & EOF_SUSPEND_ANIMATION))
        return;
    if (m_clockStarted && timeMs >= m_lastTimeMs)
    {
        const f32 shown = m_currentFrame;
        advanceFrame(timeMs - m_lastTimeMs);
        if (shown != m_currentFrame)
            Flags |= ESNS_BOX_STALE;
    }
    m_clockStarted = true;
    m_lastTimeMs = timeMs;
    ISceneNode::OnAnimate(timeMs);
}

IMesh* CAnimatedMeshSceneNode::getMeshForCurrentFrame() const
{
    if (!m_mesh)
        return nullptr;
    return m_mesh->getMesh(static_cast<s32>(m_currentFrame), 255, m_startFrame, m_endFrame);
}

void CAnimatedMeshSceneNode::OnRegisterSceneNode()
{
    if (!IsVisible)
        return;
    CMeshNodeDrawing::registerBuffers(this, SceneManager, getMeshForCurrentFrame(), copies());
    ISceneNode::OnRegisterSceneNode();
}

void CAnimatedMeshSceneNode::render(void* context)
{
    CMeshNodeDrawing::drawBuffer(this, SceneManager, getMeshForCurrentFrame(), copies(),
                                 context);
}

s32 CAnimatedMeshSceneNode::getRenderVertexCount(void* context) const
{
    return CMeshNodeDrawing::vertexCount(getMeshForCurrentFrame(), context);
}

const core::aabbox3df& CAnimatedMeshSceneNode::getBoundingBox() const
{
    const IMesh* frame = getMeshForCurrentFrame();
    m_box = frame ? frame->getBoundingBox() : core::aabbox3df(0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f);
    return m_box;
}

video::SMaterial* CAnimatedMeshSceneNode::getMaterial(u32 index)
{
    if (index >= getMaterialCount())
        return nullptr;
    return CMeshNodeDrawing::material(getMeshForCurrentFrame(), copies(), index);
}

u32 CAnimatedMeshSceneNode::getMaterialCount() const
{
    if (m_readOnlyMaterials)
    {
        const IMesh* frame = getMeshForCurrentFrame();
        return frame ? frame->getMeshBufferCount() : 0;
    }
    return m_materials.size();
}

void CAnimatedMeshSceneNode::serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions* options) const
{
    if (!out)
        return;
    ISceneNode::serializeAttributes(out, options);
    out->addString("Mesh", CMeshNodeDrawing::cachedName(SceneManager, m_mesh).c_str());
    out->addBool("Looping", m_looping);
    out->addBool("ReadOnlyMaterials", m_readOnlyMaterials);
    out->addFloat("FramesPerSecond", getAnimationSpeed());
}

void CAnimatedMeshSceneNode::deserializeAttributes(io::IAttributes* in, io::SAttributeReadWriteOptions* options)
{
    if (!in)
        return;
    const core::stringc oldName = CMeshNodeDrawing::cachedName(SceneManager, m_mesh);
    const core::stringc newName = in->getAttributeAsString("Mesh");
    m_looping = in->getAttributeAsBool("Looping");
    m_readOnlyMaterials = in->getAttributeAsBool("ReadOnlyMaterials");
    if (in->existsAttribute("FramesPerSecond"))
        setAnimationSpeed(in->getAttributeAsFloat("FramesPerSecond"));
    if (SceneManager && newName.size() != 0 && newName != oldName)
        if (IAnimatedMesh* loaded = SceneManager->getMesh(newName.c_str()))
            setMesh(loaded);
    ISceneNode::deserializeAttributes(in, options);
}

ISceneNode* CAnimatedMeshSceneNode::clone()
{
    CAnimatedMeshSceneNode* copy = new (EMH_DEFAULT) CAnimatedMeshSceneNode(m_mesh, ID, Position, Rotation, Scale);
    copy->cloneMembers(this);
    copy->m_materials = m_materials;
    copy->m_framesPerMs = m_framesPerMs;
    copy->m_startFrame = m_startFrame;
    copy->m_endFrame = m_endFrame;
    copy->m_currentFrame = m_currentFrame;
    copy->m_looping = m_looping;
    copy->m_readOnlyMaterials = m_readOnlyMaterials;
    copy->m_jointMode = m_jointMode;
    copy->setAnimationEndCallback(m_endCallback);
    return copy;
}

} // namespace scene
} // namespace irr
