// The mesh loaders of the stock formats, over the sample meshes the content builder writes into the demo bundle:
// every format gives the same crate in our axes, with its material, texture, fronts and frames; damaged files give
// null and one error line naming them.
#include "engine/io/IFileSystem.h"
#include "engine/io/IReadFile.h"
#include "engine/scene/CMeshBuffer.h"
#include "engine/scene/IAnimatedMesh.h"
#include "engine/scene/IMeshBuffer.h"
#include "engine/scene/IMeshCache.h"
#include "engine/video/ITexture.h"
#include "tests/SharedDemoBundle.h"
#include "tests/engine/collada/SceneFileFixture.h"
#include "tools/content/CDemoMeshSamples.h"
#include "tools/content/CMeshFormatWriter.h"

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

    //! Error lines that name file.
    size_t errorsNaming(const std::string& file) const
    {
        size_t count = 0;
        for (const auto& entry : logger->entries)
            if (entry.level == ELL_ERROR &&
                (entry.hint.find(file) != std::string::npos || entry.text.find(file) != std::string::npos))
                ++count;
        return count;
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
    {"crate.irrmesh", true, true, 1}, {"crate.oct", true, false, 1},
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
    scene::IAnimatedMesh* mesh = smgr->getMesh("Samples/Meshes/crate.oct");
    ASSERT_NE(mesh, nullptr);
    ASSERT_EQ(mesh->getMeshBufferCount(), 1u);
    scene::IMeshBuffer* buffer = mesh->getMeshBuffer(0u);
    ASSERT_EQ(buffer->getVertexType(), video::EVT_2TCOORDS);
    EXPECT_EQ(buffer->getMaterial().MaterialType, video::EMT_LIGHTMAP_M2);
    // The lightmap's pixels become a texture of the driver's; the null driver makes none, so its layer stays empty
    // here while the texture of the first layer is found beside the file.
    EXPECT_NE(buffer->getMaterial().getTexture(0), nullptr);
    // Lightmap coordinates come with every vertex (the sample repeats the texture's).
    const auto* vertices = static_cast<const video::S3DVertex2TCoords*>(buffer->getVertices());
    for (u32 i = 0; i < buffer->getVertexCount(); ++i)
        EXPECT_EQ(vertices[i].TCoords2, vertices[i].TCoords);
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

} // namespace
