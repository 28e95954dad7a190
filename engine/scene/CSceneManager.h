// The scene manager: the root of the scene tree, the render queues of the passes, culling against the active
// camera, the frame (drawAll), the scene clock and the deletion queue.
#pragma once

#include "engine/core/irrArray.h"
#include "engine/scene/ISceneManager.h"
#include "engine/scene/ISceneNode.h"

namespace irr
{
namespace io
{
class IFileSystem;
} // namespace io

namespace scene
{

//! The manager is itself the root node of its tree (getRootSceneNode returns its node part).
class CSceneManager : public ISceneManager, public ISceneNode
{
public:
    //! Holds a reference to the driver and the file system when they are given.
    CSceneManager(video::IVideoDriver* driver, io::IFileSystem* fileSystem);

    //! Empties the deletion queue, removes the tree and releases what the manager holds, the driver last.
    ~CSceneManager() override;

    // --- ISceneManager ---

    video::IVideoDriver* getVideoDriver() override;
    ISceneNode* getRootSceneNode() override;

    //! Queues node for pass: 0 camera (once per node), 1 light, 2 sky box, 3 solid or transparent by the
    //! material's renderer, 4 solid, 5 shadow, 6 transparent. Passes 3 to 6 refuse culled nodes; passes 7 and
    //! above refuse everything. Every call is counted in "calls", every refusal in "culled".
    bool registerNodeForRendering(ISceneNode* node, const video::SMaterial* material, void* context,
                                  E_SCENE_NODE_RENDER_PASS pass) override;

    void drawAll(ISceneNode* root = nullptr) override;

    void update(f32 deltaMs, bool timeOnly) override;
    void clearTimer() override;
    void addToDeletionQueue(ISceneNode* node) override;

    ICameraSceneNode* getActiveCamera() const override;
    void setActiveCamera(ICameraSceneNode* camera) override;

    void setShadowColor(video::SColor color = video::SColor(150, 0, 0, 0)) override;
    video::SColor getShadowColor() const override;
    void setAmbientLight(const video::SColorf& ambientColor) override;
    const video::SColorf& getAmbientLight() const override;

    void enableCulling() override;
    void disableCulling() override;
    bool isCullingEnabled() const override;

    bool isCulled(const ISceneNode* node) const override;
    bool isCulled(const core::aabbox3df& box, E_CULLING_TYPE type) const override;

    io::IAttributes* getParameters() override;

    E_SCENE_NODE_RENDER_PASS getSceneNodeRenderPass() const override;
    E_SCENE_NODE_RENDER_PASS setSceneNodeRenderPass(E_SCENE_NODE_RENDER_PASS pass) override;

    ISceneNode* getCurrentRenderedNode() const override;

    //! The file system the manager was built with (may be null); borrowed.
    io::IFileSystem* getFileSystem() const { return FileSystem; }

    // --- the node part ---

    //! The manager draws nothing itself.
    void render(void* context) override;
    //! An empty box at the origin: the manager has no extent of its own.
    const core::aabbox3df& getBoundingBox() const override;
    void OnRegisterSceneNode() override;
    ESCENE_NODE_TYPE getType() const override;
    //! Removes every child of the root, then lets the active camera go.
    void removeAll() override;
    void onDelete() override;

    //! A queued node with the context it hands back to render().
    struct SPlainEntry
    {
        ISceneNode* Node;
        void* Context;
    };

    //! Lights are sorted by ascending key: squared distance to the camera minus half the squared box diagonal.
    struct SLightEntry
    {
        ISceneNode* Node;
        void* Context;
        f64 Key;

        bool operator<(const SLightEntry& other) const;
    };

    //! A solid entry. Entries without material first, then higher layers, then by material, then fewer vertices.
    struct SDefaultNodeEntry
    {
        ISceneNode* Node;
        void* Context;
        const video::SMaterial* Material;
        s32 Layer;

        bool operator<(const SDefaultNodeEntry& other) const;
    };

    //! A transparent entry. Higher layers first, then far before near, then by material.
    struct STransparentEntry
    {
        ISceneNode* Node;
        void* Context;
        const video::SMaterial* Material;
        f32 Key;
        s32 Layer;

        bool operator<(const STransparentEntry& other) const;
    };

private:
    //! Renders every entry of queue (at most limit) with its context, then empties the queue keeping its storage.
    template <typename T> void renderQueue(core::array<T>& queue, u32 limit);

    //! Whether the box overlaps the frustum's box and, when planeCount is not 0, lies inside every listed plane.
    bool isBoxCulled(const core::aabbox3df& box, const u32* planeIndices, u32 planeCount) const;

    //! Empties the deletion queue: each node leaves its parent and is released.
    void flushDeletionQueue();

    video::IVideoDriver* Driver = nullptr;
    io::IFileSystem* FileSystem = nullptr;

    core::array<SPlainEntry> CameraList;
    core::array<SLightEntry> LightList;
    core::array<SPlainEntry> ShadowNodeList;
    core::array<SPlainEntry> SkyBoxList;
    core::array<SDefaultNodeEntry> SolidNodeList;
    core::array<STransparentEntry> TransparentNodeList;

    ISceneNode* CurrentRenderedNode = nullptr;
    core::array<ISceneNode*> DeletionList;

    ICameraSceneNode* ActiveCamera = nullptr;
    core::vector3df CamWorldPos = core::vector3df(0.0f, 0.0f, 0.0f);
    video::SColor ShadowColor = video::SColor(150, 0, 0, 0);
    video::SColorf AmbientLight = video::SColorf(0.0f, 0.0f, 0.0f, 0.0f);

    io::IAttributes* Parameters = nullptr;
    E_SCENE_NODE_RENDER_PASS CurrentRendertime = ESNRP_NONE;
    bool CullingEnabled = true;
    f32 SceneTime = 0.0f;

    core::aabbox3df Box = core::aabbox3df(0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f);
};

} // namespace scene
} // namespace irr
