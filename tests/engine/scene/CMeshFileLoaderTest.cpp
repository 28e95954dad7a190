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

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace
{

using namespace irr;
using content::CDemoMeshSamples;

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
    {"crate.lmts", true, false, 1},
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
    const SLightmapped files[] = {{"crate.oct", false}, {"crate.csm", false}, {"crate.lmts", true}};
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
struct SDamage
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
    std::string weightIndex = RisingBoxX;
    weightIndex.replace(weightIndex.find("4,5,6,7;"), 8, "4,5,6,8;");
    std::vector<u8> unterminatedSkin = sampleBytes("crate.md2");
    std::fill(unterminatedSkin.begin() + 68, unterminatedSkin.begin() + 68 + 64, 'A');
    const SDamage damages[] = {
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
        {"weightindex.x", text(weightIndex)},                  // a bone weight past the mesh's vertices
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
        {"section.lmts", patched32("crate.lmts", 24, 0)},                   // no texture section
        {"half.lmts", truncated("crate.lmts", 600)},
    };
    for (const SDamage& damage : damages)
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

TEST_F(MeshFileLoaderTest, LightmapToolMeshesFindTheirTexturesInTheFolderTheParametersName)
{
    // The mesh handed over from a folder that holds none of its textures.
    const std::vector<u8> bytes = sampleBytes("crate.lmts");
    auto load = [&](const char* name)
    {
        io::IReadFile* file = memoryFile(bytes, name);
        scene::IAnimatedMesh* mesh = smgr->getMesh(file);
        file->drop();
        return mesh;
    };
    scene::IAnimatedMesh* alone = load("Elsewhere/alone.lmts");
    ASSERT_NE(alone, nullptr);
    EXPECT_EQ(alone->getMeshBuffer(0u)->getMaterial().getTexture(0), nullptr);

    smgr->getParameters()->addString("LMTS_TexturePath", "Samples/Meshes");
    scene::IAnimatedMesh* guided = load("Elsewhere/guided.lmts");
    ASSERT_NE(guided, nullptr);
    const video::SMaterial& material = guided->getMeshBuffer(0u)->getMaterial();
    ASSERT_NE(material.getTexture(0), nullptr);
    EXPECT_NE(std::string(material.getTexture(0)->getName().c_str()).find("samples/meshes/crate.png"),
              std::string::npos);
    ASSERT_NE(material.getTexture(1), nullptr);
    EXPECT_NE(std::string(material.getTexture(1)->getName().c_str()).find("crate_lightmap.png"), std::string::npos);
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
