// The level map loader over the sample room the content builder writes: its faces in our axes with their fronts,
// textures, lightmap and lightmap coordinates, the tessellated patch, the shader faces apart with their shader; and
// damaged maps refused.
#include "engine/io/IFileSystem.h"
#include "engine/io/IReadFile.h"
#include "engine/scene/CBSPMeshFileLoader.h"
#include "engine/scene/CMeshBuffer.h"
#include "engine/scene/CQ3LevelMesh.h"
#include "engine/scene/IMeshCache.h"
#include "engine/scene/ISceneManager.h"
#include "engine/scene/SMesh.h"
#include "engine/video/ITexture.h"
#include "tests/SharedDemoBundle.h"
#include "tests/engine/collada/SceneFileFixture.h"
#include "tools/content/CBspWriter.h"
#include "tools/content/CDemoQuake3Room.h"
#include "tools/content/FileBytes.h"

#include <cmath>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace
{

using namespace irr;
using content::CDemoQuake3Room;

class BSPMeshFileLoaderTest : public irr::test::SceneFileFixture
{
protected:
    void SetUp() override
    {
        SceneFileFixture::SetUp();
        const std::string archive = (testsupport::sharedDemoBundle() / "data.bar").string();
        ASSERT_TRUE(device->getFileSystem()->addZipFileArchive(archive.c_str(), true, false));
        loader = new scene::CBSPMeshFileLoader(device->getVideoDriver(), device->getFileSystem());
    }

    void TearDown() override
    {
        if (level)
            level->drop();
        if (loader)
            loader->drop();
        SceneFileFixture::TearDown();
    }

    scene::CQ3LevelMesh* loadRoom()
    {
        io::IReadFile* file = device->getFileSystem()->createAndOpenFile("Samples/Meshes/room.bsp");
        EXPECT_NE(file, nullptr);
        if (!file)
            return nullptr;
        scene::IAnimatedMesh* mesh = loader->createMesh(file);
        file->drop();
        EXPECT_NE(mesh, nullptr);
        if (!mesh)
            return nullptr;
        EXPECT_EQ(mesh->getMeshType(), scene::CQ3LevelMesh::EAMT_BSP);
        level = static_cast<scene::CQ3LevelMesh*>(mesh);
        return level;
    }

    scene::IAnimatedMesh* loadBytes(const std::vector<u8>& bytes, const char* name)
    {
        io::IReadFile* file = memoryFile(bytes, name);
        scene::IAnimatedMesh* mesh = loader->createMesh(file);
        file->drop();
        return mesh;
    }

    scene::CBSPMeshFileLoader* loader = nullptr;
    scene::CQ3LevelMesh* level = nullptr;
};

u32 triangleCount(scene::IMesh* mesh)
{
    u32 triangles = 0;
    for (u32 b = 0; b < mesh->getMeshBufferCount(); ++b)
        triangles += mesh->getMeshBuffer(b)->getIndexCount() / 3;
    return triangles;
}

scene::SMeshBufferLightMap* lightmapBuffer(scene::IMesh* mesh, u32 index)
{
    scene::IMeshBuffer* buffer = mesh->getMeshBuffer(index);
    return buffer && buffer->getVertexType() == video::EVT_2TCOORDS ? static_cast<scene::SMeshBufferLightMap*>(buffer)
                                                                      : nullptr;
}

// The buffer whose first texture's name contains part.
scene::SMeshBufferLightMap* bufferWithTexture(scene::IMesh* mesh, const char* part)
{
    for (u32 b = 0; b < mesh->getMeshBufferCount(); ++b)
    {
        video::ITexture* texture = mesh->getMeshBuffer(b)->getMaterial().getTexture(0);
        if (texture && std::string(texture->getName().c_str()).find(part) != std::string::npos)
            return lightmapBuffer(mesh, b);
    }
    return nullptr;
}

const video::S3DVertex2TCoords* vertexAt(const scene::SMeshBufferLightMap* buffer, const core::vector3df& pos)
{
    for (u32 v = 0; v < buffer->Vertices.size(); ++v)
        if (buffer->Vertices[v].Pos.getDistanceFrom(pos) < 1e-3f)
            return &buffer->Vertices[v];
    return nullptr;
}

TEST_F(BSPMeshFileLoaderTest, SampleRoomHasItsFacesBoxAndFrontsInOurAxes)
{
    ASSERT_NE(loadRoom(), nullptr);
    scene::IMesh* geometry = level->getMesh(0);
    ASSERT_NE(geometry, nullptr);
    // Six quads, the marker triangle and the bump's 8 x 8 cells.
    const u32 patchTriangles = 2 * scene::CBSPMeshFileLoader::PATCH_TESSELATION *
                               scene::CBSPMeshFileLoader::PATCH_TESSELATION;
    EXPECT_EQ(triangleCount(geometry), 6u * 2u + 1u + patchTriangles);
    EXPECT_EQ(triangleCount(level->getShaderMesh()), 2u);

    // Z up and right-handed into ours: (x, y, z) -> (-x, z, -y).
    const core::aabbox3df& box = level->getBoundingBox();
    EXPECT_FLOAT_EQ(box.MinEdge.X, -CDemoQuake3Room::ROOM_MAX[0]);
    EXPECT_FLOAT_EQ(box.MaxEdge.X, -CDemoQuake3Room::ROOM_MIN[0]);
    EXPECT_FLOAT_EQ(box.MinEdge.Y, CDemoQuake3Room::ROOM_MIN[2]);
    EXPECT_FLOAT_EQ(box.MaxEdge.Y, CDemoQuake3Room::ROOM_MAX[2]);
    EXPECT_FLOAT_EQ(box.MinEdge.Z, -CDemoQuake3Room::ROOM_MAX[1]);
    EXPECT_FLOAT_EQ(box.MaxEdge.Z, -CDemoQuake3Room::ROOM_MIN[1]);

    // Every triangle, patches included, turns its front the way its normals point: our fronts have
    // (b - a) x (c - a) pointing away from the viewer.
    for (scene::IMesh* mesh : {geometry, static_cast<scene::IMesh*>(level->getShaderMesh())})
        for (u32 b = 0; b < mesh->getMeshBufferCount(); ++b)
        {
            scene::IMeshBuffer* buffer = mesh->getMeshBuffer(b);
            const u16* indices = buffer->getIndices();
            for (u32 i = 0; i + 2 < buffer->getIndexCount(); i += 3)
            {
                const core::vector3df a = buffer->getPosition(indices[i]);
                const core::vector3df cross =
                    (buffer->getPosition(indices[i + 1]) - a).crossProduct(buffer->getPosition(indices[i + 2]) - a);
                const core::vector3df normal = buffer->getNormal(indices[i]) + buffer->getNormal(indices[i + 1]) +
                                               buffer->getNormal(indices[i + 2]);
                EXPECT_LT(cross.dotProduct(normal), 0.0f) << "buffer " << b << " triangle " << i / 3;
            }
        }
}

TEST_F(BSPMeshFileLoaderTest, FacesKeepTheirTexturesLightmapAndLightmapCoordinates)
{
    ASSERT_NE(loadRoom(), nullptr);
    scene::IMesh* geometry = level->getMesh(0);
    scene::SMeshBufferLightMap* floor = bufferWithTexture(geometry, "samples/meshes/textures/room/floor.png");
    scene::SMeshBufferLightMap* walls = bufferWithTexture(geometry, "samples/meshes/textures/room/wall.png");
    ASSERT_NE(floor, nullptr);
    ASSERT_NE(walls, nullptr);
    // The null driver makes no texture of the lightmap's pixels (the shader node's GL test draws it).
    for (scene::SMeshBufferLightMap* buffer : {floor, walls})
        EXPECT_EQ(buffer->Material.MaterialType, video::EMT_LIGHTMAP_M2);
    // The floor's corners (map (-64, -64, 0) and (64, 64, 0)) at the corners of its lightmap rectangle.
    const video::S3DVertex2TCoords* first = vertexAt(floor, core::vector3df(64.0f, 0.0f, 64.0f));
    const video::S3DVertex2TCoords* third = vertexAt(floor, core::vector3df(-64.0f, 0.0f, -64.0f));
    ASSERT_NE(first, nullptr);
    ASSERT_NE(third, nullptr);
    EXPECT_FLOAT_EQ(first->TCoords2.X, CDemoQuake3Room::FLOOR_LIGHTMAP_RECT[0]);
    EXPECT_FLOAT_EQ(first->TCoords2.Y, CDemoQuake3Room::FLOOR_LIGHTMAP_RECT[1]);
    EXPECT_FLOAT_EQ(third->TCoords2.X, CDemoQuake3Room::FLOOR_LIGHTMAP_RECT[2]);
    EXPECT_FLOAT_EQ(third->TCoords2.Y, CDemoQuake3Room::FLOOR_LIGHTMAP_RECT[3]);
    EXPECT_FLOAT_EQ(third->TCoords.X, 4.0f); // the surface texture repeats four times
    EXPECT_EQ(first->Normal, core::vector3df(0.0f, 1.0f, 0.0f));
}

TEST_F(BSPMeshFileLoaderTest, PatchIsTessellatedOnItsBezierSurface)
{
    ASSERT_NE(loadRoom(), nullptr);
    scene::SMeshBufferLightMap* floor = bufferWithTexture(level->getMesh(0), "textures/room/floor.png");
    ASSERT_NE(floor, nullptr);
    const u32 side = scene::CBSPMeshFileLoader::PATCH_TESSELATION + 1;
    // The floor quad and the bump share texture and lightmap, so one buffer.
    EXPECT_EQ(floor->Vertices.size(), 4u + side * side);
    // Across x the bump is a quadratic Bezier curve over control heights 0, h, 0: height 2u(1 - u)h at u, and
    // its x runs linearly from -w to w (mirrored into ours).
    const f32 w = CDemoQuake3Room::BUMP_HALF_WIDTH, h = CDemoQuake3Room::BUMP_CONTROL_HEIGHT;
    for (u32 step = 0; step < side; ++step)
    {
        const f32 u = static_cast<f32>(step) / (side - 1);
        const core::vector3df expected(-(-w + 2.0f * w * u), 2.0f * u * (1.0f - u) * h, 0.0f);
        SCOPED_TRACE(step);
        const video::S3DVertex2TCoords* vertex = vertexAt(floor, expected);
        ASSERT_NE(vertex, nullptr);
        // Lightmap coordinates interpolated too.
        EXPECT_NEAR(vertex->TCoords2.X, 0.75f + 0.25f * u, 1e-5f);
        EXPECT_NEAR(vertex->TCoords2.Y, 0.75f + 0.125f, 1e-5f);
        EXPECT_NEAR(vertex->Normal.getLength(), 1.0f, 1e-4f);
    }
}

TEST_F(BSPMeshFileLoaderTest, ShaderFacesCarryTheirShaderFromTheLevelsScript)
{
    ASSERT_NE(loadRoom(), nullptr);
    scene::SMesh* shaderMesh = level->getShaderMesh();
    ASSERT_EQ(shaderMesh->getMeshBufferCount(), 1u);
    const scene::quake3::SShader* shader = level->getShaderOfBuffer(0);
    ASSERT_NE(shader, nullptr);
    EXPECT_EQ(shader, level->getShader("TEXTURES/ROOM/GLOW"));
    EXPECT_EQ(shader, level->getShader(static_cast<u32>(shader->ID)));
    EXPECT_STREQ(shader->Name.c_str(), CDemoQuake3Room::GLOW_SHADER);
    EXPECT_EQ(shader->Cull, scene::quake3::ECULL_NONE);
    ASSERT_EQ(shader->Stages.size(), 2u);
    // Stage textures found beside the level, where the level's own textures are.
    EXPECT_STREQ(shader->Stages[0].File.c_str(), "Samples/Meshes/textures/room/glow_base.png");
    EXPECT_STREQ(shader->Stages[1].File.c_str(), "Samples/Meshes/textures/room/glow_stripes.png");
    EXPECT_TRUE(shader->Stages[1].Blend);
    EXPECT_EQ(level->getShaderOfBuffer(1), nullptr);
    EXPECT_EQ(level->getShader("textures/room/floor"), nullptr);
    // The panel's faces are not drawn twice: the plain geometry has no buffer for them.
    EXPECT_EQ(bufferWithTexture(level->getMesh(0), "glow"), nullptr);
}

TEST_F(BSPMeshFileLoaderTest, LevelWithoutScriptsDrawsEveryFaceWithItsTexture)
{
    // The same map under another folder: no scripts beside it, so the panel is plain geometry (its texture not
    // found).
    const std::vector<u8> bytes = content::CBspWriter::write(CDemoQuake3Room::makeLevel());
    scene::IAnimatedMesh* mesh = loadBytes(bytes, "elsewhere/room.bsp");
    ASSERT_NE(mesh, nullptr);
    scene::CQ3LevelMesh* plain = static_cast<scene::CQ3LevelMesh*>(mesh);
    EXPECT_EQ(plain->getShaderCount(), 0u);
    EXPECT_EQ(plain->getShaderMesh()->getMeshBufferCount(), 0u);
    EXPECT_EQ(triangleCount(plain->getMesh(0)), 6u * 2u + 1u + 128u + 2u);
    mesh->drop();
}

struct SDamage
{
    const char* What;
    std::function<void(std::vector<u8>&)> Damage;
};

// Offset of a lump's records and of one face's field in the written sample.
u32 lumpOffset(const std::vector<u8>& bytes, u32 lump)
{
    u32 v = 0;
    std::memcpy(&v, bytes.data() + content::CBspWriter::lumpEntryOffset(lump), 4);
    return v;
}

void setFaceField(std::vector<u8>& bytes, u32 face, u32 field, u32 value)
{
    content::putU32At(bytes, lumpOffset(bytes, 13) + face * 104 + field * 4, value);
}

TEST_F(BSPMeshFileLoaderTest, DamagedMapsGiveNull)
{
    const u32 patchFace = 7, markerFace = 8;
    const SDamage damages[] = {
        {"magic", [](std::vector<u8>& b) { b[0] = 'X'; }},
        {"version", [](std::vector<u8>& b) { content::putU32At(b, 4, 47); }},
        {"header only", [](std::vector<u8>& b) { b.resize(8 + 17 * 8); }},
        {"truncated", [](std::vector<u8>& b) { b.resize(b.size() / 2); }},
        {"lump past the end",
         [](std::vector<u8>& b) { content::putU32At(b, content::CBspWriter::lumpEntryOffset(10), 0x7FFFFFF0u); }},
        {"negative lump length",
         [](std::vector<u8>& b) { content::putU32At(b, content::CBspWriter::lumpEntryOffset(13) + 4, 0xFFFFFF98u); }},
        {"faces not whole records",
         [](std::vector<u8>& b) {
             const size_t at = content::CBspWriter::lumpEntryOffset(13) + 4;
             u32 length = 0;
             std::memcpy(&length, b.data() + at, 4);
             content::putU32At(b, at, length - 1);
         }},
        {"no faces", [](std::vector<u8>& b) { content::putU32At(b, content::CBspWriter::lumpEntryOffset(13) + 4, 0); }},
        {"texture out of range", [](std::vector<u8>& b) { setFaceField(b, 0, 0, 3); }},
        {"negative texture", [](std::vector<u8>& b) { setFaceField(b, 0, 0, 0xFFFFFFFFu); }},
        {"face type", [](std::vector<u8>& b) { setFaceField(b, 0, 2, 7); }},
        {"vertices past the lump", [](std::vector<u8>& b) { setFaceField(b, 0, 3, 1000); }},
        {"huge vertex count", [](std::vector<u8>& b) { setFaceField(b, 0, 4, 0x7FFFFFFFu); }},
        {"mesh vertices past the lump", [](std::vector<u8>& b) { setFaceField(b, 0, 6, 0x7FFFFFF8u); }},
        {"mesh vertex count not triangles", [](std::vector<u8>& b) { setFaceField(b, 0, 6, 5); }},
        {"mesh vertex outside its face",
         [markerFace](std::vector<u8>& b) {
             u32 first = 0;
             std::memcpy(&first, b.data() + lumpOffset(b, 13) + markerFace * 104 + 20, 4);
             content::putU32At(b, lumpOffset(b, 11) + first * 4, 3);
         }},
        {"lightmap out of range", [](std::vector<u8>& b) { setFaceField(b, 0, 7, 1); }},
        {"patch of even width", [patchFace](std::vector<u8>& b) { setFaceField(b, patchFace, 24, 2); }},
        {"patch grid not its vertices", [patchFace](std::vector<u8>& b) { setFaceField(b, patchFace, 25, 5); }},
        {"one patch drawn over and over",
         [patchFace](std::vector<u8>& b) {
             content::SBspLevel level = CDemoQuake3Room::makeLevel();
             for (int i = 0; i < 400; ++i)
                 level.Faces.push_back(level.Faces[patchFace]);
             b = content::CBspWriter::write(level);
         }},
        {"patch of huge size",
         [patchFace](std::vector<u8>& b) {
             setFaceField(b, patchFace, 24, 0x7FFFFFFFu);
             setFaceField(b, patchFace, 25, 0x7FFFFFFFu);
         }},
    };
    // Through the manager, as a game loads them: null and one error line naming the file.
    const std::vector<u8> good = content::CBspWriter::write(CDemoQuake3Room::makeLevel());
    io::IReadFile* soundFile = memoryFile(good, "Samples/Meshes/sound.bsp");
    EXPECT_NE(smgr->getMesh(soundFile), nullptr);
    soundFile->drop();
    for (size_t d = 0; d < sizeof(damages) / sizeof(damages[0]); ++d)
    {
        SCOPED_TRACE(damages[d].What);
        std::vector<u8> bytes = good;
        damages[d].Damage(bytes);
        const std::string name = "Samples/Meshes/damaged" + std::to_string(d) + ".bsp";
        io::IReadFile* file = memoryFile(bytes, name.c_str());
        EXPECT_EQ(smgr->getMesh(file), nullptr);
        file->drop();
        EXPECT_EQ(errorsNaming(name), 1u);
    }
}

TEST_F(BSPMeshFileLoaderTest, ManagerTakesMapsByTheirLowerCaseNameAndCachesThemAsGiven)
{
    scene::IAnimatedMesh* mesh = smgr->getMesh("Samples/Meshes/ROOM.BSP");
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(mesh->getMeshType(), scene::CQ3LevelMesh::EAMT_BSP);
    EXPECT_EQ(smgr->getMeshCache()->getMeshByFilename("Samples/Meshes/ROOM.BSP"), mesh);
    EXPECT_EQ(smgr->getMesh("Samples/Meshes/ROOM.BSP"), mesh);
}

TEST_F(BSPMeshFileLoaderTest, AddQuake3SceneNodeHangsAShaderNodeIntoTheTree)
{
    ASSERT_NE(loadRoom(), nullptr);
    scene::IMeshBuffer* buffer = level->getShaderMesh()->getMeshBuffer(0);
    EXPECT_EQ(smgr->addQuake3SceneNode(buffer, nullptr), nullptr);
    EXPECT_EQ(smgr->getRootSceneNode()->getChildren().size(), 0u);

    scene::ISceneNode* node = smgr->addQuake3SceneNode(buffer, level->getShaderOfBuffer(0), nullptr, 12);
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->getParent(), smgr->getRootSceneNode());
    EXPECT_EQ(node->getReferenceCount(), 1); // the root's
    EXPECT_EQ(node->getID(), 12);
    EXPECT_EQ(node->getType(), scene::ESNT_Q3SHADER_SCENE_NODE);
    EXPECT_EQ(node->getMaterialCount(), 2u);
    EXPECT_EQ(node->getBoundingBox(), buffer->getBoundingBox());

    scene::ISceneNode* group = smgr->addEmptySceneNode(nullptr, 1);
    scene::ISceneNode* child = smgr->addQuake3SceneNode(buffer, level->getShaderOfBuffer(0), group, 13);
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(child->getParent(), group);
    EXPECT_EQ(child->getReferenceCount(), 1);
    // The node keeps its own copies: the level may go first.
    level->drop();
    level = nullptr;
    EXPECT_EQ(child->getMaterialCount(), 2u);
}

} // namespace
