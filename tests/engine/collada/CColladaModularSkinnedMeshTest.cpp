// Modular skinned meshes of scene files on the null driver: grouping by material, the assembled layout, module
// changes and their refusals, the root's skin list, the attributes and bad records.
#include "engine/collada/CColladaDatabase.h"
#include "engine/collada/CColladaModularSkinnedMesh.h"
#include "engine/collada/CModularSkinnedMeshSceneNode.h"
#include "engine/collada/CRootSceneNode.h"
#include "engine/collada/CColladaFactory.h"
#include "engine/core/irrAllocator.h"
#include "engine/io/CAttributes.h"
#include "engine/res/File.h"
#include "engine/scene/CColladaMeshBufferRef.h"
#include "tests/engine/collada/MeshSceneBuilders.h"
#include "tests/engine/collada/SceneFileFixture.h"

#include <string>
#include <vector>

namespace irr
{
namespace test
{
namespace
{

using collada::CColladaDatabase;
using collada::CColladaModularSkinnedMesh;
using collada::CModularSkinnedMeshSceneNode;

// Fixture for modular skins: a scene is built from a writer, the modular node is looked up, and
// its mesh is examined group by group. A group is one mesh buffer assembled from the modules that
// share a material. Groups hold no positions of their own, so skinned() lends them memory for one
// call. Unlike the mesh fixture, build() does not drop an earlier scene, so a test that builds
// twice has to do it.
class ColladaModularSkinnedMeshTest : public SceneFileFixture
{
protected:
    // The scene goes before the base fixture is torn down. Tests that drop it themselves leave
    // null here.
    void TearDown() override
    {
        if (scene)
            scene->drop();
        SceneFileFixture::TearDown();
    }

    //! Builds the scene of writer; the modular node or null.
    CModularSkinnedMeshSceneNode* build(CBdaeWriter& writer)
    {
        scene = CColladaDatabase::constructScene(writeScene(writer, "modular.bdae").c_str(), false,
                                                 &CColladaDatabase::DefaultFactory);
        // The scene member tells a failed load from a scene whose modular skin was refused: both
        // return null, but only the second leaves a scene.
        if (!scene)
            return nullptr;
        return static_cast<CModularSkinnedMeshSceneNode*>(
            scene->getSceneNodeFromType(scene::ESNT_COLLADA_MODULAR_SKIN));
    }

    // The usual scene: a "body" category with two modules, a "hat" category with one, and one
    // extra slot without a category. Each default module is a bar of six vertices.
    CModularSkinnedMeshSceneNode* buildBars()
    {
        CBdaeWriter writer;
        addModularScene(writer, addModularBars(writer));
        return build(writer);
    }

    // Passes null through, so a test can build, fetch the mesh and check the result with one
    // assertion.
    static CColladaModularSkinnedMesh* meshOf(CModularSkinnedMeshSceneNode* node)
    {
        return node ? static_cast<CColladaModularSkinnedMesh*>(node->getColladaMesh()) : nullptr;
    }

    // Group i of the current assembly. Changing a module assembles the groups anew, so the pointer
    // has to be fetched again after each change.
    static scene::CColladaMeshBufferRef* group(CColladaModularSkinnedMesh* mesh, u32 i)
    {
        return static_cast<scene::CColladaMeshBufferRef*>(mesh->getMeshBuffer(i));
    }

    //! Skins group i into the test's own memory; position of vertex v.
    core::vector3df skinned(CColladaModularSkinnedMesh* mesh, u32 i, u32 v)
    {
        scene::CColladaMeshBufferRef* buffer = group(mesh, i);
        // Three floats per vertex, so a group of 12 vertices gets 36. The fill of -100 lies far
        // from every expected position, so a vertex the skin never wrote shows up as a wrong
        // value.
        positions.assign(3 * buffer->getVertexIndexEnd(), -100.0f);
        buffer->Vertices.Position = {video::EVCT_FLOAT, positions.data(), 12};
        // No room is offered for normals, so only positions are asked for.
        buffer->Vertices.Normal = {};
        mesh->skin(i);
        // The buffer must not keep the address, because the next call may move the vector's
        // memory.
        buffer->Vertices.Position = {};
        return core::vector3df(positions[3 * v], positions[3 * v + 1], positions[3 * v + 2]);
    }

    // Number of skins listed at the scene's root; the scene must have been built. Modules in use
    // have to be listed there, and replaced ones have to be gone.
    u32 rootSkinCount() const { return static_cast<collada::CRootSceneNode*>(scene)->SkinnedMeshes.size(); }

    // Target memory of skinned(), filled afresh on each call.
    std::vector<f32> positions;
    // The fixture's own reference, dropped in TearDown().
    scene::ISceneNode* scene = nullptr;
};

TEST_F(ColladaModularSkinnedMeshTest, DefaultModulesAndSlots)
{
    CModularSkinnedMeshSceneNode* node = buildBars();
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->getType(), static_cast<scene::ESCENE_NODE_TYPE>(0x4D656164));
    CColladaModularSkinnedMesh* mesh = meshOf(node);
    EXPECT_EQ(mesh->getType(), scene::ECMT_MODULAR_SKINNED);
    // Two categories and one extra slot make three. Slots with a category come first, so the extra
    // one is slot 2.
    ASSERT_EQ(mesh->getModuleSlotCount(), 3u);
    EXPECT_EQ(mesh->getCurrentModuleId(0), 0);
    EXPECT_EQ(mesh->getCurrentModuleId(1), 0);
    // The extra slot has no category to take a default from.
    EXPECT_EQ(mesh->getCurrentModuleId(2), -1);
    EXPECT_EQ(mesh->getModuleMesh(2), nullptr);
    EXPECT_STREQ(mesh->getCategoryName(1), "hat");
    EXPECT_EQ(mesh->getCategoryName(2), nullptr);
    EXPECT_STREQ(mesh->getModuleName(0, 1), "#barB-skin");
    EXPECT_EQ(mesh->getModuleName(0, 2), nullptr);
    // The id is the module's position within its own category: the hat's only module is 0,
    // although two body modules stand before it. An unknown name gives -1.
    EXPECT_EQ(mesh->getModuleId("#barC-skin"), 0);
    EXPECT_EQ(mesh->getModuleId("#nothing"), -1);
    // Red body and green hat: two groups, each bound to its material.
    ASSERT_EQ(mesh->getMeshBufferCount(), 2u);
    EXPECT_EQ(mesh->getMeshBuffer(2), nullptr);
    ASSERT_EQ(mesh->MaterialBindings.size(), 2u);
    EXPECT_NE(mesh->MaterialBindings[0], mesh->MaterialBindings[1]);
    // The node has one material for each group, not one for each module or slot.
    EXPECT_EQ(node->getMaterialCount(), 2u);
}

TEST_F(ColladaModularSkinnedMeshTest, SharedMaterialGroupsOffsetIndicesAndSkinInPlace)
{
    CBdaeWriter writer;
    CBdaeWriter::SInstance modular = addModularBars(writer);
    // The hat wears the body's red: both bars share one group.
    modular.Categories[1].Modules[0].Bindings[0].Index = modular.Categories[0].Modules[0].Bindings[0].Index;
    addModularScene(writer, modular);
    CColladaModularSkinnedMesh* mesh = meshOf(build(writer));
    ASSERT_NE(mesh, nullptr);
    ASSERT_EQ(mesh->getMeshBufferCount(), 1u);
    // The slots whose modules went into this group, here body and hat.
    const core::array<s32>* slots = mesh->getGroupSlots(0);
    ASSERT_NE(slots, nullptr);
    ASSERT_EQ(slots->size(), 2u);
    scene::CColladaMeshBufferRef* buffer = group(mesh, 0);
    // Two bars of 6 vertices give 12, and two times four triangles give 24 indices.
    EXPECT_EQ(buffer->getVertexCount(), 12u);
    ASSERT_EQ(buffer->getIndexCount(), 24u);
    // The four triangles of one bar. In the group the second bar's vertices follow the first's, so
    // its indices are the same numbers plus 6.
    const u16 bar[12] = {0, 2, 3, 0, 3, 1, 2, 4, 5, 2, 5, 3};
    for (u32 i = 0; i < 12; ++i)
    {
        EXPECT_EQ(buffer->getIndices()[i], bar[i]);
        EXPECT_EQ(buffer->getIndices()[12 + i], bar[i] + 6) << i;
    }
    // Each module skins straight into its part of the group: the body at y 0, the hat at y -0.5.
    EXPECT_NEAR(skinned(mesh, 0, 5).Y, 0.05f, 1e-5);
    EXPECT_NEAR(skinned(mesh, 0, 11).Y, -0.45f, 1e-5);
    EXPECT_NEAR(skinned(mesh, 0, 10).X, 1.0f, 1e-5);
}

TEST_F(ColladaModularSkinnedMeshTest, LayoutStrideSizeAndZeroedBytes)
{
    // A textured triangle module (3 vertices, 6 indices: a doubled triangle) and an untextured bar, one material.
    CBdaeWriter writer;
    CBdaeWriter::SInstance modular = addModularBars(writer);
    CBdaeWriter::SGeometry tri;
    tri.Id = "tri";
    tri.Positions = {{{0, 0, 0}}, {{1, 0, 0}}, {{0, 1, 0}}};
    tri.TexCoords = {{{0.25f, 0.5f}}, {{0.75f, 0.5f}}, {{0.5f, 1.0f}}};
    CBdaeWriter::SGeometryBuffer triangles;
    triangles.Indices = {0, 1, 2, 2, 1, 0};
    tri.Buffers.push_back(triangles);
    writer.Geometries.push_back(tri);
    // Copied from a bar's skin to take over its joints; only the id, the source and the influences
    // are replaced.
    CBdaeWriter::SSkin skin = writer.Skins[0];
    skin.Id = "tri-skin";
    skin.Source = "#tri";
    // One influence for each of the three vertices, and two numbers for each influence, so the
    // list below has 3 x 2 = 6 entries.
    skin.InfluenceCounts = {1, 1, 1};
    skin.Influences = {0, 0, 0, 0, 0, 0};
    writer.Skins.push_back(skin);
    const int32_t red = modular.Categories[0].Modules[0].Bindings[0].Index;
    // The triangle takes the hat's place with the body's material, so it shares a group with the
    // bar whenever both are chosen.
    modular.Categories[1].Modules = {skinInstance("tri-skin", red)};
    modular.Categories[1].DefaultModule = "#tri-skin";
    addModularScene(writer, modular);
    CColladaModularSkinnedMesh* mesh = meshOf(build(writer));
    ASSERT_NE(mesh, nullptr);

    // Alone, the triangle's group has one texture layer: stride 8, 3 x 8 = 24 vertex bytes, then 6 indices.
    ASSERT_TRUE(mesh->setCategoryModule(0, -1));
    ASSERT_EQ(mesh->getMeshBufferCount(), 1u);
    scene::CColladaMeshBufferRef* buffer = group(mesh, 0);
    const video::S3DVertexComponentArrays& arrays = buffer->Vertices;
    // Positions are not part of the assembled memory; whoever skins the group supplies them.
    EXPECT_EQ(arrays.Position.Pointer, nullptr);
    EXPECT_EQ(arrays.TexCoord[0].Stride, 8u);
    EXPECT_EQ(arrays.TexCoord[1].Pointer, nullptr);
    // Vertex data and indices lie in one allocation, the indices directly after the vertices.
    EXPECT_EQ(reinterpret_cast<const u8*>(buffer->getIndices()) - static_cast<const u8*>(arrays.TexCoord[0].Pointer),
              24);
    EXPECT_EQ(buffer->getIndexCount(), 6u);
    EXPECT_FLOAT_EQ(buffer->getTCoords(2, 0).X, 0.5f);

    // With the bar first, the triangle follows its 6 vertices; the bar lacks texture coordinates: zeros.
    ASSERT_TRUE(mesh->setCategoryModule(0, 0));
    ASSERT_EQ(mesh->getMeshBufferCount(), 1u);
    // The change has replaced the group, so the old buffer pointer and the arrays reference taken
    // from it must not be used from here on.
    buffer = group(mesh, 0);
    EXPECT_EQ(buffer->getVertexCount(), 9u);
    for (u32 v = 0; v < 6; ++v)
    {
        EXPECT_EQ(buffer->getTCoords(v, 0).X, 0.0f) << v;
        EXPECT_EQ(buffer->getTCoords(v, 0).Y, 0.0f) << v;
    }
    // The bar takes vertices 0 to 5, so the triangle's first vertex is 6 and its third is 8.
    EXPECT_FLOAT_EQ(buffer->getTCoords(6, 0).X, 0.25f);
    EXPECT_FLOAT_EQ(buffer->getTCoords(8, 0).Y, 1.0f);
    // The bar has 12 indices, so entry 12 is the triangle's first: 0 + 6.
    EXPECT_EQ(buffer->getIndices()[12], 6);
    // 9 vertices x 8 bytes = 72. The bar's vertices take their 8 bytes too, although they have no
    // texture coordinates.
    EXPECT_EQ(reinterpret_cast<const u8*>(buffer->getIndices()) -
                  static_cast<const u8*>(buffer->Vertices.TexCoord[0].Pointer),
              72);
}

TEST_F(ColladaModularSkinnedMeshTest, ModuleStartingPastVertexZeroKeepsItsVerticesInPlace)
{
    CBdaeWriter writer;
    CBdaeWriter::SInstance modular = addModularBars(writer);
    // The hat bar draws only its outer half: its buffer starts at vertex 2.
    for (CBdaeWriter::SGeometry& g : writer.Geometries)
        if (g.Id == "barC")
            g.Buffers[0].Indices = {2, 4, 5, 2, 5, 3};
    addModularScene(writer, modular);
    CColladaModularSkinnedMesh* mesh = meshOf(build(writer));
    ASSERT_NE(mesh, nullptr);
    // The hat keeps its own green material here, so it forms the second group.
    ASSERT_EQ(mesh->getMeshBufferCount(), 2u);
    scene::CColladaMeshBufferRef* hat = group(mesh, 1);
    ASSERT_EQ(hat->getIndexCount(), 6u);
    // Every index names a vertex that the skin wrote with the position the geometry gives it.
    const f32 x[6] = {0.0f, 0.0f, 0.5f, 0.5f, 1.0f, 1.0f};
    const f32 y[6] = {-0.55f, -0.45f, -0.55f, -0.45f, -0.55f, -0.45f};
    for (u32 i = 0; i < 6; ++i)
    {
        const u16 v = hat->getIndices()[i];
        // A vertex that is indexed but not skinned would come back as -100 and fail both checks.
        const core::vector3df p = skinned(mesh, 1, v);
        EXPECT_NEAR(p.X, x[v], 1e-5) << i;
        EXPECT_NEAR(p.Y, y[v], 1e-5) << i;
    }
}

TEST_F(ColladaModularSkinnedMeshTest, ModuleChangesAndRefusals)
{
    CModularSkinnedMeshSceneNode* node = buildBars();
    CColladaModularSkinnedMesh* mesh = meshOf(node);
    ASSERT_NE(mesh, nullptr);
    const u32 skins = rootSkinCount();
    // One skin for the body and one for the hat. The body's second module is not chosen and so is
    // not listed.
    EXPECT_EQ(skins, 2u);
    scene::IMeshBuffer* before = mesh->getMeshBuffer(0);

    // The current module: nothing happens, not even a new assembly.
    EXPECT_TRUE(mesh->setCategoryModule(0, 0));
    // The same buffer address shows that the groups were not assembled again.
    EXPECT_EQ(mesh->getMeshBuffer(0), before);

    struct SCase
    {
        s32 Slot;
        s32 Module;
    };
    // In order: past the body's two modules, below -1, past the hat's single module, a module for
    // the slot without a category, a slot past the last, and a negative slot. Only -1 empties a
    // slot; -2 is an error.
    const SCase refused[] = {{0, 2}, {0, -2}, {1, 1}, {2, 0}, {3, -1}, {-1, 0}};
    for (const SCase& c : refused)
    {
        EXPECT_FALSE(mesh->setCategoryModule(c.Slot, c.Module)) << c.Slot << " " << c.Module;
        // A refused change must leave the choice in every slot as it was.
        EXPECT_EQ(mesh->getCurrentModuleId(0), 0);
        EXPECT_EQ(mesh->getCurrentModuleId(1), 0);
        EXPECT_EQ(mesh->getCurrentModuleId(2), -1);
    }
    EXPECT_TRUE(logged("outside the slot's category", ELL_WARNING));
    EXPECT_TRUE(logged("no such slot", ELL_WARNING));

    // Switching the body replaces its mesh in the root's list rather than adding to it.
    ASSERT_TRUE(mesh->setCategoryModule(0, 1));
    EXPECT_EQ(mesh->getCurrentModuleId(0), 1);
    EXPECT_EQ(rootSkinCount(), skins);
    // Every listed skin must be one of the two modules now in use. The count alone would not show
    // a replaced mesh that stayed listed in place of the new one.
    for (collada::CColladaSkinnedMesh* skin : static_cast<collada::CRootSceneNode*>(scene)->SkinnedMeshes)
        EXPECT_TRUE(skin == static_cast<void*>(mesh->getModuleMesh(0)) ||
                    skin == static_cast<void*>(mesh->getModuleMesh(1)));
    // A module built after construction found its joints: it skins to y 0.5.
    EXPECT_NEAR(skinned(mesh, 0, 5).Y, 0.55f, 1e-5);

    ASSERT_TRUE(mesh->setCategoryModule(1, -1));
    // The emptied hat slot takes its group with it, since no other module used the green material.
    EXPECT_EQ(mesh->getMeshBufferCount(), 1u);
    EXPECT_EQ(rootSkinCount(), skins - 1);
    // Going down to zero slots also removes the body, so neither groups nor listed skins remain.
    mesh->setModuleCount(0, true);
    EXPECT_EQ(mesh->getMeshBufferCount(), 0u);
    EXPECT_EQ(rootSkinCount(), 0u);
}

TEST_F(ColladaModularSkinnedMeshTest, AttributesSaveAndRestoreTheChoice)
{
    CModularSkinnedMeshSceneNode* node = buildBars();
    CColladaModularSkinnedMesh* mesh = meshOf(node);
    ASSERT_NE(mesh, nullptr);
    // Both slots are moved away from their defaults, so the saved state cannot be mistaken for a
    // freshly built one.
    ASSERT_TRUE(mesh->setCategoryModule(0, 1));
    ASSERT_TRUE(mesh->setCategoryModule(1, -1));

    io::CAttributes* attributes = new io::CAttributes();
    node->serializeAttributes(attributes);
    // Each category is saved under its own name with the module's name as the value; an empty slot
    // has a text of its own.
    EXPECT_STREQ(attributes->getAttributeAsEnumeration("body"), "#barB-skin");
    EXPECT_STREQ(attributes->getAttributeAsEnumeration("hat"), "not used (-1)");

    // The defaults are chosen again before restoring, so the checks pass only if deserializing
    // really changes both slots.
    ASSERT_TRUE(mesh->setCategoryModule(0, 0));
    ASSERT_TRUE(mesh->setCategoryModule(1, 0));
    node->deserializeAttributes(attributes);
    EXPECT_EQ(mesh->getCurrentModuleId(0), 1);
    EXPECT_EQ(mesh->getCurrentModuleId(1), -1);
    EXPECT_EQ(mesh->getMeshBufferCount(), 1u);
    // Restoring also has to bring the node's materials in line: with the hat gone one group is
    // left, and so one material.
    EXPECT_EQ(node->getMaterialCount(), 1u);
    // Gives back the reference that came with new.
    attributes->drop();
}

TEST_F(ColladaModularSkinnedMeshTest, GroupsNeverPassSixteenBitIndices)
{
    // Three modules of 30 000 vertices would wrap one group's 16-bit indices: the third opens a second group.
    CBdaeWriter writer;
    CBdaeWriter::SInstance modular = addModularBars(writer);
    // Two modules make 60 000 vertices, which 16-bit indices can still name; a third would make 90
    // 000, past 65 536.
    const u32 count = 30000;
    CBdaeWriter::SGeometry big;
    big.Id = "big";
    for (u32 v = 0; v < count; ++v)
        big.Positions.push_back({{static_cast<float>(v % 200) * 0.01f, static_cast<float>(v / 200) * 0.01f, 0.0f}});
    CBdaeWriter::SGeometryBuffer buffer;
    // The indices touch the first and the last vertices, so the range in use runs from 0 to 29 999
    // and the module counts with all its vertices although it draws only two triangles.
    buffer.Indices = {0,
                      1,
                      200,
                      static_cast<uint16_t>(count - 3),
                      static_cast<uint16_t>(count - 2),
                      static_cast<uint16_t>(count - 1)};
    big.Buffers.push_back(buffer);
    writer.Geometries.push_back(big);
    CBdaeWriter::SSkin skin = writer.Skins[0];
    skin.Id = "big-skin";
    skin.Source = "#big";
    skin.InfluenceCounts.assign(count, 1);
    // Two numbers for each influence and one influence per vertex, hence twice the vertex count.
    skin.Influences.assign(2 * count, 0);
    writer.Skins.push_back(skin);
    const int32_t red = modular.Categories[0].Modules[0].Bindings[0].Index;
    // A third category is needed for a third module; the loop below then gives all three the same
    // big skin and material.
    modular.Categories.push_back(modular.Categories[1]);
    for (CBdaeWriter::SModularCategory& category : modular.Categories)
    {
        category.Modules = {skinInstance("big-skin", red)};
        category.DefaultModule = "#big-skin";
    }
    addModularScene(writer, modular);
    CColladaModularSkinnedMesh* mesh = meshOf(build(writer));
    ASSERT_NE(mesh, nullptr);
    ASSERT_EQ(mesh->getMeshBufferCount(), 2u);
    EXPECT_EQ(group(mesh, 0)->getVertexCount(), 2 * count);
    // Entry 11 is the last index of the second module: 29 999 + 30 000 = 59 999.
    EXPECT_EQ(group(mesh, 0)->getIndices()[11], 2 * count - 1);
    EXPECT_EQ(group(mesh, 1)->getVertexCount(), count);
    // The new group counts from zero again, so the third module's last index is its own 29 999.
    EXPECT_EQ(group(mesh, 1)->getIndices()[5], count - 1);
}

TEST_F(ColladaModularSkinnedMeshTest, BadRecordsAreRefused)
{
    // One value below zero and one too large; both must be refused before any slot is made.
    const s32 extraSlots[] = {-1, 257};
    for (s32 extra : extraSlots)
    {
        CBdaeWriter writer;
        CBdaeWriter::SInstance modular = addModularBars(writer);
        modular.ExtraSlots = extra;
        addModularScene(writer, modular);
        EXPECT_EQ(build(writer), nullptr) << extra;
        // Only the modular skin is refused; the rest of the scene is still built.
        ASSERT_NE(scene, nullptr);
        EXPECT_TRUE(logged("extra slots outside", ELL_ERROR));
        // build() overwrites the member, so this round's scene has to be dropped before the next
        // one.
        scene->drop();
        scene = nullptr;
    }

    // A module whose controller is missing leaves its slot empty; the others are built.
    CBdaeWriter writer;
    CBdaeWriter::SInstance modular = addModularBars(writer);
    // The default is renamed along with the module, so the slot really asks for the controller
    // that does not exist.
    modular.Categories[0].Modules[0].Url = "#missing-skin";
    modular.Categories[0].DefaultModule = "#missing-skin";
    addModularScene(writer, modular);
    CColladaModularSkinnedMesh* mesh = meshOf(build(writer));
    ASSERT_NE(mesh, nullptr);
    // The slot reads as empty, not as holding a module without a mesh.
    EXPECT_EQ(mesh->getCurrentModuleId(0), -1);
    EXPECT_EQ(mesh->getCurrentModuleId(1), 0);
    EXPECT_TRUE(logged("module not built", ELL_WARNING));
}

TEST_F(ColladaModularSkinnedMeshTest, CountsTheBlockCannotBackAreRefused)
{
    // A block of 64 bytes: categories at 16, modules at 32.
    alignas(8) u8 bytes[64] = {};
    res::File block;
    block.data = bytes;
    block.size = sizeof(bytes);
    auto* category = reinterpret_cast<collada::SModularCategory*>(bytes + 16);
    // A count and an offset into the block. Two modules from byte 32 fit into the 32 bytes that
    // remain; five do not.
    category->Modules = {2, 32};
    struct SCase
    {
        const char* What;
        res::vector<collada::SModularCategory> Categories;
        s32 Modules;
        const char* Why;
    };
    // Each case spoils one count and leaves the other valid, so the reason given can be tied to
    // it. Negative counts must fail as well, and not pass as small numbers.
    const SCase cases[] = {
        {"fits", {1, 16}, 2, nullptr},
        {"categories past the end", {4, 16}, 2, "categories run past"},
        {"negative categories", {-1, 16}, 2, "categories run past"},
        {"modules past the end", {1, 16}, 5, "modules run past"},
        {"negative modules", {1, 16}, -3, "modules run past"},
    };
    for (const SCase& c : cases)
    {
        collada::SInstanceModularSkin instance{};
        instance.Categories = c.Categories;
        // The module count lives in the block itself, so it is rewritten for each case.
        category->Modules.Count = c.Modules;
        core::stringc why;
        // The check must succeed exactly when the case names no reason; the text is compared only
        // for the refusals.
        EXPECT_EQ(CColladaModularSkinnedMesh::check(block, instance, why), c.Why == nullptr) << c.What;
        if (c.Why)
        {
            EXPECT_NE(std::string(why.c_str()).find(c.Why), std::string::npos) << c.What << ": " << why.c_str();
        }
    }
}

TEST_F(ColladaModularSkinnedMeshTest, ExactAllocationAssemblesAlike)
{
    // The factory builds its modular skins with allocation 0: every group at its exact size.
    struct SExactFactory : collada::CColladaFactory
    {
        scene::IColladaMesh* createModularSkin(const CColladaDatabase& db, collada::SInstanceModularSkin* instance,
                                               collada::IRootSceneNode* root) override
        {
            // The 0 after the root is the allocation argument that this test is about.
            return new (EMH_DEFAULT) CColladaModularSkinnedMesh(db, instance, root, 0, true, nullptr);
        }
    } factory;
    CBdaeWriter writer;
    CBdaeWriter::SInstance modular = addModularBars(writer);
    modular.Categories[1].Modules[0].Bindings[0].Index = modular.Categories[0].Modules[0].Bindings[0].Index;
    addModularScene(writer, modular);
    // Loaded directly, since build() always uses the default factory.
    scene = CColladaDatabase::constructScene(writeScene(writer, "exact.bdae").c_str(), false, &factory);
    ASSERT_NE(scene, nullptr);
    CColladaModularSkinnedMesh* mesh = meshOf(
        static_cast<CModularSkinnedMeshSceneNode*>(scene->getSceneNodeFromType(scene::ESNT_COLLADA_MODULAR_SKIN)));
    ASSERT_NE(mesh, nullptr);
    ASSERT_EQ(mesh->getMeshBufferCount(), 1u);
    EXPECT_EQ(group(mesh, 0)->getIndexCount(), 24u);
    // The last index of a bar is 3, and the second bar is moved up by the first one's 6 vertices.
    EXPECT_EQ(group(mesh, 0)->getIndices()[23], 3 + 6);
    EXPECT_NEAR(skinned(mesh, 0, 11).Y, -0.45f, 1e-5);
    // With no spare room from the first assembly, a module change must still produce a group that
    // skins correctly.
    ASSERT_TRUE(mesh->setCategoryModule(0, 1));
    EXPECT_NEAR(skinned(mesh, 0, 5).Y, 0.55f, 1e-5);
}

TEST_F(ColladaModularSkinnedMeshTest, MeshWithoutANodeLeavesNoSkinsToAttach)
{
    // The factory makes no node: the modular mesh goes while the scene is being built, and its modules must not
    // stay listed for the joints to be looked up afterwards.
    struct SNoNodeFactory : collada::CColladaFactory
    {
        scene::CColladaMeshSceneNode* createModularSkinNode(const CColladaDatabase&, scene::IColladaMesh*,
                                                            collada::IRootSceneNode*, void*) override
        {
            // Without a node nobody keeps the mesh, so it is destroyed in the middle of the build
            // with its default modules already made.
            return nullptr;
        }
    } factory;
    CBdaeWriter writer;
    addModularScene(writer, addModularBars(writer));
    scene = CColladaDatabase::constructScene(writeScene(writer, "nonode.bdae").c_str(), false, &factory);
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(scene->getSceneNodeFromType(scene::ESNT_COLLADA_MODULAR_SKIN), nullptr);
    // An entry left in the list would point to a destroyed skin when the joints are looked up.
    EXPECT_EQ(rootSkinCount(), 0u);
}

} // namespace
} // namespace test
} // namespace irr
