// The scene manager: the root of the scene tree, the render queues of the passes, culling against the active
// camera, the frame (drawAll), the scene clock and the deletion queue.
#pragma once

#include "engine/core/irrArray.h"
#include "engine/io/IXMLReader.h"

#include <cstddef>
#include "engine/scene/ESceneNodeAnimatorTypes.h"
#include "engine/scene/ISceneManager.h"
#include "engine/scene/ISceneNode.h"

namespace irr
{
namespace io
{
class IFileSystem;
class IXMLWriter;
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

    ISceneNode* addVolumeLightSceneNode(ISceneNode* parent = nullptr, s32 id = -1, u32 subdivisionsU = 32,
                                        u32 subdivisionsV = 32, video::SColor foot = video::SColor(51, 0, 230, 180),
                                        video::SColor tail = video::SColor(0, 0, 0, 0),
                                        const core::vector3df& position = core::vector3df(0, 0, 0),
                                        const core::vector3df& rotation = core::vector3df(0, 0, 0),
                                        const core::vector3df& scale = core::vector3df(1, 1, 1)) override;
    IMeshSceneNode* addCubeSceneNode(f32 size = 10.0f, ISceneNode* parent = nullptr, s32 id = -1,
                                     const core::vector3df& position = core::vector3df(0, 0, 0),
                                     const core::vector3df& rotation = core::vector3df(0, 0, 0),
                                     const core::vector3df& scale = core::vector3df(1, 1, 1)) override;
    IMeshSceneNode* addSphereSceneNode(f32 radius = 5.0f, s32 polyCount = 16, ISceneNode* parent = nullptr,
                                       s32 id = -1, const core::vector3df& position = core::vector3df(0, 0, 0),
                                       const core::vector3df& rotation = core::vector3df(0, 0, 0),
                                       const core::vector3df& scale = core::vector3df(1, 1, 1)) override;
    IAnimatedMeshSceneNode* addAnimatedMeshSceneNode(IAnimatedMesh* mesh, ISceneNode* parent = nullptr, s32 id = -1,
                                                     const core::vector3df& position = core::vector3df(0, 0, 0),
                                                     const core::vector3df& rotation = core::vector3df(0, 0, 0),
                                                     const core::vector3df& scale = core::vector3df(1, 1, 1),
                                                     bool alsoAddIfMeshPointerZero = false) override;
    IMeshSceneNode* addMeshSceneNode(IMesh* mesh, ISceneNode* parent = nullptr, s32 id = -1,
                                     const core::vector3df& position = core::vector3df(0, 0, 0),
                                     const core::vector3df& rotation = core::vector3df(0, 0, 0),
                                     const core::vector3df& scale = core::vector3df(1, 1, 1),
                                     bool alsoAddIfMeshPointerZero = false) override;
    ISceneNode* addWaterSurfaceSceneNode(IMesh* mesh, f32 waveHeight = 2.0f, f32 waveSpeed = 300.0f,
                                         f32 waveLength = 10.0f, ISceneNode* parent = nullptr, s32 id = -1,
                                         const core::vector3df& position = core::vector3df(0, 0, 0),
                                         const core::vector3df& rotation = core::vector3df(0, 0, 0),
                                         const core::vector3df& scale = core::vector3df(1, 1, 1)) override;
    ISceneNode* addOctTreeSceneNode(IAnimatedMesh* mesh, ISceneNode* parent = nullptr, s32 id = -1,
                                    s32 minimalPolysPerNode = 512, bool alsoAddIfMeshPointerZero = false) override;
    ISceneNode* addOctTreeSceneNode(IMesh* mesh, ISceneNode* parent = nullptr, s32 id = -1,
                                    s32 minimalPolysPerNode = 256, bool alsoAddIfMeshPointerZero = false) override;
    ICameraSceneNode* addCameraSceneNodeMaya(ISceneNode* parent = nullptr, f32 rotateSpeed = -1500.0f,
                                             f32 zoomSpeed = 200.0f, f32 translationSpeed = 1500.0f,
                                             s32 id = -1) override;
    ICameraSceneNode* addCameraSceneNodeFPS(ISceneNode* parent = nullptr, f32 rotateSpeed = 100.0f,
                                            f32 moveSpeed = 500.0f, s32 id = -1, SKeyMap* keyMapArray = nullptr,
                                            s32 keyMapSize = 0, bool noVerticalMovement = false,
                                            f32 jumpSpeed = 0.0f) override;
    ISceneNode* addSkyBoxSceneNode(video::ITexture* top, video::ITexture* bottom, video::ITexture* left,
                                   video::ITexture* right, video::ITexture* front, video::ITexture* back,
                                   ISceneNode* parent = nullptr, s32 id = -1) override;
    ISceneNode* addSkyDomeSceneNode(video::ITexture* texture, u32 horiRes, u32 vertRes, f64 texturePercentage,
                                    f64 spherePercentage, ISceneNode* parent = nullptr, s32 id = -1) override;
    ITerrainSceneNode* addTerrainSceneNode(const c8* heightMapFileName, ISceneNode* parent = nullptr, s32 id = -1,
                                           const core::vector3df& position = core::vector3df(0, 0, 0),
                                           const core::vector3df& rotation = core::vector3df(0, 0, 0),
                                           const core::vector3df& scale = core::vector3df(1, 1, 1),
                                           video::SColor vertexColor = video::SColor(255, 255, 255, 255),
                                           s32 maxLOD = 5, E_TERRAIN_PATCH_SIZE patchSize = ETPS_17,
                                           s32 smoothFactor = 0, bool addAlsoIfHeightmapEmpty = false) override;
    ITerrainSceneNode* addTerrainSceneNode(io::IReadFile* heightMapFile, ISceneNode* parent = nullptr, s32 id = -1,
                                           const core::vector3df& position = core::vector3df(0, 0, 0),
                                           const core::vector3df& rotation = core::vector3df(0, 0, 0),
                                           const core::vector3df& scale = core::vector3df(1, 1, 1),
                                           video::SColor vertexColor = video::SColor(255, 255, 255, 255),
                                           s32 maxLOD = 5, E_TERRAIN_PATCH_SIZE patchSize = ETPS_17,
                                           s32 smoothFactor = 0, bool addAlsoIfHeightmapEmpty = false) override;
    ISceneNode* addQuake3SceneNode(IMeshBuffer* meshBuffer, const quake3::SShader* shader,
                                   ISceneNode* parent = nullptr, s32 id = -1) override;
    ISceneNode* addDummyTransformationSceneNode(ISceneNode* parent = nullptr, s32 id = -1) override;
    ISceneNode* addTextSceneNode(gui::IGUIFont* font, const wchar_t* text,
                                 video::SColor color = video::SColor(100, 255, 255, 255), ISceneNode* parent = nullptr,
                                 const core::vector3df& position = core::vector3df(0, 0, 0), s32 id = -1) override;
    ISceneNode* addBillboardTextSceneNode(gui::IGUIFont* font, const wchar_t* text, ISceneNode* parent = nullptr,
                                          const core::dimension2d<f32>& size = core::dimension2d<f32>(10, 10),
                                          const core::vector3df& position = core::vector3df(0, 0, 0), s32 id = -1,
                                          video::SColor topColor = video::SColor(0xFFFFFFFF),
                                          video::SColor bottomColor = video::SColor(0xFFFFFFFF)) override;

    IAnimatedMesh* addHillPlaneMesh(const c8* name, const core::dimension2d<f32>& tileSize,
                                    const core::dimension2d<u32>& tileCount, video::SMaterial* material = nullptr,
                                    f32 hillHeight = 0.0f,
                                    const core::dimension2d<f32>& countHills = core::dimension2d<f32>(0, 0),
                                    const core::dimension2d<f32>& textureRepeatCount =
                                        core::dimension2d<f32>(1, 1)) override;
    IAnimatedMesh* addTerrainMesh(const c8* name, video::IImage* texture, video::IImage* heightmap,
                                  const core::dimension2d<f32>& stretchSize = core::dimension2d<f32>(10, 10),
                                  f32 maxHeight = 200.0f,
                                  const core::dimension2d<s32>& defaultVertexBlockSize =
                                      core::dimension2d<s32>(64, 64)) override;
    IAnimatedMesh* addArrowMesh(const c8* name, video::SColor vtxColor0 = video::SColor(0xFFFFFFFF),
                                video::SColor vtxColor1 = video::SColor(0xFFFFFFFF), u32 tesselationCylinder = 4,
                                u32 tesselationCone = 8, f32 height = 1.0f, f32 cylinderHeight = 0.6f,
                                f32 width0 = 0.05f, f32 width1 = 0.3f) override;
    IAnimatedMesh* addSphereMesh(const c8* name, f32 radius = 5.0f, u32 polyCountX = 16,
                                 u32 polyCountY = 16) override;

    ISceneNodeAnimator* createFlyCircleAnimator(const core::vector3df& center = core::vector3df(0, 0, 0),
                                                f32 radius = 100.0f, f32 speed = 0.001f,
                                                const core::vector3df& direction = core::vector3df(0, 1, 0)) override;
    ISceneNodeAnimator* createFlyStraightAnimator(const core::vector3df& startPoint, const core::vector3df& endPoint,
                                                  u32 timeForWay, bool loop = false) override;
    ISceneNodeAnimator* createTextureAnimator(const core::array<video::ITexture*>& textures, s32 timePerFrame,
                                              bool loop = true) override;
    ISceneNodeAnimator* createDeleteAnimator(u32 timeMs) override;
    ISceneNodeAnimatorCollisionResponse*
    createCollisionResponseAnimator(ITriangleSelector* world, ISceneNode* sceneNode,
                                    const core::vector3df& ellipsoidRadius = core::vector3df(30, 60, 30),
                                    const core::vector3df& gravityPerSecond = core::vector3df(0, -100.0f, 0),
                                    const core::vector3df& ellipsoidTranslation = core::vector3df(0, 0, 0),
                                    f32 slidingValue = 0.0005f) override;
    ISceneNodeAnimator* createFollowSplineAnimator(s32 startTime, const core::array<core::vector3df>& points,
                                                   f32 speed = 1.0f, f32 tightness = 0.5f) override;

    ITriangleSelector* createTriangleSelectorFromBoundingBox(ISceneNode* node) override;
    ITriangleSelector* createOctTreeTriangleSelector(IMesh* mesh, ISceneNode* node,
                                                     s32 minimalPolysPerNode = 32) override;
    IMetaTriangleSelector* createMetaTriangleSelector() override;
    ITriangleSelector* createTerrainTriangleSelector(ITerrainSceneNode* node, s32 LOD = 0) override;

    IMeshManipulator* getMeshManipulator() override;

    //! A new writer of the type ("stl", "coll", "irrm": four letters, the first in the low byte) with one
    //! reference for the caller; null for any other code.
    IMeshWriter* createMeshWriter(EMESH_WRITER_TYPE type) override;

    ISceneNodeFactory* getDefaultSceneNodeFactory() override;
    void registerSceneNodeFactory(ISceneNodeFactory* factoryToAdd) override;
    u32 getRegisteredSceneNodeFactoryCount() const override;
    ISceneNodeFactory* getSceneNodeFactory(u32 index) override;
    ISceneNodeAnimatorFactory* getDefaultSceneNodeAnimatorFactory() override;
    void registerSceneNodeAnimatorFactory(ISceneNodeAnimatorFactory* factoryToAdd) override;
    u32 getRegisteredSceneNodeAnimatorFactoryCount() const override;
    ISceneNodeAnimatorFactory* getSceneNodeAnimatorFactory(u32 index) override;
    const c8* getSceneNodeTypeName(ESCENE_NODE_TYPE type) override;
    ISceneNode* addSceneNode(const c8* sceneNodeTypeName, ISceneNode* parent = nullptr) override;
    //! The name of an animator type, asking the factories from the first registered to the last; null when none
    //! knows it.
    virtual const c8* getAnimatorTypeName(ESCENE_NODE_ANIMATOR_TYPE type);

    ISceneManager* createNewSceneManager(bool cloneContent = false) override;

    bool saveScene(const c8* filename, ISceneUserDataSerializer* userDataSerializer = nullptr) override;
    bool saveScene(io::IWriteFile* file, ISceneUserDataSerializer* userDataSerializer = nullptr) override;
    bool loadScene(const c8* filename, ISceneUserDataSerializer* userDataSerializer = nullptr) override;
    bool loadScene(io::IReadFile* file, ISceneUserDataSerializer* userDataSerializer = nullptr) override;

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
    //! "Name" and "Id" of the root, and "AmbientLight".
    void serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions* options = nullptr) const override;
    //! Reads what serializeAttributes writes, then puts the root back in place: no offset, rotation or scale,
    //! visible, box culling, no debug data.
    void deserializeAttributes(io::IAttributes* in, io::SAttributeReadWriteOptions* options = nullptr) override;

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

    //! Keeps a freshly built mesh (taking over its reference) as the only frame of a new animated mesh in the cache
    //! under name, and returns that; null for a null mesh.
    IAnimatedMesh* storeNamedMesh(const c8* name, IMesh* built);

    // Readers of the scene format's elements. Each starts on its element and leaves the reader on its end;
    // false when the file ends (or breaks off) first.

    //! The scene element itself (parent null), a node of a type the factories know under parent, or a scene
    //! element inside a node, whose contents go to parent. depth counts the nodes around it.
    bool readSceneNode(io::IXMLReader* reader, ISceneNode* parent, ISceneUserDataSerializer* userDataSerializer,
                       u32 depth);
    bool readMaterials(io::IXMLReader* reader, ISceneNode* node);
    bool readAnimators(io::IXMLReader* reader, ISceneNode* node);
    bool readUserData(io::IXMLReader* reader, ISceneNode* node, ISceneUserDataSerializer* userDataSerializer);
    //! Hands each "attributes" element inside the current one to use, in order.
    template <typename F> bool readAttributeLists(io::IXMLReader* reader, F&& use);
    //! Writes node (the scene element for the root) with its attributes, materials, animators, user data and
    //! children; debug objects are left out.
    void writeSceneNode(io::IXMLWriter* writer, ISceneNode* node, ISceneUserDataSerializer* userDataSerializer);

    //! The mesh loaders' walk (last added first) over file, whose lower-case name is lowerName.
    IAnimatedMesh* loadMesh(io::IReadFile* file, const core::stringc& lowerName, const c8* cacheName);

    video::IVideoDriver* Driver = nullptr;
    io::IFileSystem* FileSystem = nullptr;
    gui::IGUIEnvironment* GUIEnvironment = nullptr;
    gui::ICursorControl* CursorControl = nullptr;
    core::array<IMeshLoader*> MeshLoaderList;
    core::array<ISceneNodeFactory*> SceneNodeFactoryList;
    core::array<ISceneNodeAnimatorFactory*> SceneNodeAnimatorFactoryList;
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
