// The scene manager: the root of the scene tree, the render queues of the passes, culling against the active
// camera, the frame (drawAll), the scene clock and the deletion queue.
#pragma once

#include "engine/core/irrArray.h"

#include <cstddef>
#include "engine/scene/ISceneManager.h"
#include "engine/scene/ISceneNode.h"

namespace irr
{
namespace io
{
class IFileSystem;
} // namespace io

namespace gui
{
class ICursorControl;
class IGUIFont;
} // namespace gui

namespace video
{
class ITexture;
} // namespace video

namespace scene
{

class IMeshBuffer;
class IMeshWriter;
class ISceneNodeFactory;

//! The manager is itself the root node of its tree (getRootSceneNode returns its node part).
class CSceneManager : public ISceneManager, public ISceneNode
{
public:
    //! Holds a reference to each component given. Without a mesh cache the manager makes its own. Registers the
    //! mesh loaders of the stock formats and the ".bdae" loader.
    CSceneManager(video::IVideoDriver* driver, io::IFileSystem* fileSystem,
                  gui::ICursorControl* cursorControl = nullptr, IMeshCache* meshCache = nullptr,
                  gui::IGUIEnvironment* guiEnvironment = nullptr);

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

    ISceneCollisionManager* getSceneCollisionManager() override;
    io::IAttributes* getParameters() override;

    E_SCENE_NODE_RENDER_PASS getSceneNodeRenderPass() const override;
    E_SCENE_NODE_RENDER_PASS setSceneNodeRenderPass(E_SCENE_NODE_RENDER_PASS pass) override;

    ISceneNode* getCurrentRenderedNode() const override;

    IAnimatedMesh* getMesh(const c8* fileName) override;
    IAnimatedMesh* getMesh(io::IReadFile* file) override;
    //! The "COLLADA_CreateSceneInstances" parameter is true while the scene loads and restored afterwards.
    ISceneNode* loadColladaScene(const c8* fileName) override;
    ISceneNode* loadColladaScene(io::IReadFile* file) override;
    IMeshCache* getMeshCache() override;
    gui::IGUIEnvironment* getGUIEnvironment() override;
    void addExternalMeshLoader(IMeshLoader* loader) override;

    ISceneNode* getSceneNodeFromId(s32 id, ISceneNode* start = nullptr) override;
    ISceneNode* getSceneNodeFromName(const c8* name, ISceneNode* start = nullptr) override;
    ISceneNode* getSceneNodeFromType(ESCENE_NODE_TYPE type, ISceneNode* start = nullptr) override;
    void getSceneNodesFromType(ESCENE_NODE_TYPE type, core::array<ISceneNode*>& outNodes,
                               ISceneNode* start = nullptr) override;
    ISceneNode* getSceneNodeFromUID(const c8* uid, ISceneNode* start = nullptr) override;

    void clear() override;
    bool postEventFromUser(const SEvent& event) override;

    ISceneNode* addEmptySceneNode(ISceneNode* parent = nullptr, s32 id = -1) override;
    ICameraSceneNode* addCameraSceneNode(ISceneNode* parent = nullptr,
                                         const core::vector3df& position = core::vector3df(0, 0, 0),
                                         const core::vector3df& lookat = core::vector3df(0, 0, 100),
                                         s32 id = -1) override;
    ICameraSceneNode* addCameraSceneNodeTargetTraker(ISceneNode* parent = nullptr,
                                                     const core::vector3df& position = core::vector3df(0, 0, 0),
                                                     ISceneNode* target = nullptr, s32 id = -1) override;
    ILightSceneNode* addLightSceneNode(ISceneNode* parent = nullptr,
                                       const core::vector3df& position = core::vector3df(0, 0, 0),
                                       video::SColorf color = video::SColorf(1.0f, 1.0f, 1.0f), f32 radius = 100.0f,
                                       s32 id = -1) override;
    ISceneNode* addBillboardSceneNode(ISceneNode* parent = nullptr,
                                      const core::dimension2d<f32>& size = core::dimension2d<f32>(10, 10),
                                      const core::vector3df& position = core::vector3df(0, 0, 0), s32 id = -1,
                                      video::SColor topColor = video::SColor(0xFFFFFFFF),
                                      video::SColor bottomColor = video::SColor(0xFFFFFFFF)) override;
    IParticleSystemSceneNode*
    addParticleSystemSceneNode(bool withDefaultEmitter = true, ISceneNode* parent = nullptr, s32 id = -1,
                               const core::vector3df& position = core::vector3df(0, 0, 0),
                               const core::vector3df& rotation = core::vector3df(0, 0, 0),
                               const core::vector3df& scale = core::vector3df(1, 1, 1)) override;
    ISceneNodeAnimator* createRotationAnimator(const core::vector3df& rotation) override;
    ITriangleSelector* createTriangleSelector(IMesh* mesh, ISceneNode* node) override;

    // --- stock components this engine does not have: each logs that it is missing and gives null ---

    ISceneNode* addSkyBoxSceneNode(video::ITexture* top, video::ITexture* bottom, video::ITexture* left,
                                   video::ITexture* right, video::ITexture* front, video::ITexture* back,
                                   ISceneNode* parent = nullptr, s32 id = -1);
    ISceneNode* addSkyDomeSceneNode(video::ITexture* texture, u32 horiRes, u32 vertRes, f64 texturePercentage,
                                    f64 spherePercentage, ISceneNode* parent = nullptr, s32 id = -1);
    ISceneNode* addTerrainSceneNode(const c8* heightMapFileName, ISceneNode* parent = nullptr, s32 id = -1);
    ISceneNode* addWaterSurfaceSceneNode(IMesh* mesh, f32 waveHeight, f32 waveSpeed, f32 waveLength,
                                         ISceneNode* parent = nullptr, s32 id = -1);
    ISceneNode* addQuake3SceneNode(IMeshBuffer* meshBuffer, const void* shader, ISceneNode* parent = nullptr,
                                   s32 id = -1);
    ISceneNode* addMeshSceneNode(IMesh* mesh, ISceneNode* parent = nullptr, s32 id = -1);
    ISceneNode* addAnimatedMeshSceneNode(IAnimatedMesh* mesh, ISceneNode* parent = nullptr, s32 id = -1);
    ISceneNode* addOctTreeSceneNode(IMesh* mesh, ISceneNode* parent = nullptr, s32 id = -1,
                                    s32 minimalPolysPerNode = 256);
    ISceneNode* addSphereSceneNode(f32 radius = 5.0f, s32 polyCount = 16, ISceneNode* parent = nullptr, s32 id = -1);
    ISceneNode* addCubeSceneNode(f32 size = 10.0f, ISceneNode* parent = nullptr, s32 id = -1);
    ISceneNode* addVolumeLightSceneNode(ISceneNode* parent = nullptr, s32 id = -1);
    ISceneNode* addDummyTransformationSceneNode(ISceneNode* parent = nullptr, s32 id = -1);
    ISceneNode* addTextSceneNode(gui::IGUIFont* font, const wchar_t* text, ISceneNode* parent = nullptr, s32 id = -1);
    ISceneNode* addBillboardTextSceneNode(gui::IGUIFont* font, const wchar_t* text, ISceneNode* parent = nullptr,
                                          s32 id = -1);
    ICameraSceneNode* addCameraSceneNodeFPS(ISceneNode* parent = nullptr, f32 rotateSpeed = 100.0f,
                                            f32 moveSpeed = 500.0f, s32 id = -1);
    ICameraSceneNode* addCameraSceneNodeMaya(ISceneNode* parent = nullptr, f32 rotateSpeed = -1500.0f,
                                             f32 zoomSpeed = 200.0f, f32 translationSpeed = 1500.0f, s32 id = -1);
    //! The named meshes: the mesh cached under name when there is one, else null (no geometry creator).
    IAnimatedMesh* addSphereMesh(const c8* name, f32 radius = 5.0f, u32 polyCountX = 16, u32 polyCountY = 16);
    IAnimatedMesh* addArrowMesh(const c8* name);
    IAnimatedMesh* addHillPlaneMesh(const c8* name, const core::dimension2d<f32>& tileSize,
                                    const core::dimension2d<u32>& tileCount);
    IAnimatedMesh* addTerrainMesh(const c8* name);
    ISceneNodeAnimator* createFlyCircleAnimator(const core::vector3df& center, f32 radius, f32 speed = 0.001f);
    ISceneNodeAnimator* createFlyStraightAnimator(const core::vector3df& startPoint, const core::vector3df& endPoint,
                                                  u32 timeForWay, bool loop = false);
    ISceneNodeAnimator* createTextureAnimator(u32 timePerFrame, bool loop = true);
    ISceneNodeAnimator* createDeleteAnimator(u32 timeMs);
    ISceneNodeAnimator* createCollisionResponseAnimator(ITriangleSelector* world, ISceneNode* node);
    ISceneNodeAnimator* createFollowSplineAnimator(s32 startTime, f32 speed = 1.0f, f32 tightness = 0.5f);
    ITriangleSelector* createTriangleSelectorFromBoundingBox(ISceneNode* node);
    ITriangleSelector* createOctTreeTriangleSelector(IMesh* mesh, ISceneNode* node, s32 minimalPolysPerNode = 32);
    ITriangleSelector* createMetaTriangleSelector();
    ITriangleSelector* createTerrainTriangleSelector(ISceneNode* node, s32 levelOfDetail = 0);
    //! A new writer of the type ("stl", "coll", "irrm": four letters, the first in the low byte) with one
    //! reference for the caller; null for any other code.
    IMeshWriter* createMeshWriter(u32 type);
    //! Node factories: a null factory is ignored, any other grabbed and appended. Entry 0 is the manager's own.
    void registerSceneNodeFactory(ISceneNodeFactory* factory);
    u32 getRegisteredSceneNodeFactoryCount() const;
    //! Null when index is not below the count.
    ISceneNodeFactory* getSceneNodeFactory(u32 index);
    ISceneNodeFactory* getDefaultSceneNodeFactory();
    //! The name of a node type, asking the factories from the last registered to the first; null when none knows it.
    const c8* getSceneNodeTypeName(ESCENE_NODE_TYPE type);
    //! A node of the named type under parent, made by the last registered factory that knows the name; or null.
    ISceneNode* addSceneNode(const c8* typeName, ISceneNode* parent = nullptr);

    //! The Euler angles (radians) as the quaternion that the creation operations store, computed in double
    //! precision and normalised.
    static core::quaternion eulerToQuaternion(const core::vector3df& euler);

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

    //! Hangs a new node under parent (the root when null) and gives up the creation reference.
    template <typename T> T* attach(T* node, ISceneNode* parent);

    //! Logs that a stock component is not part of this engine; null for the caller.
    static std::nullptr_t notAvailable(const c8* component);

    //! A named mesh that only the cache can give.
    IAnimatedMesh* cachedNamedMesh(const c8* name, const c8* component);

    //! The mesh loaders' walk (last added first) over file, whose lower-case name is lowerName.
    IAnimatedMesh* loadMesh(io::IReadFile* file, const core::stringc& lowerName, const c8* cacheName);

    video::IVideoDriver* Driver = nullptr;
    io::IFileSystem* FileSystem = nullptr;
    gui::IGUIEnvironment* GUIEnvironment = nullptr;
    gui::ICursorControl* CursorControl = nullptr;
    core::array<IMeshLoader*> MeshLoaderList;
    core::array<ISceneNodeFactory*> SceneNodeFactoryList;
    IMeshCache* MeshCache = nullptr;
    ISceneCollisionManager* CollisionManager = nullptr;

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
