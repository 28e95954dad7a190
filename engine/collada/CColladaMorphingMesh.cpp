/*
 * Blends a base mesh with weighted target meshes, writing the result into vertex memory held by
 * one proxy per base buffer. The constructor checks the record, instanciateMesh fills m_entries
 * with the base at index 0 and target k at k + 1, and the proxies are then laid over the base's
 * buffers. Whenever onPrepareBufferForRendering gets memory for a buffer, morph computes that
 * buffer's vertices anew from the entries. If construction fails, m_fault holds the reason and
 * there are no proxies, so getMeshBuffer answers null.
 */
#include "engine/collada/CColladaMorphingMesh.h"

#include "engine/collada/CMeshBufferProxy.h"
#include "engine/core/irrAllocator.h"

#include <cstring>

namespace irr
{
namespace collada
{

CColladaMorphingMesh::CColladaMorphingMesh(const CColladaDatabase& database, SController& controller,
                                           bool temporaryBuffers, video::IVideoDriver* driver)
    : IColladaMesh(database)
{
    const res::File& block = m_database.getContainer();
    const c8* id = block.get(controller.Id);
    m_id = id ? id : "";
    m_morph = block.at<SMorph>(controller.Data);
    if (!m_morph)
    {
        m_fault = "morph record outside the block";
        return;
    }
    // instanciateMesh reads one weight for each target, so 3 targets with 2 weights are refused,
    // while surplus weights are ignored. A target count that is not zero must also have its array
    // inside the block.
    if (block.count(m_morph->Weights) < block.count(m_morph->Targets) ||
        (m_morph->Targets.Count != 0 && !block.items(m_morph->Targets)))
    {
        m_fault = "weights fewer than targets";
        return;
    }
    instanciateMesh();
    // Past this point m_entries[0].Mesh exists and its positions are floats, which the proxies and
    // morph rely on.
    if (!m_valid)
        return;
    scene::IColladaMesh* base = m_entries[0].Mesh;
    for (u32 i = 0; i < base->getMeshBufferCount(); ++i)
    {
        scene::IMeshBuffer* source = base->getMeshBuffer(i);
        CMeshBufferProxy* proxy = new (EMH_DEFAULT) CMeshBufferProxy(source, &base->getBoundingBox());
        m_proxies.push_back(proxy);
        // One proxy that already has its vertex memory is enough to mark the buffers as prepared.
        if (proxy->prepareVertexMemory(temporaryBuffers, driver))
            BuffersPrepared = true;
    }
}

CColladaMorphingMesh::~CColladaMorphingMesh()
{
    // The proxies go first, since they were made over the base mesh's buffers.
    for (u32 i = 0; i < m_proxies.size(); ++i)
        m_proxies[i]->drop();
    // Targets that could not be built are kept as null entries, hence the test.
    for (u32 i = 0; i < m_entries.size(); ++i)
        if (m_entries[i].Mesh)
            m_entries[i].Mesh->drop();
}

// Builds the base and the targets. On success m_entries owns a reference to each mesh; when a
// target is refused, everything built so far is dropped here and the list is left empty, so that
// the destructor does not drop it twice.
void CColladaMorphingMesh::instanciateMesh()
{
    const res::File& block = m_database.getContainer();
    const c8* url = m_database.getText(m_morph->SourceId);
    const c8* id = url && url[0] ? url + 1 : nullptr;
    // Built without root: nothing of a morph registers with the scene.
    scene::IColladaMesh* base = m_database.constructGeometry(id, nullptr);
    // The same id is tried as a geometry first and then as a controller, so the base may itself be
    // a deformed mesh.
    if (!base)
        base = m_database.constructController(id, nullptr);
    if (!base)
    {
        m_fault = "no base mesh";
        return;
    }
    const u32 targets = block.count(m_morph->Targets);
    m_entries.reallocate(targets + 1);
    m_entries.push_back({base, 1.0f});
    const u32* indices = block.items(m_morph->Targets);
    const f32* weights = block.items(m_morph->Weights);
    for (u32 k = 0; k < targets; ++k)
    {
        // Targets are given by geometry number, not by url as the base is.
        scene::IColladaMesh* target =
            m_database.constructGeometry(m_database.getGeometry(static_cast<s32>(indices[k])), nullptr);
        // A target must give every base buffer as many vertices: it is read over the base's ranges.
        for (u32 i = 0; target && i < base->getMeshBufferCount(); ++i)
        {
            scene::IMeshBuffer* own = target->getMeshBuffer(i);
            const scene::IMeshBuffer* reference = base->getMeshBuffer(i);
            const auto* arrays =
                own ? static_cast<const video::S3DVertexComponentArrays*>(own->getVertices()) : nullptr;
            // The test is against the end of the base's vertex range, not its count: a base buffer
            // ending at vertex 120 refuses a target of 100 vertices. Positions must be floats
            // because morph reads them as such.
            if (!own || own->getVertexCount() < reference->getVertexIndexEnd() || !arrays->Position.Pointer ||
                arrays->Position.Type != video::EVCT_FLOAT)
            {
                m_fault = "a target is shorter than the base";
                target->drop();
                base->drop();
                // Starts at 1 because the base, entry 0, was dropped just above. The refused
                // target is not in the list yet and was dropped on its own.
                for (u32 e = 1; e < m_entries.size(); ++e)
                    if (m_entries[e].Mesh)
                        m_entries[e].Mesh->drop();
                m_entries.clear();
                return;
            }
        }
        // Added even when the target is null, so that entry k + 1 keeps matching target and weight
        // k.
        m_entries.push_back({target, weights[k]});
    }
    const u32 count = base->getMeshBufferCount();
    MaterialBindings.set_used(count);
    for (u32 i = 0; i < count; ++i)
        MaterialBindings[i] = nullptr;
    m_valid = true;
    // The base itself is read as floats.
    for (u32 i = 0; i < count; ++i)
    {
        const auto* arrays = static_cast<const video::S3DVertexComponentArrays*>(base->getMeshBuffer(i)->getVertices());
        if (!arrays->Position.Pointer || arrays->Position.Type != video::EVCT_FLOAT)
        {
            // The entries stay in place here, unlike after a refused target: the destructor drops
            // them.
            m_fault = "base positions are not floats";
            m_valid = false;
        }
    }
}

scene::IMeshBuffer* CColladaMorphingMesh::getMeshBuffer(u32 index) const
{
    return index < m_proxies.size() ? m_proxies[index] : nullptr;
}

const core::aabbox3df& CColladaMorphingMesh::getBoundingBox() const
{
    // Static because a reference is returned; it serves a morph whose entries were never filled.
    // Otherwise the box is the base's own, whatever the weights are.
    static const core::aabbox3df none;
    return m_entries.size() ? m_entries[0].Mesh->getBoundingBox() : none;
}

s32 CColladaMorphingMesh::onPrepareBufferForRendering(scene::E_PREPARE_BUFFER_STEP step, video::IVideoDriver* driver,
                                                      u32 buffer)
{
    if (buffer >= m_proxies.size() || !driver)
        return video::EPBR_FAILED;
    const video::E_PROCESS_BUFFER_TYPE type = step == scene::EPBS_REGISTER ? video::EPBT_KEPT : video::EPBT_TEMPORARY;
    const s32 answer = m_proxies[buffer]->requestProcessBuffer(driver, type, false);
    if (answer & video::EPBR_READY)
    {
        // The memory just obtained holds no blended vertices yet, so morph has to run before the
        // buffer is drawn.
        BuffersPrepared = true;
        morph(buffer);
    }
    return answer;
}

void CColladaMorphingMesh::releaseProcessBuffer(video::IVideoDriver* driver, u32 buffer)
{
    if (buffer >= m_proxies.size() || !driver)
        return;
    m_proxies[buffer]->releaseProcessBuffer(driver);
    BuffersPrepared = false;
}

// Writes the weighted sum of all entries over the base's vertex range. Entry 0's weight is derived
// anew on each call, even if there is no memory to write to.
void CColladaMorphingMesh::morph(u32 buffer)
{
    if (buffer >= m_proxies.size())
        return;
    const u32 n = m_entries.size();
    m_entries[0].Weight = 1.0f;
    // With method 0 the base takes what the targets leave of 1: target weights of 0.25 and 0.5
    // give it 0.25. With other methods it keeps the full weight and the targets are added on top.
    if (m_morph->Method == 0)
        for (u32 k = 1; k < n; ++k)
            m_entries[0].Weight -= m_entries[k].Weight;
    video::S3DVertexComponentArrays& out = m_proxies[buffer]->Vertices;
    if (!out.Position.Pointer)
        return;
    const scene::IMeshBuffer* base = m_entries[0].Mesh->getMeshBuffer(buffer);
    const u32 start = base->getVertexIndexStart();
    const u32 end = base->getVertexIndexEnd();
    // The first entry that takes part overwrites the output and later ones add to it, so the
    // memory need not be cleared. It need not be the base: with a single target at weight 1 under
    // method 0, the base has weight 0 and is skipped.
    bool first = true;
    for (u32 k = 0; k < n; ++k)
    {
        const f32 w = m_entries[k].Weight;
        // Entries whose mesh could not be built take no part.
        if (w == 0.0f || !m_entries[k].Mesh)
            continue;
        const auto& in = *static_cast<const video::S3DVertexComponentArrays*>(
            m_entries[k].Mesh->getMeshBuffer(buffer)->getVertices());
        // Normals are blended only where the output has room for them and this entry has them as
        // floats.
        const bool normals = out.Normal.Pointer && in.Normal.Pointer && in.Normal.Type == video::EVCT_FLOAT;
        for (u32 v = start; v < end; ++v)
        {
            const f32* p = reinterpret_cast<const f32*>(static_cast<const u8*>(in.Position.Pointer) +
                                                        static_cast<size_t>(v) * in.Position.Stride);
            f32* q = reinterpret_cast<f32*>(static_cast<u8*>(out.Position.Pointer) +
                                            static_cast<size_t>(v) * out.Position.Stride);
            const f32* pn = normals ? reinterpret_cast<const f32*>(static_cast<const u8*>(in.Normal.Pointer) +
                                                                   static_cast<size_t>(v) * in.Normal.Stride)
                                    : nullptr;
            f32* qn = normals ? reinterpret_cast<f32*>(static_cast<u8*>(out.Normal.Pointer) +
                                                       static_cast<size_t>(v) * out.Normal.Stride)
                              : nullptr;
            for (u32 a = 0; a < 3; ++a)
            {
                const f32 value = w == 1.0f ? p[a] : w * p[a];
                // For a base coordinate of 2.0 at weight 0.75 and a target coordinate of 4.0 at
                // 0.25, the first pass writes 1.5 and the second adds 1.0, giving 2.5.
                q[a] = first ? value : q[a] + value;
                if (normals)
                {
                    const f32 normal = w == 1.0f ? pn[a] : w * pn[a];
                    qn[a] = first ? normal : qn[a] + normal;
                }
            }
        }
        first = false;
    }
}

} // namespace collada
} // namespace irr
