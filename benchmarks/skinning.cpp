// Skinning on the CPU: a content-built skin of about 10 000 vertices, each moved by up to four joints of the demo
// hero's skeleton, with joints turned every frame.
//   BM_SkinEngine: the skinned mesh's onAnimate and its registration step with kept process buffers (the game's
//   case), from a driver that keeps the buffers in plain memory.
//   BM_SkinPlainLoop: a straightforward loop computing the same joint matrices and weighted sums into plain arrays.
// Both count vertices as items (items_per_second).
#include "engine/IrrlichtDevice.h"
#include "engine/collada/CColladaDatabase.h"
#include "engine/collada/CColladaFactory.h"
#include "engine/collada/CColladaSkinnedMesh.h"
#include "engine/core/irrAllocator.h"
#include "engine/io/IFileSystem.h"
#include "engine/io/IReadFile.h"
#include "engine/irrlicht.h"
#include "engine/os/Printer.h"
#include "engine/scene/CColladaMeshSceneNode.h"
#include "engine/scene/ISceneNode.h"
#include "engine/scene/IMeshBuffer.h"
#include "engine/video/CNullDriver.h"
#include "engine/video/S3DVertexComponentArrays.h"
#include "tests/engine/collada/CKeptSkinFactory.h"
#include "tools/content/CDemoActors.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <map>
#include <vector>

namespace
{

using namespace irr;
using content::CBdaeWriter;
using content::CDemoActors;

// Compares two ways of skinning the same sheet of vertices. Both benchmarks construct their own
// SFixture, which writes the skin with buildDenseSkin, loads it through the factory and keeps the
// joint nodes. In both timed loops turn() comes first, because the skinning after it reads the
// joints' new absolute transformations, so its cost counts equally on both sides. nearestJoints
// supplies the weights twice, for the written skin and for the plain arrays, and must therefore
// give the same answer for the same position.
constexpr u32 Side = 100; // Side x Side vertices

//! A null driver whose process buffers are plain memory, kept per buffer.
class CKeptMemoryDriver : public video::CNullDriver
{
public:
    CKeptMemoryDriver() : video::CNullDriver(nullptr, core::dimension2d<s32>(64, 64)) {}

    // The address in binding identifies the buffer. The first allocating call reserves six floats
    // per vertex up to end, and later calls return that same block without resizing it, so a
    // binding has to keep its vertex range. Without a block and without allocate, arrays is left
    // untouched.
    s32 getProcessBuffer(u32 start, u32 end, u32 mask, video::E_PROCESS_BUFFER_TYPE type,
                         video::S3DVertexComponentArrays& arrays, video::IDriverBinding** binding,
                         bool allocate) override
    {
        (void)type;
        auto found = m_blocks.find(binding);
        if (found == m_blocks.end())
        {
            if (!allocate)
                return video::EPBR_NOT_NEEDED;
            found = m_blocks.emplace(binding, std::vector<f32>(static_cast<size_t>(end) * 6)).first;
        }
        (void)start;
        // Positions and normals are interleaved: position at bytes 0 to 11, normal at 12 to 23,
        // stride 24. The pointers refer to vertex 0 of the block, not to start.
        arrays.Position = {video::EVCT_FLOAT, found->second.data(), 24};
        if (mask & video::EVA_NORMAL)
            arrays.Normal = {video::EVCT_FLOAT, found->second.data() + 3, 24};
        return video::EPBR_READY;
    }

private:
    // Inserting into a std::map leaves the other entries in place, so pointers already handed out
    // stay valid as more buffers are added.
    std::map<video::IDriverBinding**, std::vector<f32>> m_blocks;
};

//! The four joints nearest to (x, y) and their weights, falling with the distance.
std::array<std::pair<u16, f32>, 4> nearestJoints(f32 x, f32 y)
{
    const auto& joints = CDemoActors::heroJoints();
    std::vector<std::pair<f32, u16>> near;
    for (u16 j = 0; j < joints.size(); ++j)
    {
        const f32 dx = x - joints[j].At[0], dy = y - joints[j].At[1];
        near.push_back({dx * dx + dy * dy, j});
    }
    // Pairs compare by squared distance first and joint index second, so equally distant joints
    // come out in a fixed order. The skeleton needs at least four joints for the loop below.
    std::sort(near.begin(), near.end());
    std::array<std::pair<u16, f32>, 4> result;
    // The weight is 1 at the joint itself and 0.01 at a distance of 99. The four weights are not
    // scaled to add up to 1, so whoever blends with them has to divide by their sum.
    for (u32 k = 0; k < 4; ++k)
        result[k] = {near[k].second, 1.0f / (1.0f + std::sqrt(near[k].first))};
    return result;
}

//! A sheet of Side x Side vertices over the hero's height, each weighted to the four nearest joints by distance.
std::vector<u8> buildDenseSkin()
{
    CBdaeWriter writer;
    CBdaeWriter::SGeometry sheet;
    sheet.Id = "sheet";
    CBdaeWriter::SGeometryBuffer buffer;
    CBdaeWriter::SSkin skin;
    skin.Id = "sheet-skin";
    skin.Source = "#sheet";
    CDemoActors::addHeroJoints(skin);
    for (u32 y = 0; y < Side; ++y)
        for (u32 x = 0; x < Side; ++x)
        {
            // The float factor comes first, so nothing is lost to integer division: x = 0 gives
            // -900, x = 99 gives 900, and y = 99 gives 2000.
            const std::array<float, 3> p{{-900.0f + 1800.0f * x / (Side - 1), 2000.0f * y / (Side - 1), 0.0f}};
            sheet.Positions.push_back(p);
            sheet.Normals.push_back({{0.0f, 0.0f, 1.0f}});
            skin.InfluenceCounts.push_back(4);
            for (const auto& influence : nearestJoints(p[0], p[1]))
            {
                skin.Influences.push_back(influence.first);
                // An influence is a pair of joint index and weight index, and the weight index
                // must be taken before the push below. Four weights per vertex make 40 000 here; a
                // Side above 128 would push the index past what u16 holds.
                skin.Influences.push_back(static_cast<u16>(skin.Weights.size()));
                skin.Weights.push_back(influence.second);
            }
        }
    for (u32 y = 0; y + 1 < Side; ++y)
        for (u32 x = 0; x + 1 < Side; ++x)
        {
            // The first cell gives the triangles 0, 1, 101 and 0, 101, 100, which share the
            // diagonal from 0 to 101.
            const u16 i = static_cast<u16>(y * Side + x);
            buffer.Indices.insert(buffer.Indices.end(), {i, static_cast<u16>(i + 1), static_cast<u16>(i + Side + 1), i,
                                                         static_cast<u16>(i + Side + 1), static_cast<u16>(i + Side)});
        }
    sheet.Buffers.push_back(buffer);
    writer.Geometries.push_back(sheet);
    writer.Skins.push_back(skin);
    CBdaeWriter::SEffect effect;
    effect.Id = "e";
    writer.Effects.push_back(effect);
    CBdaeWriter::SMaterial material;
    material.Id = "m";
    writer.Materials.push_back(material);
    CBdaeWriter::SNode node;
    node.Id = node.Name = "sheet";
    CBdaeWriter::SInstance instance;
    instance.Kind = CBdaeWriter::EK_CONTROLLER;
    instance.Url = "#sheet-skin";
    instance.Bindings.push_back({"", "", 0});
    node.Instances.push_back(instance);
    // The skeleton and the sheet share one visual scene, because the fixture looks up the joints
    // by name from that scene's root.
    writer.VisualScenes.push_back({"vs", "vs", {CDemoActors::heroSkeleton(), node}});
    return writer.build();
}

//! The device, the scene and the joints to turn.
struct SFixture
{
    SFixture()
    {
        os::Printer::setLogger(nullptr);
        device = createDevice(video::EDT_NULL);
        os::Printer::setLogger(nullptr);
        driver = new CKeptMemoryDriver();
        factory = new test::CKeptSkinFactory(driver);
        bytes = buildDenseSkin();
        // The read file works on the memory of bytes without taking it over; the vector is a
        // member, so it outlives the loading.
        io::IReadFile* file = device->getFileSystem()->createMemoryReadFile(
            bytes.data(), static_cast<s32>(bytes.size()), "sheet.bdae", false);
        scene = collada::CColladaDatabase::constructScene(file, false, factory);
        file->drop();
        // The unchecked casts rely on buildDenseSkin having put exactly one skin instance into the
        // scene.
        auto* node = static_cast<scene::CColladaMeshSceneNode*>(scene->getSceneNodeFromType(scene::ESNT_COLLADA_SKIN));
        mesh = static_cast<collada::CColladaSkinnedMesh*>(node->getMesh());
        // Kept in the order of heroJoints(), so the joint numbers from nearestJoints also index
        // this list.
        for (const auto& joint : CDemoActors::heroJoints())
            joints.push_back(scene->getSceneNodeFromName(joint.Name));
    }
    // The scene goes first, while the factory that made its objects and the driver behind that
    // factory still exist.
    ~SFixture()
    {
        scene->drop();
        delete factory;
        driver->drop();
        device->drop();
    }

    //! Turns every joint a little about z and brings the tree's transformations up to date.
    void turn(u32 frame)
    {
        // The angle runs from 0 to 0.99 radians and starts over after 100 frames. A quaternion
        // takes half the angle: frame 50 gives 0.5 radians, hence the sine and cosine of 0.25.
        const f32 angle = 0.01f * static_cast<f32>(frame % 100);
        for (scene::ISceneNode* joint : joints)
            joint->setRotation(core::quaternion(0.0f, 0.0f, std::sin(angle * 0.5f), std::cos(angle * 0.5f)));
        scene->updateAbsolutePosition(true);
    }

    IrrlichtDevice* device;
    CKeptMemoryDriver* driver;
    test::CKeptSkinFactory* factory;
    std::vector<u8> bytes;
    scene::ISceneNode* scene;
    // Borrowed from the scene, like the joints below: no reference is taken, so both are valid
    // only until the scene is dropped.
    collada::CColladaSkinnedMesh* mesh;
    std::vector<scene::ISceneNode*> joints;
};

void BM_SkinEngine(benchmark::State& state)
{
    SFixture fixture;
    u32 frame = 0;
    for (auto _ : state)
    {
        fixture.turn(frame++);
        fixture.mesh->onAnimate(frame);
        // The sheet has a single buffer, number 0. Its memory is allocated once by the driver and
        // reused in later iterations.
        benchmark::DoNotOptimize(fixture.mesh->onPrepareBufferForRendering(scene::EPBS_REGISTER, fixture.driver, 0));
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * Side * Side);
}
BENCHMARK(BM_SkinEngine)->Unit(benchmark::kMicrosecond);

void BM_SkinPlainLoop(benchmark::State& state)
{
    SFixture fixture;
    // The same skin as plain arrays.
    const auto& heroJoints = CDemoActors::heroJoints();
    const u32 vertexCount = Side * Side;
    std::vector<f32> positions, normals, weights;
    std::vector<u16> jointOf;
    std::vector<u8> counts;
    {
        // The unskinned vertices come from the loaded source mesh, so both benchmarks start from
        // the same positions and normals.
        const scene::IMeshBuffer* source = fixture.mesh->getSource()->getMeshBuffer(0);
        for (u32 v = 0; v < vertexCount; ++v)
        {
            const core::vector3df& p = source->getPosition(v);
            const core::vector3df& n = source->getNormal(v);
            positions.insert(positions.end(), {p.X, p.Y, p.Z});
            normals.insert(normals.end(), {n.X, n.Y, n.Z});
        }
    }
    // Weights and joints as the sheet was written.
    for (u32 v = 0; v < vertexCount; ++v)
    {
        counts.push_back(4);
        for (const auto& influence : nearestJoints(positions[3 * v], positions[3 * v + 1]))
        {
            jointOf.push_back(influence.first);
            weights.push_back(influence.second);
        }
    }
    std::vector<f32> outPositions(3 * vertexCount), outNormals(3 * vertexCount);
    std::vector<core::CMatrix4> matrices(heroJoints.size());
    std::vector<core::CMatrix4> inverse(heroJoints.size());
    for (size_t j = 0; j < heroJoints.size(); ++j)
    {
        // The inverse bind matrix is a pure translation by minus the joint's position, which holds
        // for a rest pose without rotations. A vertex lying on the joint lands at the origin.
        inverse[j] = core::CMatrix4();
        inverse[j][12] = -heroJoints[j].At[0];
        inverse[j][13] = -heroJoints[j].At[1];
        inverse[j][14] = -heroJoints[j].At[2];
    }
    u32 frame = 0;
    for (auto _ : state)
    {
        fixture.turn(frame++);
        // The right-hand factor acts first: the vertex moves into the joint's space, then to where
        // the joint is now.
        for (size_t j = 0; j < heroJoints.size(); ++j)
            matrices[j] = fixture.joints[j]->getAbsoluteTransformation() * inverse[j];
        // Runs on across all vertices and must not restart per vertex: with four influences each,
        // vertex 2 begins at 8.
        size_t k = 0;
        for (u32 v = 0; v < vertexCount; ++v)
        {
            f32 p[3] = {0, 0, 0}, n[3] = {0, 0, 0}, sum = 0.0f;
            const f32* in = &positions[3 * v];
            const f32* nin = &normals[3 * v];
            for (u32 c = 0; c < counts[v]; ++c, ++k)
            {
                const core::CMatrix4& m = matrices[jointOf[k]];
                const f32 w = weights[k];
                for (u32 r = 0; r < 3; ++r)
                {
                    // Elements 12 to 14 hold the translation. They are added for positions and
                    // left out for normals, which only turn.
                    p[r] += w * (m[r] * in[0] + m[4 + r] * in[1] + m[8 + r] * in[2] + m[12 + r]);
                    n[r] += w * (m[r] * nin[0] + m[4 + r] * nin[1] + m[8 + r] * nin[2]);
                }
                sum += w;
            }
            // Turns the weighted sums into averages. The sum cannot be zero, as each weight is
            // positive. The averaged normals are not brought back to unit length.
            const f32 inverseSum = 1.0f / sum;
            for (u32 r = 0; r < 3; ++r)
            {
                outPositions[3 * v + r] = p[r] * inverseSum;
                outNormals[3 * v + r] = n[r] * inverseSum;
            }
        }
        benchmark::DoNotOptimize(outPositions.data());
        benchmark::DoNotOptimize(outNormals.data());
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * vertexCount);
}
BENCHMARK(BM_SkinPlainLoop)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
