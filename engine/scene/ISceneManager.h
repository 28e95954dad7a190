// The scene manager: owns the scene tree, queues nodes for the render passes and keeps the scene clock.
#pragma once

#include "engine/core/IReferenceCounted.h"
#include "engine/core/aabbox3d.h"
#include "engine/core/dimension2d.h"
#include "engine/core/irrArray.h"
#include "engine/core/vector3d.h"
#include "engine/core/irrTypes.h"
#include "engine/IEventReceiver.h"
#include "engine/scene/ECullingTypes.h"
#include "engine/scene/ESceneNodeTypes.h"
#include "engine/scene/ETerrainElements.h"
#include "engine/scene/IMeshWriter.h"
#include "engine/video/SColor.h"

namespace irr
{
struct SKeyMap;

namespace io
{
class IAttributes;
class IReadFile;
class IWriteFile;
} // namespace io

namespace gui
{
class IGUIEnvironment;
class IGUIFont;
} // namespace gui

namespace video
{
class IImage;
class ITexture;
class IVideoDriver;
class SMaterial;
} // namespace video

namespace scene
{

namespace quake3
{
struct SShader;
} // namespace quake3

class IAnimatedMesh;
class IAnimatedMeshSceneNode;
class ICameraSceneNode;
class ILightSceneNode;
class IMesh;
class IMeshBuffer;
class IMeshCache;
class IMeshLoader;
class IMeshManipulator;
class IMeshSceneNode;
class IMeshWriter;
class IMetaTriangleSelector;
class IParticleSystemSceneNode;
class ISceneNode;
class ISceneCollisionManager;
class ISceneNodeAnimator;
class ISceneNodeAnimatorCollisionResponse;
class ISceneNodeAnimatorFactory;
class ISceneNodeFactory;
class ISceneUserDataSerializer;
class ITerrainSceneNode;
class ITriangleSelector;

//! The passes in which drawAll draws queued nodes, in drawing order (the automatic pass has no step of its own).
enum E_SCENE_NODE_RENDER_PASS : s32
{
    ESNRP_CAMERA = 0,
    ESNRP_LIGHT = 1,
    ESNRP_SKY_BOX = 2,
    //! Joins the transparent queue when the material's renderer is transparent, the solid queue otherwise.
    ESNRP_AUTOMATIC = 3,
    ESNRP_SOLID = 4,
    ESNRP_SHADOW = 5,
    ESNRP_TRANSPARENT = 6,
    //! The current pass outside drawAll; nothing can be queued for it.
    ESNRP_NONE = 7
};

class ISceneManager : public virtual IReferenceCounted
{
public:
    ~ISceneManager() override = default;

    // --- meshes and scene files ---

    //! The mesh of a file, loaded once through the mesh loaders and cached under the name; borrowed, or null.
    virtual IAnimatedMesh* getMesh(const c8* fileName) = 0;
    virtual IAnimatedMesh* getMesh(io::IReadFile* file) = 0;

    //! The scene of a ".bdae" file (any letter case): its root node, attached to no parent, with one reference
    //! for the caller; or null.
    virtual ISceneNode* loadColladaScene(const c8* fileName) = 0;
    virtual ISceneNode* loadColladaScene(io::IReadFile* file) = 0;

    //! Borrowed.
    virtual IMeshCache* getMeshCache() = 0;
    //! The driver the scene draws with, or null; borrowed.
    virtual video::IVideoDriver* getVideoDriver() = 0;
    virtual gui::IGUIEnvironment* getGUIEnvironment() = 0;

    // --- nodes (the parent, the root when null, holds the node; the node is returned borrowed). Rotations are
    // Euler angles in radians. ---

    //! A cone of light made of subdivisionsU x subdivisionsV quads fading from the foot colour to the tail colour.
    virtual ISceneNode* addVolumeLightSceneNode(ISceneNode* parent = nullptr, s32 id = -1, u32 subdivisionsU = 32,
                                                u32 subdivisionsV = 32,
                                                video::SColor foot = video::SColor(51, 0, 230, 180),
                                                video::SColor tail = video::SColor(0, 0, 0, 0),
                                                const core::vector3df& position = core::vector3df(0, 0, 0),
                                                const core::vector3df& rotation = core::vector3df(0, 0, 0),
                                                const core::vector3df& scale = core::vector3df(1, 1, 1)) = 0;
    virtual IMeshSceneNode* addCubeSceneNode(f32 size = 10.0f, ISceneNode* parent = nullptr, s32 id = -1,
                                             const core::vector3df& position = core::vector3df(0, 0, 0),
                                             const core::vector3df& rotation = core::vector3df(0, 0, 0),
                                             const core::vector3df& scale = core::vector3df(1, 1, 1)) = 0;
    //! polyCount is used around and from pole to pole.
    virtual IMeshSceneNode* addSphereSceneNode(f32 radius = 5.0f, s32 polyCount = 16, ISceneNode* parent = nullptr,
                                               s32 id = -1, const core::vector3df& position = core::vector3df(0, 0, 0),
                                               const core::vector3df& rotation = core::vector3df(0, 0, 0),
                                               const core::vector3df& scale = core::vector3df(1, 1, 1)) = 0;
    //! Null when mesh is null, unless alsoAddIfMeshPointerZero asks for an empty node.
    virtual IAnimatedMeshSceneNode*
    addAnimatedMeshSceneNode(IAnimatedMesh* mesh, ISceneNode* parent = nullptr, s32 id = -1,
                             const core::vector3df& position = core::vector3df(0, 0, 0),
                             const core::vector3df& rotation = core::vector3df(0, 0, 0),
                             const core::vector3df& scale = core::vector3df(1, 1, 1),
                             bool alsoAddIfMeshPointerZero = false) = 0;
    //! Null when mesh is null, unless alsoAddIfMeshPointerZero asks for an empty node.
    virtual IMeshSceneNode* addMeshSceneNode(IMesh* mesh, ISceneNode* parent = nullptr, s32 id = -1,
                                             const core::vector3df& position = core::vector3df(0, 0, 0),
                                             const core::vector3df& rotation = core::vector3df(0, 0, 0),
                                             const core::vector3df& scale = core::vector3df(1, 1, 1),
                                             bool alsoAddIfMeshPointerZero = false) = 0;
    //! Waves of waveHeight and waveLength moving at waveSpeed over the mesh's vertices; null without a mesh.
    virtual ISceneNode* addWaterSurfaceSceneNode(IMesh* mesh, f32 waveHeight = 2.0f, f32 waveSpeed = 300.0f,
                                                 f32 waveLength = 10.0f, ISceneNode* parent = nullptr, s32 id = -1,
                                                 const core::vector3df& position = core::vector3df(0, 0, 0),
                                                 const core::vector3df& rotation = core::vector3df(0, 0, 0),
                                                 const core::vector3df& scale = core::vector3df(1, 1, 1)) = 0;
    //! The octree of the mesh's frame 0 (at detail 255); null when the mesh is null or has no frames, unless
    //! alsoAddIfMeshPointerZero asks for an empty node.
    virtual ISceneNode* addOctTreeSceneNode(IAnimatedMesh* mesh, ISceneNode* parent = nullptr, s32 id = -1,
                                            s32 minimalPolysPerNode = 512, bool alsoAddIfMeshPointerZero = false) = 0;
    //! A node that draws only the leaves of its octree that the camera sees.
    virtual ISceneNode* addOctTreeSceneNode(IMesh* mesh, ISceneNode* parent = nullptr, s32 id = -1,
                                            s32 minimalPolysPerNode = 256, bool alsoAddIfMeshPointerZero = false) = 0;
    //! The new camera becomes the active camera.
    virtual ICameraSceneNode* addCameraSceneNode(ISceneNode* parent = nullptr,
                                                 const core::vector3df& position = core::vector3df(0, 0, 0),
                                                 const core::vector3df& lookat = core::vector3df(0, 0, 100),
                                                 s32 id = -1) = 0;
    //! A camera that keeps looking at target (when given); it becomes the active camera.
    virtual ICameraSceneNode* addCameraSceneNodeTargetTraker(ISceneNode* parent = nullptr,
                                                             const core::vector3df& position = core::vector3df(0, 0, 0),
                                                             ISceneNode* target = nullptr, s32 id = -1) = 0;
    //! A camera orbiting its target with the mouse: left button rotates, right zooms, middle translates. It
    //! becomes the active camera.
    virtual ICameraSceneNode* addCameraSceneNodeMaya(ISceneNode* parent = nullptr, f32 rotateSpeed = -1500.0f,
                                                     f32 zoomSpeed = 200.0f, f32 translationSpeed = 1500.0f,
                                                     s32 id = -1) = 0;
    //! A first-person camera: the cursor turns it, the keys of keyMapArray (the arrow keys when null) move it.
    //! It becomes the active camera.
    virtual ICameraSceneNode* addCameraSceneNodeFPS(ISceneNode* parent = nullptr, f32 rotateSpeed = 100.0f,
                                                    f32 moveSpeed = 500.0f, s32 id = -1,
                                                    SKeyMap* keyMapArray = nullptr, s32 keyMapSize = 0,
                                                    bool noVerticalMovement = false, f32 jumpSpeed = 0.0f) = 0;
    virtual ILightSceneNode* addLightSceneNode(ISceneNode* parent = nullptr,
                                               const core::vector3df& position = core::vector3df(0, 0, 0),
                                               video::SColorf color = video::SColorf(1.0f, 1.0f, 1.0f),
                                               f32 radius = 100.0f, s32 id = -1) = 0;
    //! A quad that always faces the camera.
    virtual ISceneNode* addBillboardSceneNode(ISceneNode* parent = nullptr,
                                              const core::dimension2d<f32>& size = core::dimension2d<f32>(10, 10),
                                              const core::vector3df& position = core::vector3df(0, 0, 0), s32 id = -1,
                                              video::SColor topColor = video::SColor(0xFFFFFFFF),
                                              video::SColor bottomColor = video::SColor(0xFFFFFFFF)) = 0;
    //! Six textured quads around the camera, drawn before everything else.
    virtual ISceneNode* addSkyBoxSceneNode(video::ITexture* top, video::ITexture* bottom, video::ITexture* left,
                                           video::ITexture* right, video::ITexture* front, video::ITexture* back,
                                           ISceneNode* parent = nullptr, s32 id = -1) = 0;
    //! A part sphere around the camera: texturePercentage of the texture's height over spherePercentage of a
    //! sphere (1 a half sphere, 2 a full one).
    virtual ISceneNode* addSkyDomeSceneNode(video::ITexture* texture, u32 horiRes, u32 vertRes,
                                            f64 texturePercentage, f64 spherePercentage,
                                            ISceneNode* parent = nullptr, s32 id = -1) = 0;
    //! The stock particle-system node, a child of parent (the root when null) and owned by it; rotation in radians.
    virtual IParticleSystemSceneNode*
    addParticleSystemSceneNode(bool withDefaultEmitter = true, ISceneNode* parent = nullptr, s32 id = -1,
                               const core::vector3df& position = core::vector3df(0, 0, 0),
                               const core::vector3df& rotation = core::vector3df(0, 0, 0),
                               const core::vector3df& scale = core::vector3df(1, 1, 1)) = 0;
    //! A terrain from a height-map image; logs and gives null when the file does not open, unless
    //! addAlsoIfHeightmapEmpty asks for an empty terrain.
    virtual ITerrainSceneNode* addTerrainSceneNode(const c8* heightMapFileName, ISceneNode* parent = nullptr,
                                                   s32 id = -1,
                                                   const core::vector3df& position = core::vector3df(0, 0, 0),
                                                   const core::vector3df& rotation = core::vector3df(0, 0, 0),
                                                   const core::vector3df& scale = core::vector3df(1, 1, 1),
                                                   video::SColor vertexColor = video::SColor(255, 255, 255, 255),
                                                   s32 maxLOD = 5, E_TERRAIN_PATCH_SIZE patchSize = ETPS_17,
                                                   s32 smoothFactor = 0, bool addAlsoIfHeightmapEmpty = false) = 0;
    virtual ITerrainSceneNode* addTerrainSceneNode(io::IReadFile* heightMapFile, ISceneNode* parent = nullptr,
                                                   s32 id = -1,
                                                   const core::vector3df& position = core::vector3df(0, 0, 0),
                                                   const core::vector3df& rotation = core::vector3df(0, 0, 0),
                                                   const core::vector3df& scale = core::vector3df(1, 1, 1),
                                                   video::SColor vertexColor = video::SColor(255, 255, 255, 255),
                                                   s32 maxLOD = 5, E_TERRAIN_PATCH_SIZE patchSize = ETPS_17,
                                                   s32 smoothFactor = 0, bool addAlsoIfHeightmapEmpty = false) = 0;
    //! A map face drawn with its shader's stages; null without a shader.
    virtual ISceneNode* addQuake3SceneNode(IMeshBuffer* meshBuffer, const quake3::SShader* shader,
                                           ISceneNode* parent = nullptr, s32 id = -1) = 0;
    virtual ISceneNode* addEmptySceneNode(ISceneNode* parent = nullptr, s32 id = -1) = 0;
    //! A node that only carries a transformation for its children.
    virtual ISceneNode* addDummyTransformationSceneNode(ISceneNode* parent = nullptr, s32 id = -1) = 0;
    //! Text drawn in 2D at the screen point of the node's position; null without a font.
    virtual ISceneNode* addTextSceneNode(gui::IGUIFont* font, const wchar_t* text,
                                         video::SColor color = video::SColor(100, 255, 255, 255),
                                         ISceneNode* parent = nullptr,
                                         const core::vector3df& position = core::vector3df(0, 0, 0), s32 id = -1) = 0;
    //! A billboard showing text; null without a font.
    virtual ISceneNode* addBillboardTextSceneNode(gui::IGUIFont* font, const wchar_t* text,
                                                  ISceneNode* parent = nullptr,
                                                  const core::dimension2d<f32>& size = core::dimension2d<f32>(10, 10),
                                                  const core::vector3df& position = core::vector3df(0, 0, 0),
                                                  s32 id = -1, video::SColor topColor = video::SColor(0xFFFFFFFF),
                                                  video::SColor bottomColor = video::SColor(0xFFFFFFFF)) = 0;

    // --- named meshes: built once into the mesh cache under name (the cached mesh when there is one; null for a
    // null name); borrowed ---

    virtual IAnimatedMesh* addHillPlaneMesh(const c8* name, const core::dimension2d<f32>& tileSize,
                                            const core::dimension2d<u32>& tileCount,
                                            video::SMaterial* material = nullptr, f32 hillHeight = 0.0f,
                                            const core::dimension2d<f32>& countHills = core::dimension2d<f32>(0, 0),
                                            const core::dimension2d<f32>& textureRepeatCount =
                                                core::dimension2d<f32>(1, 1)) = 0;
    virtual IAnimatedMesh* addTerrainMesh(const c8* name, video::IImage* texture, video::IImage* heightmap,
                                          const core::dimension2d<f32>& stretchSize = core::dimension2d<f32>(10, 10),
                                          f32 maxHeight = 200.0f,
                                          const core::dimension2d<s32>& defaultVertexBlockSize =
                                              core::dimension2d<s32>(64, 64)) = 0;
    virtual IAnimatedMesh* addArrowMesh(const c8* name, video::SColor vtxColor0 = video::SColor(0xFFFFFFFF),
                                        video::SColor vtxColor1 = video::SColor(0xFFFFFFFF),
                                        u32 tesselationCylinder = 4, u32 tesselationCone = 8, f32 height = 1.0f,
                                        f32 cylinderHeight = 0.6f, f32 width0 = 0.05f, f32 width1 = 0.3f) = 0;
    virtual IAnimatedMesh* addSphereMesh(const c8* name, f32 radius = 5.0f, u32 polyCountX = 16,
                                         u32 polyCountY = 16) = 0;

    // --- the tree ---

    //! The root of the scene tree; borrowed.
    virtual ISceneNode* getRootSceneNode() = 0;

    // Searches (start null: the root; depth first, a node before its children).
    virtual ISceneNode* getSceneNodeFromId(s32 id, ISceneNode* start = nullptr) = 0;
    //! The start node's own search by unique id, scope id or name.
    virtual ISceneNode* getSceneNodeFromUID(const c8* uid, ISceneNode* start = nullptr) = 0;
    //! Names compare ignoring letter case.
    virtual ISceneNode* getSceneNodeFromName(const c8* name, ISceneNode* start = nullptr) = 0;
    //! ESNT_ANY matches every node.
    virtual ISceneNode* getSceneNodeFromType(ESCENE_NODE_TYPE type, ISceneNode* start = nullptr) = 0;
    //! Appends every match of the whole subtree to outNodes.
    virtual void getSceneNodesFromType(ESCENE_NODE_TYPE type, core::array<ISceneNode*>& outNodes,
                                       ISceneNode* start = nullptr) = 0;

    //! The camera whose view culls and draws the scene, or null; borrowed.
    virtual ICameraSceneNode* getActiveCamera() const = 0;
    //! Holds a reference to camera (null allowed) and gives back the previous camera's.
    virtual void setActiveCamera(ICameraSceneNode* camera) = 0;

    //! Colour of the screen-wide quad drawn over stencil shadows.
    virtual void setShadowColor(video::SColor color = video::SColor(150, 0, 0, 0)) = 0;
    virtual video::SColor getShadowColor() const = 0;

    //! Queues node for pass with an optional material (used for sorting; owned by the node) and a context that
    //! drawAll hands back to node->render(). The queues hold no references: the node must live until drawAll has
    //! drawn it. Returns false when the node was culled or the pass refused it.
    virtual bool registerNodeForRendering(ISceneNode* node, const video::SMaterial* material, void* context,
                                          E_SCENE_NODE_RENDER_PASS pass) = 0;

    //! Lets every visible node of the tree (or of the subtree below root) queue itself, then draws the queues pass
    //! by pass; the active camera registers in either case. Publishes "drawn", "calls" and "culled".
    virtual void drawAll(ISceneNode* root = nullptr) = 0;

    //! Advances the scene clock by deltaMs (or sets it to the engine time for -123456.0) and runs OnUpdateTime
    //! (timeOnly) or OnAnimate down the tree with the clock in whole milliseconds.
    virtual void update(f32 deltaMs, bool timeOnly) = 0;

    //! The culling switch: while it is off nothing is culled.
    virtual void enableCulling() = 0;
    virtual void disableCulling() = 0;
    virtual bool isCullingEnabled() const = 0;

    //! Sets the scene clock back to 0.
    virtual void clearTimer() = 0;

    // --- animators (each new, with one reference for the caller) ---

    //! Turns a node by rotation (Euler angles in radians) every 10 ms, starting now.
    virtual ISceneNodeAnimator* createRotationAnimator(const core::vector3df& rotation) = 0;
    //! Flies a node around center in the plane across direction; speed in radians a millisecond.
    virtual ISceneNodeAnimator* createFlyCircleAnimator(const core::vector3df& center = core::vector3df(0, 0, 0),
                                                        f32 radius = 100.0f, f32 speed = 0.001f,
                                                        const core::vector3df& direction = core::vector3df(0, 1,
                                                                                                           0)) = 0;
    //! Moves a node from startPoint to endPoint in timeForWay milliseconds, again and again when loop is set.
    virtual ISceneNodeAnimator* createFlyStraightAnimator(const core::vector3df& startPoint,
                                                          const core::vector3df& endPoint, u32 timeForWay,
                                                          bool loop = false) = 0;
    //! Shows the textures one after another, timePerFrame milliseconds each.
    virtual ISceneNodeAnimator* createTextureAnimator(const core::array<video::ITexture*>& textures,
                                                      s32 timePerFrame, bool loop = true) = 0;
    //! Hands the node to the deletion queue timeMs milliseconds from now.
    virtual ISceneNodeAnimator* createDeleteAnimator(u32 timeMs) = 0;
    //! Keeps node's ellipsoid out of world's triangles, sliding along them and falling by gravityPerSecond.
    virtual ISceneNodeAnimatorCollisionResponse*
    createCollisionResponseAnimator(ITriangleSelector* world, ISceneNode* sceneNode,
                                    const core::vector3df& ellipsoidRadius = core::vector3df(30, 60, 30),
                                    const core::vector3df& gravityPerSecond = core::vector3df(0, -100.0f, 0),
                                    const core::vector3df& ellipsoidTranslation = core::vector3df(0, 0, 0),
                                    f32 slidingValue = 0.0005f) = 0;
    //! Moves a node along a spline through points from startTime on.
    virtual ISceneNodeAnimator* createFollowSplineAnimator(s32 startTime, const core::array<core::vector3df>& points,
                                                           f32 speed = 1.0f, f32 tightness = 0.5f) = 0;

    // --- triangle selectors (each new, with one reference for the caller) ---

    //! A selector of the mesh's triangles placed by node; null when either is null.
    virtual ITriangleSelector* createTriangleSelector(IMesh* mesh, ISceneNode* node) = 0;
    //! The twelve triangles of node's box; null without a node.
    virtual ITriangleSelector* createTriangleSelectorFromBoundingBox(ISceneNode* node) = 0;
    //! The mesh's triangles in an octree; null when mesh or node is null.
    virtual ITriangleSelector* createOctTreeTriangleSelector(IMesh* mesh, ISceneNode* node,
                                                             s32 minimalPolysPerNode = 32) = 0;
    //! A selector answering with the triangles of the selectors added to it.
    virtual IMetaTriangleSelector* createMetaTriangleSelector() = 0;
    //! The terrain's triangles at a level of detail.
    virtual ITriangleSelector* createTerrainTriangleSelector(ITerrainSceneNode* node, s32 LOD = 0) = 0;

    //! Takes a reference to loader, which is asked before every loader added earlier; null is ignored.
    virtual void addExternalMeshLoader(IMeshLoader* loader) = 0;

    //! Rays through screen pixels and screen pixels of world points; borrowed.
    virtual ISceneCollisionManager* getSceneCollisionManager() = 0;
    //! The driver's mesh manipulator, or null without a driver; borrowed.
    virtual IMeshManipulator* getMeshManipulator() = 0;

    //! Removes node from its parent and releases it at the end of the next drawAll; null is ignored. Safe to call
    //! from the node's own animators.
    virtual void addToDeletionQueue(ISceneNode* node) = 0;

    //! Hands the event to the active camera; false without one.
    virtual bool postEventFromUser(const SEvent& event) = 0;

    //! Removes every node of the tree and lets the active camera go.
    virtual void clear() = 0;

    //! The manager's settings and per-frame statistics; borrowed.
    virtual io::IAttributes* getParameters() = 0;

    //! The pass being drawn; ESNRP_NONE outside drawAll.
    virtual E_SCENE_NODE_RENDER_PASS getSceneNodeRenderPass() const = 0;
    //! Returns the previous pass.
    virtual E_SCENE_NODE_RENDER_PASS setSceneNodeRenderPass(E_SCENE_NODE_RENDER_PASS pass) = 0;

    // --- factories (entry 0 of each list is the manager's own; null factories are ignored, others grabbed and
    // appended; an index not below the count gives null) ---

    virtual ISceneNodeFactory* getDefaultSceneNodeFactory() = 0;
    virtual void registerSceneNodeFactory(ISceneNodeFactory* factoryToAdd) = 0;
    virtual u32 getRegisteredSceneNodeFactoryCount() const = 0;
    virtual ISceneNodeFactory* getSceneNodeFactory(u32 index) = 0;
    virtual ISceneNodeAnimatorFactory* getDefaultSceneNodeAnimatorFactory() = 0;
    virtual void registerSceneNodeAnimatorFactory(ISceneNodeAnimatorFactory* factoryToAdd) = 0;
    virtual u32 getRegisteredSceneNodeAnimatorFactoryCount() const = 0;
    virtual ISceneNodeAnimatorFactory* getSceneNodeAnimatorFactory(u32 index) = 0;
    //! The name of a node type, asking the factories from the last registered to the first; null when none knows it.
    virtual const c8* getSceneNodeTypeName(ESCENE_NODE_TYPE type) = 0;
    //! A node of the named type under parent, made by the last registered factory that knows the name; or null.
    virtual ISceneNode* addSceneNode(const c8* sceneNodeTypeName, ISceneNode* parent = nullptr) = 0;

    //! A new, empty manager sharing this one's driver, file system, cursor control, mesh cache and GUI; with
    //! cloneContent it takes over this manager's root members. One reference for the caller.
    virtual ISceneManager* createNewSceneManager(bool cloneContent = false) = 0;

    // --- scene files ("irr_scene" XML) ---

    //! Writes the whole tree; userDataSerializer (may be null) adds user data to each node. False when the file
    //! cannot be written.
    virtual bool saveScene(const c8* filename, ISceneUserDataSerializer* userDataSerializer = nullptr) = 0;
    virtual bool saveScene(io::IWriteFile* file, ISceneUserDataSerializer* userDataSerializer = nullptr) = 0;
    //! Adds the nodes of a scene file under the root; userDataSerializer (may be null) receives each node's user
    //! data. False when the file does not open or is not XML.
    virtual bool loadScene(const c8* filename, ISceneUserDataSerializer* userDataSerializer = nullptr) = 0;
    virtual bool loadScene(io::IReadFile* file, ISceneUserDataSerializer* userDataSerializer = nullptr) = 0;

    //! A new writer of the type with one reference for the caller; null for any other code.
    virtual IMeshWriter* createMeshWriter(EMESH_WRITER_TYPE type) = 0;

    //! Handed to the driver at the start of every light pass.
    virtual void setAmbientLight(const video::SColorf& ambientColor) = 0;
    virtual const video::SColorf& getAmbientLight() const = 0;

    //! Whether node lies outside the active camera's view by its own culling mode.
    virtual bool isCulled(const ISceneNode* node) const = 0;
    //! Whether a world box lies outside the active camera's view by the given mode, whatever the culling switch.
    virtual bool isCulled(const core::aabbox3df& box, E_CULLING_TYPE type) const = 0;

    //! The node whose render() drawAll is running, or null.
    virtual ISceneNode* getCurrentRenderedNode() const = 0;
};

} // namespace scene
} // namespace irr
