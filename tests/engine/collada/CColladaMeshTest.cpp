// Static meshes of scene files on the null driver: buffers over the file data, the refusal of records that would
// read outside the block, and how the mesh node registers its buffers.
#include "engine/collada/CColladaDatabase.h"
#include "engine/collada/CColladaMesh.h"
#include "engine/io/IAttributes.h"
#include "engine/scene/CColladaMeshBuffer.h"
#include "engine/scene/CColladaMeshSceneNode.h"
#include "engine/video/IVideoDriver.h"
#include "tests/engine/collada/MeshSceneBuilders.h"
#include "tests/engine/collada/SceneFileFixture.h"

#include <cstring>

namespace irr
{
namespace test
{
namespace
{

using collada::CColladaDatabase;
using scene::CColladaMeshSceneNode;
using scene::ISceneNode;

// Fixture for tests that damage or vary a mesh file before loading it. bytesOf() turns a writer
// into file bytes and records where the mesh and buffer records lie, a test may then overwrite
// fields with patch(), and construct() writes the bytes out and loads them. The offsets belong to
// the writer last given to bytesOf(), so patching has to come after that call and before
// construct().
class ColladaMeshTest : public SceneFileFixture
{
protected:
    // The scene is dropped before the base fixture is torn down, because a living scene still
    // holds its file in the cache.
    void TearDown() override
    {
        if (scene)
            scene->drop();
        SceneFileFixture::TearDown();
    }

    //! The file of writer (one quad scene unless it has geometry) as bytes; meshAt and buffersAt are set.
    std::vector<u8> bytesOf(CBdaeWriter& writer)
    {
        // Only empty lists are filled, so a test sets just the part it is about. The defaults lean
        // on each other by index: the material names effect 0 and the node binds material 0.
        if (writer.Geometries.empty())
            writer.Geometries.push_back(makeQuad("quad"));
        if (writer.Effects.empty())
            writer.Effects.push_back(colourEffect("e", 1, 2, 3));
        if (writer.Materials.empty())
            writer.Materials.push_back(makeMaterial("m", 0));
        if (writer.VisualScenes.empty())
            addVisualScene(writer, {meshNode("quad", writer.Geometries[0].Id, {0})});
        // The record offsets are asked for after build(), once the file has been laid out.
        std::vector<u8> bytes = writer.build();
        meshAt = writer.block().fileOffset(writer.placed().Meshes[0]);
        // A count and a file offset sit side by side in the mesh record: the buffer count at byte
        // 12 and the offset of the buffer records at byte 16.
        std::memcpy(&buffersAt, bytes.data() + meshAt + 16, 4);
        return bytes;
    }

    // Loads the bytes and returns the first mesh node. The previous scene is dropped first, so a
    // test can call this in a loop, but node and buffer pointers from the call before must not be
    // used afterwards. A scene that was attached to the root has to be removed by the test, since
    // the root holds it too.
    CColladaMeshSceneNode* construct(const std::vector<u8>& bytes)
    {
        if (scene)
            scene->drop();
        scene = CColladaDatabase::constructScene(writeBytes(bytes, "mesh.bdae").c_str(), false,
                                                 &CColladaDatabase::DefaultFactory);
        // Null has two meanings for the caller: no scene at all, or a scene without a mesh node.
        // Tests of refused geometry tell them apart by looking at the scene member.
        if (!scene)
            return nullptr;
        return static_cast<CColladaMeshSceneNode*>(scene->getSceneNodeFromType(scene::ESNT_COLLADA_MESH));
    }

    // Overwrites sizeof(T) bytes at a file offset, which must lie wholly inside bytes. Callers
    // name T because a bare literal would be taken as an int: patch<s16> at the minimum index
    // writes 2 bytes, while 4 would also overwrite the maximum behind it.
    template <class T> static void patch(std::vector<u8>& bytes, u32 at, T value)
    {
        std::memcpy(bytes.data() + at, &value, sizeof(T));
    }

    // Counterpart of patch(), used to follow offsets stored in the file. Copying with memcpy
    // avoids any demand on the alignment of the position.
    template <class T> static T read(const std::vector<u8>& bytes, u32 at)
    {
        T value;
        std::memcpy(&value, bytes.data() + at, sizeof(T));
        return value;
    }

    // The fixture's own reference. A test that drops the scene itself must set this to null, or
    // TearDown() would drop it a second time.
    ISceneNode* scene = nullptr;
    // File offset of the first mesh record, set by bytesOf().
    u32 meshAt = 0;
    // File offset of the first buffer record of that mesh, set by bytesOf().
    u32 buffersAt = 0;
};

// Reads the untouched quad back through the buffer interface, as the baseline for the tests that
// patch it.
TEST_F(ColladaMeshTest, QuadBufferPointsIntoTheFile)
{
    CBdaeWriter writer;
    CColladaMeshSceneNode* node = construct(bytesOf(writer));
    ASSERT_NE(node, nullptr);
    scene::IMeshBuffer* buffer = node->getMeshBuffer(0);
    ASSERT_NE(buffer, nullptr);
    EXPECT_EQ(buffer->getVertexType(), video::EVT_COMPONENT_ARRAYS);
    EXPECT_EQ(buffer->getPrimitiveType(), scene::EPT_TRIANGLES);
    EXPECT_EQ(buffer->getVertexCount(), 4u);
    EXPECT_EQ(buffer->getVertexIndexStart(), 0u);
    // The end is one past the highest vertex used: the record's maximum is 3, so the range is 0 to
    // 4 and matches the vertex count.
    EXPECT_EQ(buffer->getVertexIndexEnd(), 4u);
    EXPECT_EQ(buffer->getIndexCount(), 6u);
    EXPECT_EQ(buffer->getPosition(2), core::vector3df(0.5f, 0.5f, 0.0f));
    EXPECT_EQ(buffer->getTCoords(1, 0), core::vector2df(1.0f, 1.0f));
    EXPECT_EQ(buffer->getNormal(3), core::vector3df(0.0f, 0.0f, 1.0f));
    EXPECT_EQ(buffer->getBoundingBox().MinEdge, core::vector3df(-0.5f, -0.5f, 0.0f));
    EXPECT_EQ(buffer->getBufferFlag(), 0);
    // Past the buffers and materials: null.
    EXPECT_EQ(node->getMeshBuffer(1), nullptr);
    EXPECT_EQ(node->getMaterial(1), nullptr);
    EXPECT_EQ(node->getMaterialCount(), 1u);
    EXPECT_EQ(node->getType(), scene::ESNT_COLLADA_MESH);
    EXPECT_STREQ(node->getUID(), "quad");
}

TEST_F(ColladaMeshTest, PrimitiveKindsMapToEngineTypes)
{
    // The position in this table is the kind stored in the file, so the order matters: 1 must give
    // a triangle strip and 4 a line loop.
    const scene::E_PRIMITIVE_TYPE expected[5] = {scene::EPT_TRIANGLES, scene::EPT_TRIANGLE_STRIP, scene::EPT_LINES,
                                                 scene::EPT_LINE_STRIP, scene::EPT_LINE_LOOP};
    for (s32 kind = 0; kind < 5; ++kind)
    {
        CBdaeWriter writer;
        std::vector<u8> bytes = bytesOf(writer);
        // The kind is the first field of the buffer record. The six indices stay as they are, so
        // only the mapping differs between the rounds.
        patch<s32>(bytes, buffersAt, kind);
        CColladaMeshSceneNode* node = construct(bytes);
        ASSERT_NE(node, nullptr) << kind;
        EXPECT_EQ(node->getMeshBuffer(0)->getPrimitiveType(), expected[kind]);
    }
}

TEST_F(ColladaMeshTest, InterleavedQuantisedSourcesCarryScaleAndOffset)
{
    CBdaeWriter writer;
    CBdaeWriter::SGeometry g = makeQuad("quad");
    g.Interleaved = true;
    g.PositionType = CBdaeWriter::ET_SHORT;
    g.TexCoordType = CBdaeWriter::ET_BYTE;
    // A second layer with the same coordinates lets the test compare a quantised layer with one
    // left as floats.
    g.TexCoords1 = g.TexCoords;
    writer.Geometries.push_back(g);
    CColladaMeshSceneNode* node = construct(bytesOf(writer));
    ASSERT_NE(node, nullptr);
    scene::IMeshBuffer* buffer = node->getMeshBuffer(0);
    // The cast holds because these buffers have the vertex type EVT_COMPONENT_ARRAYS, where
    // getVertices() gives the array descriptions and not the vertices themselves.
    const auto* arrays = static_cast<const video::S3DVertexComponentArrays*>(buffer->getVertices());
    EXPECT_EQ(arrays->Position.Type, static_cast<u32>(video::EVCT_SHORT));
    // The quad is 1 unit wide, from -0.5 to 0.5, and a 16-bit value has 65535 steps from -32768 to
    // 32767, so one step is 1/65535. The byte texture coordinates have 255 steps over the same
    // length.
    EXPECT_FLOAT_EQ(arrays->PositionScale.X, 1.0f / 65535.0f);
    EXPECT_EQ(arrays->TexCoord[0].Type, static_cast<u32>(video::EVCT_BYTE));
    EXPECT_FLOAT_EQ(arrays->TexCoord[0].Scale.X, 1.0f / 255.0f);
    // Layer 1 is a float layer here and never takes quantisation.
    EXPECT_EQ(arrays->TexCoord[1].Scale, core::vector3df(0.0f, 0.0f, 0.0f));
    // Interleaved attributes share one vertex record, so the step from vertex to vertex is the
    // same for each of them.
    EXPECT_EQ(arrays->Position.Stride, arrays->Normal.Stride);
    EXPECT_EQ(arrays->Position.Stride, arrays->TexCoord[1].Stride);
    // Raw 16-bit positions: the const reader gives no float position, the writable one the raw address.
    const scene::IMeshBuffer* constant = buffer;
    EXPECT_EQ(constant->getPosition(0), core::vector3df(0.0f, 0.0f, 0.0f));
    EXPECT_EQ(static_cast<void*>(&buffer->getPosition(0)), arrays->Position.Pointer);
    s16 raw[3];
    std::memcpy(raw, arrays->Position.Pointer, sizeof(raw));
    // The first vertex is the corner at -0.5, -0.5, the lowest value on both axes, so it is stored
    // as the lowest 16-bit number.
    EXPECT_EQ(raw[0], -32768);
    EXPECT_EQ(raw[1], -32768);
}

// A geometry with no positions and one buffer with no indices is accepted as empty, not refused as
// damaged. The source descriptions must then have null pointers, and the position type still reads
// as float.
TEST_F(ColladaMeshTest, SeparateLayoutWithoutPositionsHasNoVertices)
{
    CBdaeWriter writer;
    CBdaeWriter::SGeometry g;
    g.Id = "empty";
    g.Buffers.push_back({});
    writer.Geometries.push_back(g);
    CColladaMeshSceneNode* node = construct(bytesOf(writer));
    ASSERT_NE(node, nullptr);
    scene::IMeshBuffer* buffer = node->getMeshBuffer(0);
    EXPECT_EQ(buffer->getVertexCount(), 0u);
    const auto* arrays = static_cast<const video::S3DVertexComponentArrays*>(buffer->getVertices());
    EXPECT_EQ(arrays->Position.Pointer, nullptr);
    EXPECT_EQ(arrays->Position.Type, static_cast<u32>(video::EVCT_FLOAT));
    EXPECT_EQ(arrays->TexCoord[0].Pointer, nullptr);
    // Drawing it does nothing harmful.
    smgr->getRootSceneNode()->addChild(scene);
    smgr->drawAll();
    // Takes the scene off the root again, leaving the fixture's reference for TearDown() to drop.
    scene->remove();
}

TEST_F(ColladaMeshTest, BadRecordsAreRefusedWithALogLine)
{
    // The cases are lambdas without captures, which convert to plain function pointers. They
    // cannot see the fixture's members, so the offsets come in as arguments, and patch() and
    // read() are static for the same reason.
    struct SCase
    {
        const char* What;
        // Patches the file: bytes, mesh record, buffer record.
        void (*Patch)(std::vector<u8>&, u32, u32);
    };
    // Offsets used below, from the buffer record: kind 0, position source 16, index count 24,
    // index data 28, minimum 32, maximum 34. From the mesh record: sources 8, buffer count 12.
    // From a source: value count 4, data 8, type 12. With four vertices the valid range is 0 to 3,
    // so a maximum of 4 is already one too far.
    const SCase cases[] = {
        {"primitive kind 5", [](std::vector<u8>& b, u32, u32 buf) { patch<s32>(b, buf, 5); }},
        {"primitive kind -1", [](std::vector<u8>& b, u32, u32 buf) { patch<s32>(b, buf, -1); }},
        {"min above max",
         [](std::vector<u8>& b, u32, u32 buf) { patch<s16>(b, buf + 32, 3), patch<s16>(b, buf + 34, 2); }},
        {"negative min", [](std::vector<u8>& b, u32, u32 buf) { patch<s16>(b, buf + 32, -1); }},
        {"max past the vertices", [](std::vector<u8>& b, u32, u32 buf) { patch<s16>(b, buf + 34, 4); }},
        {"index outside the range",
         [](std::vector<u8>& b, u32, u32 buf) { patch<u16>(b, read<u32>(b, buf + 28) + 4, 7); }},
        {"index count past the block", [](std::vector<u8>& b, u32, u32 buf) { patch<u32>(b, buf + 24, 0x40000000u); }},
        {"source naming no source", [](std::vector<u8>& b, u32, u32 buf) { patch<s8>(b, buf + 16, 100); }},
        {"source type 5", [](std::vector<u8>& b, u32 mesh, u32) { patch<s32>(b, read<u32>(b, mesh + 8) + 12, 5); }},
        {"value count past the block",
         [](std::vector<u8>& b, u32 mesh, u32) { patch<s32>(b, read<u32>(b, mesh + 8) + 4, 0x7FFFFFF0); }},
        {"buffer count past the block", [](std::vector<u8>& b, u32 mesh, u32) { patch<u32>(b, mesh + 12, 1000000u); }},
        {"misaligned positions",
         [](std::vector<u8>& b, u32 mesh, u32)
         {
             // Moving the data by 2 bytes breaks the 4-byte alignment of the floats.
             const u32 data = read<u32>(b, mesh + 8) + 8;
             patch<u32>(b, data, read<u32>(b, data) + 2);
         }},
    };
    for (const SCase& c : cases)
    {
        CBdaeWriter writer;
        std::vector<u8> bytes = bytesOf(writer);
        c.Patch(bytes, meshAt, buffersAt);
        // Cleared for each case, so a line logged by the case before cannot satisfy the checks
        // below.
        logger->entries.clear();
        // Only the mesh node is missing; the scene around it must survive.
        EXPECT_EQ(construct(bytes), nullptr) << c.What;
        ASSERT_NE(scene, nullptr) << c.What;
        // The node the instance stood in is still built.
        EXPECT_NE(scene->getSceneNodeFromName("quad"), nullptr) << c.What;
        EXPECT_TRUE(logged("geometry \"quad\" not built", ELL_ERROR)) << c.What;
        EXPECT_TRUE(logged("mesh.bdae", ELL_ERROR)) << c.What;
    }
}

// A bad material is milder than a bad mesh record: the node and its buffer are built, and only the
// material slot stays null.
TEST_F(ColladaMeshTest, BadMaterialIndicesLeaveTheBufferItsOwnMaterial)
{
    struct SCase
    {
        const char* What;
        void (*Change)(CBdaeWriter&);
    };
    const SCase cases[] = {
        {"effect out of range", [](CBdaeWriter& w) { w.Materials[0].Effect = 5; }},
        {"image out of range", [](CBdaeWriter& w) { w.Materials[0].Image = 3; }},
        {"sampler out of range",
         [](CBdaeWriter& w) { w.Effects[0] = textureEffect("e", 0), w.Effects[0].Diffuse.Textures[0].Sampler = 4; }},
        {"surface out of range", [](CBdaeWriter& w) { w.Effects[0] = textureEffect("e", 9); }},
    };
    for (const SCase& c : cases)
    {
        CBdaeWriter writer;
        // Filled before Change runs, since the cases edit Materials[0] and Effects[0]. bytesOf()
        // then leaves both lists alone and adds only the quad and its scene.
        writer.Images.push_back({"i", "i.tga", 0});
        writer.Effects.push_back(colourEffect("e", 1, 2, 3));
        writer.Materials.push_back(makeMaterial("m", 0));
        c.Change(writer);
        logger->entries.clear();
        CColladaMeshSceneNode* node = construct(bytesOf(writer));
        ASSERT_NE(node, nullptr) << c.What;
        EXPECT_TRUE(logged("material \"m\" not built", ELL_ERROR)) << c.What;
        EXPECT_EQ(node->getMaterial(0), nullptr) << c.What;
        // Drawn with the buffer's own default material.
        smgr->getRootSceneNode()->addChild(scene);
        smgr->drawAll();
        EXPECT_EQ(smgr->getParameters()->getAttributeAsInt("drawn"), 1) << c.What;
        scene->remove();
    }
}

TEST_F(ColladaMeshTest, BindingsFewerOrMoreThanBuffers)
{
    // Two buffers, one binding: the second buffer has no material and draws with its own after a warning.
    CBdaeWriter writer;
    CBdaeWriter::SGeometry g = makeQuad("quad");
    // The copy draws the same quad again, so the two buffers differ only in whether a binding
    // exists for them.
    g.Buffers.push_back(g.Buffers[0]);
    writer.Geometries.push_back(g);
    logger->entries.clear();
    CColladaMeshSceneNode* node = construct(bytesOf(writer));
    ASSERT_NE(node, nullptr);
    EXPECT_NE(node->getMaterial(0), nullptr);
    EXPECT_EQ(node->getMaterial(1), nullptr);
    EXPECT_TRUE(logged("default material", ELL_WARNING));
    smgr->getRootSceneNode()->addChild(scene);
    smgr->drawAll();
    // The count goes up per buffer, not per node: one node with two buffers gives 2.
    EXPECT_EQ(smgr->getParameters()->getAttributeAsInt("drawn"), 2);
    scene->remove();

    // One buffer, three bindings: the extras are ignored.
    CBdaeWriter more;
    // This writer gets its geometry and material from bytesOf(), which keeps the visual scene made
    // here.
    addVisualScene(more, {meshNode("quad", "quad", {0, 0, 0})});
    node = construct(bytesOf(more));
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->getMaterialCount(), 1u);
}

TEST_F(ColladaMeshTest, RegistrationFollowsVisibilityAndCulling)
{
    CBdaeWriter writer;
    CBdaeWriter::SNode parent = meshNode("parent", "quad", {0});
    parent.Children.push_back(meshNode("child", "quad", {0}, 0.0f, 0.0f, 0.0f));
    addVisualScene(writer, {parent});
    ASSERT_NE(construct(bytesOf(writer)), nullptr);
    smgr->getRootSceneNode()->addChild(scene);
    // Finds the named node, then the first mesh node from there down. For the parent this relies
    // on its own mesh being reached before the child's.
    auto meshOf = [&](const char* name)
    {
        return static_cast<CColladaMeshSceneNode*>(
            scene->getSceneNodeFromName(name)->getSceneNodeFromType(scene::ESNT_COLLADA_MESH));
    };
    CColladaMeshSceneNode* parentMesh = meshOf("parent");
    CColladaMeshSceneNode* childMesh = meshOf("child");

    smgr->drawAll();
    EXPECT_EQ(smgr->getParameters()->getAttributeAsInt("drawn"), 2);
    EXPECT_TRUE(parentMesh->getMeshBuffer(0)->isInFrame());

    // Hidden: nothing registered and its buffers leave the frame.
    parentMesh->setVisible(false);
    // Hiding clears the flag at once, without waiting for the next drawAll().
    EXPECT_FALSE(parentMesh->getMeshBuffer(0)->isInFrame());
    smgr->drawAll();
    // The mesh node is hidden, not the scene node that holds it, so the child's quad is still
    // drawn: 2 - 1 = 1.
    EXPECT_EQ(smgr->getParameters()->getAttributeAsInt("drawn"), 1);
    parentMesh->setVisible(true);

    // Read-only materials can be switched off again.
    parentMesh->setReadOnlyMaterials(true);
    EXPECT_TRUE(parentMesh->isReadOnlyMaterials());
    parentMesh->setReadOnlyMaterials(false);
    EXPECT_FALSE(parentMesh->isReadOnlyMaterials());
    (void)childMesh;
    scene->remove();
}

TEST_F(ColladaMeshTest, ImageRecordOverlappingTheHeaderLeavesTheRootInPlace)
{
    // A damaged file whose image library starts inside the header: preparing the image writes its texture field
    // over the header's root slot. The root found at load stays the root, and the scene still lets its file go.
    CBdaeWriter writer;
    std::vector<u8> bytes = bytesOf(writer);
    // The header keeps the root's offset at byte 28.
    const u32 root = read<u32>(bytes, 28);
    patch<s32>(bytes, root + 52, 1);
    // With one image placed at byte 12, a field 16 bytes into its record falls on 12 + 16 = 28,
    // the slot just read.
    patch<u32>(bytes, root + 56, 12);
    CColladaMeshSceneNode* node = construct(bytes);
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(cache->getFileCount(), 1u);
    scene->drop();
    scene = nullptr;
    // The scene must find its way back to its file from the root it kept, or the file would stay
    // in the cache.
    EXPECT_EQ(cache->getFileCount(), 0u);
}

} // namespace
} // namespace test
} // namespace irr

namespace irr
{
namespace test
{
namespace
{

// Covers both outcomes of an instance that names another file, told apart by the cache's file
// count.
TEST_F(ColladaMeshTest, ExternalFileWithoutTheGeometryLeavesTheCache)
{
    CBdaeWriter other;
    other.Geometries.push_back(makeQuad("elsewhere"));
    writeScene(other, "other.bdae");
    CBdaeWriter writer;
    CBdaeWriter::SNode node = meshNode("quad", "missing", {0});
    node.Instances[0].File = "other.bdae";
    addVisualScene(writer, {node});
    logger->entries.clear();
    // bytesOf() gives the writer a quad named "quad", so neither "missing" nor, further down,
    // "elsewhere" can be found in the scene's own file.
    EXPECT_EQ(construct(bytesOf(writer)), nullptr);
    EXPECT_TRUE(logged("Geometry not found", ELL_ERROR));
    // Only the scene's own file stays while the scene lives; the other one was let go at once.
    EXPECT_EQ(cache->getFileCount(), 1u);

    // Found there, the geometry's mesh holds the other file until it goes.
    CBdaeWriter found;
    CBdaeWriter::SNode foundNode = meshNode("quad", "elsewhere", {0});
    foundNode.Instances[0].File = "other.bdae";
    addVisualScene(found, {foundNode});
    EXPECT_NE(construct(bytesOf(found)), nullptr);
    // construct() has dropped the first scene, so the two files are this scene's own and
    // other.bdae.
    EXPECT_EQ(cache->getFileCount(), 2u);
    scene->drop();
    scene = nullptr;
    EXPECT_EQ(cache->getFileCount(), 0u);
}

} // namespace
} // namespace test
} // namespace irr
