#include "engine/scene/CQ3LevelMesh.h"

#include "engine/scene/CQ3ShaderParser.h"
#include "engine/scene/SMesh.h"

#include <utility>

namespace irr
{
namespace scene
{

CQ3LevelMesh::CQ3LevelMesh(SMesh* geometry, SMesh* shaderMesh, std::vector<quake3::SShader> shaders)
    : m_shaderMesh(shaderMesh ? shaderMesh : new (EMH_DEFAULT) SMesh()), m_shaders(std::move(shaders))
{
    SMesh* frame = geometry ? geometry : new (EMH_DEFAULT) SMesh();
    addMesh(frame);
    frame->drop();
    // The level's box holds both kinds of faces, so culling the level never drops its shader faces.
    core::aabbox3df box = frame->getBoundingBox();
    if (frame->getMeshBufferCount() == 0)
        box = m_shaderMesh->getBoundingBox();
    else if (m_shaderMesh->getMeshBufferCount() > 0)
        box.addInternalBox(m_shaderMesh->getBoundingBox());
    setBoundingBox(box);
}

CQ3LevelMesh::~CQ3LevelMesh()
{
    m_shaderMesh->drop();
}

const quake3::SShader* CQ3LevelMesh::getShader(u32 index) const
{
    return index < m_shaders.size() ? &m_shaders[index] : nullptr;
}

const quake3::SShader* CQ3LevelMesh::getShader(const c8* name) const
{
    return CQ3ShaderParser::find(m_shaders, name);
}

const quake3::SShader* CQ3LevelMesh::getShaderOfBuffer(u32 buffer) const
{
    return buffer < m_bufferShaders.size() && m_bufferShaders[buffer] >= 0
               ? getShader(static_cast<u32>(m_bufferShaders[buffer]))
               : nullptr;
}

void CQ3LevelMesh::setShaderOfBuffer(u32 buffer, s32 shaderId)
{
    if (buffer >= m_bufferShaders.size())
        m_bufferShaders.resize(buffer + 1, -1);
    m_bufferShaders[buffer] = shaderId;
}

} // namespace scene
} // namespace irr
