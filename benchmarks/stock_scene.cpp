// The engine's stock scene components against their yardsticks. Mesh loading: getMesh of a 50 000-triangle OBJ
// file (Assimp underneath, then our buffers) against Assimp's own import of the same file, with the same
// post-processing and with none. Drawing: a room of about 200 000 triangles seen from inside on Mesa, through the
// octree node against the plain mesh node (draw calls, triangles and milliseconds a frame), and the plain node over
// only the triangles that can show: what leaving triangles out can save at most.
#include "benchmarks/FrameTimer.h"
#include "benchmarks/HeadlessScreen.h"
#include "engine/IrrlichtDevice.h"
#include "engine/irrlicht.h"
#include "engine/os/Printer.h"
#include "engine/scene/CGeometryCreator.h"
#include "engine/scene/CMeshBuffer.h"
#include "engine/scene/IMeshBuffer.h"
#include "engine/scene/CMeshSceneNode.h"
#include "engine/scene/COctTreeSceneNode.h"
#include "engine/scene/CSceneManager.h"
#include "engine/scene/IAnimatedMesh.h"
#include "engine/scene/ICameraSceneNode.h"
#include "engine/scene/IMeshCache.h"
#include "engine/scene/ISceneManager.h"
#include "engine/scene/SMesh.h"
#include "engine/scene/SViewFrustum.h"
#include "tools/content/CMeshFormatWriter.h"
#include "tools/content/FileBytes.h"

#include <assimp/Importer.hpp>
#include <assimp/postprocess.h>
#include <assimp/scene.h>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <unistd.h>

namespace
{

using namespace irr;

// 125 x 200 quads of a gently waved grid: 50 000 triangles over 25 326 vertices.
constexpr int GridX = 125;
constexpr int GridZ = 200;

const std::string& largeObj()
{
    static const std::string path = []
    {
        content::SSampleMesh grid;
        grid.Name = "grid";
        grid.Diffuse = 0x70A050;
        for (int z = 0; z <= GridZ; ++z)
            for (int x = 0; x <= GridX; ++x)
            {
                content::SSampleMesh::SVertex v{};
                v.Pos[0] = static_cast<float>(x);
                v.Pos[1] = 0.5f * static_cast<float>((x * 7 + z * 3) % 5);
                v.Pos[2] = static_cast<float>(z);
                v.Normal[1] = 1.0f;
                v.UV[0] = static_cast<float>(x) / GridX;
                v.UV[1] = static_cast<float>(z) / GridZ;
                grid.Vertices.push_back(v);
            }
        for (int z = 0; z < GridZ; ++z)
            for (int x = 0; x < GridX; ++x)
            {
                const uint16_t a = static_cast<uint16_t>(z * (GridX + 1) + x), b = static_cast<uint16_t>(a + 1);
                const uint16_t c = static_cast<uint16_t>(a + GridX + 1), d = static_cast<uint16_t>(c + 1);
                grid.Triangles.insert(grid.Triangles.end(), {a, c, b, b, c, d});
            }
        const std::string text = content::CMeshFormatWriter::writeObj(grid, "grid.mtl");
        const std::string file = "/tmp/bench_stock_scene_" + std::to_string(::getpid()) + ".obj";
        content::writeBytesToFile(std::vector<uint8_t>(text.begin(), text.end()), file, nullptr);
        return file;
    }();
    return path;
}

void BM_GetMeshObj50k(benchmark::State& state)
{
    os::Printer::setLogger(nullptr);
    IrrlichtDevice* device = createDevice(video::EDT_NULL);
    scene::ISceneManager* smgr = device->getSceneManager();
    const std::string& path = largeObj();
    for (auto _ : state)
    {
        scene::IAnimatedMesh* mesh = smgr->getMesh(path.c_str());
        if (!mesh)
        {
            state.SkipWithError("the OBJ did not load");
            break;
        }
        benchmark::DoNotOptimize(mesh->getMeshBufferCount());
        smgr->getMeshCache()->removeMesh(mesh);
    }
    device->drop();
}
BENCHMARK(BM_GetMeshObj50k)->Unit(benchmark::kMillisecond);

// The post-processing the engine's loader asks of Assimp.
constexpr unsigned LoaderFlags = aiProcess_Triangulate | aiProcess_JoinIdenticalVertices | aiProcess_SortByPType |
                                 aiProcess_SplitLargeMeshes | aiProcess_PreTransformVertices |
                                 aiProcess_GenSmoothNormals | aiProcess_FlipUVs | aiProcess_ValidateDataStructure;

void BM_AssimpImportObj50k(benchmark::State& state)
{
    const std::string& path = largeObj();
    const unsigned flags = state.range(0) ? LoaderFlags : 0u;
    for (auto _ : state)
    {
        Assimp::Importer importer;
        const aiScene* scene = importer.ReadFile(path, flags);
        if (!scene)
        {
            state.SkipWithError("Assimp did not import the OBJ");
            break;
        }
        benchmark::DoNotOptimize(scene->mNumMeshes);
    }
}
BENCHMARK(BM_AssimpImportObj50k)->Arg(1)->ArgName("loader_flags")->Arg(0)->Unit(benchmark::kMillisecond);

// --- Drawing a large mesh from inside ------------------------------------------------------------------------------

// Six inward walls of a cube 200 units wide, each 130 x 130 quads in a buffer of its own: 202 800 triangles.
constexpr u32 RoomQuads = 130;
constexpr f32 RoomHalf = 100.0f;
constexpr s32 RoomScreenWidth = 768;
constexpr s32 RoomScreenHeight = 1024;

scene::SMesh* buildRoom()
{
    scene::SMesh* mesh = new (EMH_DEFAULT) scene::SMesh();
    video::SMaterial material;
    material.setFlag(video::EMF_LIGHTING, false);
    material.setFlag(video::EMF_BACK_FACE_CULLING, false);
    const scene::CGeometryCreator creator;
    const f32 tile = 2.0f * RoomHalf / static_cast<f32>(RoomQuads);
    for (u32 wall = 0; wall < 6; ++wall)
    {
        // A flat hill plane turned onto the wall: its x and z run along the wall's two other axes.
        scene::IMesh* plane = creator.createHillPlaneMesh(
            core::dimension2d<f32>(tile, tile), core::dimension2d<u32>(RoomQuads, RoomQuads), &material, 0.0f,
            core::dimension2d<f32>(0.0f, 0.0f), core::dimension2d<f32>(1.0f, 1.0f));
        scene::IMeshBuffer* buffer = plane->getMeshBuffer(0);
        video::S3DVertex* vertices = static_cast<video::S3DVertex*>(buffer->getVertices());
        const u32 axis = wall / 2;
        const f32 side = (wall & 1) ? RoomHalf : -RoomHalf;
        const video::SColor colour(255, 60 + 30 * wall, 220 - 25 * wall, 90 + 20 * (wall % 3));
        for (u32 v = 0; v < buffer->getVertexCount(); ++v)
        {
            const core::vector3df flat = vertices[v].Pos;
            f32 p[3];
            p[axis] = side;
            p[(axis + 1) % 3] = flat.X;
            p[(axis + 2) % 3] = flat.Z;
            vertices[v].Pos.set(p[0], p[1], p[2]);
            // A checker of shades, so a wall is not one flat colour.
            const u32 i = v % (RoomQuads + 1), j = v / (RoomQuads + 1);
            const u32 shade = ((i / 8 + j / 8) & 1) ? 255 : 200;
            vertices[v].Color = video::SColor(255, colour.getRed() * shade / 255, colour.getGreen() * shade / 255,
                                              colour.getBlue() * shade / 255);
        }
        buffer->recalculateBoundingBox();
        mesh->addMeshBuffer(buffer);
        plane->drop();
    }
    mesh->recalculateBoundingBox();
    return mesh;
}

//! The screen, the room and a manager whose camera stands in the middle looking towards an upper corner.
struct SRoomScene
{
    benchgl::SHeadlessScreen screen;
    scene::SMesh* room = nullptr;
    scene::CSceneManager* smgr = nullptr;

    bool open()
    {
        if (!screen.open(RoomScreenWidth, RoomScreenHeight, true)) // RGB565, as the game's view
            return false;
        room = buildRoom();
        smgr = new (EMH_DEFAULT) scene::CSceneManager(screen.driver, nullptr);
        smgr->addCameraSceneNode(nullptr, core::vector3df(0, 0, 0), core::vector3df(60, 25, 100));
        return true;
    }

    ~SRoomScene()
    {
        if (smgr)
            smgr->drop();
        if (room)
            room->drop();
    }

    //! Draws frames of node; reports ms a frame, draw calls and triangles of the last frame.
    void run(benchmark::State& state, scene::ISceneNode* node)
    {
        smgr->getRootSceneNode()->addChild(node);
        node->drop();
        smgr->update(0.0f, false);
        video::IVideoDriver* driver = screen.driver;
        const double us = MeanFrameUs(state,
                                      [&]
                                      {
                                          driver->setClearColor(video::SColor(255, 0, 0, 0));
                                          driver->beginScene();
                                          driver->clearBuffers(3);
                                          smgr->drawAll();
                                          driver->endScene();
                                          glFinish();
                                      });
        state.counters["ms_per_frame"] = us / 1000.0;
        state.counters["draw_calls"] = driver->getDrawCallCount();
        state.counters["triangles"] = driver->getPrimitiveCountDrawn(0);
    }
};

void BM_PlainMeshInside(benchmark::State& state)
{
    SRoomScene scene;
    if (!scene.open())
    {
        state.SkipWithError("no headless GL screen");
        return;
    }
    scene.run(state, new (EMH_DEFAULT) scene::CMeshSceneNode(scene.room, -1));
}
BENCHMARK(BM_PlainMeshInside)->Unit(benchmark::kMillisecond);

void BM_OctTreeInside(benchmark::State& state)
{
    SRoomScene scene;
    if (!scene.open())
    {
        state.SkipWithError("no headless GL screen");
        return;
    }
    scene::COctTreeSceneNode* node = new (EMH_DEFAULT) scene::COctTreeSceneNode(-1, static_cast<s32>(state.range(0)));
    node->createTree(scene.room);
    scene.run(state, node);
}
BENCHMARK(BM_OctTreeInside)->Arg(512)->Arg(128)->ArgName("minimal_polys")->Unit(benchmark::kMillisecond);

// What culling can save at most: the plain node over a copy of the room that keeps only the triangles not wholly
// behind one of the camera's planes (the same vertices, so each draw reads what the plain node's does). The rest of
// its frame is drawing what shows, which no culling removes.
void BM_ShowingOnlyInside(benchmark::State& state)
{
    SRoomScene scene;
    if (!scene.open())
    {
        state.SkipWithError("no headless GL screen");
        return;
    }
    // One frame gives the camera its view.
    scene.smgr->update(0.0f, false);
    scene.screen.driver->beginScene();
    scene.smgr->drawAll();
    scene.screen.driver->endScene();
    const scene::SViewFrustum& frustum = *scene.smgr->getActiveCamera()->getViewFrustum();

    scene::SMesh* showing = new (EMH_DEFAULT) scene::SMesh();
    for (u32 b = 0; b < scene.room->getMeshBufferCount(); ++b)
    {
        const scene::IMeshBuffer* wall = scene.room->getMeshBuffer(b);
        scene::SMeshBuffer* buffer = new (EMH_DEFAULT) scene::SMeshBuffer();
        buffer->Material = wall->getMaterial();
        const video::S3DVertex* vertices = static_cast<const video::S3DVertex*>(wall->getVertices());
        for (u32 v = 0; v < wall->getVertexCount(); ++v)
            buffer->Vertices.push_back(vertices[v]);
        const u16* indices = wall->getIndices();
        for (u32 i = 0; i + 2 < wall->getIndexCount(); i += 3)
        {
            bool hidden = false;
            for (u32 p = 0; p < scene::SViewFrustum::VF_PLANE_COUNT && !hidden; ++p)
                hidden = frustum.planes[p].getDistanceTo(vertices[indices[i]].Pos) > 0.0f &&
                         frustum.planes[p].getDistanceTo(vertices[indices[i + 1]].Pos) > 0.0f &&
                         frustum.planes[p].getDistanceTo(vertices[indices[i + 2]].Pos) > 0.0f;
            if (hidden)
                continue;
            for (u32 k = 0; k < 3; ++k)
                buffer->Indices.push_back(indices[i + k]);
        }
        buffer->recalculateBoundingBox();
        if (buffer->getIndexCount())
            showing->addMeshBuffer(buffer);
        buffer->drop();
    }
    showing->recalculateBoundingBox();
    scene.run(state, new (EMH_DEFAULT) scene::CMeshSceneNode(showing, -1));
    showing->drop();
}
BENCHMARK(BM_ShowingOnlyInside)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
