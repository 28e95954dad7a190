/*
 * Draws several skinned modules as a few merged groups, each with a single vertex and index area.
 * A module change through setCategoryModule, or a shrinking setModuleCount with update set, ends
 * in updateBuffer, which sorts the slots into groups and has assembleGroup copy texture
 * coordinates, colours and rebased indices. Positions come later: onPrepareBufferForRendering asks
 * the driver for process memory and calls skin, which points each module's arrays at its stretch
 * of the group while the module writes. m_moduleMeshes and m_currentModules run parallel by slot.
 * Groups name their modules by slot number, so they must be rebuilt whenever a slot's mesh
 * changes.
 */
#include "engine/collada/CColladaModularSkinnedMesh.h"

#include "engine/collada/CColladaDatabase.h"
#include "engine/collada/CColladaSkinnedMesh.h"
#include "engine/collada/CMaterial.h"
#include "engine/collada/CMeshBufferProxy.h"
#include "engine/collada/IRootSceneNode.h"
#include "engine/core/irrAllocator.h"
#include "engine/os/Printer.h"
#include "engine/res/File.h"
#include "engine/scene/CColladaMeshBufferRef.h"
#include "engine/video/IVideoDriver.h"

#include <cstdlib>
#include <cstring>

namespace irr
{
namespace collada
{

//! One material group: the modules that share a material and the area they are drawn from.
struct CColladaModularSkinnedMesh::SModularMeshBuffer
{
    // The buffer is dropped before the memory is freed, because its vertex arrays and index
    // pointer lead into that memory.
    ~SModularMeshBuffer()
    {
        if (Buffer)
            Buffer->drop();
        std::free(Memory);
    }

    // Null until assembleGroup succeeds. updateBuffer deletes groups that failed, so the groups
    // left in the list have one.
    scene::CColladaMeshBufferRef* Buffer = nullptr;
    // The key by which updateBuffer matches further modules to this group.
    video::SMaterial Material;
    // The order matters: the modules' vertices lie in the area in this order, and skin walks the
    // slots the same way to find each module's start.
    core::array<s32> ModuleSlots;
    // One allocation holds the interleaved vertices first and the 16-bit indices behind them.
    u8* Memory = nullptr;
    u32 MemorySize = 0;
    // Sum of the modules' getVertexIndexEnd values, so vertices before a module's start index are
    // counted and given room too.
    u32 VertexCount = 0;
};

namespace
{

// The arrays a module's buffer was built from: a skin's proxy shows its source's texture coordinates and colours,
// its positions and normals being the skin's own.
const video::S3DVertexComponentArrays& sourceArrays(const scene::IMeshBuffer* buffer)
{
    // A buffer that is no proxy, or a proxy whose target is absent or has another vertex type,
    // falls through to its own arrays.
    if (const auto* proxy = dynamic_cast<const CMeshBufferProxy*>(buffer))
        if (proxy->Target && proxy->Target->getVertexType() == video::EVT_COMPONENT_ARRAYS)
            return *static_cast<const video::S3DVertexComponentArrays*>(proxy->Target->getVertices());
    return *static_cast<const video::S3DVertexComponentArrays*>(buffer->getVertices());
}

// Reads texture coordinate v of a float or quantised stream.
void readTexCoord(const video::S3DVertexComponentArrays::STexCoordComponent& tc, u32 v, f32* out)
{
    // Computed in size_t so that a large vertex number times the stride does not wrap at 32 bits.
    const u8* at = static_cast<const u8*>(tc.Pointer) + static_cast<size_t>(v) * tc.Stride;
    f32 raw[2] = {0.0f, 0.0f};
    switch (tc.Type)
    {
    case video::EVCT_BYTE:
        raw[0] = static_cast<s8>(at[0]);
        raw[1] = static_cast<s8>(at[1]);
        break;
    case video::EVCT_UNSIGNED_BYTE:
        raw[0] = at[0];
        raw[1] = at[1];
        break;
    case video::EVCT_SHORT:
    {
        s16 s[2];
        // Copied bytewise because an interleaved stream gives no promise that the address is
        // aligned for a 16-bit read.
        std::memcpy(s, at, sizeof(s));
        raw[0] = s[0];
        raw[1] = s[1];
        break;
    }
    case video::EVCT_UNSIGNED_SHORT:
    {
        u16 s[2];
        std::memcpy(s, at, sizeof(s));
        raw[0] = s[0];
        raw[1] = s[1];
        break;
    }
    default:
        std::memcpy(raw, at, sizeof(raw));
        break;
    }
    // Float coordinates go out as stored, without scale and offset.
    if (tc.Type == video::EVCT_FLOAT)
    {
        out[0] = raw[0];
        out[1] = raw[1];
        return;
    }
    // Quantised values are mapped back per axis: a short of 512 with a scale of 1/1024 and an
    // offset of 0.5 gives 1.0.
    out[0] = raw[0] * tc.Scale.X + tc.Offset.X;
    out[1] = raw[1] * tc.Scale.Y + tc.Offset.Y;
}

} // namespace

// Builds the default module of each category. The allocation argument is turned round on the way
// in: 0 becomes mode 1, which allocates anew at exact size, and other values become mode 0. A null
// instance gives a mesh without slots, since getCategoryCount then answers 0.
CColladaModularSkinnedMesh::CColladaModularSkinnedMesh(const CColladaDatabase& database, SInstanceModularSkin* instance,
                                                       IRootSceneNode* root, s32 allocation, bool temporaryBuffers,
                                                       video::IVideoDriver* driver)
    : IColladaSkinnedMesh(database), m_instance(instance), m_root(root), m_allocationMode(allocation == 0 ? 1 : 0)
{
    (void)temporaryBuffers;
    (void)driver;
    const s32 categories = getCategoryCount();
    // Slot c belongs to category c, and the extra slots follow: 5 categories and 2 extra slots
    // make 7. The list must have its size before setCategoryModule is called, which refuses slots
    // past it. Nothing is assembled here, as there are no modules yet.
    setModuleCount(static_cast<u32>(categories + (instance ? instance->ExtraSlots : 0)), false);
    // Slots beyond the categories have no default module: they start empty.
    for (s32 c = 0; c < categories; ++c)
    {
        const c8* name = m_database.getText(category(c)->DefaultModule);
        // A missing name gives -1, which is what the slot already holds, so the call returns at
        // once. For a module it builds, setCategoryModule reassembles the groups, so they are
        // complete after the last category.
        setCategoryModule(c, name ? getModuleId(name) : -1);
    }
    computeBoundingBox();
}

CColladaModularSkinnedMesh::~CColladaModularSkinnedMesh()
{
    // While its scene is still being built the root is alive and will attach the skins it lists: the modules
    // leave the list. Once built, the root reads the list no more and may already be gone.
    const bool unlist = m_root && !m_root->isConstructed();
    for (u32 i = 0; i < m_moduleMeshes.size(); ++i)
        if (m_moduleMeshes[i])
        {
            if (unlist)
                dropModule(i);
            else
                m_moduleMeshes[i]->drop();
        }
    destroyGroups();
}

// Must pass before a record is given to the constructor. The order of the tests counts: the
// category array is proved to lie in the block before its entries are read for their module lists.
// An empty list passes without its position being looked at. The reason is written only on
// failure.
bool CColladaModularSkinnedMesh::check(const res::File& block, const SInstanceModularSkin& instance, core::stringc& why)
{
    if (instance.Categories.Count < 0 || (instance.Categories.Count > 0 && !block.items(instance.Categories)))
    {
        why = "categories run past the block";
        return false;
    }
    if (instance.ExtraSlots < 0 || instance.ExtraSlots > MaxExtraSlots)
    {
        why = "extra slots outside 0..256";
        return false;
    }
    const SModularCategory* categories = block.items(instance.Categories);
    for (s32 c = 0; c < instance.Categories.Count; ++c)
    {
        const res::vector<SModule>& modules = categories[c].Modules;
        if (modules.Count < 0 || (modules.Count > 0 && !block.items(modules)))
        {
            why = "modules run past the block";
            return false;
        }
    }
    return true;
}

// Null without a record. Callers test the result, which is how an index past the categories turns
// into a null name or a count of 0.
const SModularCategory* CColladaModularSkinnedMesh::category(s32 c) const
{
    return m_instance ? m_database.getContainer().item(m_instance->Categories, c) : nullptr;
}

const SModule* CColladaModularSkinnedMesh::module(s32 c, s32 m) const
{
    const SModularCategory* cat = category(c);
    return cat ? m_database.getContainer().item(cat->Modules, m) : nullptr;
}

// Fetch the buffer again after a module change: updateBuffer destroys all groups and builds new
// ones.
scene::IMeshBuffer* CColladaModularSkinnedMesh::getMeshBuffer(u32 index) const
{
    return index < m_groups.size() ? m_groups[index]->Buffer : nullptr;
}

// The box is worked out on demand: animation and module changes only mark it dirty, so several
// changes in a row cost one computation at the next query.
const core::aabbox3df& CColladaModularSkinnedMesh::getBoundingBox() const
{
    if (m_boxDirty)
        computeBoundingBox();
    return m_box;
}

// Unites the boxes of the filled slots. The first one replaces the old box rather than being added
// to it, otherwise the box could never shrink. With no module at all the box keeps its last value,
// which at the start is the cube from -1 to 1.
void CColladaModularSkinnedMesh::computeBoundingBox() const
{
    bool first = true;
    for (u32 i = 0; i < m_moduleMeshes.size(); ++i)
    {
        if (!m_moduleMeshes[i])
            continue;
        const core::aabbox3df& box = m_moduleMeshes[i]->getBoundingBox();
        if (first)
            m_box = box;
        else
            m_box.addInternalBox(box);
        first = false;
    }
    m_boxDirty = false;
}

void CColladaModularSkinnedMesh::onAnimate(u32 timeMs)
{
    for (u32 i = 0; i < m_moduleMeshes.size(); ++i)
        if (m_moduleMeshes[i])
            m_moduleMeshes[i]->onAnimate(timeMs);
    // The modules' boxes may have moved with their animation, so the union is stale.
    m_boxDirty = true;
}

void CColladaModularSkinnedMesh::setIsSkinningEnabled(bool enable)
{
    // Without prepared buffers the request is ignored and not remembered. A caller has to repeat
    // it once a buffer has been prepared.
    if (!BuffersPrepared)
        return;
    for (u32 i = 0; i < m_moduleMeshes.size(); ++i)
        if (m_moduleMeshes[i])
            m_moduleMeshes[i]->setIsSkinningEnabled(enable);
    IsSkinningEnabled = enable;
}

// Empties a slot and leaves both slot arrays in the empty state, null and -1. It does not touch
// the groups, which may still name the slot, so the caller has to see to their rebuilding. Calling
// it on an empty slot does no harm.
void CColladaModularSkinnedMesh::dropModule(u32 slot)
{
    scene::IColladaSkinnedMesh* mesh = m_moduleMeshes[slot];
    if (mesh)
    {
        // The root must not go on listing a mesh that may be gone.
        if (auto* skin = dynamic_cast<CColladaSkinnedMesh*>(mesh); skin && m_root)
            m_root->removeSkinnedMesh(skin);
        mesh->drop();
    }
    m_moduleMeshes[slot] = nullptr;
    m_currentModules[slot] = -1;
}

void CColladaModularSkinnedMesh::setModuleCount(u32 count, bool update)
{
    const u32 old = m_moduleMeshes.size();
    // Slots that fall away are dropped while the arrays still reach them: going from 7 to 5 drops
    // slots 5 and 6.
    for (u32 i = count; i < old; ++i)
        dropModule(i);
    m_moduleMeshes.set_used(count);
    m_currentModules.set_used(count);
    // New slots get their empty state explicitly, as dropModule and setCategoryModule read the old
    // values before they write.
    for (u32 i = old; i < count; ++i)
    {
        m_moduleMeshes[i] = nullptr;
        m_currentModules[i] = -1;
    }
    // Growing adds only empty slots, which draw nothing, so the groups stay right without a
    // rebuild. Callers that pass false for update take over the reassembly themselves.
    if (update && count < old)
        updateBuffer(!BuffersPrepared);
}

// Swaps the module of one slot: look up the record, drop the old mesh, construct the new one,
// reassemble. A module that cannot be built leaves the slot empty and logs a warning, yet the call
// returns true; getCurrentModuleId then answers -1.
bool CColladaModularSkinnedMesh::setCategoryModule(s32 slot, s32 moduleIndex)
{
    if (slot < 0 || static_cast<u32>(slot) >= m_currentModules.size())
    {
        os::Printer::log("Modular skin: no such slot", getId(), ELL_WARNING);
        return false;
    }
    // Choosing the current module again costs nothing. After a failed build the slot holds -1, so
    // the same index is tried afresh.
    if (moduleIndex == m_currentModules[slot])
        return true;
    // The record is looked up before anything is dropped, so a refused index leaves the old module
    // in place.
    const SModule* record = moduleIndex == -1 ? nullptr : module(slot, moduleIndex);
    if (moduleIndex != -1 && !record)
    {
        os::Printer::log("Modular skin: module index outside the slot's category", getId(), ELL_WARNING);
        return false;
    }
    dropModule(static_cast<u32>(slot));
    if (record)
    {
        SInstanceController* instance = m_database.getContainer().get(record->Instance);
        const c8* url = instance ? m_database.getText(instance->Url) : nullptr;
        // The url's first character, the "#", is skipped to get the controller's id. The test for
        // an empty url keeps the step from passing the end of the string.
        SController* controller = url && url[0] ? m_database.getController(url + 1) : nullptr;
        scene::IColladaMesh* mesh =
            controller && controller->Kind == 0 ? m_database.constructController(instance, m_root) : nullptr;
        // The type test justifies the cast below. At least one mesh buffer is required because
        // grouping and skinning work on buffer 0 of the module.
        if (mesh && mesh->getType() == scene::ECMT_SKINNED && mesh->getMeshBufferCount() > 0)
        {
            m_moduleMeshes[slot] = static_cast<scene::IColladaSkinnedMesh*>(mesh);
            m_currentModules[slot] = moduleIndex;
            // A module built after the scene finds its joints now; during construction the scene attaches it.
            auto* skin = dynamic_cast<CColladaSkinnedMesh*>(mesh);
            if (skin && m_root && m_root->isConstructed())
                skin->attach(m_root->getSceneNode());
        }
        else
        {
            os::Printer::log("Modular skin: module not built", url ? url : "", ELL_WARNING);
            if (mesh)
            {
                // The mesh was constructed with the root, so a rejected skin is taken off the
                // root's list before its reference is given up.
                if (auto* skin = dynamic_cast<CColladaSkinnedMesh*>(mesh); skin && m_root)
                    m_root->removeSkinnedMesh(skin);
                mesh->drop();
            }
        }
    }
    // Groups get room for positions of their own only if buffers are prepared at this moment;
    // otherwise positions are left to the driver's process buffers.
    updateBuffer(!BuffersPrepared);
    m_boxDirty = true;
    return true;
}

s32 CColladaModularSkinnedMesh::getCurrentModuleId(s32 slot) const
{
    return slot >= 0 && static_cast<u32>(slot) < m_currentModules.size() ? m_currentModules[slot] : -1;
}

scene::IColladaSkinnedMesh* CColladaModularSkinnedMesh::getModuleMesh(s32 slot) const
{
    return slot >= 0 && static_cast<u32>(slot) < m_moduleMeshes.size() ? m_moduleMeshes[slot] : nullptr;
}

s32 CColladaModularSkinnedMesh::getCategoryCount() const
{
    return m_instance ? static_cast<s32>(m_database.getContainer().count(m_instance->Categories)) : 0;
}

const c8* CColladaModularSkinnedMesh::getCategoryName(s32 c) const
{
    const SModularCategory* cat = category(c);
    return cat ? m_database.getText(cat->Name) : nullptr;
}

s32 CColladaModularSkinnedMesh::getCategoryModuleCount(s32 c) const
{
    const SModularCategory* cat = category(c);
    return cat ? static_cast<s32>(m_database.getContainer().count(cat->Modules)) : 0;
}

const c8* CColladaModularSkinnedMesh::getModuleName(s32 c, s32 m) const
{
    const SModule* record = module(c, m);
    const SInstanceController* instance = record ? m_database.getContainer().get(record->Instance) : nullptr;
    return instance ? m_database.getText(instance->Url) : nullptr;
}

// Searches categories and modules in order and compares the whole url exactly, so the name needs
// the "#" if the url has it. The same applies to the default names that the constructor looks up
// here.
s32 CColladaModularSkinnedMesh::getModuleId(const c8* name) const
{
    if (!name)
        return -1;
    for (s32 c = 0; c < getCategoryCount(); ++c)
        for (s32 m = 0; m < getCategoryModuleCount(c); ++m)
        {
            const c8* moduleName = getModuleName(c, m);
            if (moduleName && std::strcmp(moduleName, name) == 0)
                return m;
        }
    return -1;
}

// The pointer leads into the group and is void after the next updateBuffer.
const core::array<s32>* CColladaModularSkinnedMesh::getGroupSlots(u32 group) const
{
    return group < m_groups.size() ? &m_groups[group]->ModuleSlots : nullptr;
}

// Deletes the group records, which drop their buffers and free their areas. Pointers into a
// group's memory must not be used after this.
void CColladaModularSkinnedMesh::destroyGroups()
{
    for (u32 i = 0; i < m_groups.size(); ++i)
        delete m_groups[i];
    m_groups.clear();
}

// Rebuilds all groups from nothing in two passes: the first assigns slots to groups and sums their
// vertices, the second allocates and fills. The split is needed because a group's size is known
// only when all of its modules are.
void CColladaModularSkinnedMesh::updateBuffer(bool withoutPositions)
{
    destroyGroups();
    // MaterialBindings runs parallel to m_groups: it is cleared, extended and cut together with
    // it. The first module of a group provides the entry.
    MaterialBindings.clear();
    for (u32 slot = 0; slot < m_moduleMeshes.size(); ++slot)
    {
        scene::IColladaSkinnedMesh* mesh = m_moduleMeshes[slot];
        scene::IMeshBuffer* buffer = mesh ? mesh->getMeshBuffer(0) : nullptr;
        if (!buffer)
            continue;
        SMaterial* binding = mesh->MaterialBindings.empty() ? nullptr : mesh->MaterialBindings[0];
        const c8* id = binding ? m_database.getText(binding->Id) : nullptr;
        video::SMaterial material = buffer->getMaterial();
        // The scene's material takes precedence over the one in the module's buffer. Its texture
        // is refreshed before the material is copied, since the copy is what gets compared and
        // stored.
        if (CMaterial* built = m_database.getSceneMaterial(id, m_root))
        {
            built->refreshTexture();
            material = built->getMaterial();
            built->drop();
        }
        // Indices are 16-bit: a module that would take a group past that many vertices opens another group.
        const u32 vertices = buffer->getVertexIndexEnd();
        SModularMeshBuffer* group = nullptr;
        // The first group with an equal material and enough room wins. With modules of 40000,
        // 30000 and 20000 vertices in one material, the second would reach 70000 and opens a new
        // group, while the third still fits the first at 60000.
        for (u32 g = 0; g < m_groups.size() && !group; ++g)
            if (m_groups[g]->Material == material && m_groups[g]->VertexCount + vertices <= MaxGroupVertices)
                group = m_groups[g];
        if (!group)
        {
            group = new (EMH_DEFAULT) SModularMeshBuffer;
            if (!group)
                break;
            group->Material = material;
            m_groups.push_back(group);
            MaterialBindings.push_back(binding);
        }
        group->ModuleSlots.push_back(static_cast<s32>(slot));
        group->VertexCount += vertices;
    }
    // A failed group ends the pass, and the list and its bindings are cut at the same index so
    // that they stay parallel.
    for (u32 g = 0; g < m_groups.size(); ++g)
        if (!assembleGroup(*m_groups[g], withoutPositions))
        {
            // The groups before are complete; this one and those after are not drawn.
            os::Printer::log("Modular skin: out of memory assembling a group", getId(), ELL_ERROR);
            for (u32 rest = g; rest < m_groups.size(); ++rest)
                delete m_groups[rest];
            m_groups.set_used(g);
            MaterialBindings.set_used(g);
            break;
        }
}

// Lays out one interleaved area for all modules of the group, copies what does not change with the
// pose and wraps it in a buffer. Positions and normals are not copied; skin writes them. Every
// slot in the group must hold a mesh, which updateBuffer has just made sure of.
bool CColladaModularSkinnedMesh::assembleGroup(SModularMeshBuffer& group, bool withoutPositions)
{
    // The layout is the union of the modules' streams: one module with a second texture layer
    // gives every vertex of the group room for it.
    bool normals = false;
    bool tex[2] = {false, false};
    bool colour[2] = {false, false};
    u32 indexCount = 0;
    for (u32 k = 0; k < group.ModuleSlots.size(); ++k)
    {
        const scene::IMeshBuffer* buffer = m_moduleMeshes[group.ModuleSlots[k]]->getMeshBuffer(0);
        const video::S3DVertexComponentArrays& in = sourceArrays(buffer);
        normals = normals || in.Normal.Pointer;
        tex[0] = tex[0] || in.TexCoord[0].Pointer;
        tex[1] = tex[1] || in.TexCoord[1].Pointer;
        colour[0] = colour[0] || in.Color.Pointer;
        colour[1] = colour[1] || in.Color2.Pointer;
        indexCount += buffer->getIndices() ? buffer->getIndexCount() : 0;
    }
    // Process buffers supply normals along with positions, so neither takes room in the area then.
    normals = normals && !withoutPositions;
    // Bytes per vertex: positions, normals, one texture layer and one colour make 12 + 12 + 8 + 4
    // = 36. For 100 vertices and 300 indices that is 3600 bytes of vertices, then 600 of indices,
    // 4200 in all.
    const u32 stride = (withoutPositions ? 0 : 12) + (normals ? 12 : 0) + (tex[0] ? 8 : 0) + (tex[1] ? 8 : 0) +
                       (colour[0] ? 4 : 0) + (colour[1] ? 4 : 0);
    const u32 vertexBytes = (group.VertexCount * stride + 3) & ~3u;
    const u32 size = vertexBytes + 2 * indexCount;

    if (m_allocationMode == 1 || group.MemorySize < size)
    {
        std::free(group.Memory);
        group.Memory = nullptr;
        group.MemorySize = 0;
        // A group without any bytes is not a failure: it goes on with null pointers and still gets
        // a buffer.
        if (size != 0)
        {
            group.Memory = static_cast<u8*>(std::malloc(size));
            if (!group.Memory)
                return false;
            group.MemorySize = size;
        }
    }
    // Bytes that a module lacks read as zero rather than as whatever the memory held.
    if (group.Memory)
        std::memset(group.Memory, 0, group.MemorySize);

    // Process buffers give positions and normals memory but not a type: the modules write floats.
    video::S3DVertexComponentArrays arrays;
    arrays.Position.Type = video::EVCT_FLOAT;
    arrays.Normal.Type = video::EVCT_FLOAT;
    u32 offset = 0;
    // Puts a stream behind those placed before, so the order of the calls is the layout. They must
    // match the terms of stride: with only one texture layer and one colour, the coordinates lie
    // at 0, the colours at 8 and the stride is 12.
    auto place = [&](auto& component, u32 type, u32 bytes)
    {
        component.Type = type;
        component.Pointer = group.Memory ? group.Memory + offset : nullptr;
        component.Stride = stride;
        offset += bytes;
    };
    if (!withoutPositions)
        place(arrays.Position, video::EVCT_FLOAT, 12);
    if (normals)
        place(arrays.Normal, video::EVCT_FLOAT, 12);
    for (u32 layer = 0; layer < 2; ++layer)
        if (tex[layer])
            place(arrays.TexCoord[layer], video::EVCT_FLOAT, 8);
    if (colour[0])
        place(arrays.Color, video::EVCT_UNSIGNED_BYTE, 4);
    if (colour[1])
        place(arrays.Color2, video::EVCT_UNSIGNED_BYTE, 4);

    u16* indices = group.Memory && indexCount ? reinterpret_cast<u16*>(group.Memory + vertexBytes) : nullptr;
    u32 base = 0;
    u32 written = 0;
    for (u32 k = 0; k < group.ModuleSlots.size() && group.Memory; ++k)
    {
        const scene::IMeshBuffer* buffer = m_moduleMeshes[group.ModuleSlots[k]]->getMeshBuffer(0);
        const video::S3DVertexComponentArrays& in = sourceArrays(buffer);
        // Vertex v of the module lands at base + v, whatever vertex its buffer starts at: its indices and its
        // skinned positions agree on that.
        const u32 n = buffer->getVertexIndexEnd();
        for (u32 v = 0; v < n; ++v)
        {
            // The target pointer needs no test: if a module has the stream, the union above has
            // reserved it.
            for (u32 layer = 0; layer < 2; ++layer)
                if (in.TexCoord[layer].Pointer)
                    readTexCoord(in.TexCoord[layer], v,
                                 reinterpret_cast<f32*>(static_cast<u8*>(arrays.TexCoord[layer].Pointer) +
                                                        static_cast<size_t>(base + v) * stride));
            const video::S3DVertexComponentArrays::SComponent* colours[2] = {&in.Color, &in.Color2};
            video::S3DVertexComponentArrays::SComponent* targets[2] = {&arrays.Color, &arrays.Color2};
            // Only colours stored as unsigned bytes are copied; for other types the vertices keep
            // the zeros set above.
            for (u32 c = 0; c < 2; ++c)
                if (colours[c]->Pointer && colours[c]->Type == video::EVCT_UNSIGNED_BYTE)
                    std::memcpy(
                        static_cast<u8*>(targets[c]->Pointer) + static_cast<size_t>(base + v) * stride,
                        static_cast<const u8*>(colours[c]->Pointer) + static_cast<size_t>(v) * colours[c]->Stride, 4);
        }
        const u16* source = buffer->getIndices();
        const u32 count = source ? buffer->getIndexCount() : 0;
        // Indices are shifted to the module's place in the group: index 7 of a module at base 100
        // becomes 107. MaxGroupVertices keeps the sum within 16 bits for modules that share a
        // group.
        for (u32 i = 0; i < count; ++i)
            indices[written++] = static_cast<u16>(source[i] + base);
        base += n;
    }

    // The buffer works on the group's memory, so an existing one has to be pointed at the new
    // arrays. The box handed over is that of the whole mesh, not of the group.
    if (group.Buffer)
        group.Buffer->setReferences(group.Material, arrays, 0, group.VertexCount, indices, written, &m_box);
    else
        group.Buffer = new (EMH_DEFAULT)
            scene::CColladaMeshBufferRef(group.Material, arrays, 0, group.VertexCount, indices, written, &m_box);
    return group.Buffer != nullptr;
}

// Gets memory for a group's positions from the driver and fills it at once. The answer is a set of
// bits; only with the ready bit may the memory be written.
s32 CColladaModularSkinnedMesh::onPrepareBufferForRendering(scene::E_PREPARE_BUFFER_STEP step,
                                                            video::IVideoDriver* driver, u32 buffer)
{
    if (!IsSkinningEnabled)
        return video::EPBR_NOT_NEEDED;
    scene::CColladaMeshBufferRef* target = buffer < m_groups.size() ? m_groups[buffer]->Buffer : nullptr;
    if (!target || !driver)
        return video::EPBR_FAILED;
    // Normals are requested only for lit materials, which spares the modules the work on unlit
    // ones.
    const u32 mask = (target->getMaterial().Flags & video::EMF_LIGHTING) ? video::EVA_POSITION | video::EVA_NORMAL
                                                                         : video::EVA_POSITION;
    const video::E_PROCESS_BUFFER_TYPE type = step == scene::EPBS_REGISTER ? video::EPBT_KEPT : video::EPBT_TEMPORARY;
    const s32 answer = driver->getProcessBuffer(target->getVertexIndexStart(), target->getVertexIndexEnd(), mask, type,
                                                target->Vertices, target->getDriverBindingSlot(), false);
    if (answer & video::EPBR_READY)
    {
        BuffersPrepared = true;
        skin(buffer);
    }
    return answer;
}

// Lets each module skin straight into the group. For the length of the call the module's own
// position and normal streams are redirected to its part of the target, then put back. Without
// target memory, as after releaseProcessBuffer, nothing happens.
void CColladaModularSkinnedMesh::skin(u32 buffer)
{
    scene::CColladaMeshBufferRef* target = buffer < m_groups.size() ? m_groups[buffer]->Buffer : nullptr;
    if (!target || !target->Vertices.Position.Pointer)
        return;
    video::S3DVertexComponentArrays& group = target->Vertices;
    u8* position = static_cast<u8*>(group.Position.Pointer);
    u8* normal = static_cast<u8*>(group.Normal.Pointer);
    const core::array<s32>& slots = m_groups[buffer]->ModuleSlots;
    for (u32 k = 0; k < slots.size(); ++k)
    {
        scene::IColladaSkinnedMesh* mesh = m_moduleMeshes[slots[k]];
        scene::IMeshBuffer* sub = mesh ? mesh->getMeshBuffer(0) : nullptr;
        if (!sub)
            continue;
        auto& arrays = *static_cast<video::S3DVertexComponentArrays*>(sub->getVertices());
        const video::S3DVertexComponentArrays::SComponent savedPosition = arrays.Position;
        const video::S3DVertexComponentArrays::SComponent savedNormal = arrays.Normal;
        // The module writes its vertex v at the group's base + v.
        arrays.Position.Type = video::EVCT_FLOAT;
        arrays.Position.Pointer = position;
        arrays.Position.Stride = group.Position.Stride;
        arrays.Normal.Type = video::EVCT_FLOAT;
        // May be null when the group has no normals; the pointer is then not advanced below
        // either.
        arrays.Normal.Pointer = normal;
        arrays.Normal.Stride = group.Normal.Stride;
        mesh->skin(0);
        const size_t n = sub->getVertexIndexEnd();
        // Steps over this module's vertices exactly as assembleGroup advanced its base. With
        // modules of 100 and 50 vertices and a stride of 24, the second one starts 2400 bytes in.
        position += n * group.Position.Stride;
        if (normal)
            normal += n * group.Normal.Stride;
        // Restored so that the module's buffer does not go on pointing into memory that the group
        // or the driver may release.
        arrays.Position = savedPosition;
        arrays.Normal = savedNormal;
    }
}

void CColladaModularSkinnedMesh::releaseProcessBuffer(video::IVideoDriver* driver, u32 buffer)
{
    scene::CColladaMeshBufferRef* target = buffer < m_groups.size() ? m_groups[buffer]->Buffer : nullptr;
    if (!target || !driver)
        return;
    // The driver identifies the memory by its address, so it is released before the pointers are
    // cleared. The null pointers then make skin return early until a new buffer has been obtained.
    driver->releaseProcessBuffer(video::EPBT_TEMPORARY, target->Vertices.Position.Pointer,
                                 target->getVertexIndexStart(), target->Vertices.Position.Stride);
    target->Vertices.Position.Pointer = nullptr;
    target->Vertices.Normal.Pointer = nullptr;
    BuffersPrepared = false;
}

} // namespace collada
} // namespace irr
