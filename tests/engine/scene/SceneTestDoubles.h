// Stand-ins for the scene tests: a scene manager that records registrations, a drawable node that logs what happens
// to it, an animator that logs its calls, a clip timeline, and a mesh with buffers of either vertex layout.
#pragma once

#include "engine/core/irrAllocator.h"
#include "engine/core/irrArray.h"
#include "engine/scene/IMesh.h"
#include "engine/scene/IMeshBuffer.h"
#include "engine/scene/ISceneManager.h"
#include "engine/scene/ISceneNode.h"
#include "engine/scene/ISceneNodeAnimator.h"
#include "engine/scene/ITimelineController.h"
#include "engine/video/S3DVertexComponentArrays.h"
#include "engine/video/SMaterial.h"

#include <functional>
#include <string>
#include <vector>

namespace irr
{
namespace test
{

using EventLog = std::vector<std::string>;

//! Records every registration and keeps the deletion queue; the tree and the clock are not needed by the nodes.
class CTestSceneManager : public scene::ISceneManager
{
public:
    struct SRegistration
    {
        scene::ISceneNode* node;
        const video::SMaterial* material;
        void* context;
        scene::E_SCENE_NODE_RENDER_PASS pass;
    };

    ~CTestSceneManager() override { flushDeletionQueue(); }

    video::IVideoDriver* getVideoDriver() override { return nullptr; }
    scene::ISceneNode* getRootSceneNode() override { return root; }

    bool registerNodeForRendering(scene::ISceneNode* node, const video::SMaterial* material, void* context,
                                  scene::E_SCENE_NODE_RENDER_PASS pass) override
    {
        registrations.push_back({node, material, context, pass});
        return true;
    }

    void update(f32 deltaMs, bool timeOnly) override
    {
        sceneTime += deltaMs;
        if (!root)
            return;
        if (timeOnly)
            root->OnUpdateTime(static_cast<u32>(sceneTime));
        else
            root->OnAnimate(static_cast<u32>(sceneTime));
    }

    void clearTimer() override { sceneTime = 0.0f; }

    void addToDeletionQueue(scene::ISceneNode* node) override
    {
        if (!node)
            return;
        node->grab();
        deletionQueue.push_back(node);
    }

    void flushDeletionQueue()
    {
        for (scene::ISceneNode* node : deletionQueue)
        {
            node->remove();
            node->drop();
        }
        deletionQueue.clear();
    }

    // The frame itself is not simulated: drawAll only lets the tree register.
    void drawAll(scene::ISceneNode* start) override
    {
        if (scene::ISceneNode* node = start ? start : root)
            node->OnRegisterSceneNode();
    }
    scene::ICameraSceneNode* getActiveCamera() const override { return nullptr; }
    void setActiveCamera(scene::ICameraSceneNode*) override {}
    void setShadowColor(video::SColor color) override { shadowColor = color; }
    video::SColor getShadowColor() const override { return shadowColor; }
    void setAmbientLight(const video::SColorf& color) override { ambientLight = color; }
    const video::SColorf& getAmbientLight() const override { return ambientLight; }
    void enableCulling() override {}
    void disableCulling() override {}
    bool isCullingEnabled() const override { return false; }
    bool isCulled(const scene::ISceneNode*) const override { return false; }
    bool isCulled(const core::aabbox3df&, scene::E_CULLING_TYPE) const override { return false; }
    scene::ISceneCollisionManager* getSceneCollisionManager() override { return nullptr; }
    io::IAttributes* getParameters() override { return nullptr; }
    scene::E_SCENE_NODE_RENDER_PASS getSceneNodeRenderPass() const override { return pass; }
    scene::E_SCENE_NODE_RENDER_PASS setSceneNodeRenderPass(scene::E_SCENE_NODE_RENDER_PASS newPass) override
    {
        const scene::E_SCENE_NODE_RENDER_PASS previous = pass;
        pass = newPass;
        return previous;
    }
    scene::ISceneNode* getCurrentRenderedNode() const override { return nullptr; }

    // Loading, searching and creating are not part of what the nodes ask of their manager.
    scene::IAnimatedMesh* getMesh(const c8*) override { return nullptr; }
    scene::IAnimatedMesh* getMesh(io::IReadFile*) override { return nullptr; }
    scene::ISceneNode* loadColladaScene(const c8*) override { return nullptr; }
    scene::ISceneNode* loadColladaScene(io::IReadFile*) override { return nullptr; }
    scene::IMeshCache* getMeshCache() override { return nullptr; }
    gui::IGUIEnvironment* getGUIEnvironment() override { return nullptr; }
    void addExternalMeshLoader(scene::IMeshLoader*) override {}
    scene::ISceneNode* getSceneNodeFromId(s32, scene::ISceneNode*) override { return nullptr; }
    scene::ISceneNode* getSceneNodeFromName(const c8*, scene::ISceneNode*) override { return nullptr; }
    scene::ISceneNode* getSceneNodeFromType(scene::ESCENE_NODE_TYPE, scene::ISceneNode*) override { return nullptr; }
    void getSceneNodesFromType(scene::ESCENE_NODE_TYPE, core::array<scene::ISceneNode*>&, scene::ISceneNode*) override
    {
    }
    scene::ISceneNode* getSceneNodeFromUID(const c8*, scene::ISceneNode*) override { return nullptr; }
    void clear() override {}
    bool postEventFromUser(const SEvent&) override { return false; }
    scene::ISceneNode* addEmptySceneNode(scene::ISceneNode*, s32) override { return nullptr; }
    scene::ICameraSceneNode* addCameraSceneNode(scene::ISceneNode*, const core::vector3df&, const core::vector3df&,
                                                s32) override
    {
        return nullptr;
    }
    scene::ICameraSceneNode* addCameraSceneNodeTargetTraker(scene::ISceneNode*, const core::vector3df&,
                                                            scene::ISceneNode*, s32) override
    {
        return nullptr;
    }
    scene::ILightSceneNode* addLightSceneNode(scene::ISceneNode*, const core::vector3df&, video::SColorf, f32,
                                              s32) override
    {
        return nullptr;
    }
    scene::ISceneNode* addBillboardSceneNode(scene::ISceneNode*, const core::dimension2d<f32>&, const core::vector3df&,
                                             s32, video::SColor, video::SColor) override
    {
        return nullptr;
    }
    scene::IParticleSystemSceneNode* addParticleSystemSceneNode(bool, scene::ISceneNode*, s32, const core::vector3df&,
                                                                const core::vector3df&,
                                                                const core::vector3df&) override
    {
        return nullptr;
    }
    scene::ISceneNodeAnimator* createRotationAnimator(const core::vector3df&) override { return nullptr; }
    scene::ITriangleSelector* createTriangleSelector(scene::IMesh*, scene::ISceneNode*) override { return nullptr; }
    scene::ISceneNode* addVolumeLightSceneNode(scene::ISceneNode*, s32, u32, u32, video::SColor, video::SColor,
                                               const core::vector3df&, const core::vector3df&,
                                               const core::vector3df&) override
    {
        return nullptr;
    }
    scene::IMeshSceneNode* addCubeSceneNode(f32, scene::ISceneNode*, s32, const core::vector3df&,
                                            const core::vector3df&, const core::vector3df&) override
    {
        return nullptr;
    }
    scene::IMeshSceneNode* addSphereSceneNode(f32, s32, scene::ISceneNode*, s32, const core::vector3df&,
                                              const core::vector3df&, const core::vector3df&) override
    {
        return nullptr;
    }
    scene::IAnimatedMeshSceneNode* addAnimatedMeshSceneNode(scene::IAnimatedMesh*, scene::ISceneNode*, s32,
                                                            const core::vector3df&, const core::vector3df&,
                                                            const core::vector3df&, bool) override
    {
        return nullptr;
    }
    scene::IMeshSceneNode* addMeshSceneNode(scene::IMesh*, scene::ISceneNode*, s32, const core::vector3df&,
                                            const core::vector3df&, const core::vector3df&, bool) override
    {
        return nullptr;
    }
    scene::ISceneNode* addWaterSurfaceSceneNode(scene::IMesh*, f32, f32, f32, scene::ISceneNode*, s32,
                                                const core::vector3df&, const core::vector3df&,
                                                const core::vector3df&) override
    {
        return nullptr;
    }
    scene::ISceneNode* addOctTreeSceneNode(scene::IAnimatedMesh*, scene::ISceneNode*, s32, s32, bool) override
    {
        return nullptr;
    }
    scene::ISceneNode* addOctTreeSceneNode(scene::IMesh*, scene::ISceneNode*, s32, s32, bool) override
    {
        return nullptr;
    }
    scene::ICameraSceneNode* addCameraSceneNodeMaya(scene::ISceneNode*, f32, f32, f32, s32) override
    {
        return nullptr;
    }
    scene::ICameraSceneNode* addCameraSceneNodeFPS(scene::ISceneNode*, f32, f32, s32, SKeyMap*, s32, bool,
                                                   f32) override
    {
        return nullptr;
    }
    scene::ISceneNode* addSkyBoxSceneNode(video::ITexture*, video::ITexture*, video::ITexture*, video::ITexture*,
                                          video::ITexture*, video::ITexture*, scene::ISceneNode*, s32) override
    {
        return nullptr;
    }
    scene::ISceneNode* addSkyDomeSceneNode(video::ITexture*, u32, u32, f64, f64, scene::ISceneNode*, s32) override
    {
        return nullptr;
    }
    scene::ITerrainSceneNode* addTerrainSceneNode(const c8*, scene::ISceneNode*, s32, const core::vector3df&,
                                                  const core::vector3df&, const core::vector3df&, video::SColor, s32,
                                                  scene::E_TERRAIN_PATCH_SIZE, s32, bool) override
    {
        return nullptr;
    }
    scene::ITerrainSceneNode* addTerrainSceneNode(io::IReadFile*, scene::ISceneNode*, s32, const core::vector3df&,
                                                  const core::vector3df&, const core::vector3df&, video::SColor, s32,
                                                  scene::E_TERRAIN_PATCH_SIZE, s32, bool) override
    {
        return nullptr;
    }
    scene::ISceneNode* addQuake3SceneNode(scene::IMeshBuffer*, const scene::quake3::SShader*, scene::ISceneNode*,
                                          s32) override
    {
        return nullptr;
    }
    scene::ISceneNode* addDummyTransformationSceneNode(scene::ISceneNode*, s32) override { return nullptr; }
    scene::ISceneNode* addTextSceneNode(gui::IGUIFont*, const wchar_t*, video::SColor, scene::ISceneNode*,
                                        const core::vector3df&, s32) override
    {
        return nullptr;
    }
    scene::ISceneNode* addBillboardTextSceneNode(gui::IGUIFont*, const wchar_t*, scene::ISceneNode*,
                                                 const core::dimension2d<f32>&, const core::vector3df&, s32,
                                                 video::SColor, video::SColor) override
    {
        return nullptr;
    }
    scene::IAnimatedMesh* addHillPlaneMesh(const c8*, const core::dimension2d<f32>&, const core::dimension2d<u32>&,
                                           video::SMaterial*, f32, const core::dimension2d<f32>&,
                                           const core::dimension2d<f32>&) override
    {
        return nullptr;
    }
    scene::IAnimatedMesh* addTerrainMesh(const c8*, video::IImage*, video::IImage*, const core::dimension2d<f32>&,
                                         f32, const core::dimension2d<s32>&) override
    {
        return nullptr;
    }
    scene::IAnimatedMesh* addArrowMesh(const c8*, video::SColor, video::SColor, u32, u32, f32, f32, f32,
                                       f32) override
    {
        return nullptr;
    }
    scene::IAnimatedMesh* addSphereMesh(const c8*, f32, u32, u32) override { return nullptr; }
    scene::ISceneNodeAnimator* createFlyCircleAnimator(const core::vector3df&, f32, f32,
                                                       const core::vector3df&) override
    {
        return nullptr;
    }
    scene::ISceneNodeAnimator* createFlyStraightAnimator(const core::vector3df&, const core::vector3df&, u32,
                                                         bool) override
    {
        return nullptr;
    }
    scene::ISceneNodeAnimator* createTextureAnimator(const core::array<video::ITexture*>&, s32, bool) override
    {
        return nullptr;
    }
    scene::ISceneNodeAnimator* createDeleteAnimator(u32) override { return nullptr; }
    scene::ISceneNodeAnimatorCollisionResponse* createCollisionResponseAnimator(scene::ITriangleSelector*,
                                                                                scene::ISceneNode*,
                                                                                const core::vector3df&,
                                                                                const core::vector3df&,
                                                                                const core::vector3df&, f32) override
    {
        return nullptr;
    }
    scene::ISceneNodeAnimator* createFollowSplineAnimator(s32, const core::array<core::vector3df>&, f32,
                                                          f32) override
    {
        return nullptr;
    }
    scene::ITriangleSelector* createTriangleSelectorFromBoundingBox(scene::ISceneNode*) override { return nullptr; }
    scene::ITriangleSelector* createOctTreeTriangleSelector(scene::IMesh*, scene::ISceneNode*, s32) override
    {
        return nullptr;
    }
    scene::IMetaTriangleSelector* createMetaTriangleSelector() override { return nullptr; }
    scene::ITriangleSelector* createTerrainTriangleSelector(scene::ITerrainSceneNode*, s32) override
    {
        return nullptr;
    }
    scene::IMeshManipulator* getMeshManipulator() override { return nullptr; }
    scene::ISceneNodeFactory* getDefaultSceneNodeFactory() override { return nullptr; }
    void registerSceneNodeFactory(scene::ISceneNodeFactory*) override {}
    u32 getRegisteredSceneNodeFactoryCount() const override { return 0; }
    scene::ISceneNodeFactory* getSceneNodeFactory(u32) override { return nullptr; }
    scene::ISceneNodeAnimatorFactory* getDefaultSceneNodeAnimatorFactory() override { return nullptr; }
    void registerSceneNodeAnimatorFactory(scene::ISceneNodeAnimatorFactory*) override {}
    u32 getRegisteredSceneNodeAnimatorFactoryCount() const override { return 0; }
    scene::ISceneNodeAnimatorFactory* getSceneNodeAnimatorFactory(u32) override { return nullptr; }
    const c8* getSceneNodeTypeName(scene::ESCENE_NODE_TYPE) override { return nullptr; }
    scene::ISceneNode* addSceneNode(const c8*, scene::ISceneNode*) override { return nullptr; }
    scene::ISceneManager* createNewSceneManager(bool) override { return nullptr; }
    bool saveScene(const c8*, scene::ISceneUserDataSerializer*) override { return false; }
    bool saveScene(io::IWriteFile*, scene::ISceneUserDataSerializer*) override { return false; }
    bool loadScene(const c8*, scene::ISceneUserDataSerializer*) override { return false; }
    bool loadScene(io::IReadFile*, scene::ISceneUserDataSerializer*) override { return false; }
    scene::IMeshWriter* createMeshWriter(scene::EMESH_WRITER_TYPE) override { return nullptr; }

    scene::ISceneNode* root = nullptr;
    f32 sceneTime = 0.0f;
    std::vector<SRegistration> registrations;
    std::vector<scene::ISceneNode*> deletionQueue;
    video::SColor shadowColor = video::SColor(150, 0, 0, 0);
    video::SColorf ambientLight = video::SColorf(0.0f, 0.0f, 0.0f, 0.0f);
    scene::E_SCENE_NODE_RENDER_PASS pass = scene::ESNRP_NONE;
};

//! A drawable node: registers itself for the solid pass, has a box and materials, and logs its manager changes and
//! its destruction under its name.
class CTestNode : public scene::ISceneNode
{
public:
    explicit CTestNode(const char* name, EventLog* log = nullptr, s32 id = -1) : ISceneNode(id), m_log(log)
    {
        setName(name);
    }

    CTestNode(scene::ISceneNode* parent, scene::ISceneManager* mgr, const char* name, EventLog* log = nullptr)
        : ISceneNode(parent, mgr), m_log(log)
    {
        setName(name);
    }

    ~CTestNode() override { record("destroyed"); }

    void OnRegisterSceneNode() override
    {
        if (isVisible() && SceneManager)
            SceneManager->registerNodeForRendering(this, getMaterialCount() ? &materials[0] : nullptr, nullptr,
                                                   scene::ESNRP_SOLID);
        ISceneNode::OnRegisterSceneNode();
    }

    void render(void*) override { ++renderCount; }
    const core::aabbox3df& getBoundingBox() const override { return box; }

    video::SMaterial* getMaterial(u32 index) override { return index < materials.size() ? &materials[index] : nullptr; }
    u32 getMaterialCount() const override { return static_cast<u32>(materials.size()); }

    void onChangedSceneManager() override { record("managerChanged"); }

    void record(const std::string& what)
    {
        if (m_log)
            m_log->push_back(std::string(getName()) + "." + what);
    }

    core::aabbox3df box;
    std::vector<video::SMaterial> materials;
    int renderCount = 0;

private:
    EventLog* m_log;
};

//! Logs bind, unbind, animate and time calls; onAnimate runs inside animateNode for tests that change the tree.
class CRecordingAnimator : public scene::ISceneNodeAnimator
{
public:
    explicit CRecordingAnimator(const char* name, EventLog* log = nullptr) : m_name(name), m_log(log) {}
    ~CRecordingAnimator() override { record("destroyed"); }

    void animateNode(scene::ISceneNode* node, u32 timeMs) override
    {
        ++animateCount;
        lastTime = timeMs;
        record("animate");
        if (onAnimate)
            onAnimate(node);
    }

    void updateTime(u32 timeMs) override
    {
        ++updateCount;
        lastTime = timeMs;
    }

    scene::ISceneNodeAnimator* createClone() override
    {
        if (!cloneable)
            return nullptr;
        return new (EMH_DEFAULT) CRecordingAnimator((m_name + "Copy").c_str(), m_log);
    }

    void onBind(scene::ISceneNode* node) override { record(std::string("bind:") + node->getName()); }
    void onUnbind(scene::ISceneNode* node) override { record(std::string("unbind:") + node->getName()); }

    void record(const std::string& what)
    {
        if (m_log)
            m_log->push_back(m_name + "." + what);
    }

    int animateCount = 0;
    int updateCount = 0;
    u32 lastTime = 0;
    bool cloneable = true;
    std::function<void(scene::ISceneNode*)> onAnimate;

private:
    std::string m_name;
    EventLog* m_log;
};

//! A timeline that records the clip calls it receives and answers them from a fixed clip list.
class CTestTimeline : public scene::ITimelineController
{
public:
    void setClip(s32 index) override { calls.push_back("setClip:" + std::to_string(index)); }
    s32 setClip(const c8* name) override
    {
        calls.push_back(std::string("setClipByName:") + name);
        return getClipIndex(name);
    }
    s32 getClipIndex(const c8* name) const override
    {
        for (size_t i = 0; i < clips.size(); ++i)
            if (clips[i] == name)
                return static_cast<s32>(i);
        return -1;
    }
    s32 getClipCount() const override { return static_cast<s32>(clips.size()); }
    s32 getClipStart(s32) const override { return 0; }
    s32 getClipEnd(s32) const override { return 0; }
    s32 getClipLength(s32) const override { return 0; }
    s32 getCurrentClipStart() const override { return 0; }
    s32 getCurrentClipEnd() const override { return 0; }
    s32 getCurrentClipLength() const override { return 0; }
    s32 getCurrentClipIndex() const override { return 0; }
    const c8* getClipName(s32 index) const override { return clips[static_cast<size_t>(index)].c_str(); }
    void setLoop(bool) override {}
    void setRange(s32, s32) override {}

    std::vector<std::string> clips;
    std::vector<std::string> calls;
};

//! A triangle-list buffer. Standard vertices keep their positions in a vector; component-array buffers hand out an
//! S3DVertexComponentArrays from getVertices(), as the engine's buffers of that type do.
class CTestMeshBuffer : public scene::IMeshBuffer
{
public:
    CTestMeshBuffer(std::vector<core::vector3df> positions, std::vector<u16> indices)
        : m_positions(std::move(positions)), m_indices(std::move(indices)), m_type(video::EVT_STANDARD)
    {
    }

    CTestMeshBuffer(const video::S3DVertexComponentArrays& arrays, u32 vertexCount, std::vector<u16> indices)
        : m_positions(vertexCount), m_indices(std::move(indices)), m_type(video::EVT_COMPONENT_ARRAYS), m_arrays(arrays)
    {
    }

    scene::E_PRIMITIVE_TYPE getPrimitiveType() const override { return scene::EPT_TRIANGLES; }
    video::SMaterial& getMaterial() override { return m_material; }
    const video::SMaterial& getMaterial() const override { return m_material; }
    video::E_VERTEX_TYPE getVertexType() const override { return m_type; }
    const void* getVertices() const override
    {
        return m_type == video::EVT_COMPONENT_ARRAYS ? static_cast<const void*>(&m_arrays) : m_positions.data();
    }
    void* getVertices() override
    {
        return m_type == video::EVT_COMPONENT_ARRAYS ? static_cast<void*>(&m_arrays) : m_positions.data();
    }
    u32 getVertexCount() const override { return static_cast<u32>(m_positions.size()); }
    video::E_INDEX_TYPE getIndexType() const override { return video::EIT_16BIT; }
    const u16* getIndices() const override { return m_indices.empty() ? nullptr : m_indices.data(); }
    u16* getIndices() override { return m_indices.empty() ? nullptr : m_indices.data(); }
    u32 getIndexCount() const override { return static_cast<u32>(m_indices.size()); }
    const core::aabbox3df& getBoundingBox() const override { return m_box; }
    void setBoundingBox(const core::aabbox3df& box) override { m_box = box; }
    void recalculateBoundingBox() override {}
    const core::vector3df& getPosition(u32 i) const override { return m_positions[i]; }
    core::vector3df& getPosition(u32 i) override { return m_positions[i]; }
    const core::vector3df& getNormal(u32) const override { return m_normal; }
    core::vector3df& getNormal(u32) override { return m_normal; }
    const core::vector2df& getTCoords(u32, u32) const override { return m_tcoords; }
    core::vector2df& getTCoords(u32, u32) override { return m_tcoords; }
    void append(const void*, u32, const u16*, u32) override {}
    void append(const scene::IMeshBuffer*) override {}
    scene::E_HARDWARE_MAPPING getHardwareMappingHint_Vertex() const override { return scene::EHM_NEVER; }
    scene::E_HARDWARE_MAPPING getHardwareMappingHint_Index() const override { return scene::EHM_NEVER; }
    void setHardwareMappingHint(scene::E_HARDWARE_MAPPING, scene::E_BUFFER_TYPE) override {}
    void setDirty(scene::E_BUFFER_TYPE) override {}
    u32 getChangedID_Vertex() const override { return 0; }
    u32 getChangedID_Index() const override { return 0; }

private:
    std::vector<core::vector3df> m_positions;
    std::vector<u16> m_indices;
    video::E_VERTEX_TYPE m_type;
    video::S3DVertexComponentArrays m_arrays;
    video::SMaterial m_material;
    core::aabbox3df m_box;
    core::vector3df m_normal;
    core::vector2df m_tcoords;
};

//! Holds one reference to each buffer.
class CTestMesh : public scene::IMesh
{
public:
    ~CTestMesh() override
    {
        for (scene::IMeshBuffer* buffer : m_buffers)
            buffer->drop();
    }

    //! Takes over the creation reference of buffer.
    void addBuffer(scene::IMeshBuffer* buffer) { m_buffers.push_back(buffer); }

    u32 getMeshBufferCount() const override { return static_cast<u32>(m_buffers.size()); }
    scene::IMeshBuffer* getMeshBuffer(u32 index) const override
    {
        return index < m_buffers.size() ? m_buffers[index] : nullptr;
    }
    scene::IMeshBuffer* getMeshBuffer(const video::SMaterial&) const override { return nullptr; }
    const core::aabbox3df& getBoundingBox() const override { return m_box; }
    void setBoundingBox(const core::aabbox3df& box) override { m_box = box; }
    void setMaterialFlag(video::E_MATERIAL_FLAG, bool) override {}

private:
    std::vector<scene::IMeshBuffer*> m_buffers;
    core::aabbox3df m_box;
};

} // namespace test
} // namespace irr
