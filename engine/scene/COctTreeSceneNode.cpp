#include "engine/scene/COctTreeSceneNode.h"

#include "engine/core/irrAllocator.h"
#include "engine/core/plane3d.h"
#include "engine/io/IAttributes.h"
#include "engine/scene/COctTree.h"
#include "engine/scene/IAnimatedMesh.h"
#include "engine/scene/ICameraSceneNode.h"
#include "engine/scene/IMesh.h"
#include "engine/scene/IMeshBuffer.h"
#include "engine/scene/IMeshCache.h"
#include "engine/scene/ISceneManager.h"
#include "engine/scene/SViewFrustum.h"
#include "engine/video/IVideoDriver.h"
#include "engine/video/S3DVertex.h"

#include <cstdint>

namespace irr
{
namespace scene
{

namespace
{

bool canBeTreed(const IMeshBuffer* buffer)
{
    return buffer->getPrimitiveType() == EPT_TRIANGLES && buffer->getIndexType() == video::EIT_16BIT &&
           buffer->getVertexType() != video::EVT_COMPONENT_ARRAYS && buffer->getIndices() &&
           buffer->getIndexCount() >= 3;
}

void* contextOf(u32 chunk)
{
    return reinterpret_cast<void*>(static_cast<uintptr_t>(chunk) + 1);
}

} // namespace

// The camera's planes carried into node space: with world = local * M (rows), n . world + d becomes
// n' . local + d' where n'_j = sum_i M[4j + i] n_i and d' = n . t + d. The normals stay unnormalised: only signs
// are asked.
class COctTreeSceneNode::CFrustumClassifier : public COctTree::IClassifier
{
public:
    CFrustumClassifier(const SViewFrustum& frustum, const core::CMatrix4& m)
    {
        for (u32 p = 0; p < SViewFrustum::VF_PLANE_COUNT; ++p)
        {
            const core::vector3df& n = frustum.planes[p].Normal;
            m_normals[p].set(m[0] * n.X + m[1] * n.Y + m[2] * n.Z, m[4] * n.X + m[5] * n.Y + m[6] * n.Z,
                             m[8] * n.X + m[9] * n.Y + m[10] * n.Z);
            m_distances[p] = n.X * m[12] + n.Y * m[13] + n.Z * m[14] + frustum.planes[p].D;
        }
    }

    COctTree::E_RELATION classify(const core::aabbox3df& box) const override
    {
        bool inside = true;
        for (u32 p = 0; p < SViewFrustum::VF_PLANE_COUNT; ++p)
        {
            if (cornerDistance(p, box, false) > 0.0f)
                return COctTree::ER_OUTSIDE;
            if (cornerDistance(p, box, true) > 0.0f)
                inside = false;
        }
        return inside ? COctTree::ER_INSIDE : COctTree::ER_INTERSECTING;
    }

    //! The planes box reaches across, written to crossed (room for all six); returns how many. A triangle inside
    //! box can lie wholly outside the view only behind one of these.
    u32 crossedPlanes(const core::aabbox3df& box, core::plane3df* crossed) const
    {
        u32 count = 0;
        for (u32 p = 0; p < SViewFrustum::VF_PLANE_COUNT; ++p)
            if (cornerDistance(p, box, true) > 0.0f)
                crossed[count++] = core::plane3df(m_normals[p], m_distances[p]);
        return count;
    }

private:
    //! Plane p's value at the box corner furthest out (outermost) or deepest in the view (else): the box is wholly
    //! outside when the deepest is above zero, and reaches outside when the outermost is.
    f32 cornerDistance(u32 p, const core::aabbox3df& box, bool outermost) const
    {
        const core::vector3df& n = m_normals[p];
        const core::vector3df& high = outermost ? box.MaxEdge : box.MinEdge;
        const core::vector3df& low = outermost ? box.MinEdge : box.MaxEdge;
        return n.X * (n.X >= 0 ? high.X : low.X) + n.Y * (n.Y >= 0 ? high.Y : low.Y) +
               n.Z * (n.Z >= 0 ? high.Z : low.Z) + m_distances[p];
    }

    core::vector3df m_normals[SViewFrustum::VF_PLANE_COUNT];
    f32 m_distances[SViewFrustum::VF_PLANE_COUNT];
};

// One mesh buffer: its tree over the buffer's triangles, the buffer's indices in the tree's layout, and what the
// last registration chose to draw.
struct COctTreeSceneNode::SChunk
{
    IMeshBuffer* Buffer = nullptr;
    video::SMaterial Material;
    //! False for a buffer drawn whole (not a 16-bit triangle list).
    bool Treed = false;
    COctTree Tree;
    core::array<u16> Indices;
    //! Vertices the buffer had when the tree was built: positions are read only while it still has them.
    u32 VertexCount = 0;
    core::aabbox3df Box;

    core::array<COctTree::SRange> Ranges;
    core::array<u16> Visible;
    //! This frame: draw nothing (DrawCount 0), the buffer as it is (DrawWhole), or DrawCount indices at DrawFrom.
    bool DrawWhole = false;
    const u16* DrawFrom = nullptr;
    u32 DrawCount = 0;
};

COctTreeSceneNode::COctTreeSceneNode(s32 id, s32 minimalPolysPerNode)
    : IMeshSceneNode(id), m_minimalPolysPerNode(minimalPolysPerNode)
{
}

COctTreeSceneNode::~COctTreeSceneNode()
{
    clearTree();
}

void COctTreeSceneNode::clearTree()
{
    for (u32 i = 0; i < m_chunks.size(); ++i)
        delete m_chunks[i];
    m_chunks.clear();
    if (m_mesh)
        m_mesh->drop();
    m_mesh = nullptr;
    m_box = core::aabbox3df(0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f);
}

bool COctTreeSceneNode::createTree(IMesh* mesh)
{
    if (mesh)
        mesh->grab();
    clearTree();
    if (!mesh)
        return false;
    m_mesh = mesh;

    bool haveBox = false;
    core::array<core::aabbox3df> boxes;
    for (u32 b = 0; b < mesh->getMeshBufferCount(); ++b)
    {
        IMeshBuffer* buffer = mesh->getMeshBuffer(b);
        if (!buffer)
            continue;
        SChunk* chunk = new (EMH_DEFAULT) SChunk();
        chunk->Buffer = buffer;
        chunk->Material = buffer->getMaterial();
        chunk->Box = buffer->getBoundingBox();
        if (canBeTreed(buffer))
        {
            // Triangles naming a vertex beyond the buffer are left out rather than drawn from outside it.
            const u16* indices = buffer->getIndices();
            const u32 vertexCount = buffer->getVertexCount();
            core::array<u32> firsts;
            boxes.set_used(0);
            for (u32 i = 0; i + 2 < buffer->getIndexCount(); i += 3)
            {
                if (indices[i] >= vertexCount || indices[i + 1] >= vertexCount || indices[i + 2] >= vertexCount)
                    continue;
                core::aabbox3df box;
                box.reset(buffer->getPosition(indices[i]));
                box.addInternalPoint(buffer->getPosition(indices[i + 1]));
                box.addInternalPoint(buffer->getPosition(indices[i + 2]));
                boxes.push_back(box);
                firsts.push_back(i);
            }
            chunk->Treed = true;
            chunk->VertexCount = vertexCount;
            chunk->Tree.build(boxes, m_minimalPolysPerNode);
            const core::array<u32>& order = chunk->Tree.getOrder();
            chunk->Indices.set_used(order.size() * 3);
            for (u32 t = 0; t < order.size(); ++t)
                for (u32 k = 0; k < 3; ++k)
                    chunk->Indices[t * 3 + k] = indices[firsts[order[t]] + k];
            if (!chunk->Tree.getNodes().empty())
                chunk->Box = chunk->Tree.getNodes()[0].Box;
        }
        if (chunk->Treed && chunk->Indices.empty())
        {
            delete chunk;
            continue;
        }
        if (haveBox)
            m_box.addInternalBox(chunk->Box);
        else
            m_box = chunk->Box;
        haveBox = true;
        m_chunks.push_back(chunk);
    }
    return true;
}

void COctTreeSceneNode::selectVisible()
{
    const ICameraSceneNode* camera = SceneManager->getActiveCamera();
    const SViewFrustum* frustum = camera ? camera->getViewFrustum() : nullptr;
    const bool cull = frustum && SceneManager->isCullingEnabled() && getAutomaticCulling() != EAC_OFF;

    if (!cull)
    {
        for (u32 i = 0; i < m_chunks.size(); ++i)
            drawAll(*m_chunks[i]);
        return;
    }

    const CFrustumClassifier classifier(*frustum, AbsoluteTransformation);
    for (u32 i = 0; i < m_chunks.size(); ++i)
    {
        SChunk& chunk = *m_chunks[i];
        chunk.DrawWhole = false;
        chunk.DrawFrom = nullptr;
        chunk.DrawCount = 0;
        if (!chunk.Treed)
        {
            if (classifier.classify(chunk.Box) != COctTree::ER_OUTSIDE)
                drawAll(chunk);
            continue;
        }
        const u32 triangles = chunk.Tree.select(classifier, chunk.Ranges);
        if (triangles == 0)
            continue;
        bool partial = false;
        for (u32 r = 0; r < chunk.Ranges.size() && !partial; ++r)
            partial = chunk.Ranges[r].Partial;
        if (!partial)
        {
            if (triangles * 3 == chunk.Indices.size())
            {
                drawAll(chunk);
                continue;
            }
            // One run is drawn straight from the tree's layout.
            const COctTree::SRange& first = chunk.Ranges[0];
            const COctTree::SRange& last = chunk.Ranges[chunk.Ranges.size() - 1];
            if (last.First + last.Count - first.First == triangles)
            {
                chunk.DrawCount = triangles * 3;
                chunk.DrawFrom = chunk.Indices.const_pointer() + first.First * 3;
                continue;
            }
        }
        gatherVisible(chunk, classifier);
    }
}

void COctTreeSceneNode::gatherVisible(SChunk& chunk, const CFrustumClassifier& classifier)
{
    // Several runs become one index list, so a chunk costs one draw call however many tree nodes it shows. Leaves
    // only partly in view give the triangles that do not lie wholly behind one of the planes crossing the leaf: at
    // the edges of the view that is a good part of what the leaves hold, and each one left out here is one the
    // driver need not transform, clip and throw away.
    const u8* vertices = static_cast<const u8*>(chunk.Buffer->getVertices());
    const size_t pitch = video::getVertexPitchFromType(chunk.Buffer->getVertexType());
    const bool positionsKnown = vertices && chunk.Buffer->getVertexCount() >= chunk.VertexCount;
    const core::array<COctTree::SNode>& nodes = chunk.Tree.getNodes();

    u32 room = 0;
    for (u32 r = 0; r < chunk.Ranges.size(); ++r)
        room += chunk.Ranges[r].Count * 3;
    chunk.Visible.set_used(room);
    u16* to = chunk.Visible.pointer();
    core::plane3df planes[SViewFrustum::VF_PLANE_COUNT];
    for (u32 r = 0; r < chunk.Ranges.size(); ++r)
    {
        const COctTree::SRange& range = chunk.Ranges[r];
        const u16* from = chunk.Indices.const_pointer() + range.First * 3;
        const u32 planeCount =
            range.Partial && positionsKnown ? classifier.crossedPlanes(nodes[range.Node].Box, planes) : 0;
        if (!planeCount)
        {
            for (u32 k = 0; k < range.Count * 3; ++k)
                *to++ = from[k];
            continue;
        }
        // Every standard vertex type starts with its position.
        for (u32 t = 0; t < range.Count; ++t, from += 3)
        {
            const core::vector3df& a = reinterpret_cast<const video::S3DVertex*>(vertices + from[0] * pitch)->Pos;
            const core::vector3df& b = reinterpret_cast<const video::S3DVertex*>(vertices + from[1] * pitch)->Pos;
            const core::vector3df& c = reinterpret_cast<const video::S3DVertex*>(vertices + from[2] * pitch)->Pos;
            bool behind = false;
            for (u32 p = 0; p < planeCount && !behind; ++p)
                behind = planes[p].getDistanceTo(a) > 0.0f && planes[p].getDistanceTo(b) > 0.0f &&
                         planes[p].getDistanceTo(c) > 0.0f;
            if (behind)
                continue;
            to[0] = from[0];
            to[1] = from[1];
            to[2] = from[2];
            to += 3;
        }
    }
    chunk.DrawCount = static_cast<u32>(to - chunk.Visible.const_pointer());
    chunk.DrawFrom = chunk.DrawCount ? chunk.Visible.const_pointer() : nullptr;
}

void COctTreeSceneNode::drawAll(SChunk& chunk)
{
    chunk.DrawFrom = nullptr;
    if (!chunk.Treed)
    {
        chunk.DrawWhole = true;
        chunk.DrawCount = chunk.Buffer->getIndexCount();
        return;
    }
    // The buffer's own list serves (and may sit in a hardware buffer) unless the tree left bad triangles out.
    chunk.DrawWhole = chunk.Indices.size() == chunk.Buffer->getIndexCount();
    chunk.DrawCount = chunk.Indices.size();
    if (!chunk.DrawWhole)
        chunk.DrawFrom = chunk.Indices.const_pointer();
}

void COctTreeSceneNode::OnRegisterSceneNode()
{
    if (isVisible() && SceneManager && !m_chunks.empty() && !SceneManager->isCulled(this))
    {
        selectVisible();
        // The node as a whole passed; its buffers are not tested again by their boxes.
        const E_CULLING_TYPE culling = getAutomaticCulling();
        setAutomaticCulling(EAC_OFF);
        for (u32 i = 0; i < m_chunks.size(); ++i)
            if (m_chunks[i]->DrawWhole || m_chunks[i]->DrawCount)
                SceneManager->registerNodeForRendering(this, getMaterial(i), contextOf(i), ESNRP_AUTOMATIC);
        setAutomaticCulling(culling);
    }
    ISceneNode::OnRegisterSceneNode();
}

void COctTreeSceneNode::render(void* context)
{
    video::IVideoDriver* driver = SceneManager ? SceneManager->getVideoDriver() : nullptr;
    const u32 index = static_cast<u32>(reinterpret_cast<uintptr_t>(context)) - 1;
    if (!driver || index >= m_chunks.size())
        return;
    SChunk& chunk = *m_chunks[index];
    if (!chunk.DrawWhole && !chunk.DrawCount)
        return;
    driver->setTransform(video::ETS_WORLD, AbsoluteTransformation);
    driver->setMaterial(*getMaterial(index));
    if (chunk.DrawWhole)
        driver->drawMeshBuffer(chunk.Buffer);
    else
        driver->drawVertexPrimitiveList(chunk.Buffer->getVertices(), chunk.DrawFrom, 0, chunk.Buffer->getVertexCount(),
                                        chunk.DrawCount / 3, chunk.Buffer->getVertexType(), EPT_TRIANGLES,
                                        video::EIT_16BIT);
}

s32 COctTreeSceneNode::getRenderVertexCount(void* context) const
{
    const u32 index = static_cast<u32>(reinterpret_cast<uintptr_t>(context)) - 1;
    return index < m_chunks.size() ? static_cast<s32>(m_chunks[index]->Buffer->getVertexCount()) : 0;
}

const core::aabbox3df& COctTreeSceneNode::getBoundingBox() const
{
    return m_box;
}

video::SMaterial* COctTreeSceneNode::getMaterial(u32 index)
{
    if (index >= m_chunks.size())
        return nullptr;
    return m_readOnlyMaterials ? &m_chunks[index]->Buffer->getMaterial() : &m_chunks[index]->Material;
}

u32 COctTreeSceneNode::getMaterialCount() const
{
    return m_chunks.size();
}

u32 COctTreeSceneNode::getOctTreeNodeCount() const
{
    u32 count = 0;
    for (u32 i = 0; i < m_chunks.size(); ++i)
        count += m_chunks[i]->Treed ? m_chunks[i]->Tree.getNodes().size() : 1;
    return count;
}

u32 COctTreeSceneNode::getVisibleTriangleCount() const
{
    u32 count = 0;
    for (u32 i = 0; i < m_chunks.size(); ++i)
    {
        const SChunk& chunk = *m_chunks[i];
        count += chunk.DrawCount / 3;
    }
    return count;
}

void COctTreeSceneNode::serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions* options) const
{
    if (!out)
        return;
    ISceneNode::serializeAttributes(out, options);
    const c8* name = "";
    if (IMeshCache* cache = SceneManager && m_mesh ? SceneManager->getMeshCache() : nullptr)
        for (u32 i = 0; i < cache->getMeshCount(); ++i)
        {
            IAnimatedMesh* entry = cache->getMeshByIndex(i);
            if (entry && (static_cast<IMesh*>(entry) == m_mesh ||
                          (entry->getFrameCount() && entry->getMesh(0) == m_mesh)))
            {
                name = cache->getMeshFilename(i);
                break;
            }
        }
    out->addString("Mesh", name ? name : "");
}

void COctTreeSceneNode::deserializeAttributes(io::IAttributes* in, io::SAttributeReadWriteOptions* options)
{
    if (!in)
        return;
    ISceneNode::deserializeAttributes(in, options);
    if (!SceneManager || !in->existsAttribute("Mesh"))
        return;
    const core::stringc name = in->getAttributeAsString("Mesh");
    if (name.size() == 0)
        return;
    IAnimatedMesh* animated = SceneManager->getMesh(name.c_str());
    IMesh* mesh = animated && animated->getFrameCount() ? animated->getMesh(0) : nullptr;
    if (mesh && mesh != m_mesh)
        createTree(mesh);
}

ISceneNode* COctTreeSceneNode::clone()
{
    COctTreeSceneNode* copy = new (EMH_DEFAULT) COctTreeSceneNode(ID, m_minimalPolysPerNode);
    copy->createTree(m_mesh);
    for (u32 i = 0; i < m_chunks.size() && i < copy->m_chunks.size(); ++i)
        copy->m_chunks[i]->Material = m_chunks[i]->Material;
    copy->m_readOnlyMaterials = m_readOnlyMaterials;
    copy->cloneMembers(this);
    return copy;
}

} // namespace scene
} // namespace irr
