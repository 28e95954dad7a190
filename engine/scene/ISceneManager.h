// The scene manager: owns the scene tree, queues nodes for the render passes and keeps the scene clock.
#pragma once

#include "engine/core/IReferenceCounted.h"
#include "engine/core/aabbox3d.h"
#include "engine/core/irrTypes.h"
#include "engine/scene/ECullingTypes.h"
#include "engine/video/SColor.h"

namespace irr
{
namespace io
{
class IAttributes;
} // namespace io

namespace video
{
class IVideoDriver;
class SMaterial;
} // namespace video

namespace scene
{

class ICameraSceneNode;
class ISceneNode;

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

    //! The manager's settings and per-frame statistics; borrowed.
    virtual io::IAttributes* getParameters() = 0;

    //! The pass being drawn; ESNRP_NONE outside drawAll.
    virtual E_SCENE_NODE_RENDER_PASS getSceneNodeRenderPass() const = 0;
    //! Returns the previous pass.
    virtual E_SCENE_NODE_RENDER_PASS setSceneNodeRenderPass(E_SCENE_NODE_RENDER_PASS pass) = 0;

    //! The node whose render() drawAll is running, or null.
    virtual ISceneNode* getCurrentRenderedNode() const = 0;
};

} // namespace scene
} // namespace irr
