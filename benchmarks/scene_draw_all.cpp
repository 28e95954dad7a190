// One scene frame on the null driver: 2 000 nodes without mesh in a tree six levels deep, 200 of them moved every
// frame, animated by update() and drawn by drawAll() (transformations, culling against the camera, queueing,
// sorting of the solid and transparent queues). Reported as nodes per second (items_per_second).
#include "engine/core/irrAllocator.h"
#include "engine/io/IAttributes.h"
#include "engine/scene/CCameraSceneNode.h"
#include "engine/scene/CSceneManager.h"
#include "engine/video/CNullDriver.h"
#include "engine/video/EMaterialTypes.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <vector>

namespace
{

using namespace irr;

constexpr u32 NodeCount = 2000;
constexpr u32 MovingCount = 200;
constexpr u32 Branching = 4;
constexpr u32 Depth = 6;
constexpr u32 MaterialVariants = 8;

//! A node that queues one piece with its material, as a mesh node does for one buffer.
class CBenchNode : public scene::ISceneNode
{
public:
    CBenchNode(s32 id, const video::SMaterial* material, bool transparent, s32 vertices)
        : ISceneNode(id), m_material(material), m_transparent(transparent), m_vertices(vertices)
    {
    }

    void OnRegisterSceneNode() override
    {
        if (!isVisible())
            return;
        SceneManager->registerNodeForRendering(this, m_material, nullptr,
                                               m_transparent ? scene::ESNRP_TRANSPARENT : scene::ESNRP_SOLID);
        ISceneNode::OnRegisterSceneNode();
    }

    void render(void*) override { ++m_drawn; }
    s32 getRenderVertexCount(void*) const override { return m_vertices; }
    const core::aabbox3df& getBoundingBox() const override { return m_box; }

    u32 drawn() const { return m_drawn; }

private:
    const video::SMaterial* m_material;
    bool m_transparent;
    s32 m_vertices;
    u32 m_drawn = 0;
    core::aabbox3df m_box = core::aabbox3df(-0.5f, -0.5f, -0.5f, 0.5f, 0.5f, 0.5f);
};

struct SScene
{
    SScene()
    {
        driver = video::createNullDriver(nullptr, core::dimension2d<s32>(768, 1024));
        smgr = new (EMH_DEFAULT) scene::CSceneManager(driver, nullptr);

        // A few solid and transparent materials, as a level has: different types, textures off, colours.
        for (u32 i = 0; i < MaterialVariants; ++i)
        {
            video::SMaterial m;
            m.setMaterialType(i < MaterialVariants - 2 ? static_cast<video::E_MATERIAL_TYPE>(i % 3)
                                                       : video::EMT_TRANSPARENT_ALPHA_CHANNEL);
            m.setEmissiveColor(video::SColor(255, 10 * i, 0, 0));
            m.setShininess(static_cast<f32>(i));
            materials.push_back(m);
        }

        camera = new (EMH_DEFAULT)
            scene::CCameraSceneNode(-1, core::vector3df(0.0f, 30.0f, -120.0f), core::vector3df(0.0f, 0.0f, 0.0f));
        smgr->getRootSceneNode()->addChild(camera);
        camera->drop();
        camera->setFarValue(400.0f);
        smgr->setActiveCamera(camera);

        // Breadth first: every node gets Branching children until the count is reached, Depth levels at most.
        std::vector<scene::ISceneNode*> level = {smgr->getRootSceneNode()};
        u32 made = 0;
        u32 seed = 7;
        for (u32 depth = 0; depth < Depth && made < NodeCount; ++depth)
        {
            std::vector<scene::ISceneNode*> next;
            for (scene::ISceneNode* parent : level)
            {
                for (u32 c = 0; c < Branching && made < NodeCount; ++c, ++made)
                {
                    seed = seed * 1664525u + 1013904223u;
                    const u32 variant = (seed >> 16) % MaterialVariants;
                    const bool transparent = variant >= MaterialVariants - 2;
                    CBenchNode* node = new (EMH_DEFAULT) CBenchNode(static_cast<s32>(made), &materials[variant],
                                                                    transparent, static_cast<s32>(seed >> 24));
                    // Children spread around their parent, closer the deeper they sit.
                    const f32 spread = 160.0f / static_cast<f32>(1u << depth);
                    const f32 angle = static_cast<f32>(c) * 1.5707964f + static_cast<f32>(depth);
                    node->setPosition(core::vector3df(spread * std::cos(angle), static_cast<f32>(depth) - 3.0f,
                                                      spread * std::sin(angle)));
                    parent->addChild(node);
                    node->drop();
                    nodes.push_back(node);
                    next.push_back(node);
                }
            }
            level.swap(next);
        }
        // The moving nodes are spread over the tree (every tenth), so their subtrees follow them.
        for (u32 i = 0; i < MovingCount; ++i)
            moving.push_back(nodes[(i * NodeCount) / MovingCount]);
        for (scene::ISceneNode* node : moving)
            basePositions.push_back(node->getPosition());
    }

    ~SScene()
    {
        smgr->drop();
        driver->drop();
    }

    void move(u32 frame)
    {
        const f32 phase = static_cast<f32>(frame) * 0.05f;
        for (size_t i = 0; i < moving.size(); ++i)
            moving[i]->setPosition(basePositions[i] +
                                   core::vector3df(std::sin(phase + static_cast<f32>(i)) * 3.0f, 0.0f, 0.0f));
    }

    video::IVideoDriver* driver = nullptr;
    scene::CSceneManager* smgr = nullptr;
    scene::CCameraSceneNode* camera = nullptr;
    std::vector<video::SMaterial> materials;
    std::vector<scene::ISceneNode*> nodes;
    std::vector<scene::ISceneNode*> moving;
    std::vector<core::vector3df> basePositions;
};

void reportRates(benchmark::State& state, SScene& scene)
{
    // Nodes handled per second of frame time; divided by 1000, the nodes per millisecond.
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * NodeCount);
    state.counters["drawn"] = scene.smgr->getParameters()->getAttributeAsInt("drawn");
    state.counters["culled"] = scene.smgr->getParameters()->getAttributeAsInt("culled");
}

// The whole frame: move 200 nodes, animate the tree, draw it.
void BM_SceneFrame(benchmark::State& state)
{
    SScene scene;
    u32 frame = 0;
    for (auto _ : state)
    {
        scene.move(frame++);
        scene.smgr->update(16.0f, false);
        scene.smgr->drawAll();
    }
    reportRates(state, scene);
}
BENCHMARK(BM_SceneFrame)->Unit(benchmark::kMicrosecond);

// drawAll alone on a scene that stands still: registration, culling, sorting and the passes.
void BM_SceneDrawAllOnly(benchmark::State& state)
{
    SScene scene;
    scene.smgr->update(16.0f, false);
    for (auto _ : state)
        scene.smgr->drawAll();
    reportRates(state, scene);
}
BENCHMARK(BM_SceneDrawAllOnly)->Unit(benchmark::kMicrosecond);

// The same frame with culling switched off: every node is queued and sorted.
void BM_SceneFrameWithoutCulling(benchmark::State& state)
{
    SScene scene;
    scene.smgr->disableCulling();
    u32 frame = 0;
    for (auto _ : state)
    {
        scene.move(frame++);
        scene.smgr->update(16.0f, false);
        scene.smgr->drawAll();
    }
    reportRates(state, scene);
}
BENCHMARK(BM_SceneFrameWithoutCulling)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
