// The mesh loaders of the stock formats, over the sample meshes the content builder writes into the demo bundle:
// every format gives the same crate in our axes, with its material, texture, fronts and frames; damaged files give
// null and one error line naming them.
#include "engine/io/IAttributes.h"
#include "engine/io/IFileSystem.h"
#include "engine/io/IReadFile.h"
#include "engine/scene/CMeshBuffer.h"
#include "engine/scene/CSkinnedMesh.h"
#include "engine/scene/IAnimatedMesh.h"
#include "engine/scene/IMeshBuffer.h"
#include "engine/scene/IMeshCache.h"
#include "engine/video/ITexture.h"
#include "tests/SharedDemoBundle.h"
#include "tests/engine/collada/SceneFileFixture.h"
#include "tools/content/CDemoMeshSamples.h"
#include "tools/content/CMeshFormatWriter.h"
#include "tools/content/CXBinaryWriter.h"
#include "tools/content/SPixelImage.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

namespace
{

using namespace irr;
using content::CDemoMeshSamples;
using content::CMeshFormatWriter;
using content::SSampleMesh;

class MeshFileLoaderTest : public irr::test::SceneFileFixture
{
protected:
    void SetUp() override
    {
        SceneFileFixture::SetUp();
        // Paths kept, so the mesh files find what lies beside them the way they name it.
        const std::string archive = (testsupport::sharedDemoBundle() / "data.bar").string();
        ASSERT_TRUE(device->getFileSystem()->addZipFileArchive(archive.c_str(), true, false));
    }

    //! The mesh of bytes handed over as an open file of that name.
    scene::IAnimatedMesh* meshOf(const std::vector<u8>& bytes, const char* name)
    {
        io::IReadFile* file = memoryFile(bytes, name);
        scene::IAnimatedMesh* mesh = smgr->getMesh(file);
        file->drop();
        return mesh;
    }

    size_t errorLines() const
    {
        size_t count = 0;
        for (const auto& entry : logger->entries)
            count += entry.level == ELL_ERROR;
        return count;
    }
};

struct SMeshStats
{
    u32 triangles = 0;
    core::aabbox3df box;
    // Sum over the triangles of (b - a) x (c - a) against the way out of the crate: our fronts give a negative sum.
    f64 frontSense = 0.0;
};

SMeshStats statsOf(scene::IMesh* mesh)
{
    SMeshStats stats;
    stats.box = mesh->getBoundingBox();
    const core::vector3df centre = stats.box.getCenter();
    for (u32 b = 0; b < mesh->getMeshBufferCount(); ++b)
    {
        scene::IMeshBuffer* buffer = mesh->getMeshBuffer(b);
        const u16* indices = buffer->getIndices();
        for (u32 i = 0; i + 2 < buffer->getIndexCount(); i += 3)
        {
            const core::vector3df a = buffer->getPosition(indices[i]);
            const core::vector3df ab = buffer->getPosition(indices[i + 1]) - a;
            const core::vector3df ac = buffer->getPosition(indices[i + 2]) - a;
            stats.frontSense += ab.crossProduct(ac).dotProduct(a - centre);
            ++stats.triangles;
        }
    }
    return stats;
}

struct SSample
{
    const char* File;
    bool Textured;
    bool Coloured;
    u32 Frames;
};

// The crate in our axes: left-handed, Y up, the right-handed original mirrored in X.
const SSample Samples[] = {
    {"crate.obj", true, true, 1},     {"crate.stl", false, false, 1}, {"crate_text.stl", false, false, 1},
    {"crate.3ds", true, true, 1},     {"crate.md2", true, false, 2},  {"crate.x", true, true, 1},
    {"crate_binary.x", true, true, 1},
    {"crate.irrmesh", true, true, 1}, {"crate.oct", true, false, 1},  {"crate.csm", true, true, 1},
    {"crate.lmts", true, false, 1},   {"crate.dmf", true, false, 1},  {"crate.my3d", true, true, 1},
};

TEST_F(MeshFileLoaderTest, EveryFormatGivesTheCrateInOurAxesWithItsMaterialAndFronts)
{
    const video::SColor crateColour(255, (CDemoMeshSamples::CRATE_RGB >> 16) & 0xFF,
                                    (CDemoMeshSamples::CRATE_RGB >> 8) & 0xFF, CDemoMeshSamples::CRATE_RGB & 0xFF);
    for (const SSample& sample : Samples)
    {
        SCOPED_TRACE(sample.File);
        const std::string name = std::string("Samples/Meshes/") + sample.File;
        scene::IAnimatedMesh* mesh = smgr->getMesh(name.c_str());
        ASSERT_NE(mesh, nullptr);
        EXPECT_EQ(mesh->getFrameCount(), sample.Frames);
        const SMeshStats stats = statsOf(mesh->getMesh(0));
        EXPECT_EQ(stats.triangles, 12u);
        EXPECT_LT(stats.frontSense, 0.0);
        const f32 tolerance = 0.05f; // positions packed in bytes lose a little
        EXPECT_NEAR(stats.box.MinEdge.X, -CDemoMeshSamples::CRATE_MAX[0], tolerance);
        EXPECT_NEAR(stats.box.MaxEdge.X, -CDemoMeshSamples::CRATE_MIN[0], tolerance);
        EXPECT_NEAR(stats.box.MinEdge.Y, CDemoMeshSamples::CRATE_MIN[1], tolerance);
        EXPECT_NEAR(stats.box.MaxEdge.Y, CDemoMeshSamples::CRATE_MAX[1], tolerance);
        EXPECT_NEAR(stats.box.MinEdge.Z, CDemoMeshSamples::CRATE_MIN[2], tolerance);
        EXPECT_NEAR(stats.box.MaxEdge.Z, CDemoMeshSamples::CRATE_MAX[2], tolerance);

        scene::IMeshBuffer* buffer = mesh->getMeshBuffer(0u);
        ASSERT_NE(buffer, nullptr);
        video::ITexture* texture = buffer->getMaterial().getTexture(0);
        if (sample.Textured)
        {
            ASSERT_NE(texture, nullptr);
            EXPECT_NE(std::string(texture->getName().c_str()).find("samples/meshes/crate.png"), std::string::npos);
        }
        else
            EXPECT_EQ(texture, nullptr);
        // Without vertex colours of their own, the vertices take the material's colour, so lit or not the crate
        // shows it.
        const video::SColor expected = sample.Coloured ? crateColour : video::SColor(255, 255, 255, 255);
        // Lightmap vertices begin as standard ones do.
        ASSERT_TRUE(buffer->getVertexType() == video::EVT_STANDARD || buffer->getVertexType() == video::EVT_2TCOORDS);
        const auto* vertices = static_cast<const video::S3DVertex*>(buffer->getVertices());
        EXPECT_EQ(vertices[0].Color.color, expected.color);
        EXPECT_EQ(buffer->getMaterial().DiffuseColor.color, expected.color);
    }
    EXPECT_EQ(errorLines(), 0u);
}

TEST_F(MeshFileLoaderTest, VertexAnimatedFramesComeThroughGetMesh)
{
    scene::IAnimatedMesh* mesh = smgr->getMesh("Samples/Meshes/crate.md2");
    ASSERT_NE(mesh, nullptr);
    ASSERT_EQ(mesh->getFrameCount(), 2u);
    const SMeshStats first = statsOf(mesh->getMesh(0));
    const SMeshStats second = statsOf(mesh->getMesh(1));
    EXPECT_NEAR(first.box.MaxEdge.Y, CDemoMeshSamples::CRATE_MAX[1], 0.05f);
    EXPECT_NEAR(second.box.MaxEdge.Y, CDemoMeshSamples::STRETCHED_HEIGHT, 0.05f);
    EXPECT_NEAR(second.box.MinEdge.Y, first.box.MinEdge.Y, 0.05f);
    EXPECT_EQ(second.triangles, first.triangles);
    EXPECT_LT(second.frontSense, 0.0);
    // The animated mesh's box holds every frame.
    EXPECT_NEAR(mesh->getBoundingBox().MaxEdge.Y, CDemoMeshSamples::STRETCHED_HEIGHT, 0.05f);
}

TEST_F(MeshFileLoaderTest, LightmappedLevelsCarryTheirLightmapInTheSecondLayer)
{
    struct SLightmapped
    {
        const char* File;
        // Lightmaps held in the file become driver textures, which the null driver does not make; a lightmap named
        // as a file of its own is found beside the mesh.
        bool LightmapTextureFound;
    };
    const SLightmapped files[] = {
        {"crate.oct", false}, {"crate.csm", false}, {"crate.lmts", true}, {"crate.dmf", true}, {"crate.my3d", true}};
    for (const SLightmapped& file : files)
    {
        SCOPED_TRACE(file.File);
        scene::IAnimatedMesh* mesh = smgr->getMesh((std::string("Samples/Meshes/") + file.File).c_str());
        ASSERT_NE(mesh, nullptr);
        ASSERT_EQ(mesh->getMeshBufferCount(), 1u);
        scene::IMeshBuffer* buffer = mesh->getMeshBuffer(0u);
        ASSERT_EQ(buffer->getVertexType(), video::EVT_2TCOORDS);
        EXPECT_EQ(buffer->getMaterial().MaterialType, video::EMT_LIGHTMAP_M2);
        EXPECT_NE(buffer->getMaterial().getTexture(0), nullptr);
        video::ITexture* lightmap = buffer->getMaterial().getTexture(1);
        EXPECT_EQ(lightmap != nullptr, file.LightmapTextureFound);
        if (lightmap)
        {
            EXPECT_NE(std::string(lightmap->getName().c_str()).find("crate_lightmap.png"), std::string::npos);
        }
        // Lightmap coordinates come with every vertex (the samples repeat the texture's), and the texture's run over
        // the whole square.
        const auto* vertices = static_cast<const video::S3DVertex2TCoords*>(buffer->getVertices());
        core::vector2df low(1.0f, 1.0f), high(0.0f, 0.0f);
        for (u32 i = 0; i < buffer->getVertexCount(); ++i)
        {
            EXPECT_EQ(vertices[i].TCoords2, vertices[i].TCoords);
            low.X = std::min(low.X, vertices[i].TCoords.X), low.Y = std::min(low.Y, vertices[i].TCoords.Y);
            high.X = std::max(high.X, vertices[i].TCoords.X), high.Y = std::max(high.Y, vertices[i].TCoords.Y);
        }
        EXPECT_EQ(low, core::vector2df(0.0f, 0.0f));
        EXPECT_EQ(high, core::vector2df(1.0f, 1.0f));
    }
}

TEST_F(MeshFileLoaderTest, NamesAreOfferedInLowerCaseAndCachedAsGiven)
{
    // The archive ignores case, so the upper-case name opens; only a loader asked with the lower-case name takes it.
    scene::IAnimatedMesh* mesh = smgr->getMesh("Samples/Meshes/CRATE.OBJ");
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(smgr->getMeshCache()->getMeshByFilename("Samples/Meshes/CRATE.OBJ"), mesh);
    EXPECT_EQ(smgr->getMeshCache()->getMeshByFilename("samples/meshes/crate.obj"), nullptr);
    // A second call is answered from the cache.
    EXPECT_EQ(smgr->getMesh("Samples/Meshes/CRATE.OBJ"), mesh);
}

TEST_F(MeshFileLoaderTest, MeshesInMemoryLoadWithoutTheirSideFiles)
{
    // A file handed over open: the loaders read it as given, and find its texture through the file system.
    std::vector<u8> bytes;
    for (const auto& file : CDemoMeshSamples::getFiles())
        if (file.first == "Samples/Meshes/crate.x")
            bytes = file.second;
    io::IReadFile* file = memoryFile(bytes, "Samples/Meshes/crate.x");
    scene::IAnimatedMesh* mesh = smgr->getMesh(file);
    file->drop();
    ASSERT_NE(mesh, nullptr);
    EXPECT_NE(mesh->getMeshBuffer(0u)->getMaterial().getTexture(0), nullptr);
}

TEST_F(MeshFileLoaderTest, MeshTextSplitByACommentOrHeldInCDataReadsAsTheSameNumbers)
{
    std::string split;
    for (const auto& file : CDemoMeshSamples::getFiles())
        if (file.first == "Samples/Meshes/crate.irrmesh")
            split.assign(file.second.begin(), file.second.end());
    auto replace = [&split](const std::string& from, const std::string& to)
    {
        const size_t at = split.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        split.replace(at, from.size(), to);
    };
    // The comment sits between the first vertex's last two numbers: joined without a gap they would read as one.
    replace("ffd08030 0 1\n", "ffd08030 0<!-- split -->1\n");
    replace("<indices indexCount=\"36\">", "<indices indexCount=\"36\"><![CDATA[");
    replace("</indices>", "]]></indices>");

    scene::IAnimatedMesh* plain = smgr->getMesh("Samples/Meshes/crate.irrmesh");
    io::IReadFile* file = memoryFile(std::vector<u8>(split.begin(), split.end()), "Samples/Meshes/split.irrmesh");
    scene::IAnimatedMesh* read = smgr->getMesh(file);
    file->drop();
    ASSERT_NE(plain, nullptr);
    ASSERT_NE(read, nullptr);
    scene::IMeshBuffer* a = plain->getMeshBuffer(0u);
    scene::IMeshBuffer* b = read->getMeshBuffer(0u);
    ASSERT_EQ(b->getVertexCount(), a->getVertexCount());
    ASSERT_EQ(b->getIndexCount(), a->getIndexCount());
    const auto* va = static_cast<const video::S3DVertex*>(a->getVertices());
    const auto* vb = static_cast<const video::S3DVertex*>(b->getVertices());
    for (u32 i = 0; i < a->getVertexCount(); ++i)
    {
        EXPECT_EQ(vb[i].Pos, va[i].Pos) << i;
        EXPECT_EQ(vb[i].TCoords, va[i].TCoords) << i;
    }
    for (u32 i = 0; i < a->getIndexCount(); ++i)
        EXPECT_EQ(b->getIndices()[i], a->getIndices()[i]) << i;
    EXPECT_EQ(b->getMaterial().getTexture(0), a->getMaterial().getTexture(0));
    EXPECT_EQ(errorLines(), 0u);
}

// A box two high whose top four corners hang on the joint "Top", which rises by three over ten ticks.
const char* const RisingBoxX = R"(xof 0303txt 0032
Frame Root {
 FrameTransformMatrix { 1.0,0.0,0.0,0.0, 0.0,1.0,0.0,0.0, 0.0,0.0,1.0,0.0, 0.0,0.0,0.0,1.0;; }
 Frame Top {
  FrameTransformMatrix { 1.0,0.0,0.0,0.0, 0.0,1.0,0.0,0.0, 0.0,0.0,1.0,0.0, 0.0,0.0,0.0,1.0;; }
 }
 Mesh Box {
  8;
  0.0;0.0;0.0;, 1.0;0.0;0.0;, 1.0;0.0;1.0;, 0.0;0.0;1.0;,
  0.0;2.0;0.0;, 1.0;2.0;0.0;, 1.0;2.0;1.0;, 0.0;2.0;1.0;;
  12;
  3;0,1,2;, 3;0,2,3;, 3;4,6,5;, 3;4,7,6;, 3;0,4,5;, 3;0,5,1;,
  3;1,5,6;, 3;1,6,2;, 3;2,6,7;, 3;2,7,3;, 3;3,7,4;, 3;3,4,0;;
  XSkinMeshHeader { 1; 1; 1; }
  SkinWeights {
   "Top";
   4;
   4,5,6,7;
   1.0,1.0,1.0,1.0;
   1.0,0.0,0.0,0.0, 0.0,1.0,0.0,0.0, 0.0,0.0,1.0,0.0, 0.0,0.0,0.0,1.0;;
  }
 }
}
AnimTicksPerSecond { 10; }
AnimationSet Rise {
 Animation {
  { Top }
  AnimationKey { 2; 2; 0;3;0.0,0.0,0.0;;, 10;3;0.0,3.0,0.0;;; }
 }
}
)";

// RisingBoxX in the binary token form; the last weight's vertex index is lastWeight.
std::vector<u8> risingBoxBinary(u32 lastWeight)
{
    const std::vector<float> identity = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    content::CXBinaryWriter x;
    x.name("Frame");
    x.name("Root");
    x.open();
    x.name("FrameTransformMatrix");
    x.open();
    x.floats(identity);
    x.close();
    x.name("Frame");
    x.name("Top");
    x.open();
    x.name("FrameTransformMatrix");
    x.open();
    x.floats(identity);
    x.close();
    x.close();
    x.name("Mesh");
    x.name("Box");
    x.open();
    x.integers({8});
    x.floats({0, 0, 0, 1, 0, 0, 1, 0, 1, 0, 0, 1, 0, 2, 0, 1, 2, 0, 1, 2, 1, 0, 2, 1});
    x.integers({12, 3, 0, 1, 2, 3, 0, 2, 3, 3, 4, 6, 5, 3, 4, 7, 6, 3, 0, 4, 5, 3, 0, 5, 1,
                3,  1, 5, 6, 3, 1, 6, 2, 3, 2, 6, 7, 3, 2, 7, 3, 3, 3, 7, 4, 3, 3, 4, 0});
    x.name("XSkinMeshHeader");
    x.open();
    x.integers({1, 1, 1});
    x.close();
    x.name("SkinWeights");
    x.open();
    x.string("Top");
    x.integers({4, 4, 5, 6, lastWeight});
    std::vector<float> weights = {1, 1, 1, 1};
    weights.insert(weights.end(), identity.begin(), identity.end());
    x.floats(weights);
    x.close();
    x.close();
    x.close();
    x.name("AnimTicksPerSecond");
    x.open();
    x.integers({10});
    x.close();
    x.name("AnimationSet");
    x.name("Rise");
    x.open();
    x.name("Animation");
    x.open();
    x.open();
    x.name("Top");
    x.close();
    x.name("AnimationKey");
    x.open();
    x.integers({2, 2, 0, 3});
    x.floats({0, 0, 0});
    x.integers({10, 3});
    x.floats({0, 3, 0});
    x.close();
    x.close();
    x.close();
    const std::vector<u8>& bytes = x.bytes();
    return std::vector<u8>(bytes.begin(), bytes.end());
}

// Damaged files: each gives null and exactly one error line, which names it.
struct SMeshDamage
{
    const char* Name;
    std::vector<u8> Bytes;
};

std::vector<u8> sampleBytes(const std::string& file)
{
    for (const auto& entry : CDemoMeshSamples::getFiles())
        if (entry.first == "Samples/Meshes/" + file)
            return entry.second;
    return {};
}

std::vector<u8> text(const std::string& s)
{
    return std::vector<u8>(s.begin(), s.end());
}

std::vector<u8> truncated(const std::string& file, size_t keep)
{
    std::vector<u8> bytes = sampleBytes(file);
    bytes.resize(std::min(bytes.size(), keep));
    return bytes;
}

std::vector<u8> patched32(const std::string& file, size_t offset, u32 value)
{
    std::vector<u8> bytes = sampleBytes(file);
    std::memcpy(bytes.data() + offset, &value, 4);
    return bytes;
}

// The sample level's lines: 0 signature, 1 version, 2 name, ambient and shadow, 3 material count, 4 the material,
// 5 object count, 6 the object, 7 vertex count, 8 to 31 the vertices, 32 face count, 33 to 38 the crate's six
// sides (four corners each), 39 light count.
std::vector<std::string> dmfLines()
{
    const std::vector<u8> bytes = sampleBytes("crate.dmf");
    const std::string all(bytes.begin(), bytes.end());
    std::vector<std::string> lines;
    for (size_t at = 0; at < all.size();)
    {
        const size_t end = std::min(all.find("\r\n", at), all.size());
        lines.push_back(all.substr(at, end - at));
        at = end + 2;
    }
    return lines;
}

std::vector<u8> joined(const std::vector<std::string>& lines)
{
    std::string all;
    for (const std::string& line : lines)
        all += line + "\r\n";
    return text(all);
}

std::vector<u8> dmfLine(size_t index, const std::string& record)
{
    std::vector<std::string> lines = dmfLines();
    lines.at(index) = record;
    return joined(lines);
}

std::vector<std::string> fieldsOf(const std::string& record)
{
    std::vector<std::string> fields;
    for (size_t at = 0; at <= record.size();)
    {
        const size_t end = std::min(record.find(';', at), record.size());
        fields.push_back(record.substr(at, end - at));
        at = end + 1;
    }
    return fields;
}

std::string recordOf(const std::vector<std::string>& fields)
{
    std::string record;
    for (size_t f = 0; f < fields.size(); ++f)
        record += (f ? ";" : "") + fields[f];
    return record;
}

//! The sample level with field `field` of line `index` set to value; a negative field keeps the line's first
//! -field fields only.
std::vector<u8> dmfField(size_t index, int field, const std::string& value)
{
    std::vector<std::string> fields = fieldsOf(dmfLines().at(index));
    if (field < 0)
        fields.resize(static_cast<size_t>(-field));
    else
        fields.at(static_cast<size_t>(field)) = value;
    return dmfLine(index, recordOf(fields));
}

std::vector<u8> patchedText(const std::string& file, size_t offset, const std::string& text)
{
    std::vector<u8> bytes = sampleBytes(file);
    std::copy(text.begin(), text.end(), bytes.begin() + static_cast<long>(offset));
    return bytes;
}

//! The binary ".x" crate with one change to the mesh before it is written.
template <class Change> std::vector<u8> binaryCrate(Change change)
{
    content::SSampleMesh crate = content::CMeshFormatWriter::makeBox(
        "crate", CDemoMeshSamples::CRATE_MIN, CDemoMeshSamples::CRATE_MAX, CDemoMeshSamples::CRATE_RGB, "crate.png");
    change(crate);
    return content::CMeshFormatWriter::writeXBinary(crate);
}

//! The binary ".x" crate with the value of the first integer list holding the single number from set to to.
std::vector<u8> binaryCount(u32 from, u32 to)
{
    std::vector<u8> bytes = sampleBytes("crate_binary.x");
    const u8 list[] = {6, 0, 1, 0, 0, 0};
    for (size_t at = 16; at + 10 <= bytes.size(); ++at)
    {
        u32 value = 0;
        std::memcpy(&value, bytes.data() + at + 6, 4);
        if (std::equal(list, list + 6, bytes.begin() + static_cast<long>(at)) && value == from)
        {
            std::memcpy(bytes.data() + at + 6, &to, 4);
            break;
        }
    }
    return bytes;
}

//! The binary ".x" crate with the length of its first list of the token code and length from set to to.
std::vector<u8> binaryListLength(u16 code, u32 from, u32 to)
{
    std::vector<u8> bytes = sampleBytes("crate_binary.x");
    for (size_t at = 16; at + 6 <= bytes.size(); ++at)
    {
        u16 token = 0;
        u32 length = 0;
        std::memcpy(&token, bytes.data() + at, 2);
        std::memcpy(&length, bytes.data() + at + 2, 4);
        if (token == code && length == from)
        {
            std::memcpy(bytes.data() + at + 2, &to, 4);
            break;
        }
    }
    return bytes;
}

//! The ".x" crate with its material list's reference to its material replaced (text) or left out (binary).
std::vector<u8> crateWithoutMaterialReference(const std::string& replacement)
{
    const std::vector<u8> bytes = sampleBytes("crate.x");
    std::string text(bytes.begin(), bytes.end());
    const std::string reference = "{ crate_material }";
    text.replace(text.find(reference), reference.size(), replacement);
    return std::vector<u8>(text.begin(), text.end());
}

std::vector<u8> binaryCrateWithoutMaterialReference()
{
    std::vector<u8> bytes = sampleBytes("crate_binary.x");
    const std::string name = "crate_material";
    std::vector<u8> reference = {10, 0, 1, 0, static_cast<u8>(name.size()), 0, 0, 0};
    reference.insert(reference.end(), name.begin(), name.end());
    reference.insert(reference.end(), {11, 0});
    const auto at = std::search(bytes.begin(), bytes.end(), reference.begin(), reference.end());
    if (at != bytes.end())
        bytes.erase(at, at + static_cast<long>(reference.size()));
    return bytes;
}

//! The binary ".x" crate whose mesh's name token is turned into an integer list longer than the file.
std::vector<u8> binaryMeshNameAsLongList()
{
    std::vector<u8> bytes = sampleBytes("crate_binary.x");
    const u8 kind[] = {1, 0, 4, 0, 0, 0, 'M', 'e', 's', 'h'};
    const size_t at = static_cast<size_t>(std::search(bytes.begin(), bytes.end(), kind, kind + sizeof(kind)) -
                                          bytes.begin()) + sizeof(kind);
    const u16 list = 6;
    const u32 length = 0x01000000;
    if (at + 6 <= bytes.size())
    {
        std::memcpy(bytes.data() + at, &list, 2);
        std::memcpy(bytes.data() + at + 2, &length, 4);
    }
    return bytes;
}

TEST_F(MeshFileLoaderTest, DamagedFilesGiveNullAndOneErrorLineNamingThem)
{
    // The level rows below edit the sample by line; it must be laid out as they expect.
    const std::vector<std::string> level = dmfLines();
    ASSERT_EQ(level.size(), 40u);
    ASSERT_EQ(level[32], "6");
    ASSERT_EQ(fieldsOf(level[33]).size(), 22u);
    std::vector<std::string> withoutLights = level;
    withoutLights.pop_back();

    const std::vector<u8> irrmeshBytes = sampleBytes("crate.irrmesh");
    const std::string irrmesh(irrmeshBytes.begin(), irrmeshBytes.end());
    auto replaced = [&](const std::string& from, const std::string& to)
    {
        std::string copy = irrmesh;
        copy.replace(copy.find(from), from.size(), to);
        return text(copy);
    };
    // The skin name (64 bytes after the 68-byte header) without a terminating zero.
    std::string noIndices = RisingBoxX;
    noIndices.replace(noIndices.find("3;3,4,0;;"), 9, "0;;");
    std::string faceIndex = RisingBoxX;
    faceIndex.replace(faceIndex.find("3;3,4,0;;"), 9, "3;3,4,8;;");
    // An angle bracket that closes no GUID, then a corner past the points: the scan must not skip what follows.
    std::string strayAngle = faceIndex;
    strayAngle.replace(strayAngle.find(" Frame Top {"), 0, " <!--\n");
    std::string openQuote = faceIndex;
    openQuote.replace(openQuote.find(" Frame Top {"), 0, " \"\n");
    // A '#' inside a word starts no comment for the reader: it skips the word's block and reads the mesh after it.
    std::string hashWord = faceIndex;
    hashWord.replace(hashWord.find(" Mesh Box {"), 0, " extra#note { }");
    std::string weightIndex = RisingBoxX;
    weightIndex.replace(weightIndex.find("4,5,6,7;"), 8, "4,5,6,8;");
    // The reader takes a comma between digits of a float for its decimal point: "0,0" is one coordinate. Counted
    // as two numbers, the points would end a number early and the faces' count and indices would be read from
    // the points; the last corner, past the eight points, would go unseen.
    std::string commaPoint = faceIndex;
    commaPoint.replace(commaPoint.find("0.0;0.0;0.0;,"), 13, "0,0;0.0;0.0;,");
    commaPoint.replace(commaPoint.find("0.0;2.0;1.0;;"), 13, "0.0;2.0;1;;");
    // The fuzz target's shape: points and faces folded into one list by such commas, a word glued to a number,
    // and a corner past the points.
    std::string foldedFaces = RisingBoxX;
    const size_t points = foldedFaces.find("  0.0;0.0;0.0;,");
    foldedFaces.replace(points, foldedFaces.find("  XSkinMeshHeader") - points,
                        "  0.0;0.0;0.0;, 13;0,2,3;, 3;4,6,5;, 3;4,7,6;, 3;0,4,5;, 3;0,5,1;,\n"
                        "  3;1,5,6;, 3;1,6,2;, 3;2,6,7;, 3;2,7,3;, 3;3,8,4;, 3;3l4,0;;\n");
    std::vector<u8> unterminatedSkin = sampleBytes("crate.md2");
    std::fill(unterminatedSkin.begin() + 68, unterminatedSkin.begin() + 68 + 64, 'A');
    // The packed crate's picture made the largest allowed (4096 a side, at 656 and 660, unpacked size at 670), its
    // 99 packed bytes left as they are: far too few to give it.
    std::vector<u8> hugePicture = sampleBytes("crate_packed.my3d");
    for (const auto& patch :
         {std::make_pair(656u, 4096u), std::make_pair(660u, 4096u), std::make_pair(670u, 4096u * 4096u * 3u)})
        std::memcpy(hugePicture.data() + patch.first, &patch.second, 4);
    const SMeshDamage damages[] = {
        {"empty.obj", {}},
        {"half.md2", truncated("crate.md2", 200)},
        {"frames.md2", patched32("crate.md2", 40, 0x7FFFFFFF)}, // more frames than the file holds
        {"noframes.md2", patched32("crate.md2", 40, 0)},
        {"skinname.md2", unterminatedSkin},
        {"skins.md2", patched32("crate.md2", 20, 1000)},
        {"framesize.md2", patched32("crate.md2", 16, 392)}, // frames larger than their vertices
        {"half.3ds", truncated("crate.3ds", 60)},
        {"garbage.stl", text("solid x\nfacet normal 0 0 1\n outer loop\n vertex 1 2\n")},
        {"half.x", truncated("crate.x", 120)},
        {"control.x", patched32("crate.x", 40, 0x00010203)}, // control characters in a text file
        {"noindices.x", text(noIndices)},                      // a face without corners
        {"faceindex.x", text(faceIndex)},                      // a corner past the mesh's eight vertices
        {"strayangle.x", text(strayAngle)},
        {"openquote.x", text(openQuote)},
        {"hashword.x", text(hashWord)},
        {"weightindex.x", text(weightIndex)},                  // a bone weight past the mesh's vertices
        {"commapoint.x", text(commaPoint)},
        {"foldedfaces.x", text(foldedFaces)},
        {"binweight.x", risingBoxBinary(8)},
        {"bincorner.x", binaryCrate([](content::SSampleMesh& m) { m.Triangles[7] = 24; })}, // past 24 vertices
        {"binpoints.x", binaryCount(24, 0x7FFFFFFF)},           // more vertices than the file holds
        {"binhalf.x", truncated("crate_binary.x", 700)},
        // The frame's matrix list runs on past its sixteen numbers: the reader would take the rest of the file
        // for numbers out of step with its blocks.
        {"binlist.x", binaryListLength(7, 16, 17)},
        {"binempty.x", binaryListLength(6, 1, 0)}, // an empty list where the mesh's vertex count belongs
        {"binname.x", patched32("crate_binary.x", 18, 0x8000000A)}, // a name longer than the file
        {"binhead.x", binaryMeshNameAsLongList()}, // where the mesh's name belongs, a list past the end
        // Material lists with faces but no material: none at all, or one behind a word the reader skips it with.
        {"nomaterial.x", crateWithoutMaterialReference("")},
        {"skippedmaterial.x", crateWithoutMaterialReference("c { crate_material }")},
        {"binnomaterial.x", binaryCrateWithoutMaterialReference()},
        {"binfloats.x", patchedText("crate_binary.x", 12, "0016")}, // neither 32- nor 64-bit floats
        {"bzip.x", patchedText("crate_binary.x", 8, "bzip")},       // compressed
        {"tzip.x", patchedText("crate.x", 8, "tzip")},
        {"notxml.irrmesh", text("<mesh><buffer>")},
        {"root.irrmesh", replaced("<mesh ", "<mash ")},
        {"vertexcount.irrmesh", replaced("vertexCount=\"24\"", "vertexCount=\"4000000000\"")},
        {"fewvertices.irrmesh", replaced("vertexCount=\"24\"", "vertexCount=\"30\"")},
        {"indexcount.irrmesh", replaced("indexCount=\"36\"", "indexCount=\"35\"")},
        {"index.irrmesh", replaced("\n0 ", "\n99 ")},
        {"negative.irrmesh", replaced("\n0 ", "\n-1 ")},
        {"vertextype.irrmesh", replaced("type=\"standard\"", "type=\"quads\"")},
        // A whole, good buffer before the damage: the file is taken whole or not at all.
        {"unclosed.irrmesh", replaced("</mesh>", "")},
        {"secondbuffer.irrmesh",
         replaced("</mesh>", "<buffer><vertices vertexCount=\"3\">1 2</vertices><indices indexCount=\"3\">0 1 2"
                             "</indices></buffer></mesh>")},
        {"vertices.oct", patched32("crate.oct", 0, 0x10000000)}, // more vertices than the file holds
        {"faces.oct", patched32("crate.oct", 4, 0)},
        {"outside.oct", patched32("crate.oct", 20 + 36 * 28, 34)}, // the first face runs past the vertices
        {"short.oct", truncated("crate.oct", 19)},
        // The level's sections lie in order: the version, one group (24 bytes), the lightmap count at 32, its
        // sides at 36 and 40, its 64 bytes of pixels, the mesh count at 108, the surface of the mesh whose vertex
        // count is at 193 and whose triangles begin at 205 + 24 * 60.
        {"version.csm", patched32("crate.csm", 0, 3)},
        {"groups.csm", patched32("crate.csm", 4, 0x7FFFFFFF)},
        {"lightmapside.csm", patched32("crate.csm", 36, 100000)},
        {"lightmappixels.csm", patched32("crate.csm", 40, 4000)}, // more pixels than the file holds
        {"meshes.csm", patched32("crate.csm", 108, 0x10000000)},
        {"vertices.csm", patched32("crate.csm", 193, 70000)},
        {"index.csm", patched32("crate.csm", 205 + 24 * 60, 99)},
        {"half.csm", truncated("crate.csm", 400)},
        {"tag.lmts", patched32("crate.lmts", 0, 0x5354414C)},
        {"version.lmts", patched32("crate.lmts", 4, 5)},
        {"header.lmts", patched32("crate.lmts", 8, 0x7FFFFFFF)}, // sections beyond the end
        {"triangles.lmts", patched32("crate.lmts", 16, 0x7FFFFFFF)},
        {"vertexsize.lmts", patched32("crate.lmts", 20, 12 | (4u << 16))}, // vertices of 4 bytes
        {"subset.lmts", patched32("crate.lmts", 552, 13)},                 // the subset runs past the triangles
        {"section.lmts", patched32("crate.lmts", 24, 0)},                  // no texture section
        {"half.lmts", truncated("crate.lmts", 600)},
        {"signature.dmf", dmfLine(0, "Some Map File")},
        {"version.dmf", dmfLine(1, "Version 0.9")},
        {"noversion.dmf", dmfLine(1, "Version")},
        {"ambient.dmf", dmfField(2, 1, "blue")},
        {"shadow.dmf", dmfField(2, -2, "")},
        {"materials.dmf", dmfLine(3, "4000000000")}, // more materials than lines
        {"layer.dmf", dmfField(4, -5, "")},          // no texture layer
        {"layerkind.dmf", dmfField(4, 5, "x,crate.png,0")},
        {"colour.dmf", dmfField(4, 5, "1,notacolour,0")},
        {"lightmaplayer.dmf", dmfField(4, 8, "crate_lightmap.png")},
        {"objects.dmf", dmfLine(5, "100000")},
        {"vertices.dmf", dmfLine(7, "100000")},
        {"vertex.dmf", dmfLine(8, "1;2")},
        {"nan.dmf", dmfField(8, 0, "nan")},
        {"faces.dmf", dmfLine(32, "7")}, // the light count read as a seventh face
        {"corners.dmf", dmfField(33, 0, "2")},
        {"manycorners.dmf", dmfField(33, 0, "70000")},
        {"material.dmf", dmfField(33, 1, "1")},     // one material only
        {"vertexindex.dmf", dmfField(33, 2, "24")}, // 24 vertices only
        {"negativeindex.dmf", dmfField(33, 2, "-1")},
        {"coordinates.dmf", dmfField(33, -12, "")}, // four corners need 14 fields at least
        {"texcoord.dmf", dmfField(33, 6, "0.5.5")},
        {"nolights.dmf", joined(withoutLights)},
        {"half.dmf", truncated("crate.dmf", 500)},
        {"nofaces.dmf", text("DeleD Map File\r\nVersion 0.91\r\nnone;00000000;0\r\n0\r\n0\r\n0\r\n")},
        // The exporter's stream: the id and version, the scene's counts at 40 and 44, the material's texture count
        // at 384 and its two names, the mesh's material number at 1164 and channel count at 1168, its vertex count
        // at 1174, its faces from 2144, the first channel's coordinate faces (count at 2328) from 2332, the end id
        // at 2664.
        {"id.my3d", patched32("crate.my3d", 0, 0x4D593345)},
        {"version.my3d", patched32("crate.my3d", 4, 4 | (0x1000u << 16))},
        {"materials.my3d", patched32("crate.my3d", 40, 0x7FFFFFFF)},
        {"meshes.my3d", patched32("crate.my3d", 44, 0xFFFFFFFFu)}, // a negative count
        {"textures.my3d", patched32("crate.my3d", 384, 0x7FFFFFFF)},
        {"materialnumber.my3d", patched32("crate.my3d", 1164, 8)}, // no material numbered so
        {"channels.my3d", patched32("crate.my3d", 1168, 0x7FFFFFFF)},
        {"vertices.my3d", patched32("crate.my3d", 1174, 0x10000000)},
        {"faceindex.my3d", patched32("crate.my3d", 2144, 24)},  // past the 24 vertices
        {"coordfaces.my3d", patched32("crate.my3d", 2328, 11)}, // not one a face
        {"coordindex.my3d", patched32("crate.my3d", 2332, 4)},  // past the 4 coordinates
        {"noend.my3d", truncated("crate.my3d", 2664)},
        {"half.my3d", truncated("crate.my3d", 1500)},
        // The packed picture's header: storage at 648, layout at 652, width at 656, then the packed chunk's byte
        // counts at 666 (packed) and 670 (unpacked), the runs from 674.
        {"stored.my3d", patched32("crate_packed.my3d", 648, 0x504D4953)}, // a storage the format does not name
        {"layout.my3d", patched32("crate_packed.my3d", 652, 0x5F32335F)},
        {"side.my3d", patched32("crate_packed.my3d", 656, 100000)},
        {"packed.my3d", patched32("crate_packed.my3d", 666, 0x7FFFFFFF)},
        {"unpacked.my3d", patched32("crate_packed.my3d", 670, 191)},    // not the picture's size
        {"run.my3d", patched32("crate_packed.my3d", 674, 0xFFFFFFFFu)}, // repeats past the picture
        {"hugepicture.my3d", hugePicture},
    };
    for (const SMeshDamage& damage : damages)
    {
        SCOPED_TRACE(damage.Name);
        logger->entries.clear();
        io::IReadFile* file = memoryFile(damage.Bytes, damage.Name);
        EXPECT_EQ(smgr->getMesh(file), nullptr);
        file->drop();
        EXPECT_EQ(errorLines(), 1u);
        EXPECT_EQ(errorsNaming(damage.Name), 1u);
    }
}

TEST_F(MeshFileLoaderTest, LightmapMeshesFindTheirTexturesInTheFolderTheParametersName)
{
    struct SGuided
    {
        const char* File;
        const char* Parameter;
    };
    const SGuided files[] = {{"crate.lmts", "LMTS_TexturePath"}, {"crate.my3d", "MY3D_TexturePath"}};
    for (const SGuided& guidedFile : files)
    {
        SCOPED_TRACE(guidedFile.File);
        // The mesh handed over from a folder that holds none of its textures.
        const std::vector<u8> bytes = sampleBytes(guidedFile.File);
        const std::string extension = std::string(guidedFile.File).substr(5);
        auto load = [&](const std::string& name) { return meshOf(bytes, name.c_str()); };
        scene::IAnimatedMesh* alone = load("Elsewhere/alone" + extension);
        ASSERT_NE(alone, nullptr);
        EXPECT_EQ(alone->getMeshBuffer(0u)->getMaterial().getTexture(0), nullptr);
        EXPECT_EQ(alone->getMeshBuffer(0u)->getMaterial().getTexture(1), nullptr);

        smgr->getParameters()->addString(guidedFile.Parameter, "Samples/Meshes");
        scene::IAnimatedMesh* guided = load("Elsewhere/guided" + extension);
        ASSERT_NE(guided, nullptr);
        const video::SMaterial& material = guided->getMeshBuffer(0u)->getMaterial();
        ASSERT_NE(material.getTexture(0), nullptr);
        EXPECT_NE(std::string(material.getTexture(0)->getName().c_str()).find("samples/meshes/crate.png"),
                  std::string::npos);
        ASSERT_NE(material.getTexture(1), nullptr);
        EXPECT_NE(std::string(material.getTexture(1)->getName().c_str()).find("crate_lightmap.png"), std::string::npos);
    }
}

// The exporter's faces index positions and texture coordinates apart: the loader makes one vertex a pair that a
// corner names, so the crate's shared coordinates give back its 24 corners, each with the coordinates the
// lightmap tool's file (one record a corner) gives it.
TEST_F(MeshFileLoaderTest, ExporterCornersJoinPositionsAndCoordinatesIndexedApart)
{
    auto cornersOf = [](scene::IMesh* mesh)
    {
        std::vector<std::vector<f32>> corners;
        for (u32 b = 0; b < mesh->getMeshBufferCount(); ++b)
        {
            scene::IMeshBuffer* buffer = mesh->getMeshBuffer(b);
            const auto* vertices = static_cast<const video::S3DVertex2TCoords*>(buffer->getVertices());
            for (u32 i = 0; i < buffer->getIndexCount(); ++i)
            {
                const video::S3DVertex2TCoords& v = vertices[buffer->getIndices()[i]];
                corners.push_back({v.Pos.X, v.Pos.Y, v.Pos.Z, v.TCoords.X, v.TCoords.Y});
            }
        }
        std::sort(corners.begin(), corners.end());
        return corners;
    };
    scene::IAnimatedMesh* exported = smgr->getMesh("Samples/Meshes/crate.my3d");
    scene::IAnimatedMesh* tool = smgr->getMesh("Samples/Meshes/crate.lmts");
    ASSERT_NE(exported, nullptr);
    ASSERT_NE(tool, nullptr);
    ASSERT_EQ(exported->getMeshBufferCount(), 1u);
    EXPECT_EQ(exported->getMeshBuffer(0u)->getVertexCount(), 24u);
    EXPECT_EQ(exported->getMeshBuffer(0u)->getIndexCount(), 36u);
    EXPECT_EQ(cornersOf(exported->getMesh(0)), cornersOf(tool->getMesh(0)));
}

// A material's transparency (0 opaque, 1 clear) makes it see-through by its vertices' alpha, unless a lightmap
// decides how it looks.
TEST_F(MeshFileLoaderTest, ExporterTransparencyFadesTheVerticesOfUnlightmappedMaterials)
{
    const SSampleMesh crate = CMeshFormatWriter::makeBox(
        "crate", CDemoMeshSamples::CRATE_MIN, CDemoMeshSamples::CRATE_MAX, CDemoMeshSamples::CRATE_RGB, "crate.png");
    struct SCase
    {
        const char* Lightmap;
        f32 Transparency;
        video::E_MATERIAL_TYPE Type;
        u32 Alpha;
    };
    const SCase cases[] = {{"", 0.0f, video::EMT_SOLID, 255},
                           {"", 0.25f, video::EMT_TRANSPARENT_VERTEX_ALPHA, 191},
                           {"", 1.0f, video::EMT_TRANSPARENT_VERTEX_ALPHA, 0},
                           {"crate_lightmap.png", 0.25f, video::EMT_LIGHTMAP_M2, 255}};
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.Transparency);
        SCOPED_TRACE(c.Lightmap);
        std::vector<u8> bytes = CMeshFormatWriter::writeMy3d(crate, c.Lightmap);
        std::memcpy(bytes.data() + 380, &c.Transparency, 4);
        const std::string name = "Samples/Meshes/faded" + std::to_string(&c - cases) + ".my3d";
        io::IReadFile* file = memoryFile(bytes, name.c_str());
        scene::IAnimatedMesh* mesh = smgr->getMesh(file);
        file->drop();
        ASSERT_NE(mesh, nullptr);
        scene::IMeshBuffer* buffer = mesh->getMeshBuffer(0u);
        EXPECT_EQ(buffer->getMaterial().MaterialType, c.Type);
        EXPECT_EQ(buffer->getMaterial().DiffuseColor.getAlpha(), c.Alpha);
        const auto* vertices = static_cast<const video::S3DVertex2TCoords*>(buffer->getVertices());
        for (u32 i = 0; i < buffer->getVertexCount(); ++i)
            EXPECT_EQ(vertices[i].Color.getAlpha(), c.Alpha);
    }
}

// Pictures held in the file load with the mesh in each storage the exporter writes; the null driver makes no
// texture of them (the Mesa test looks at their pixels).
TEST_F(MeshFileLoaderTest, ExporterPicturesHeldInTheFileAreReadPastInEveryStorage)
{
    const SSampleMesh crate = CMeshFormatWriter::makeBox(
        "crate", CDemoMeshSamples::CRATE_MIN, CDemoMeshSamples::CRATE_MAX, CDemoMeshSamples::CRATE_RGB, "crate.png");
    content::SPixelImage picture(5, 3);
    for (u32 p = 0; p < picture.Pixels.size(); ++p)
        picture.Pixels[p] = p < 7 ? 0xFF000000u : 0xFF102030u * p;
    for (bool sixteenBits : {false, true})
        for (bool packed : {false, true})
        {
            SCOPED_TRACE(sixteenBits);
            SCOPED_TRACE(packed);
            const std::vector<u8> bytes = CMeshFormatWriter::writeMy3dWithPixels(crate, picture, sixteenBits, packed);
            io::IReadFile* file = memoryFile(
                bytes,
                (std::string("held") + (sixteenBits ? "16" : "24") + (packed ? "packed" : "") + ".my3d").c_str());
            scene::IAnimatedMesh* mesh = smgr->getMesh(file);
            file->drop();
            ASSERT_NE(mesh, nullptr);
            EXPECT_EQ(statsOf(mesh->getMesh(0)).triangles, 12u);
            EXPECT_EQ(mesh->getMeshBuffer(0u)->getMaterial().MaterialType, video::EMT_SOLID);
        }
    EXPECT_EQ(errorLines(), 0u);
}

// The exporter's meshes go into one buffer a material: the crate's mesh twice, the second naming the crate's
// material or a copy of it numbered 9 with another diffuse colour. The crate's material runs from 50 to 904 (its
// number 258 bytes and its diffuse red 278 bytes in), its mesh from 906 to the end id at 2664 (its material number
// 258 bytes in); the counts lie at 40 and 44.
TEST_F(MeshFileLoaderTest, ExporterMeshesShareTheBufferOfTheirMaterial)
{
    const std::vector<u8> crate = sampleBytes("crate.my3d");
    ASSERT_EQ(crate.size(), 2666u);
    auto put32 = [](std::vector<u8>& bytes, size_t at, u32 value) { std::memcpy(bytes.data() + at, &value, 4); };
    for (bool secondMaterial : {false, true})
    {
        SCOPED_TRACE(secondMaterial);
        std::vector<u8> bytes(crate.begin(), crate.begin() + 904);
        if (secondMaterial)
        {
            const size_t copy = bytes.size();
            bytes.insert(bytes.end(), crate.begin() + 50, crate.begin() + 904);
            put32(bytes, copy + 258, 9);
            put32(bytes, copy + 278, 0x10);
        }
        bytes.insert(bytes.end(), crate.begin() + 904, crate.begin() + 2664);
        const size_t secondMesh = bytes.size();
        bytes.insert(bytes.end(), crate.begin() + 906, crate.begin() + 2664);
        if (secondMaterial)
            put32(bytes, secondMesh + 258, 9);
        bytes.insert(bytes.end(), crate.begin() + 2664, crate.end());
        put32(bytes, 40, secondMaterial ? 2 : 1);
        put32(bytes, 44, 2);

        io::IReadFile* file = memoryFile(bytes, secondMaterial ? "Samples/Meshes/two.my3d" : "Samples/Meshes/one.my3d");
        scene::IAnimatedMesh* mesh = smgr->getMesh(file);
        file->drop();
        ASSERT_NE(mesh, nullptr);
        EXPECT_EQ(statsOf(mesh->getMesh(0)).triangles, 24u);
        const video::SColor crateColour(255, (CDemoMeshSamples::CRATE_RGB >> 16) & 0xFF,
                                        (CDemoMeshSamples::CRATE_RGB >> 8) & 0xFF, CDemoMeshSamples::CRATE_RGB & 0xFF);
        if (!secondMaterial)
        {
            ASSERT_EQ(mesh->getMeshBufferCount(), 1u);
            // Corners are joined within a mesh only: the second mesh's are vertices of their own.
            EXPECT_EQ(mesh->getMeshBuffer(0u)->getVertexCount(), 48u);
            EXPECT_EQ(mesh->getMeshBuffer(0u)->getIndexCount(), 72u);
            continue;
        }
        ASSERT_EQ(mesh->getMeshBufferCount(), 2u);
        for (u32 b = 0; b < 2; ++b)
        {
            EXPECT_EQ(mesh->getMeshBuffer(b)->getVertexCount(), 24u);
            EXPECT_EQ(mesh->getMeshBuffer(b)->getIndexCount(), 36u);
            EXPECT_EQ(mesh->getMeshBuffer(b)->getMaterial().MaterialType, video::EMT_LIGHTMAP_M2);
        }
        EXPECT_EQ(mesh->getMeshBuffer(0u)->getMaterial().DiffuseColor.color, crateColour.color);
        video::SColor other = crateColour;
        other.setRed(0x10);
        EXPECT_EQ(mesh->getMeshBuffer(1u)->getMaterial().DiffuseColor.color, other.color);
    }
}

// A grid of columns by rows vertices as the exporter lays out a ".my3d" file: one material numbered 5 of a plain
// colour, one mesh of two triangles a cell, one mapping channel whose coordinates are numbered as the vertices.
// Vertex (c, r) stands at position(c, r) with coordinates (c / 512, r / 256), every value exact in a float.
struct SMy3dGrid
{
    u32 Columns = 0;
    u32 Rows = 0;

    static core::vector3df position(u32 c, u32 r)
    {
        return core::vector3df(static_cast<f32>(c), static_cast<f32>((r * 7 + c) % 13) * 0.5f, static_cast<f32>(r));
    }
    u32 vertexCount() const { return Columns * Rows; }
    //! The file's corners, three a face: (a, d, b) and (b, d, e) for the cell of corners a, b above d, e.
    std::vector<u32> faces() const
    {
        std::vector<u32> corners;
        for (u32 r = 0; r + 1 < Rows; ++r)
            for (u32 c = 0; c + 1 < Columns; ++c)
            {
                const u32 a = r * Columns + c, b = a + 1, d = a + Columns, e = d + 1;
                corners.insert(corners.end(), {a, d, b, b, d, e});
            }
        return corners;
    }

    std::vector<u8> bytes() const
    {
        std::vector<u8> out;
        auto put16 = [&](u16 v) { out.insert(out.end(), {u8(v), u8(v >> 8)}); };
        auto put32 = [&](u32 v) { out.insert(out.end(), {u8(v), u8(v >> 8), u8(v >> 16), u8(v >> 24)}); };
        auto putF = [&](f32 f)
        {
            u32 v;
            std::memcpy(&v, &f, 4);
            put32(v);
        };
        auto putColour = [&](u32 red, u32 green, u32 blue)
        {
            for (u32 channel : {red, green, blue, 255u})
                put32(channel);
        };
        auto putName = [&](const char* name)
        {
            const size_t at = out.size();
            out.resize(at + 256, 0);
            std::memcpy(out.data() + at, name, std::strlen(name));
        };
        put32(0x4D593344); // "MY3D"
        put16(3);
        put16(0x1000);
        putColour(0, 0, 0);    // background
        putColour(64, 64, 64); // ambient
        put32(1);              // materials
        put32(1);              // meshes
        put16(0x2000);
        put16(0x2100);
        putName("grid");
        put32(5);
        putColour(200, 150, 100); // ambient
        putColour(200, 150, 100); // diffuse
        putColour(0, 0, 0);       // emissive
        putColour(255, 255, 255); // specular
        putF(0.0f);               // shininess
        putF(0.0f);               // transparency
        put32(0);                 // textures
        put16(0x3000);
        put16(0x3100);
        putName("grid");
        put32(5);
        put32(1); // mapping channels
        put16(0x3101);
        put32(vertexCount());
        for (u32 r = 0; r < Rows; ++r)
            for (u32 c = 0; c < Columns; ++c)
            {
                const core::vector3df p = position(c, r);
                for (f32 f : {p.X, p.Y, p.Z})
                    putF(f);
                putColour(255, 255, 255);
                for (f32 f : {0.0f, 1.0f, 0.0f})
                    putF(f);
            }
        const std::vector<u32> corners = faces();
        put16(0x3102);
        put32(static_cast<u32>(corners.size() / 3));
        for (u32 corner : corners)
            put32(corner);
        put16(0x3103);
        put32(vertexCount());
        for (u32 r = 0; r < Rows; ++r)
            for (u32 c = 0; c < Columns; ++c)
            {
                putF(static_cast<f32>(c) / 512.0f);
                putF(static_cast<f32>(r) / 256.0f);
            }
        put16(0x3104);
        put32(static_cast<u32>(corners.size() / 3));
        for (u32 corner : corners)
            put32(corner);
        put16(0xFFFF);
        return out;
    }
};

// 16-bit indices reach 65536 vertices: a material with more corners than that fills a buffer and goes on in another
// of the same material. The grid's neighbouring faces share corners, so the faces after the split name corners the
// full buffer already holds; each must be made again in the new buffer, and every face keeps its place and points.
TEST_F(MeshFileLoaderTest, ExporterMaterialsOfMoreCornersThanSixteenBitsIndexGoOnInAnotherBuffer)
{
    const SMy3dGrid grid = {260, 260};
    ASSERT_GT(grid.vertexCount(), 65536u);
    const std::vector<u32> corners = grid.faces();
    scene::IAnimatedMesh* mesh = meshOf(grid.bytes(), "Samples/Meshes/grid.my3d");
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(errorLines(), 0u);
    ASSERT_GE(mesh->getMeshBufferCount(), 2u);
    EXPECT_EQ(statsOf(mesh->getMesh(0)).triangles, corners.size() / 3);

    // The buffers in order hold the faces in the file's order, corners taken the other way round (0, 2, 1).
    size_t face = 0;
    u32 vertices = 0;
    for (u32 b = 0; b < mesh->getMeshBufferCount(); ++b)
    {
        SCOPED_TRACE(b);
        scene::IMeshBuffer* buffer = mesh->getMeshBuffer(b);
        const video::SMaterial& material = buffer->getMaterial();
        EXPECT_EQ(material.MaterialType, video::EMT_SOLID);
        EXPECT_EQ(material.DiffuseColor.color, video::SColor(255, 200, 150, 100).color);
        ASSERT_LE(buffer->getVertexCount(), 65536u);
        ASSERT_GT(buffer->getIndexCount(), 0u);
        ASSERT_EQ(buffer->getIndexCount() % 3, 0u);
        vertices += buffer->getVertexCount();
        const auto* made = static_cast<const video::S3DVertex2TCoords*>(buffer->getVertices());
        const u16* indices = buffer->getIndices();
        for (u32 i = 0; i < buffer->getIndexCount(); i += 3, ++face)
        {
            ASSERT_LT(face * 3 + 2, corners.size());
            for (u32 k = 0; k < 3; ++k)
            {
                const u32 corner = corners[face * 3 + (k == 0 ? 0 : 3 - k)];
                const u32 c = corner % grid.Columns, r = corner / grid.Columns;
                ASSERT_LT(indices[i + k], buffer->getVertexCount()) << face;
                const video::S3DVertex2TCoords& v = made[indices[i + k]];
                ASSERT_EQ(v.Pos, SMy3dGrid::position(c, r)) << face << " " << k;
                ASSERT_EQ(v.TCoords, core::vector2df(c / 512.0f, r / 256.0f)) << face << " " << k;
                ASSERT_EQ(v.TCoords2, v.TCoords) << face << " " << k;
            }
        }
    }
    EXPECT_EQ(face, corners.size() / 3);
    // Corners are joined within a buffer: only those at a split are made twice.
    EXPECT_GE(vertices, grid.vertexCount());
    EXPECT_LT(vertices, grid.vertexCount() + mesh->getMeshBufferCount() * 2 * grid.Columns);
}

// The map compiler's faces each bring their own corners: a texture pair with more than 16-bit indices reach fills
// a buffer with whole faces and goes on in another of the same material.
TEST_F(MeshFileLoaderTest, CompiledMapFacesOfOneTexturePairPastSixteenBitsGoOnInAnotherBuffer)
{
    const float lo[3] = {0.0f, 0.0f, 0.0f}, hi[3] = {1.0f, 1.0f, 1.0f};
    SSampleMesh box = CMeshFormatWriter::makeBox("box", lo, hi, 0xFFFFFF, "crate.png");
    const std::vector<uint16_t> once = box.Triangles;
    const u32 copies = 1834; // 12 triangles each: 22,008 faces of 3 corners, 66,024 corners
    for (u32 c = 1; c < copies; ++c)
        box.Triangles.insert(box.Triangles.end(), once.begin(), once.end());
    scene::IAnimatedMesh* mesh = meshOf(CMeshFormatWriter::writeOct(box, 0x808080), "Samples/Meshes/many.oct");
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(errorLines(), 0u);
    ASSERT_EQ(mesh->getMeshBufferCount(), 2u);
    // 21,845 faces fill the first buffer to 65,535 corners; the next face would not fit.
    EXPECT_EQ(mesh->getMeshBuffer(0)->getVertexCount(), 65535u);
    EXPECT_EQ(mesh->getMeshBuffer(1)->getVertexCount(), 66024u - 65535u);
    EXPECT_EQ(statsOf(mesh->getMesh(0)).triangles, 12u * copies);
    const video::SMaterial& first = mesh->getMeshBuffer(0)->getMaterial();
    const video::SMaterial& second = mesh->getMeshBuffer(1)->getMaterial();
    EXPECT_EQ(first.MaterialType, video::EMT_LIGHTMAP_M2);
    EXPECT_EQ(second.MaterialType, video::EMT_LIGHTMAP_M2);
    ASSERT_NE(first.getTexture(0), nullptr);
    EXPECT_EQ(second.getTexture(0), first.getTexture(0));
    // The lightmap is the same one too (the driver here makes none of the map's own pictures, so both are empty).
    EXPECT_EQ(second.getTexture(1), first.getTexture(1));
}

TEST_F(MeshFileLoaderTest, LevelEditorMapsFindTheirTexturesThroughTheParameters)
{
    // The level names its texture in the editor's folder ("Textures\\crate.png"), which the bundle does not have.
    const std::vector<u8> bytes = sampleBytes("crate.dmf");
    auto load = [&](const char* name) { return meshOf(bytes, name); };
    scene::IAnimatedMesh* alone = load("Elsewhere/alone.dmf");
    ASSERT_NE(alone, nullptr);
    EXPECT_EQ(alone->getMeshBuffer(0u)->getMaterial().getTexture(0), nullptr);
    EXPECT_EQ(alone->getMeshBuffer(0u)->getMaterial().getTexture(1), nullptr);

    // The folder is put before the name as the level gives it, folder included: still not there.
    smgr->getParameters()->addString("DMF_TexturePath", "Samples/Meshes");
    scene::IAnimatedMesh* pathOnly = load("Elsewhere/pathonly.dmf");
    ASSERT_NE(pathOnly, nullptr);
    EXPECT_EQ(pathOnly->getMeshBuffer(0u)->getMaterial().getTexture(0), nullptr);

    // Without the level's folders the bare names are found in it.
    smgr->getParameters()->addBool("DMF_IgnoreMaterialsDir", true);
    scene::IAnimatedMesh* bare = load("Elsewhere/bare.dmf");
    ASSERT_NE(bare, nullptr);
    const video::SMaterial& material = bare->getMeshBuffer(0u)->getMaterial();
    ASSERT_NE(material.getTexture(0), nullptr);
    EXPECT_NE(std::string(material.getTexture(0)->getName().c_str()).find("samples/meshes/crate.png"),
              std::string::npos);
    ASSERT_NE(material.getTexture(1), nullptr);
    EXPECT_NE(std::string(material.getTexture(1)->getName().c_str()).find("samples/meshes/crate_lightmap.png"),
              std::string::npos);
}

TEST_F(MeshFileLoaderTest, LevelEditorMaterialsTakeTheirKindFromTheirLayers)
{
    struct SLayers
    {
        const char* Name;
        const char* Material; // the material record (line 4)
        f32 AlphaRef;         // the parameter, when not negative
        bool FlipAlpha;
        video::E_MATERIAL_TYPE Type;
        f32 TypeParam;
        bool Lightmapped;
        bool Textured;
        u32 Colour;
        bool Flipped;
    };
    const SLayers cases[] = {
        {"plain.dmf", "0;crate;0;0;0;0,Textures\\crate.png,0", -1.0f, false, video::EMT_SOLID, 0.0f, false, true,
         0xFFFFFFFF, false},
        {"alpha.dmf", "0;crate;0;0;0;0,Textures\\crate.png,4", -1.0f, false, video::EMT_TRANSPARENT_ALPHA_CHANNEL_REF,
         0.5f, false, true, 0xFFFFFFFF, false},
        {"alpharef.dmf", "0;crate;0;0;0;0,Textures\\crate.png,4", 0.25f, false,
         video::EMT_TRANSPARENT_ALPHA_CHANNEL_REF, 0.25f, false, true, 0xFFFFFFFF, false},
        {"flipped.dmf", "0;crate;0;0;0;0,Textures\\crate.png,4", -1.0f, true,
         video::EMT_TRANSPARENT_ALPHA_CHANNEL_REF, 0.5f, false, true, 0xFFFFFFFF, true},
        // Only alpha maps are turned.
        {"flipsolid.dmf", "0;crate;0;0;0;0,Textures\\crate.png,0", -1.0f, true, video::EMT_SOLID, 0.0f, false, true,
         0xFFFFFFFF, false},
        // A colour layer: blue, green, red.
        {"colour.dmf", "0;crate;0;0;0;1,00FF8040,0", -1.0f, false, video::EMT_SOLID, 0.0f, false, false,
         video::SColor(255, 0x40, 0x80, 0xFF).color, false},
        // A lightmap layer of another kind is no lightmap.
        {"otherkind.dmf", "0;crate;0;0;0;0,Textures\\crate.png,0;0;0;1,crate_lightmap.png", -1.0f, false,
         video::EMT_SOLID, 0.0f, false, true, 0xFFFFFFFF, false},
        {"alphalightmap.dmf", "0;crate;0;0;0;0,Textures\\crate.png,4;0;0;0,crate_lightmap.png", -1.0f, false,
         video::EMT_TRANSPARENT_ALPHA_CHANNEL_REF, 0.5f, true, true, 0xFFFFFFFF, false},
    };
    scene::IAnimatedMesh* original = smgr->getMesh("Samples/Meshes/crate.dmf");
    ASSERT_NE(original, nullptr);
    scene::IMeshBuffer* originalBuffer = original->getMeshBuffer(0u);
    for (const SLayers& layers : cases)
    {
        SCOPED_TRACE(layers.Name);
        smgr->getParameters()->clear();
        if (layers.AlphaRef >= 0.0f)
            smgr->getParameters()->addFloat("DMF_AlphaRef", layers.AlphaRef);
        smgr->getParameters()->addBool("DMF_FlipAlpha", layers.FlipAlpha);
        scene::IAnimatedMesh* mesh =
            meshOf(dmfLine(4, layers.Material), (std::string("Samples/Meshes/") + layers.Name).c_str());
        ASSERT_NE(mesh, nullptr);
        ASSERT_EQ(mesh->getMeshBufferCount(), 1u);
        scene::IMeshBuffer* buffer = mesh->getMeshBuffer(0u);
        const video::SMaterial& material = buffer->getMaterial();
        EXPECT_EQ(material.MaterialType, layers.Type);
        EXPECT_FLOAT_EQ(material.MaterialTypeParam, layers.TypeParam);
        EXPECT_EQ(buffer->getVertexType(), layers.Lightmapped ? video::EVT_2TCOORDS : video::EVT_STANDARD);
        EXPECT_EQ(material.getTexture(1) != nullptr, layers.Lightmapped);
        EXPECT_EQ(material.getTexture(0) != nullptr, layers.Textured);
        EXPECT_EQ(material.DiffuseColor.color, layers.Colour);
        ASSERT_EQ(buffer->getVertexCount(), originalBuffer->getVertexCount());
        for (u32 i = 0; i < buffer->getVertexCount(); ++i)
        {
            // Lightmap vertices are longer; each begins as a standard one does.
            const video::S3DVertex& vertex =
                layers.Lightmapped ? static_cast<const video::S3DVertex2TCoords*>(buffer->getVertices())[i]
                                   : static_cast<const video::S3DVertex*>(buffer->getVertices())[i];
            EXPECT_EQ(vertex.Color.color, layers.Colour);
            const f32 v = originalBuffer->getTCoords(i, 0).Y;
            EXPECT_EQ(buffer->getTCoords(i, 0), core::vector2df(originalBuffer->getTCoords(i, 0).X,
                                                                 layers.Flipped ? 1.0f - v : v));
        }
    }
    EXPECT_EQ(errorLines(), 0u);
}

TEST_F(MeshFileLoaderTest, LevelEditorMapsFanTheirPolygonsWithNormalsOutOfTheirFronts)
{
    scene::IAnimatedMesh* mesh = smgr->getMesh("Samples/Meshes/crate.dmf");
    ASSERT_NE(mesh, nullptr);
    scene::IMeshBuffer* buffer = mesh->getMeshBuffer(0u);
    // Six four-cornered sides: four vertices and two triangles each.
    EXPECT_EQ(buffer->getVertexCount(), 24u);
    EXPECT_EQ(buffer->getIndexCount(), 36u);
    const core::vector3df centre = mesh->getBoundingBox().getCenter();
    for (u32 i = 0; i < buffer->getVertexCount(); ++i)
    {
        const core::vector3df normal = buffer->getNormal(i);
        EXPECT_NEAR(normal.getLength(), 1.0f, 1e-5f);
        EXPECT_GT(normal.dotProduct(buffer->getPosition(i) - centre), 0.0f) << i;
    }

    // Lines ended by a line feed alone read as those ended by a carriage return too.
    const std::vector<u8> crlf = sampleBytes("crate.dmf");
    std::vector<u8> lf;
    std::copy_if(crlf.begin(), crlf.end(), std::back_inserter(lf), [](u8 c) { return c != '\r'; });
    scene::IAnimatedMesh* unixMesh = meshOf(lf, "Samples/Meshes/unix.dmf");
    ASSERT_NE(unixMesh, nullptr);
    ASSERT_EQ(unixMesh->getMeshBuffer(0u)->getVertexCount(), buffer->getVertexCount());
    for (u32 i = 0; i < buffer->getVertexCount(); ++i)
    {
        EXPECT_EQ(unixMesh->getMeshBuffer(0u)->getPosition(i), buffer->getPosition(i)) << i;
        EXPECT_EQ(unixMesh->getMeshBuffer(0u)->getTCoords(i, 0), buffer->getTCoords(i, 0)) << i;
    }
    EXPECT_NE(unixMesh->getMeshBuffer(0u)->getMaterial().getTexture(1), nullptr);

    // A five-cornered roof, counter-clockwise seen from above: three triangles from its first corner, facing up.
    const char* const roof = "DeleD Map File\r\nVersion 0.91\r\nroof;00000000;0\r\n1\r\n0;roof;0;0;0;0,,0\r\n1\r\n"
                             "roof;0;1\r\n5\r\n0;0;0\r\n1;0;0\r\n1;0;-1\r\n0.5;0;-1.5\r\n0;0;-1\r\n1\r\n"
                             "5;0;0;1;2;3;4;0;0;1;0;1;1;0.5;1;0;1\r\n0\r\n";
    scene::IAnimatedMesh* roofMesh = meshOf(text(roof), "Samples/Meshes/roof.dmf");
    ASSERT_NE(roofMesh, nullptr);
    scene::IMeshBuffer* roofBuffer = roofMesh->getMeshBuffer(0u);
    ASSERT_EQ(roofBuffer->getVertexCount(), 5u);
    const std::vector<u16> fan(roofBuffer->getIndices(), roofBuffer->getIndices() + roofBuffer->getIndexCount());
    EXPECT_EQ(fan, (std::vector<u16>{0, 1, 2, 0, 2, 3, 0, 3, 4}));
    for (u32 i = 0; i < 5; ++i)
        EXPECT_EQ(roofBuffer->getNormal(i), core::vector3df(0.0f, 1.0f, 0.0f)) << i;
    // Z mirrored into our axes.
    EXPECT_EQ(roofBuffer->getPosition(3), core::vector3df(0.5f, 0.0f, 1.5f));
    EXPECT_EQ(roofMesh->getMeshBuffer(0u)->getMaterial().getTexture(0), nullptr);
}

TEST_F(MeshFileLoaderTest, LevelEditorWaterPlanesStayOutOfTheLevelMesh)
{
    struct SObject
    {
        const char* Record; // a triangle high above the crate, after the crate's object
        bool InMesh;
    };
    const SObject objects[] = {
        {"water_pool;0;0", false}, {"water;0;0", false},     {"water_pool;0;1", true},
        {"waterfall;0;0", true},   {"pool_water;0;0", true},
    };
    for (const SObject& object : objects)
    {
        SCOPED_TRACE(object.Record);
        std::vector<std::string> lines = dmfLines();
        lines[5] = "2";
        const std::vector<std::string> second = {
            object.Record, "3", "0;100;0", "1;100;0", "0;100;1", "1", "3;0;0;1;2;0;0;1;0;0;1;0;0;1;0;0;1"};
        lines.insert(lines.end() - 1, second.begin(), second.end());
        const std::string name = std::string("Samples/Meshes/") + object.Record + ".dmf";
        scene::IAnimatedMesh* mesh = meshOf(joined(lines), name.c_str());
        ASSERT_NE(mesh, nullptr);
        const SMeshStats stats = statsOf(mesh->getMesh(0));
        EXPECT_EQ(stats.triangles, object.InMesh ? 13u : 12u);
        EXPECT_NEAR(stats.box.MaxEdge.Y, object.InMesh ? 100.0f : CDemoMeshSamples::CRATE_MAX[1], 1e-4f);
    }
}

TEST_F(MeshFileLoaderTest, SkinnedFilesMoveTheirVerticesWithTheirJoints)
{
    io::IReadFile* file = memoryFile(text(RisingBoxX), "Models/rising.x");
    scene::IAnimatedMesh* mesh = smgr->getMesh(file);
    file->drop();
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(mesh->getMeshType(), scene::CSkinnedMesh::SKINNED_MESH_TYPE);
    // One frame a tick, the last one included.
    ASSERT_EQ(mesh->getFrameCount(), 11u);
    auto* skinned = static_cast<scene::CSkinnedMesh*>(mesh);
    EXPECT_GE(skinned->getJointNumber("Top"), 0);
    EXPECT_EQ(skinned->getJointNumber("Nobody"), -1);
    EXPECT_EQ(std::string(skinned->getJointName(static_cast<u32>(skinned->getJointNumber("Top"))).c_str()), "Top");

    struct SPose
    {
        s32 Frame;
        f32 Top;
    };
    // Keys interpolate between ticks; frames beyond the last hold it.
    const SPose poses[] = {{0, 2.0f}, {5, 3.5f}, {10, 5.0f}, {100, 5.0f}, {-3, 2.0f}, {2, 2.6f}};
    for (const SPose& pose : poses)
    {
        SCOPED_TRACE(pose.Frame);
        const SMeshStats stats = statsOf(mesh->getMesh(pose.Frame));
        EXPECT_EQ(stats.triangles, 12u);
        // The bottom stays where it is; the file is left-handed as we are, so its coordinates are ours.
        EXPECT_NEAR(stats.box.MinEdge.Y, 0.0f, 1e-4f);
        EXPECT_NEAR(stats.box.MaxEdge.Y, pose.Top, 1e-4f);
        EXPECT_NEAR(stats.box.MinEdge.Z, 0.0f, 1e-4f);
        EXPECT_NEAR(stats.box.MaxEdge.Z, 1.0f, 1e-4f);
        EXPECT_NEAR(stats.box.MinEdge.X, 0.0f, 1e-4f);
        EXPECT_NEAR(stats.box.MaxEdge.X, 1.0f, 1e-4f);
    }
    // The animated mesh's box holds every frame.
    EXPECT_NEAR(mesh->getBoundingBox().MaxEdge.Y, 5.0f, 1e-4f);
    EXPECT_EQ(errorLines(), 0u);
}

TEST_F(MeshFileLoaderTest, TextFilesWithUnusualSeparatorsLoadAsTheirPlainForm)
{
    struct SSpelling
    {
        const char* Name;
        const char* From;
        const char* To;
    };
    // Legal spellings of the box's first points and faces: numbers and separators over lines, a vector's or face's
    // own separator doubled or left out, spaces around separators, comments between numbers, a float written as
    // an integer.
    const SSpelling spellings[] = {
        {"lines.x", "  0.0;0.0;0.0;, 1.0;0.0;0.0;,", "  0\n  ;\n  0 ; 0;;\n  1; 0\n;0;,"},
        {"doubled.x", "3;0,1,2;, 3;0,2,3;,", "3;0,1,2;;\n3;0,2,3;;"},
        {"spaced.x", "3;0,1,2;, 3;0,2,3;,", "3 ; 0 , 1 , 2 ;\n 3 ;0,\n2,3;,"},
        {"comments.x", "  0.0;2.0;0.0;, 1.0;2.0;0.0;,", "  0.0;2.0;0.0; # the top\n  1.0; // its next corner\n2.0;0.0;,"},
        {"bare.x", "   4,5,6,7;\n", "   4,\n5,6,\n7;\n"},
    };
    for (const SSpelling& spelling : spellings)
    {
        SCOPED_TRACE(spelling.Name);
        std::string spelled = RisingBoxX;
        const size_t at = spelled.find(spelling.From);
        ASSERT_NE(at, std::string::npos);
        spelled.replace(at, std::strlen(spelling.From), spelling.To);
        logger->entries.clear();
        scene::IAnimatedMesh* mesh = meshOf(text(spelled), spelling.Name);
        ASSERT_NE(mesh, nullptr);
        EXPECT_EQ(mesh->getMeshType(), scene::CSkinnedMesh::SKINNED_MESH_TYPE);
        for (s32 frame : {0, 10})
        {
            const SMeshStats stats = statsOf(mesh->getMesh(frame));
            EXPECT_EQ(stats.triangles, 12u);
            EXPECT_NEAR(stats.box.MinEdge.Y, 0.0f, 1e-4f);
            EXPECT_NEAR(stats.box.MaxEdge.Y, frame == 0 ? 2.0f : 5.0f, 1e-4f);
            EXPECT_NEAR(stats.box.MaxEdge.X, 1.0f, 1e-4f);
            EXPECT_NEAR(stats.box.MaxEdge.Z, 1.0f, 1e-4f);
        }
        EXPECT_EQ(errorLines(), 0u);
    }
}

TEST_F(MeshFileLoaderTest, BinarySkinnedFilesMoveAsTheirTextFormDoes)
{
    auto load = [&](const std::vector<u8>& bytes, const char* name)
    {
        io::IReadFile* file = memoryFile(bytes, name);
        scene::IAnimatedMesh* mesh = smgr->getMesh(file);
        file->drop();
        return mesh;
    };
    scene::IAnimatedMesh* textForm = load(text(RisingBoxX), "Models/rising.x");
    scene::IAnimatedMesh* binaryForm = load(risingBoxBinary(7), "Models/rising_binary.x");
    ASSERT_NE(textForm, nullptr);
    ASSERT_NE(binaryForm, nullptr);
    EXPECT_EQ(binaryForm->getMeshType(), scene::CSkinnedMesh::SKINNED_MESH_TYPE);
    EXPECT_EQ(binaryForm->getFrameCount(), textForm->getFrameCount());
    for (s32 frame : {0, 2, 5, 10})
    {
        SCOPED_TRACE(frame);
        const SMeshStats text = statsOf(textForm->getMesh(frame));
        const SMeshStats binary = statsOf(binaryForm->getMesh(frame));
        EXPECT_EQ(binary.triangles, 12u);
        EXPECT_NEAR(binary.box.MaxEdge.Y, text.box.MaxEdge.Y, 1e-4f);
        EXPECT_NEAR(binary.box.MinEdge.Y, text.box.MinEdge.Y, 1e-4f);
        EXPECT_NEAR(binary.box.MaxEdge.X, text.box.MaxEdge.X, 1e-4f);
        EXPECT_NEAR(binary.box.MinEdge.Z, text.box.MinEdge.Z, 1e-4f);
    }
    // Frame 10 has the top risen by three.
    EXPECT_NEAR(statsOf(binaryForm->getMesh(10)).box.MaxEdge.Y, 5.0f, 1e-4f);
}

} // namespace
