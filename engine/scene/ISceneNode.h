// Base of every object in the scene tree: name and ids, place in the tree, cached transformations, animators,
// culling and visibility, and a few fields that the game and the scene manager read.
//
// Ownership: a node holds one reference to each child, to each animator of both animator lists and to its triangle
// selector; the parent and scene-manager pointers are plain pointers. Dropping the last reference first unbinds and
// drops the animators (onDelete), then the destructor orphans and drops the children.
#pragma once

#include "engine/core/CMatrix4.h"
#include "engine/core/aabbox3d.h"
#include "engine/core/irrList.h"
#include "engine/core/irrString.h"
#include "engine/core/quaternion.h"
#include "engine/core/vector3d.h"
#include "engine/io/IAttributeExchangingObject.h"
#include "engine/scene/ECullingTypes.h"
#include "engine/scene/ESceneNodeTypes.h"
#include "engine/video/SMaterial.h"

namespace irr
{
namespace video
{
class ITexture;
} // namespace video

namespace scene
{

class ISceneManager;
class ISceneNodeAnimator;
class ITriangleSelector;

//! Values that an animator writes every frame; while one is marked the relative matrix is rebuilt on every request.
enum ESCENE_NODE_ANIMATION_FLAG : u32
{
    ESNAF_SCALE = 0x1,
    ESNAF_ROTATION = 0x2,
    ESNAF_POSITION = 0x4
};

//! Bits of a node's option word. The base reads only the first; the others are stored for the node's owner.
enum E_OPTION_FLAG : u32
{
    //! OnAnimate and OnUpdateTime return at once for the node and its whole subtree.
    EOF_SUSPEND_ANIMATION = 0x1
};

class ISceneNode : public io::IAttributeExchangingObject
{
public:
    //! Bits of the state word (getStateFlags): which cached transformation is stale and what animators drive.
    enum E_STATE_FLAG : u32
    {
        ESNS_SCALE_ANIMATED = ESNAF_SCALE,
        ESNS_ROTATION_ANIMATED = ESNAF_ROTATION,
        ESNS_POSITION_ANIMATED = ESNAF_POSITION,
        ESNS_SCALE_CHANGED = 0x08,
        ESNS_ROTATION_CHANGED = 0x10,
        ESNS_POSITION_CHANGED = 0x20,
        //! The absolute matrix was renewed in the current animation pass; children follow it in the same pass.
        ESNS_ABSOLUTE_CHANGED = 0x40,
        ESNS_PARENT_CHANGED = 0x80,
        ESNS_DEBUG_OBJECT = 0x100,
        ESNS_BOX_STALE = 0x200,
        //! The relative matrix was replaced whole (setRelativeTransformation): the absolute one must follow.
        ESNS_RELATIVE_REPLACED = 0x400,

        ESNS_ANIMATED = 0x07,
        ESNS_CHANGED = 0x38,
        ESNS_SCALE_OR_ROTATION = 0x1b,
        ESNS_RELATIVE_STALE = 0x3f,
        ESNS_ABSOLUTE_STALE = 0xbf | ESNS_RELATIVE_REPLACED
    };

    //! A node under parent (which takes a reference of its own when given; the creator keeps the first one).
    ISceneNode(ISceneNode* parent, ISceneManager* mgr, s32 id = -1,
               const core::vector3df& position = core::vector3df(0.0f, 0.0f, 0.0f),
               const core::quaternion& rotation = core::quaternion(),
               const core::vector3df& scale = core::vector3df(1.0f, 1.0f, 1.0f));

    //! A detached node: no parent, no scene manager.
    explicit ISceneNode(s32 id, const core::vector3df& position = core::vector3df(0.0f, 0.0f, 0.0f),
                        const core::quaternion& rotation = core::quaternion(),
                        const core::vector3df& scale = core::vector3df(1.0f, 1.0f, 1.0f));

    //! Writes "Name", "Id", "Position", "Rotation", "Scale", "Visible", "AutomaticCulling", "DebugDataVisible",
    //! "IsDebugObject", and for an editor (options->Flags == EARWF_FOR_EDITOR) "Camera Offset" and "Rendering Layer".
    void serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions* options = nullptr) const override;

    //! Reads the keys that serializeAttributes writes, then renews the absolute transformation. "Rotation" may also
    //! be a vector3d of Euler angles in degrees.
    void deserializeAttributes(io::IAttributes* in, io::SAttributeReadWriteOptions* options = nullptr) override;

    ~ISceneNode() override;

    //! Lets the children register while the node is visible. Nodes that draw queue themselves with the scene
    //! manager's registerNodeForRendering before or after calling this.
    virtual void OnRegisterSceneNode();

    //! Runs the animators, renews the absolute transformation and animates the children; nothing while the node is
    //! invisible or its animation is suspended.
    virtual void OnAnimate(u32 timeMs);

    //! Advances the animators' clocks (updateTime) and the children's, writing nothing.
    virtual void OnUpdateTime(u32 timeMs);

    //! Draws the node with the context it was queued with.
    virtual void render(void* context) = 0;

    //! Vertices drawn for a context, used to order equal solid entries; -1 when the node does not say.
    virtual s32 getRenderVertexCount(void* context) const;

    virtual const c8* getName() const;
    //! Null gives the empty name.
    virtual void setName(const c8* name);
    virtual void setName(const core::stringc& name);

    //! The box in node space.
    virtual const core::aabbox3df& getBoundingBox() const = 0;

    //! The node's box in world space; recomputed only after the absolute transformation changed.
    virtual const core::aabbox3df& getTransformedBoundingBox() const;

    virtual const core::CMatrix4& getAbsoluteTransformation() const;
    //! Copies the matrix (with its identity byte); the children follow it in the current animation pass.
    virtual void setAbsoluteTransformation(const core::CMatrix4& matrix);

    //! Node to parent, rebuilt from position, rotation and scale when they changed or are animated.
    virtual const core::CMatrix4& getRelativeTransformation() const;
    //! Keeps matrix exactly as the relative transformation and splits it into position, rotation and scale.
    virtual void setRelativeTransformation(const core::CMatrix4& matrix);

    //! The node's own flag; the parents are not consulted.
    virtual bool isVisible() const;
    //! The visibility word itself (non-zero is visible).
    virtual u32& getVisibility();
    //! Stores the flag only.
    virtual void setVisible(bool isVisible);

    //! Whether any of the given bits is set.
    virtual bool isAnimated(ESCENE_NODE_ANIMATION_FLAG flag) const;
    virtual void setIsAnimated(ESCENE_NODE_ANIMATION_FLAG flag, bool animated);

    virtual s32 getID() const;
    virtual void setID(s32 id);

    //! Ids of nodes built from scene files; the empty text here.
    virtual const c8* getUID() const;
    virtual const c8* getScopeID() const;

    //! Takes child from its former parent and appends it. Null, the node itself and its own ancestors are ignored.
    virtual void addChild(ISceneNode* child);
    //! Orphans and drops child; false when it is not a child of this node.
    virtual bool removeChild(ISceneNode* child);
    //! Orphans and drops every child.
    virtual void removeAll();
    //! Leaves the parent, which drops its reference.
    virtual void remove();

    //! Appends the animator (it may stand in the list more than once), takes a reference and binds it.
    virtual void addAnimator(ISceneNodeAnimator* animator);
    //! Unbinds and drops the first entry of animator; false when it is not in the list. An animator may remove
    //! itself or others while the node runs them.
    virtual bool removeAnimator(ISceneNodeAnimator* animator);
    virtual void removeAnimators();

    //! Keeps a reference to an animator that drives this node from elsewhere, so that it can be unbound when the
    //! node goes. Null and animators already in the list are ignored; the animator is not told.
    virtual void addBindedAnimator(ISceneNodeAnimator* animator);
    virtual bool removeBindedAnimator(ISceneNodeAnimator* animator);
    virtual void removeBindedAnimators();

    //! The node's materials; none here.
    virtual video::SMaterial* getMaterial(u32 index);
    virtual u32 getMaterialCount() const;
    virtual void notifyMaterialChanged();

    //! The transformation values relative to the parent. Animators may write through the references; they mark
    //! the value as animated instead of changed.
    virtual const core::vector3df& getScale() const;
    virtual core::vector3df& getScale();
    virtual void setScale(const core::vector3df& scale);
    virtual const core::quaternion& getRotation() const;
    virtual core::quaternion& getRotation();
    virtual void setRotation(const core::quaternion& rotation);
    virtual const core::vector3df& getPosition() const;
    virtual core::vector3df& getPosition();
    virtual void setPosition(const core::vector3df& position);

    //! The translation of the absolute transformation.
    virtual core::vector3df getAbsolutePosition() const;

    //! Bits of debug drawing (1: the box).
    virtual void setDebugDataVisible(s32 state);

    //! User properties of nodes built from scene files; null here.
    virtual const void* getUserProperty() const;
    virtual const c8* getUserPropertyStr() const;

    virtual ITriangleSelector* getTriangleSelector() const;
    //! Keeps a reference to the new selector and gives back the old one's.
    virtual void setTriangleSelector(ITriangleSelector* selector);

    //! Renews the absolute transformation when the node's bits or its parent's change in this pass say so, then
    //! the children's when recurse is set.
    virtual void updateAbsolutePosition(bool recurse);

    virtual ESCENE_NODE_TYPE getType() const;

    //! A copy of the node of which the caller holds one reference, or null for classes that cannot copy themselves.
    virtual ISceneNode* clone();

    //! An opaque pointer for the node's owner; never dereferenced by the engine.
    virtual void setGameData(void* data);
    virtual void* getGameData() const;

    //! Added to the squared camera distance when transparent entries are sorted.
    virtual void setCameraOffset(f32 offset);
    virtual f32 getCameraOffset() const;

    //! Sort key of the render passes; higher layers are drawn first.
    virtual void setRenderingLayer(s32 layer);
    virtual s32 getRenderingLayer() const;

    virtual void onMaterialChanged();
    virtual void resetTransform(bool recursive);

    //! Unbinds and drops the binded animators, then the animators.
    void onDelete() override;

    //! Hooks for derived classes; nothing here.
    virtual void notifyVisibilityChanged(bool visible);
    //! Called after the node's scene manager changed.
    virtual void onChangedSceneManager();

    // --- non-virtual ---

    void SetOption(E_OPTION_FLAG option, bool set);
    u32 getOptions() const { return Options; }

    void setPosition(f32 x, f32 y, f32 z) { setPosition(core::vector3df(x, y, z)); }

    void setAutomaticCulling(E_CULLING_TYPE state) { AutomaticCullingState = state; }
    E_CULLING_TYPE getAutomaticCulling() const { return AutomaticCullingState; }

    s32 isDebugDataVisible() const { return DebugDataVisible; }
    bool isDebugObject() const { return (Flags & ESNS_DEBUG_OBJECT) != 0; }

    //! The state word (E_STATE_FLAG bits).
    u32 getStateFlags() const { return Flags; }

    //! The animators run by OnAnimate. While the node runs them, entries removed in the meantime read null.
    const core::list<ISceneNodeAnimator*>& getAnimators() const { return Animators; }
    const core::list<ISceneNodeAnimator*>& getBindedAnimators() const { return BindedAnimators; }
    const core::list<ISceneNode*>& getChildren() const { return Children; }

    ISceneNode* getParent() const { return Parent; }
    //! Detaches the node and points it at newParent without joining newParent's children (addChild does both).
    //! The node must be held by someone besides its old parent.
    void setParent(ISceneNode* newParent);

    ISceneManager* getSceneManager() const { return SceneManager; }
    //! Takes the parent's scene manager (mgr only for a node without parent), passes it down the subtree and
    //! notifies the children before the node.
    void setSceneManager(ISceneManager* mgr);

    //! First node of the subtree (the node itself first, then depth first) of the type; ESNT_ANY matches at once.
    ISceneNode* getSceneNodeFromType(ESCENE_NODE_TYPE type);
    //! First node of the subtree whose id, scope id or name equals text, ignoring letter case.
    ISceneNode* getSceneNodeFromUID(const c8* uid);
    ISceneNode* getSceneNodeFromScopeID(const c8* scopeId);
    ISceneNode* getSceneNodeFromName(const c8* name);

    //! Applied to every material of the node.
    void setMaterialFlag(video::E_MATERIAL_FLAG flag, bool value);
    //! Layers 0 to 3; a higher layer is ignored.
    void setMaterialTexture(u32 layer, video::ITexture* texture);
    void setMaterialType(video::E_MATERIAL_TYPE type);

protected:
    //! Copies the members of source into a freshly made node and clones source's children and animators into it.
    //! Binded animators, game data, camera offset, rendering layer and options stay as they are; the scene manager
    //! is cleared.
    void cloneMembers(ISceneNode* source);

    //! Sets the node's scene manager and passes it down the subtree (used by copies that keep the manager they were
    //! made for).
    void adoptSceneManager(ISceneManager* mgr);

    core::stringc Name;
    core::CMatrix4 AbsoluteTransformation;
    //! Caches, renewed by const getters.
    mutable core::CMatrix4 RelativeTransformation;
    core::vector3df Position;
    core::quaternion Rotation;
    core::vector3df Scale;
    mutable core::aabbox3df TransformedBoundingBox;
    ISceneNode* Parent = nullptr;
    core::list<ISceneNode*> Children;
    core::list<ISceneNodeAnimator*> Animators;
    core::list<ISceneNodeAnimator*> BindedAnimators;
    s32 ID;
    ISceneManager* SceneManager = nullptr;
    ITriangleSelector* TriangleSelector = nullptr;
    E_CULLING_TYPE AutomaticCullingState = EAC_BOX;
    u32 Options = 0;
    //! E_STATE_FLAG bits; the cache bits change in const getters.
    mutable u32 Flags = ESNS_CHANGED;
    u32 IsVisible = 1;
    s32 DebugDataVisible = 0;
    void* GameData = nullptr;
    f32 CameraOffset = 0.0f;
    s32 RenderingLayer = 0;

private:
    bool isAncestorOrSelf(const ISceneNode* node) const;
    void runAnimators(u32 timeMs, bool animate);
    void purgeRemovedAnimators();

    //! Nesting depth of animator walks; removals during a walk only blank the entry until the walk ends.
    u32 AnimatorWalkDepth = 0;
    bool AnimatorsRemovedDuringWalk = false;
};

} // namespace scene
} // namespace irr
