#include "engine/scene/CParticleMeshEmitter.h"

#include "engine/os/Randomizer.h"
#include "engine/scene/IMesh.h"
#include "engine/scene/IMeshBuffer.h"

namespace irr
{
namespace scene
{

CParticleMeshEmitter::CParticleMeshEmitter(IMesh* mesh, bool useNormalDirection, const core::vector3df& direction,
                                           f32 normalDirectionModifier, s32 mbNumber, bool everyMeshVertex,
                                           u32 minParticlesPerSecond, u32 maxParticlesPerSecond,
                                           video::SColor minStartColor, video::SColor maxStartColor, u32 lifeTimeMin,
                                           u32 lifeTimeMax, s32 maxAngleDegrees)
    : CParticleEmitter(direction, minParticlesPerSecond, maxParticlesPerSecond, minStartColor, maxStartColor,
                       lifeTimeMin, lifeTimeMax, maxAngleDegrees),
      m_mesh(mesh), m_useNormalDirection(useNormalDirection), m_normalDirectionModifier(normalDirectionModifier),
      m_mbNumber(mbNumber), m_everyMeshVertex(everyMeshVertex)
{
    if (m_mesh)
        m_mesh->grab();
}

CParticleMeshEmitter::~CParticleMeshEmitter()
{
    if (m_mesh)
        m_mesh->drop();
}

void CParticleMeshEmitter::setMesh(IMesh* mesh)
{
    if (mesh)
        mesh->grab();
    if (m_mesh)
        m_mesh->drop();
    m_mesh = mesh;
}

u32 CParticleMeshEmitter::countVertices()
{
    if (!m_current)
        return 0;
    const u32 buffers = m_current->getMeshBufferCount();
    if (m_mbNumber >= 0)
    {
        const IMeshBuffer* buffer =
            static_cast<u32>(m_mbNumber) < buffers ? m_current->getMeshBuffer(static_cast<u32>(m_mbNumber)) : nullptr;
        return buffer ? buffer->getVertexCount() : 0;
    }
    u32 total = 0;
    for (u32 b = 0; b < buffers; ++b)
    {
        if (const IMeshBuffer* buffer = m_current->getMeshBuffer(b))
            total += buffer->getVertexCount();
    }
    return total;
}

u32 CParticleMeshEmitter::birthsPerEmission()
{
    m_current = sourceMesh();
    m_vertexCount = countVertices();
    if (m_vertexCount == 0)
        return 0;
    return m_everyMeshVertex ? m_vertexCount : 1;
}

void CParticleMeshEmitter::placeParticle(SParticle& particle, u32 index)
{
    u32 vertex = m_everyMeshVertex ? index % m_vertexCount : static_cast<u32>(os::Randomizer::rand()) % m_vertexCount;

    // Find the buffer holding the vertex: the chosen one, or the buffers in order.
    const IMeshBuffer* buffer = nullptr;
    if (m_mbNumber >= 0)
    {
        buffer = m_current->getMeshBuffer(static_cast<u32>(m_mbNumber));
    }
    else
    {
        const u32 buffers = m_current->getMeshBufferCount();
        for (u32 b = 0; b < buffers; ++b)
        {
            const IMeshBuffer* candidate = m_current->getMeshBuffer(b);
            const u32 count = candidate ? candidate->getVertexCount() : 0;
            if (vertex < count)
            {
                buffer = candidate;
                break;
            }
            vertex -= count;
        }
    }
    if (!buffer)
        return; // cannot happen while the count holds; keeps the particle at its defaults

    particle.pos = buffer->getPosition(vertex);
    if (m_useNormalDirection)
    {
        // A modifier of 0 would give an endless vector; the normal is then used as it is.
        const core::vector3df& normal = buffer->getNormal(vertex);
        particle.vector = m_normalDirectionModifier != 0.0f ? normal / m_normalDirectionModifier : normal;
    }
}

void CParticleMeshEmitter::serializeShape(io::IAttributes* out) const
{
    out->addBool("UseNormalDirection", m_useNormalDirection);
    out->addFloat("NormalDirectionModifier", m_normalDirectionModifier);
    out->addInt("MeshBufferNumber", m_mbNumber);
    out->addBool("EveryMeshVertex", m_everyMeshVertex);
}

void CParticleMeshEmitter::deserializeShape(io::IAttributes* in)
{
    if (in->existsAttribute("UseNormalDirection"))
        m_useNormalDirection = in->getAttributeAsBool("UseNormalDirection");
    if (in->existsAttribute("NormalDirectionModifier"))
        m_normalDirectionModifier = in->getAttributeAsFloat("NormalDirectionModifier");
    if (in->existsAttribute("MeshBufferNumber"))
        m_mbNumber = in->getAttributeAsInt("MeshBufferNumber");
    if (in->existsAttribute("EveryMeshVertex"))
        m_everyMeshVertex = in->getAttributeAsBool("EveryMeshVertex");
}

} // namespace scene
} // namespace irr
