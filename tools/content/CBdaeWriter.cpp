/*
 * Lays out a scene as linked records in one memory block and returns the block's bytes. build()
 * drives everything: it places the root record, then images, visual scenes and scene instances,
 * then calls the writers for cameras, lights, controllers, effects, materials and geometries.
 * Nodes are written recursively, each one writing its children and its instances before its
 * optional records. Libraries and root fields are only queued as offsets from the root, so other
 * writers can add them before build() has placed it; the queues must be complete when build()
 * reaches its closing loops.
 */
#include "tools/content/CBdaeWriter.h"

#include "tools/content/CBdaeAnimationWriter.h"
#include "tools/content/FileBytes.h"

namespace content
{

namespace
{

using Pos = CBresWriter::Pos;

// Record sizes in bytes. The root's last field is the scene vector at 116, which takes 8 bytes
// (count and slot), so the record ends at 124. A field added to a record must fit in its size
// here.
constexpr uint32_t RootSize = 124;
constexpr uint32_t NodeSize = 80;
constexpr uint32_t VisualSceneSize = 16;
constexpr uint32_t ImageSize = 20;
constexpr uint32_t InstanceRefSize = 8;
// Geometry, controller and emitter instances: file, url, unused, bindings, rendering layer; emitters add a
// vector of texts, left empty here.
constexpr uint32_t InstanceSize = 32;
constexpr uint32_t BindingSize = 20;
constexpr uint32_t ModularSkinSize = 24;
constexpr uint32_t ModularCategorySize = 16;
constexpr uint32_t ModuleSize = 8;
constexpr uint32_t BillboardSize = 32;

// Root vectors that build() fills itself, which is why ELibrary does not list these offsets.
constexpr uint32_t ImagesField = 52;
constexpr uint32_t VisualScenesField = 108;
constexpr uint32_t SceneField = 116;

} // namespace

// Keeps the field offset rather than a position, because the root may not be allocated yet when a
// writer calls this.
void CBdaeWriter::setLibrary(ELibrary lib, uint32_t count, CBresWriter::Pos first)
{
    m_libraries.push_back({lib, {count, first}});
}

// Writes a count and a table of 8-byte entries, kind then slot, with each record allocated
// separately. The indirection lets entries have one size although a modular skin's record is 24
// bytes and the others' 32.
void CBdaeWriter::writeInstances(Pos at, const std::vector<SInstance>& instances)
{
    const Pos refs = m_block.allocate(InstanceRefSize * static_cast<uint32_t>(instances.size()));
    m_block.putVector(at, static_cast<uint32_t>(instances.size()), refs);
    for (size_t i = 0; i < instances.size(); ++i)
    {
        const SInstance& instance = instances[i];
        const Pos ref = refs + InstanceRefSize * static_cast<uint32_t>(i);
        const Pos record =
            instance.Kind == EK_MODULAR_SKIN ? writeModularSkin(instance) : writeInstanceRecord(instance);
        m_block.putS32(ref, instance.Kind);
        m_block.putSlot(ref + 4, record);
    }
}

CBresWriter::Pos CBdaeWriter::writeInstanceRecord(const SInstance& instance)
{
    // Kind is not read here, as the caller stores it beside the slot when the format needs it.
    const Pos record = m_block.allocate(InstanceSize);
    // The file field is touched only for an external file, while the url is written in every case.
    if (!instance.File.empty())
        m_block.putString(record, instance.File);
    m_block.putString(record + 4, instance.Url);
    const Pos bindings = m_block.allocate(BindingSize * static_cast<uint32_t>(instance.Bindings.size()));
    m_block.putVector(record + 12, static_cast<uint32_t>(instance.Bindings.size()), bindings);
    for (size_t b = 0; b < instance.Bindings.size(); ++b)
    {
        const Pos binding = bindings + BindingSize * static_cast<uint32_t>(b);
        if (!instance.Bindings[b].File.empty())
            m_block.putString(binding, instance.Bindings[b].File);
        if (!instance.Bindings[b].Url.empty())
            m_block.putString(binding + 4, instance.Bindings[b].Url);
        m_block.putS32(binding + 8, instance.Bindings[b].Index);
    }
    m_block.putS32(record + 20, instance.RenderingLayer);
    return record;
}

CBresWriter::Pos CBdaeWriter::writeModularSkin(const SInstance& instance)
{
    // Nests three levels: the skin record holds a vector of categories, and each category a vector
    // of modules whose slots lead to ordinary instance records.
    const Pos record = m_block.allocate(ModularSkinSize);
    const Pos categories = m_block.allocate(ModularCategorySize * static_cast<uint32_t>(instance.Categories.size()));
    m_block.putVector(record, static_cast<uint32_t>(instance.Categories.size()), categories);
    m_block.putS32(record + 8, instance.ExtraSlots);
    m_block.putS32(record + 20, instance.RenderingLayer);
    for (size_t c = 0; c < instance.Categories.size(); ++c)
    {
        const SModularCategory& category = instance.Categories[c];
        const Pos at = categories + ModularCategorySize * static_cast<uint32_t>(c);
        m_block.putString(at, category.Name);
        m_block.putString(at + 4, category.DefaultModule);
        const Pos modules = m_block.allocate(ModuleSize * static_cast<uint32_t>(category.Modules.size()));
        m_block.putVector(at + 8, static_cast<uint32_t>(category.Modules.size()), modules);
        // A module entry is 8 bytes with its slot in the second half, so module 2 has its slot at
        // modules + 20.
        for (size_t m = 0; m < category.Modules.size(); ++m)
            m_block.putSlot(modules + ModuleSize * static_cast<uint32_t>(m) + 4,
                            writeInstanceRecord(category.Modules[m]));
    }
    return record;
}

// Fills an 80-byte node already allocated by writeNodes. Position takes bytes 12 to 23, rotation
// 24 to 39 and scale 40 to 51; the vectors of children and instances follow at 56 and 64.
void CBdaeWriter::writeNode(Pos at, const SNode& node)
{
    m_block.putString(at, node.Id);
    m_block.putString(at + 4, node.Name);
    m_block.putString(at + 8, node.Sid);
    for (uint32_t i = 0; i < 3; ++i)
    {
        m_block.putF32(at + 12 + 4 * i, node.Position[i]);
        m_block.putF32(at + 40 + 4 * i, node.Scale[i]);
    }
    for (uint32_t i = 0; i < 4; ++i)
        m_block.putF32(at + 24 + 4 * i, node.Rotation[i]);
    writeNodes(at + 56, node.Children);
    writeInstances(at + 64, node.Instances);
    // The slot leads to a 4-byte cell that in turn refers to the text. The flag, not the text,
    // decides, so a property with empty text still gets its cell.
    if (node.HasUserProperty)
    {
        const Pos property = m_block.allocate(4);
        m_block.putString(property, node.UserProperty);
        m_block.putSlot(at + 72, property);
    }
    if (node.IsBillboard)
    {
        const Pos billboard = m_block.allocate(BillboardSize);
        m_block.putS32(billboard, node.Billboard.Constraint);
        m_block.putS32(billboard + 4, node.Billboard.Alignment);
        for (uint32_t i = 0; i < 3; ++i)
        {
            m_block.putF32(billboard + 8 + 4 * i, node.Billboard.Front[i]);
            m_block.putF32(billboard + 20 + 4 * i, node.Billboard.Up[i]);
        }
        m_block.putSlot(at + 76, billboard);
    }
}

void CBdaeWriter::writeNodes(Pos at, const std::vector<SNode>& nodes)
{
    // A node's children lie side by side, so they are placed before any of them is filled in.
    const Pos first = m_block.allocate(NodeSize * static_cast<uint32_t>(nodes.size()));
    m_block.putVector(at, static_cast<uint32_t>(nodes.size()), first);
    for (size_t i = 0; i < nodes.size(); ++i)
        writeNode(first + NodeSize * static_cast<uint32_t>(i), nodes[i]);
}

std::vector<uint8_t> CBdaeWriter::build()
{
    const Pos root = m_block.allocate(RootSize);
    // Writers may have allocated records through block() before this call, so the root's position
    // has to be given explicitly.
    m_block.setRoot(root);
    m_block.putString(root, Version);
    m_block.putS32(root + 4, UpAxis);

    const Pos images = m_block.allocate(ImageSize * static_cast<uint32_t>(Images.size()));
    m_block.putVector(root + ImagesField, static_cast<uint32_t>(Images.size()), images);
    for (size_t i = 0; i < Images.size(); ++i)
    {
        const Pos image = images + ImageSize * static_cast<uint32_t>(i);
        m_block.putString(image, Images[i].Id);
        m_block.putString(image + 8, Images[i].File);
        m_block.putS32(image + 12, Images[i].Kind);
    }
    // File lists attach to the image they index, so the image table must exist first. A list whose
    // index is negative or past the last image is skipped.
    for (const SImageFileList& list : ImageFileLists)
        if (list.Image >= 0 && static_cast<size_t>(list.Image) < Images.size())
            m_block.putSlot(images + ImageSize * static_cast<uint32_t>(list.Image) + 16,
                            CBdaeAnimationWriter::writeImageFileList(m_block, Images[list.Image].Id, list));

    const Pos scenes = m_block.allocate(VisualSceneSize * static_cast<uint32_t>(VisualScenes.size()));
    m_block.putVector(root + VisualScenesField, static_cast<uint32_t>(VisualScenes.size()), scenes);
    for (size_t i = 0; i < VisualScenes.size(); ++i)
    {
        const Pos scene = scenes + VisualSceneSize * static_cast<uint32_t>(i);
        m_block.putString(scene, VisualScenes[i].Id);
        m_block.putString(scene + 4, VisualScenes[i].Name);
        writeNodes(scene + 8, VisualScenes[i].Nodes);
    }

    // Works on a copy, so the default instances do not change the public Scene member.
    std::vector<SInstance> sceneInstances = Scene;
    if (sceneInstances.empty())
        for (const SVisualScene& scene : VisualScenes)
            sceneInstances.push_back(SInstance{EK_VISUAL_SCENE, "#" + scene.Id, "", {}, 0, {}, 0});
    writeInstances(root + SceneField, sceneInstances);

    writeCamerasAndLights();
    writeControllers();
    writeEffects(root);
    writeMaterials(root);
    writeGeometries(root);
    // Must come after the library writers above, since they register their tables through
    // setLibrary while running.
    for (const auto& library : m_libraries)
        m_block.putVector(root + library.first, library.second.first, library.second.second);
    for (const auto& slot : m_rootSlots)
        m_block.putSlot(root + slot.first, slot.second);
    for (const auto& word : m_rootWords)
        m_block.putU32(root + word.first, word.second);
    return m_block.build();
}

// Runs build() itself, so this counts as the single permitted call; call one or the other.
bool CBdaeWriter::writeFile(const std::string& path, std::string* error)
{
    return writeBytesToFile(build(), path, error);
}

} // namespace content
