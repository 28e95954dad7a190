// Stand-ins for the scene manager, camera and light tests: a null driver that records what the scene hands it and
// a node that queues itself as told and logs when it is drawn.
#pragma once

#include "engine/core/irrAllocator.h"
#include "engine/scene/CSceneManager.h"
#include "engine/scene/ISceneManager.h"
#include "engine/scene/ISceneNode.h"
#include "engine/video/CNullDriver.h"
#include "engine/video/CNullMaterialRenderer.h"
#include "engine/video/EMaterialTypes.h"
#include "engine/video/SLight.h"
#include "engine/video/SMaterial.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace irr
{
namespace test
{

//! A renderer that answers isTransparent as told.
class CFlagMaterialRenderer : public video::CNullMaterialRenderer
{
public:
    explicit CFlagMaterialRenderer(bool transparent) : m_transparent(transparent) {}
    bool isTransparent() const override { return m_transparent; }

private:
    bool m_transparent;
};

//! A null driver with the built-in material types (the transparent ones answer so), a settable light limit and
//! 3D orientation, and a log of the calls the scene makes.
class CRecordingDriver : public video::CNullDriver
{
public:
    struct STransform
    {
        video::E_TRANSFORMATION_STATE State;
        core::CMatrix4 Matrix;
    };

    explicit CRecordingDriver(core::dimension2d<s32> screenSize = core::dimension2d<s32>(768, 1024))
        : CNullDriver(nullptr, screenSize)
    {
        for (u32 type = 0; type < video::EMT_BUILT_IN_COUNT; ++type)
        {
            const bool transparent =
                type == video::EMT_TRANSPARENT_ADD_COLOR || type == video::EMT_TRANSPARENT_ALPHA_CHANNEL ||
                type == video::EMT_TRANSPARENT_VERTEX_ALPHA || type == video::EMT_TRANSPARENT_REFLECTION_2_LAYER ||
                type == video::EMT_ONETEXTURE_BLEND || type == video::EMT_TRANSPARENT_TEXTURE_VERTEX_ALPHA;
            video::IMaterialRenderer* renderer = new (EMH_DEFAULT) CFlagMaterialRenderer(transparent);
            addMaterialRenderer(renderer);
            renderer->drop();
        }
    }

    void setTransform(video::E_TRANSFORMATION_STATE state, const core::CMatrix4& mat) override
    {
        transforms.push_back({state, mat});
        calls.push_back("setTransform:" + std::to_string(state));
    }
    void setOption(u32 bits, bool enable) override
    {
        CNullDriver::setOption(bits, enable);
        calls.push_back("setOption:" + std::to_string(bits) + (enable ? ":on" : ":off"));
    }
    void deleteAllDynamicLights() override
    {
        CNullDriver::deleteAllDynamicLights();
        calls.push_back("deleteAllDynamicLights");
    }
    void setAmbientLight(const video::SColorf& color) override
    {
        ambient = color;
        calls.push_back("setAmbientLight");
    }
    void addDynamicLight(const video::SLight& light) override
    {
        CNullDriver::addDynamicLight(light);
        calls.push_back("addDynamicLight");
    }
    u32 getMaximalDynamicLightAmount() const override { return maxLights; }
    void drawStencilShadow(bool clearStencilBuffer, video::SColor leftUpEdge, video::SColor rightUpEdge,
                           video::SColor leftDownEdge, video::SColor rightDownEdge) override
    {
        shadowCalls.push_back({clearStencilBuffer, {leftUpEdge, rightUpEdge, leftDownEdge, rightDownEdge}});
        calls.push_back("drawStencilShadow");
    }
    void setMaterial(const video::SMaterial& material) override
    {
        lastMaterial = material;
        calls.push_back("setMaterial");
    }
    void draw3DBox(const core::aabbox3d<f32>& box, video::SColor color) override
    {
        boxes.push_back(box);
        lastColor = color;
        calls.push_back("draw3DBox");
    }
    void draw3DLine(const core::vector3df& start, const core::vector3df& end, video::SColor color) override
    {
        lines.push_back({start, end});
        lastColor = color;
        calls.push_back("draw3DLine");
    }
    void setOrientation3D(video::E_ORTHO_ORIENTATION orientation) override { orientation3D = orientation; }
    video::E_ORTHO_ORIENTATION getOrientation3D() const override { return orientation3D; }

    struct SShadowCall
    {
        bool Clear;
        video::SColor Colors[4];
    };

    std::vector<std::string> calls;
    std::vector<STransform> transforms;
    std::vector<SShadowCall> shadowCalls;
    std::vector<core::aabbox3df> boxes;
    std::vector<std::pair<core::vector3df, core::vector3df>> lines;
    video::SMaterial lastMaterial;
    video::SColor lastColor;
    video::SColorf ambient;
    u32 maxLights = 8;
    video::E_ORTHO_ORIENTATION orientation3D = video::EOO_0;
};

//! One line of the draw log: which node drew, with which context, in which pass, and whether the manager named it
//! the current rendered node meanwhile.
struct SDrawRecord
{
    std::string Name;
    void* Context;
    scene::E_SCENE_NODE_RENDER_PASS Pass;
    bool WasCurrent;
};

//! A node without mesh that queues itself for one pass with its material (or none) and logs its drawing.
class CQueuedNode : public scene::ISceneNode
{
public:
    CQueuedNode(const char* name, std::vector<SDrawRecord>* log, scene::E_SCENE_NODE_RENDER_PASS pass, s32 id = -1)
        : ISceneNode(id), passToJoin(pass), m_log(log)
    {
        setName(name);
    }

    ~CQueuedNode() override
    {
        if (destroyed)
            *destroyed = true;
    }

    void OnRegisterSceneNode() override
    {
        if (isVisible() && SceneManager)
        {
            registrationPass = SceneManager->getSceneNodeRenderPass();
            lastRegistration =
                SceneManager->registerNodeForRendering(this, useMaterial ? &material : nullptr, context, passToJoin);
        }
        ISceneNode::OnRegisterSceneNode();
    }

    void render(void* ctx) override
    {
        ++renderCount;
        if (trace)
            trace->push_back(std::string("render:") + getName());
        if (m_log && SceneManager)
            m_log->push_back({getName(), ctx, SceneManager->getSceneNodeRenderPass(),
                              SceneManager->getCurrentRenderedNode() == this});
        else if (m_log)
            m_log->push_back({getName(), ctx, scene::ESNRP_NONE, false});
    }

    s32 getRenderVertexCount(void*) const override { return vertexCount; }
    const core::aabbox3df& getBoundingBox() const override { return box; }

    scene::E_SCENE_NODE_RENDER_PASS passToJoin;
    video::SMaterial material;
    bool useMaterial = false;
    void* context = nullptr;
    s32 vertexCount = -1;
    core::aabbox3df box;
    bool lastRegistration = false;
    scene::E_SCENE_NODE_RENDER_PASS registrationPass = scene::ESNRP_NONE;
    int renderCount = 0;
    //! Also told when the node draws (for one trace mixed with the driver's calls).
    std::vector<std::string>* trace = nullptr;
    bool* destroyed = nullptr;

private:
    std::vector<SDrawRecord>* m_log;
};

//! Names in the order they were drawn.
inline std::vector<std::string> drawnNames(const std::vector<SDrawRecord>& log)
{
    std::vector<std::string> names;
    for (const SDrawRecord& r : log)
        names.push_back(r.Name);
    return names;
}

//! A scene manager over a recording driver, fresh for every test.
class CSceneManagerFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        driver = new (EMH_DEFAULT) CRecordingDriver();
        smgr = new (EMH_DEFAULT) scene::CSceneManager(driver, nullptr);
    }
    void TearDown() override
    {
        smgr->drop();
        driver->drop();
    }

    CRecordingDriver* driver = nullptr;
    scene::CSceneManager* smgr = nullptr;
};

} // namespace test
} // namespace irr
