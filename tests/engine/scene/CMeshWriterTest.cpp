// The mesh writers: what they write, read back by the engine's own loaders (and the COLLADA text by Assimp), gives
// the mesh that was written.
#include "engine/io/IFileSystem.h"
#include "engine/io/IWriteFile.h"
#include "engine/scene/CSceneManager.h"
#include "engine/scene/IAnimatedMesh.h"
#include "engine/scene/IMeshBuffer.h"
#include "engine/scene/IMeshWriter.h"
#include "engine/video/ITexture.h"
#include "tests/SharedDemoBundle.h"
#include "tests/engine/collada/SceneFileFixture.h"

#include <assimp/Importer.hpp>
#include <assimp/material.h>
#include <assimp/mesh.h>
#include <assimp/scene.h>

#include <string>

namespace
{

using namespace irr;

class MeshWriterTest : public irr::test::SceneFileFixture
{
protected:
    void SetUp() override
    {
        SceneFileFixture::SetUp();
        const std::string archive = (testsupport::sharedDemoBundle() / "data.bar").string();
        ASSERT_TRUE(device->getFileSystem()->addZipFileArchive(archive.c_str(), true, false));
        crate = smgr->getMesh("Samples/Meshes/crate.obj");
        ASSERT_NE(crate, nullptr);
    }

    //! Writes crate with a new writer of type into the test's folder; the path, or empty when writing failed.
    std::string write(u32 type, const std::string& name, s32 flags = scene::EMWF_NONE)
    {
        scene::IMeshWriter* writer = static_cast<scene::CSceneManager*>(smgr)->createMeshWriter(type);
        EXPECT_NE(writer, nullptr);
        if (!writer)
            return {};
        EXPECT_EQ(writer->getReferenceCount(), 1);
        EXPECT_EQ(static_cast<u32>(writer->getType()), type);
        const std::string path = folder + "/" + name;
        io::IWriteFile* file = device->getFileSystem()->createAndWriteFile(path.c_str());
        const bool written = writer->writeMesh(file, crate->getMesh(0), flags);
        file->drop();
        writer->drop();
        return written ? path : std::string();
    }

    scene::IAnimatedMesh* crate = nullptr;
};

f64 frontSense(scene::IMesh* mesh)
{
    f64 sense = 0.0;
    const core::vector3df centre = mesh->getBoundingBox().getCenter();
    for (u32 b = 0; b < mesh->getMeshBufferCount(); ++b)
    {
        scene::IMeshBuffer* buffer = mesh->getMeshBuffer(b);
        for (u32 i = 0; i + 2 < buffer->getIndexCount(); i += 3)
        {
            const core::vector3df a = buffer->getPosition(buffer->getIndices()[i]);
            const core::vector3df ab = buffer->getPosition(buffer->getIndices()[i + 1]) - a;
            const core::vector3df ac = buffer->getPosition(buffer->getIndices()[i + 2]) - a;
            sense += ab.crossProduct(ac).dotProduct(a - centre);
        }
    }
    return sense;
}

u32 triangles(scene::IMesh* mesh)
{
    u32 count = 0;
    for (u32 b = 0; b < mesh->getMeshBufferCount(); ++b)
        count += mesh->getMeshBuffer(b)->getIndexCount() / 3;
    return count;
}

void expectSameBox(const core::aabbox3df& a, const core::aabbox3df& b)
{
    EXPECT_NEAR(a.MinEdge.X, b.MinEdge.X, 1e-4f);
    EXPECT_NEAR(a.MinEdge.Y, b.MinEdge.Y, 1e-4f);
    EXPECT_NEAR(a.MinEdge.Z, b.MinEdge.Z, 1e-4f);
    EXPECT_NEAR(a.MaxEdge.X, b.MaxEdge.X, 1e-4f);
    EXPECT_NEAR(a.MaxEdge.Y, b.MaxEdge.Y, 1e-4f);
    EXPECT_NEAR(a.MaxEdge.Z, b.MaxEdge.Z, 1e-4f);
}

TEST_F(MeshWriterTest, WhatTheWritersWriteTheLoadersReadBackAsTheSameMesh)
{
    struct SCase
    {
        u32 Type;
        const char* Name;
        s32 Flags;
    };
    const SCase cases[] = {
        {scene::EMWT_STL, "text.stl", scene::EMWF_NONE},
        {scene::EMWT_STL, "binary.stl", scene::EMWF_WRITE_BINARY},
        {scene::EMWT_IRR_MESH, "crate.irrmesh", scene::EMWF_NONE},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.Name);
        const std::string path = write(c.Type, c.Name, c.Flags);
        ASSERT_FALSE(path.empty());
        scene::IAnimatedMesh* back = smgr->getMesh(path.c_str());
        ASSERT_NE(back, nullptr);
        EXPECT_EQ(triangles(back->getMesh(0)), triangles(crate->getMesh(0)));
        expectSameBox(back->getBoundingBox(), crate->getBoundingBox());
        EXPECT_LT(frontSense(back->getMesh(0)), 0.0);
    }
}

TEST_F(MeshWriterTest, TheMeshFormatKeepsVerticesMaterialAndTextures)
{
    const std::string path = write(scene::EMWT_IRR_MESH, "kept.irrmesh");
    ASSERT_FALSE(path.empty());
    scene::IAnimatedMesh* back = smgr->getMesh(path.c_str());
    ASSERT_NE(back, nullptr);
    ASSERT_EQ(back->getMeshBufferCount(), crate->getMeshBufferCount());
    for (u32 b = 0; b < crate->getMeshBufferCount(); ++b)
    {
        scene::IMeshBuffer* original = crate->getMeshBuffer(b);
        scene::IMeshBuffer* read = back->getMeshBuffer(b);
        ASSERT_EQ(read->getVertexCount(), original->getVertexCount());
        ASSERT_EQ(read->getIndexCount(), original->getIndexCount());
        const auto* a = static_cast<const video::S3DVertex*>(original->getVertices());
        const auto* r = static_cast<const video::S3DVertex*>(read->getVertices());
        for (u32 i = 0; i < original->getVertexCount(); ++i)
        {
            EXPECT_EQ(r[i].Pos, a[i].Pos);
            EXPECT_EQ(r[i].Color.color, a[i].Color.color);
            EXPECT_EQ(r[i].TCoords, a[i].TCoords);
        }
        for (u32 i = 0; i < original->getIndexCount(); ++i)
            EXPECT_EQ(read->getIndices()[i], original->getIndices()[i]);
        EXPECT_EQ(read->getMaterial().DiffuseColor.color, original->getMaterial().DiffuseColor.color);
        EXPECT_EQ(read->getMaterial().MaterialType, original->getMaterial().MaterialType);
        EXPECT_EQ(read->getMaterial().Flags, original->getMaterial().Flags);
        EXPECT_EQ(read->getMaterial().getTexture(0), original->getMaterial().getTexture(0));
    }
}

TEST_F(MeshWriterTest, TheColladaTextIsReadByAnIndependentReader)
{
    const std::string path = write(scene::EMWT_COLLADA, "crate.dae");
    ASSERT_FALSE(path.empty());
    Assimp::Importer importer;
    const aiScene* scene = importer.ReadFile(path, 0);
    ASSERT_NE(scene, nullptr) << importer.GetErrorString();
    ASSERT_EQ(scene->mNumMeshes, 1u);
    const aiMesh* mesh = scene->mMeshes[0];
    EXPECT_EQ(mesh->mNumFaces, triangles(crate->getMesh(0)));
    // Right-handed in the file: our X mirrored.
    const core::aabbox3df& box = crate->getBoundingBox();
    f32 minX = 1e9f, maxX = -1e9f;
    for (u32 i = 0; i < mesh->mNumVertices; ++i)
    {
        minX = std::min(minX, mesh->mVertices[i].x);
        maxX = std::max(maxX, mesh->mVertices[i].x);
    }
    EXPECT_NEAR(minX, -box.MaxEdge.X, 1e-4f);
    EXPECT_NEAR(maxX, -box.MinEdge.X, 1e-4f);
    aiString texture;
    ASSERT_EQ(scene->mMaterials[mesh->mMaterialIndex]->GetTexture(aiTextureType_DIFFUSE, 0, &texture), AI_SUCCESS);
    EXPECT_EQ(std::string(texture.C_Str()), crate->getMeshBuffer(0u)->getMaterial().getTexture(0)->getName().c_str());
}

TEST_F(MeshWriterTest, UnknownTypesAndMissingInputsGiveNothing)
{
    auto* manager = static_cast<scene::CSceneManager*>(smgr);
    EXPECT_EQ(manager->createMeshWriter(0x12345678u), nullptr);
    EXPECT_EQ(manager->createMeshWriter(0u), nullptr);
    const u32 types[] = {scene::EMWT_STL, scene::EMWT_COLLADA, scene::EMWT_IRR_MESH};
    const std::string path = folder + "/unused";
    for (u32 type : types)
    {
        scene::IMeshWriter* writer = manager->createMeshWriter(type);
        ASSERT_NE(writer, nullptr);
        io::IWriteFile* file = device->getFileSystem()->createAndWriteFile(path.c_str());
        EXPECT_FALSE(writer->writeMesh(file, nullptr));
        EXPECT_FALSE(writer->writeMesh(nullptr, crate->getMesh(0)));
        file->drop();
        writer->drop();
    }
}

} // namespace
