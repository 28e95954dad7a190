/*
 * Deforms a source mesh on the CPU by weighted joint matrices and shows the result through one
 * proxy per source buffer. The constructor builds the source, checks the skin records once and
 * only then sets up the proxies, so the per-vertex loop can index the record arrays without tests.
 * At run time attach finds the joint nodes, onAnimate marks the matrices stale, and preparing a
 * buffer gets memory for its proxy and skins into it. Matrices are rebuilt lazily, by whichever of
 * skinning and the bounding box asks first, through the shared dirty flag. While skinning is off
 * the source's own answer is passed on.
 */
#include "engine/collada/CColladaSkinnedMesh.h"

#include "engine/collada/CMeshBufferProxy.h"
#include "engine/core/irrAllocator.h"
#include "engine/os/Printer.h"
#include "engine/scene/ISceneNode.h"
#include "engine/video/IVideoDriver.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace irr
{
namespace collada
{

namespace
{

// The affine product a · b (b first): the last row of both is taken as (0, 0, 0, 1). An operand flagged identity
// gives a copy of the other; the result is never flagged.
core::CMatrix4 affine(const core::CMatrix4& a, const core::CMatrix4& b)
{
    // The flag is a shortcut only: an identity matrix that does not carry it goes through the full
    // product below and gives the same result.
    if (a.getDefinitelyIdentityMatrix() || b.getDefinitelyIdentityMatrix())
    {
        core::CMatrix4 copy = a.getDefinitelyIdentityMatrix() ? b : a;
        // Writing an element drops the identity flag.
        copy[15] = 1.0f;
        return copy;
    }
    core::CMatrix4 r;
    // Elements are stored column by column, so c == 3 is the translation, the one column that also
    // takes a's own. With a moving by (1, 0, 0) and b by (0, 2, 0), both unrotated, it becomes (1,
    // 2, 0).
    for (u32 c = 0; c < 4; ++c)
        for (u32 row = 0; row < 3; ++row)
            r[4 * c + row] = a[row] * b[4 * c] + a[4 + row] * b[4 * c + 1] + a[8 + row] * b[4 * c + 2] +
                             (c == 3 ? a[12 + row] : 0.0f);
    // The loop fills rows 0 to 2 only, so the fixed last row has to be written here.
    r[3] = r[7] = r[11] = 0.0f;
    r[15] = 1.0f;
    return r;
}

// Keeps the record's element order. The element writes also clear the identity flag, so a record
// that holds the identity is still multiplied out by affine.
core::CMatrix4 fromRecord(const f32* m)
{
    core::CMatrix4 matrix;
    for (u32 i = 0; i < 16; ++i)
        matrix[i] = m[i];
    return matrix;
}

// Elements 12 to 14 are the translation and are added unweighted, the point's fourth coordinate
// being taken as 1. out must not overlap p, which is read again for each row.
void transformPoint(const core::CMatrix4& m, const f32* p, f32* out)
{
    for (u32 r = 0; r < 3; ++r)
        out[r] = m[r] * p[0] + m[4 + r] * p[1] + m[8 + r] * p[2] + m[12 + r];
}

// Leaves the translation out, since a direction has no place. The result is not brought back to
// unit length.
void transformNormal(const core::CMatrix4& m, const f32* n, f32* out)
{
    for (u32 r = 0; r < 3; ++r)
        out[r] = m[r] * n[0] + m[4 + r] * n[1] + m[8 + r] * n[2];
}

// Reads position v of a float or quantised 16-bit stream.
void readPosition(const video::S3DVertexComponentArrays& arrays, u32 v, f32* out)
{
    // The stride is in bytes, so the stream may be interleaved with other components. The copies
    // below go through memcpy because such an address need not be aligned for its type.
    const u8* at = static_cast<const u8*>(arrays.Position.Pointer) + static_cast<size_t>(v) * arrays.Position.Stride;
    if (arrays.Position.Type == video::EVCT_SHORT)
    {
        s16 raw[3];
        std::memcpy(raw, at, sizeof(raw));
        const f32 scale[3] = {arrays.PositionScale.X, arrays.PositionScale.Y, arrays.PositionScale.Z};
        const f32 offset[3] = {arrays.PositionOffset.X, arrays.PositionOffset.Y, arrays.PositionOffset.Z};
        // Undoes the quantisation per axis: a raw 100 with scale 0.5 and offset 3 reads as 53.
        for (u32 a = 0; a < 3; ++a)
            out[a] = raw[a] * scale[a] + offset[a];
        return;
    }
    std::memcpy(out, at, 3 * sizeof(f32));
}

} // namespace

// Each early return leaves m_valid false with the reason in m_fault. Skinning, the joint lookup
// and the matrix update test m_valid first, so a mesh that failed here does nothing in them.
CColladaSkinnedMesh::CColladaSkinnedMesh(const CColladaDatabase& database, SController& controller,
                                         res::vector<res::String>* skeleton, IRootSceneNode* root,
                                         bool temporaryBuffers, video::IVideoDriver* driver)
    : IColladaSkinnedMesh(database), m_skeleton(skeleton)
{
    const res::File& block = m_database.getContainer();
    const c8* id = block.get(controller.Id);
    m_id = id ? id : "";
    m_skin = block.at<SSkin>(controller.Data);
    if (!m_skin)
    {
        m_fault = "skin record outside the block";
        return;
    }
    instanciateMesh(root);
    if (!m_source)
    {
        m_fault = "no source mesh";
        return;
    }
    // Has to come before prepareSkinBuffers, which reads the influence counts that are fetched and
    // bounded here.
    if (!checkRecords())
        return;
    prepareSkinBuffers(temporaryBuffers, driver);
    m_bindShapeIsIdentity = true;
    for (u32 i = 0; i < 16; ++i)
    {
        // Indices 0, 5, 10 and 15 are the diagonal. A bind shape within the tolerance counts as
        // identity and saves one matrix product per joint at each update.
        const f32 expected = (i % 5 == 0) ? 1.0f : 0.0f;
        if (std::fabs(m_skin->BindShapeMatrix[i] - expected) > 0.000001f)
            m_bindShapeIsIdentity = false;
    }
    m_valid = true;
}

CColladaSkinnedMesh::~CColladaSkinnedMesh()
{
    // The proxies refer to buffers of the source, so they are let go before it.
    for (u32 i = 0; i < m_skinBuffers.size(); ++i)
        m_skinBuffers[i].Proxy->drop();
    if (m_source)
        m_source->drop();
}

// The source may itself be a controller, which is tried when no geometry has the id. Leaves
// m_source null if neither is found, and the constructor turns that into a fault.
void CColladaSkinnedMesh::instanciateMesh(IRootSceneNode* root)
{
    const c8* url = m_database.getText(m_skin->SourceId);
    // Drops the first character of the reference, so "#body" is looked up as "body". An empty
    // reference gives a null id.
    const c8* id = url && url[0] ? url + 1 : nullptr;
    m_source = m_database.constructGeometry(id, root);
    if (!m_source)
        m_source = m_database.constructController(id, root);
    if (!m_source)
        return;
    const u32 count = m_source->getMeshBufferCount();
    MaterialBindings.set_used(count);
    for (u32 i = 0; i < count; ++i)
        MaterialBindings[i] = nullptr;
    // Stands in as the box until joints are found; computeBoundingBox replaces it.
    m_box = m_source->getBoundingBox();
}

// Fetches the record arrays into members and proves every index that skin will use. The arrays are
// not checked again, so the block's contents must not change while the mesh lives.
bool CColladaSkinnedMesh::checkRecords()
{
    const res::File& block = m_database.getContainer();
    const SSkin& s = *m_skin;
    auto fail = [this](const c8* why)
    {
        m_fault = why;
        return false;
    };
    m_jointCount = block.count(s.Joints);
    m_jointIds = block.items(s.Joints);
    if (s.Joints.Count != 0 && !m_jointIds)
        return fail("joints run past the block");
    m_inverseBind = block.items(s.InverseBindMatrices);
    // Both the count the block reports and the one the record states must agree with the joints,
    // because inverse bind matrices are indexed by joint number.
    if (block.count(s.InverseBindMatrices) != m_jointCount || s.InverseBindMatrices.Count != s.Joints.Count)
        return fail("inverse bind matrices differ from the joints");
    m_jointBoxes = block.items(s.JointBoxes);
    // Boxes are optional: without them computeBoundingBox falls back to the joint positions.
    if (s.JointBoxes.Count != 0 && (block.count(s.JointBoxes) != m_jointCount || s.JointBoxes.Count != s.Joints.Count))
        return fail("joint boxes differ from the joints");
    m_weights = block.items(s.Weights);
    m_weightCount = block.count(s.Weights);
    if (s.Weights.Count != 0 && !m_weights)
        return fail("weights run past the block");
    m_counts = block.items(s.InfluenceCounts);
    m_influences = block.items(s.Influences);
    const u32 influenceCount = block.count(s.Influences);
    if (s.Influences.Count != 0 && !m_influences)
        return fail("influences run past the block");
    // One past the highest vertex used by the buffers. Range starts are included because
    // prepareSkinBuffers sums the counts of the vertices below them.
    u32 vertices = 0;
    for (u32 i = 0; i < m_source->getMeshBufferCount(); ++i)
        if (scene::IMeshBuffer* buffer = m_source->getMeshBuffer(i))
        {
            // A buffer without indices keeps whatever range its record says, its start past its end included.
            vertices = std::max(vertices, std::max(buffer->getVertexIndexEnd(), buffer->getVertexIndexStart()));
            const auto* arrays = static_cast<const video::S3DVertexComponentArrays*>(buffer->getVertices());
            if (buffer->getVertexType() != video::EVT_COMPONENT_ARRAYS || !arrays->Position.Pointer ||
                (arrays->Position.Type != video::EVCT_FLOAT && arrays->Position.Type != video::EVCT_SHORT))
                return fail("source positions are neither floats nor 16-bit");
        }
    if (block.count(s.InfluenceCounts) < vertices)
        return fail("influence counts miss vertices");
    // Every pair of every vertex the buffers use lies in the arrays and names a joint and a weight.
    u64 pairs = 0;
    for (u32 v = 0; v < vertices; ++v)
        pairs += m_counts[v];
    // Each pair takes two entries, joint then weight: counts of 2, 1 and 3 make 6 pairs and need
    // 12 entries. The sum is 64-bit so that doubling it cannot wrap.
    if (pairs * 2 > influenceCount)
        return fail("influences run past their array");
    for (u64 k = 0; k < pairs * 2; k += 2)
        if (m_influences[k] >= m_jointCount || m_influences[k + 1] >= m_weightCount)
            return fail("an influence names no joint or weight");
    return true;
}

void CColladaSkinnedMesh::prepareSkinBuffers(bool temporaryBuffers, video::IVideoDriver* driver)
{
    const u32 count = m_source->getMeshBufferCount();
    m_skinBuffers.reallocate(count);
    for (u32 i = 0; i < count; ++i)
    {
        scene::IMeshBuffer* source = m_source->getMeshBuffer(i);
        CMeshBufferProxy* proxy = new (EMH_DEFAULT) CMeshBufferProxy(source, &m_box);
        // Influences are stored back to back for all vertices, so a buffer's first entry is found
        // by summing the counts before it. With counts 2, 1, 3 and a buffer starting at vertex 2,
        // the offset is 2 * 2 + 2 * 1 = 6.
        u32 offset = 0;
        for (u32 v = 0; v < source->getVertexIndexStart(); ++v)
            offset += 2u * m_counts[v];
        m_skinBuffers.push_back({proxy, offset});
        if (proxy->prepareVertexMemory(temporaryBuffers, driver))
            BuffersPrepared = true;
    }
}

u32 CColladaSkinnedMesh::getMeshBufferCount() const
{
    return m_skinBuffers.size();
}

scene::IMeshBuffer* CColladaSkinnedMesh::getMeshBuffer(u32 index) const
{
    return index < m_skinBuffers.size() ? m_skinBuffers[index].Proxy : nullptr;
}

core::CMatrix4 CColladaSkinnedMesh::getBindShapeMatrix() const
{
    return m_skin ? fromRecord(m_skin->BindShapeMatrix) : core::CMatrix4();
}

void CColladaSkinnedMesh::attach(scene::ISceneNode* root)
{
    // Both marks are set before the lookup, which does nothing while the pointers count as
    // current. If skinning is off the lookup stays pending until the next matrix update with
    // skinning on.
    m_matricesDirty = true;
    m_jointPointersDirty = true;
    m_root = root;
    prepareSkeletonMtxPtrCache();
}

void CColladaSkinnedMesh::prepareSkeletonMtxPtrCache()
{
    if (!IsSkinningEnabled || !m_jointPointersDirty || !m_valid)
        return;
    m_joints.set_used(m_jointCount);
    for (u32 j = 0; j < m_jointCount; ++j)
    {
        const c8* sid = m_database.getText(m_jointIds[j]);
        scene::ISceneNode* node = m_root && sid ? m_root->getSceneNodeFromScopeID(sid) : nullptr;
        // Points into the node instead of copying, so later movement is seen without a new lookup.
        // The nodes must therefore outlive this cache or be replaced through attach.
        m_joints[j].JointTransform = node ? &node->getAbsoluteTransformation() : nullptr;
        if (!node)
            // Its pairs count as zero weights.
            os::Printer::log("Skin joint not found in its scene", sid ? sid : "", ELL_WARNING);
    }
    m_jointPointersDirty = false;
}

void CColladaSkinnedMesh::prepareSkeletonMtxCache()
{
    if (!IsSkinningEnabled || !m_valid)
        return;
    prepareSkeletonMtxPtrCache();
    const core::CMatrix4 bindShape = getBindShapeMatrix();
    for (u32 j = 0; j < m_joints.size(); ++j)
    {
        if (!m_joints[j].JointTransform)
            continue;
        // Read from the right, a vertex goes through the bind shape, then the inverse bind matrix
        // into the joint's space, then the joint's current world transform. The result is in world
        // space.
        m_joints[j].Matrix = affine(*m_joints[j].JointTransform, fromRecord(m_inverseBind[j].M));
        if (!m_bindShapeIsIdentity)
            m_joints[j].Matrix = affine(m_joints[j].Matrix, bindShape);
    }
    m_matricesDirty = false;
}

void CColladaSkinnedMesh::skin(u32 buffer)
{
    if (buffer >= m_skinBuffers.size() || !m_valid)
        return;
    // The size test covers the first call, when nothing is marked dirty but the joints were never
    // looked up.
    if (m_matricesDirty || m_joints.size() != m_jointCount)
        const_cast<CColladaSkinnedMesh*>(this)->prepareSkeletonMtxCache();
    const SSkinBuffer& entry = m_skinBuffers[buffer];
    CMeshBufferProxy* proxy = entry.Proxy;
    const scene::IMeshBuffer* source = proxy->Target;
    const auto& in = *static_cast<const video::S3DVertexComponentArrays*>(source->getVertices());
    video::S3DVertexComponentArrays& out = proxy->Vertices;
    // The proxy has no memory to write to, as after skinning was switched on and before a process
    // buffer was obtained.
    if (!out.Position.Pointer)
        return;
    // Without float normals on the source side and memory on the proxy side, only positions are
    // written.
    const bool normals = in.Normal.Pointer && out.Normal.Pointer && in.Normal.Type == video::EVCT_FLOAT;
    const core::CMatrix4 bindShape = getBindShapeMatrix();
    u32 k = entry.InfluenceOffset;
    for (u32 v = source->getVertexIndexStart(); v < source->getVertexIndexEnd(); ++v)
    {
        f32 p[3];
        readPosition(in, v, p);
        f32 n[3] = {0.0f, 0.0f, 0.0f};
        if (normals)
            std::memcpy(n, static_cast<const u8*>(in.Normal.Pointer) + static_cast<size_t>(v) * in.Normal.Stride,
                        sizeof(n));
        f32 sumP[3] = {0.0f, 0.0f, 0.0f};
        f32 sumN[3] = {0.0f, 0.0f, 0.0f};
        f32 total = 0.0f;
        const u32 count = m_counts[v];
        // k advances in the loop header, so pairs skipped below still move it on and the next
        // vertex starts at its own first pair.
        for (u32 pair = 0; pair < count; ++pair, k += 2)
        {
            const f32 w = m_weights[m_influences[k + 1]];
            const SJoint& joint = m_joints[m_influences[k]];
            if (w == 0.0f || !joint.JointTransform)
                continue;
            f32 t[3];
            transformPoint(joint.Matrix, p, t);
            for (u32 a = 0; a < 3; ++a)
                sumP[a] += w * t[a];
            if (normals)
            {
                transformNormal(joint.Matrix, n, t);
                for (u32 a = 0; a < 3; ++a)
                    sumN[a] += w * t[a];
            }
            total += w;
        }
        if (total == 0.0f)
        {
            // Nothing moves the vertex: it keeps its bind-shape place.
            transformPoint(m_bindShapeIsIdentity ? core::CMatrix4() : bindShape, p, sumP);
            transformNormal(m_bindShapeIsIdentity ? core::CMatrix4() : bindShape, n, sumN);
        }
        else if (total != 1.0f)
        {
            // Makes up for weights that do not sum to 1, including those of joints without a node.
            // If weights 0.75 and 0.25 lose the second joint, the sum 0.75 * t is divided by 0.75
            // and gives t again.
            const f32 inverse = 1.0f / total;
            for (u32 a = 0; a < 3; ++a)
            {
                sumP[a] *= inverse;
                sumN[a] *= inverse;
            }
        }
        // Positions are written as three floats even when the source stream is 16-bit. The index
        // is the source's own v, not one relative to the start of the range.
        std::memcpy(static_cast<u8*>(out.Position.Pointer) + static_cast<size_t>(v) * out.Position.Stride, sumP,
                    sizeof(sumP));
        if (normals)
            std::memcpy(static_cast<u8*>(out.Normal.Pointer) + static_cast<size_t>(v) * out.Normal.Stride, sumN,
                        sizeof(sumN));
    }
}

void CColladaSkinnedMesh::onAnimate(u32 timeMs)
{
    if (m_source)
        m_source->onAnimate(timeMs);
    // Only marks the matrices; they are computed at the next skin or bounding box request, once
    // the joint nodes have moved.
    m_matricesDirty = true;
}

s32 CColladaSkinnedMesh::onPrepareBufferForRendering(scene::E_PREPARE_BUFFER_STEP step, video::IVideoDriver* driver,
                                                     u32 buffer)
{
    if (!m_source || buffer >= m_skinBuffers.size() || !driver)
        return video::EPBR_FAILED;
    // The source goes first because skin reads its vertices, which a source that is itself a
    // controller may only now compute.
    const s32 sourceAnswer = m_source->onPrepareBufferForRendering(step, driver, buffer);
    // Remembers that the source's buffer must be given back in releaseProcessBuffer. One flag
    // serves all buffers, so a prepared buffer has to be released before the next one is prepared
    // for rendering.
    m_releaseSource = step == scene::EPBS_RENDER && (sourceAnswer & video::EPBR_READY);
    if (!IsSkinningEnabled)
        return sourceAnswer;
    CMeshBufferProxy* proxy = m_skinBuffers[buffer].Proxy;
    const video::E_PROCESS_BUFFER_TYPE type = step == scene::EPBS_REGISTER ? video::EPBT_KEPT : video::EPBT_TEMPORARY;
    const s32 answer = proxy->requestProcessBuffer(driver, type, false);
    // Skinning writes straight into the process buffer, so it runs only once the proxy reports one
    // ready.
    if (answer & video::EPBR_READY)
    {
        BuffersPrepared = true;
        skin(buffer);
    }
    return answer;
}

void CColladaSkinnedMesh::releaseProcessBuffer(video::IVideoDriver* driver, u32 buffer)
{
    if (m_releaseSource && m_source)
    {
        m_source->releaseProcessBuffer(driver, buffer);
        m_releaseSource = false;
    }
    if (buffer >= m_skinBuffers.size() || !driver)
        return;
    // With skinning off, it is switched on for the release and off again afterwards. The second
    // switch points the proxy back at the source's streams, which works only because
    // BuffersPrepared is cleared before it.
    const bool wasOff = !IsSkinningEnabled;
    if (wasOff)
        setIsSkinningEnabled(true);
    m_skinBuffers[buffer].Proxy->releaseProcessBuffer(driver);
    BuffersPrepared = false;
    if (wasOff)
        setIsSkinningEnabled(false);
}

void CColladaSkinnedMesh::setIsSkinningEnabled(bool enable)
{
    // Going from off to on forces a matrix update, since a box request made while skinning was off
    // clears the mark without rebuilding the matrices.
    m_matricesDirty = !IsSkinningEnabled ? enable : false;
    // While process buffers are in place the proxies keep their pointers; they are redirected only
    // when no buffer is prepared.
    if (!BuffersPrepared)
        for (u32 i = 0; i < m_skinBuffers.size(); ++i)
        {
            CMeshBufferProxy* proxy = m_skinBuffers[i].Proxy;
            if (enable)
            {
                // Until now the proxy may have shown the source's streams. Left in place, these
                // pointers would make skin write its result over the source's vertices.
                proxy->Vertices.Position.Pointer = nullptr;
                proxy->Vertices.Normal.Pointer = nullptr;
                continue;
            }
            const auto& source = *static_cast<const video::S3DVertexComponentArrays*>(proxy->Target->getVertices());
            proxy->Vertices.Position = source.Position;
            proxy->Vertices.Normal = source.Normal;
            // 16-bit positions can only be decoded with the scale and offset of their own stream,
            // so these travel with the pointer.
            proxy->Vertices.PositionScale = source.PositionScale;
            proxy->Vertices.PositionOffset = source.PositionOffset;
        }
    IsSkinningEnabled = enable;
}

const core::aabbox3df& CColladaSkinnedMesh::getBoundingBox() const
{
    if (m_matricesDirty)
        computeBoundingBox();
    return m_box;
}

void CColladaSkinnedMesh::computeBoundingBox() const
{
    auto* self = const_cast<CColladaSkinnedMesh*>(this);
    // Refreshes the joint pointers and matrices first, because the dirty mark cleared at the end
    // is the one skin relies on.
    self->prepareSkeletonMtxCache();
    // Every joint counts, however many there are.
    bool first = true;
    for (u32 j = 0; j < m_joints.size(); ++j)
    {
        const core::CMatrix4* world = m_joints[j].JointTransform;
        if (!world)
            continue;
        core::aabbox3df box;
        if (m_jointBoxes)
        {
            core::vector3df a(m_jointBoxes[j].V[0], m_jointBoxes[j].V[1], m_jointBoxes[j].V[2]);
            core::vector3df b(m_jointBoxes[j].V[3], m_jointBoxes[j].V[4], m_jointBoxes[j].V[5]);
            if (!world->getDefinitelyIdentityMatrix())
            {
                world->transformVect(a);
                world->transformVect(b);
            }
            box = core::aabbox3df(std::min(a.X, b.X), std::min(a.Y, b.Y), std::min(a.Z, b.Z), std::max(a.X, b.X),
                                  std::max(a.Y, b.Y), std::max(a.Z, b.Z));
        }
        else
        {
            // Without a box the joint counts as a single point, the translation of its world
            // transform.
            const core::vector3df t((*world)[12], (*world)[13], (*world)[14]);
            box = core::aabbox3df(t);
        }
        // The first joint found replaces the old box instead of growing it, so the box can shrink
        // between frames. If no joint has a node, the previous box stays.
        if (first)
            m_box = box;
        else
        {
            m_box.addInternalPoint(box.MinEdge);
            m_box.addInternalPoint(box.MaxEdge);
        }
        first = false;
    }
    m_matricesDirty = false;
}

} // namespace collada
} // namespace irr
