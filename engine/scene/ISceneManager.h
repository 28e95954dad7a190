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
#include "engine/video/SColor.h"

namespace irr
{
namespace io
{
class IAttributes;
class IReadFile;
} // namespace io

namespace gui
{
class IGUIEnvironment;
} // namespace gui

namespace video
{
class IVideoDriver;
class SMaterial;
} // namespace video

namespace scene
{

class IAnimatedMesh;
class ICameraSceneNode;
class ILightSceneNode;
class IMesh;
class IMeshCache;
class IMeshLoader;
class IParticleSystemSceneNode;
class ISceneNode;
class ISceneCollisionManager;
class ISceneNodeAnimator;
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

    //! The driver the scene draws with, or null; borrowed.
    virtual video::IVideoDriver* getVideoDriver() = 0;

    //! The root of the scene tree; borrowed.
    virtual ISceneNode* getRootSceneNode() = 0;

    //! Queues node for pass with an optional material (used for sorting; owned by the node) and a context that
    //! drawAll hands back to node->render(). The queues hold no references: the node must live until drawAll has
    //! drawn it. Returns false when the node was culled or the pass refused it.
    virtual bool registerNodeForRendering(ISceneNode* node, const video::SMaterial* material, void* context,
                                          E_SCENE_NODE_RENDER_PASS pass) = 0;

    //! Advances the scene clock by deltaMs (or sets it to the engine time for -123456.0) and runs OnUpdateTime
    //! (timeOnly) or OnAnimate down the tree with the clock in whole milliseconds.
    virtual void update(f32 deltaMs, bool timeOnly) = 0;

    //! Sets the scene clock back to 0.
    virtual void clearTimer() = 0;

    //! Removes node from its parent and releases it at the end of the next drawAll; null is ignored. Safe to call
    //! from the node's own animators.
    virtual void addToDeletionQueue(ISceneNode* node) = 0;

    //! Lets every visible node of the tree (or of the subtree below root) queue itself, then draws the queues pass
    //! by pass; the active camera registers in either case. Publishes "drawn", "calls" and "culled".
    virtual void drawAll(ISceneNode* root = nullptr) = 0;

    //! The camera whose view culls and draws the scene, or null; borrowed.
    virtual ICameraSceneNode* getActiveCamera() const = 0;
    //! Holds a reference to camera (null allowed) and gives back the previous camera's.
    virtual void setActiveCamera(ICameraSceneNode* camera) = 0;

    //! Colour of the screen-wide quad drawn over stencil shadows.
    virtual void setShadowColor(video::SColor color = video::SColor(150, 0, 0, 0)) = 0;
    virtual video::SColor getShadowColor() const = 0;

    //! Handed to the driver at the start of every light pass.
    virtual void setAmbientLight(const video::SColorf& ambientColor) = 0;
    virtual const video::SColorf& getAmbientLight() const = 0;

    //! The culling switch: while it is off nothing is culled.
    virtual void enableCulling() = 0;
    virtual void disableCulling() = 0;
    virtual bool isCullingEnabled() const = 0;

    //! Whether node lies outside the active camera's view by its own culling mode.
    virtual bool isCulled(const ISceneNode* node) const = 0;
    //! Whether a world box lies outside the active camera's view by the given mode, whatever the culling switch.
    virtual bool isCulled(const core::aabbox3df& box, E_CULLING_TYPE type) const = 0;

    //! Rays through screen pixels and screen pixels of world points; borrowed.
    virtual ISceneCollisionManager* getSceneCollisionManager() = 0;

    //! The manager's settings and per-frame statistics; borrowed.
    virtual io::IAttributes* getParameters() = 0;

    //! The pass being drawn; ESNRP_NONE outside drawAll.
    virtual E_SCENE_NODE_RENDER_PASS getSceneNodeRenderPass() const = 0;
    //! Returns the previous pass.
    virtual E_SCENE_NODE_RENDER_PASS setSceneNodeRenderPass(E_SCENE_NODE_RENDER_PASS pass) = 0;

    //! The node whose render() drawAll is running, or null.
    virtual ISceneNode* getCurrentRenderedNode() const = 0;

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
    virtual gui::IGUIEnvironment* getGUIEnvironment() = 0;

    //! Takes a reference to loader, which is asked before every loader added earlier; null is ignored.
    virtual void addExternalMeshLoader(IMeshLoader* loader) = 0;

    // --- searches (start null: the root; depth first, a node before its children) ---

    virtual ISceneNode* getSceneNodeFromId(s32 id, ISceneNode* start = nullptr) = 0;
    //! Names compare ignoring letter case.
    virtual ISceneNode* getSceneNodeFromName(const c8* name, ISceneNode* start = nullptr) = 0;
    //! ESNT_ANY matches every node.
    virtual ISceneNode* getSceneNodeFromType(ESCENE_NODE_TYPE type, ISceneNode* start = nullptr) = 0;
    //! Appends every match of the whole subtree to outNodes.
    virtual void getSceneNodesFromType(ESCENE_NODE_TYPE type, core::array<ISceneNode*>& outNodes,
                                       ISceneNode* start = nullptr) = 0;
    //! The start node's own search by unique id, scope id or name.
    virtual ISceneNode* getSceneNodeFromUID(const c8* uid, ISceneNode* start = nullptr) = 0;

    //! Removes every node of the tree and lets the active camera go.
    virtual void clear() = 0;

    //! Hands the event to the active camera; false without one.
    virtual bool postEventFromUser(const SEvent& event) = 0;

    // --- creation (add...: the parent, the root when null, holds the node, returned borrowed; create...: one
    // reference for the caller) ---

    virtual ISceneNode* addEmptySceneNode(ISceneNode* parent = nullptr, s32 id = -1) = 0;
    //! The new camera becomes the active camera.
    virtual ICameraSceneNode* addCameraSceneNode(ISceneNode* parent = nullptr,
                                                 const core::vector3df& position = core::vector3df(0, 0, 0),
                                                 const core::vector3df& lookat = core::vector3df(0, 0, 100),
                                                 s32 id = -1) = 0;
    //! A camera that keeps looking at target (when given); it becomes the active camera.
    virtual ICameraSceneNode* addCameraSceneNodeTargetTraker(ISceneNode* parent = nullptr,
                                                             const core::vector3df& position = core::vector3df(0, 0, 0),
                                                             ISceneNode* target = nullptr, s32 id = -1) = 0;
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
    //! The stock particle-system node, a child of parent (the root when null) and owned by it; rotation in radians.
    virtual IParticleSystemSceneNode*
    addParticleSystemSceneNode(bool withDefaultEmitter = true, ISceneNode* parent = nullptr, s32 id = -1,
                               const core::vector3df& position = core::vector3df(0, 0, 0),
                               const core::vector3df& rotation = core::vector3df(0, 0, 0),
                               const core::vector3df& scale = core::vector3df(1, 1, 1)) = 0;

    //! Turns a node by rotation (Euler angles in radians) every 10 ms, starting now.
    virtual ISceneNodeAnimator* createRotationAnimator(const core::vector3df& rotation) = 0;
    //! A selector of the mesh's triangles placed by node; null when either is null.
    virtual ITriangleSelector* createTriangleSelector(IMesh* mesh, ISceneNode* node) = 0;
};

} // namespace scene
} // namespace irr
