/*
 * Keeps a reference-counted tree of scene nodes and the matrices cached in each of them. Setters
 * store a value and mark a bit in Flags; updateAbsolutePosition later turns the marked position,
 * rotation and scale into a relative matrix and combines it with the parent's absolute one.
 * OnAnimate drives this from the top down: animators first, then the node's own matrix, then the
 * children, which read the parent's ESNS_ABSOLUTE_CHANGED bit before the parent clears it. Joining
 * and leaving the tree goes through addChild, setParent and removeChild, which keep references,
 * parent pointer and scene manager in step.
 */
#include "engine/scene/ISceneNode.h"

#include "engine/io/IAttributes.h"
#include "engine/scene/ISceneNodeAnimator.h"
#include "engine/scene/ITriangleSelector.h"

#include <cstring>
#include <strings.h>

namespace irr
{
namespace scene
{

// The order matters: entries 0 to 3 stand at the enum value they name, while entry 4 is mapped by
// hand in the two functions below. The null entry ends the table, which is handed on without a
// count.
const c8* const AutomaticCullingNames[] = {"false", "box", "frustum_box", "frustum_sphere", "frustum_box_3", nullptr};

namespace
{

// Position of the culling name in AutomaticCullingNames, or -1 when no name stands for the mode. The three-plane
// mode is written under its own name so that it survives a round trip.
s32 cullingNameIndex(E_CULLING_TYPE culling)
{
    const s32 value = static_cast<s32>(culling);
    // These modes are their own index: a mode of value 2 gives 2, "frustum_box".
    if (value >= 0 && value <= 3)
        return value;
    return culling == EAC_FRUSTUM_BOX_3 ? 4 : -1;
}

// Inverse of cullingNameIndex: index 4 becomes EAC_FRUSTUM_BOX_3, other indices are cast as they
// are.
E_CULLING_TYPE cullingFromNameIndex(s32 index)
{
    return static_cast<E_CULLING_TYPE>(index == 4 ? static_cast<s32>(EAC_FRUSTUM_BOX_3) : index);
}

// Scale within 1e-6 of 1 on every axis leaves the rotation matrix alone.
bool isUnitScale(const core::vector3df& s)
{
    // A scale of 1.0000005 passes on its axis, 1.00001 does not and gets multiplied in.
    constexpr f32 tolerance = 0.000001f;
    return s.X + tolerance >= 1.0f && s.X - tolerance <= 1.0f && s.Y + tolerance >= 1.0f &&
           s.Y - tolerance <= 1.0f && s.Z + tolerance >= 1.0f && s.Z - tolerance <= 1.0f;
}

// Null equals nothing, not even another null, so a search for null text walks the subtree and
// finds no node.
bool equalsIgnoringCase(const c8* a, const c8* b)
{
    return a && b && strcasecmp(a, b) == 0;
}

// Degrees to radians as scene files were written with it.
constexpr f32 AttributeDegToRad = 0.017453294f;

} // namespace

// With a parent, addChild leads to setParent, which replaces mgr by the parent's scene manager
// when the two differ; mgr lasts only for a node without parent.
ISceneNode::ISceneNode(ISceneNode* parent, ISceneManager* mgr, s32 id, const core::vector3df& position,
                       const core::quaternion& rotation, const core::vector3df& scale)
    : Position(position), Rotation(rotation), Scale(scale), ID(id), SceneManager(mgr)
{
    if (parent)
        parent->addChild(this);
    // Flags starts as ESNS_CHANGED, so this first call builds both matrices. The qualified name
    // makes plain that the base version runs, as the derived part of the object does not exist
    // yet.
    ISceneNode::updateAbsolutePosition(false);
}

ISceneNode::ISceneNode(s32 id, const core::vector3df& position, const core::quaternion& rotation,
                       const core::vector3df& scale)
    : Position(position), Rotation(rotation), Scale(scale), ID(id)
{
    ISceneNode::updateAbsolutePosition(false);
}

ISceneNode::~ISceneNode()
{
    // The animators went in onDelete; here only the children and the selector are given back.
    for (ISceneNode* child : Children)
    {
        // A child that someone else still holds outlives this node, so its plain pointers are
        // cleared before the reference is given back.
        child->Parent = nullptr;
        child->SceneManager = nullptr;
        child->drop();
    }
    Children.clear();
    if (TriangleSelector)
        TriangleSelector->drop();
}

// --- attributes -------------------------------------------------------------------------------------------------

void ISceneNode::serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions* options) const
{
    if (!out)
        return;
    out->addString("Name", Name.c_str());
    out->addInt("Id", ID);
    out->addVector3d("Position", Position);
    out->addQuaternion("Rotation", Rotation);
    out->addVector3d("Scale", Scale);
    out->addBool("Visible", isVisible());
    // The mode is stored by name through its table index, not by its enum value.
    out->addEnum("AutomaticCulling", cullingNameIndex(AutomaticCullingState), AutomaticCullingNames);
    out->addInt("DebugDataVisible", DebugDataVisible);
    out->addBool("IsDebugObject", isDebugObject());
    // An equality test, not a bit test: the two editor keys are written only when Flags is exactly
    // this value. The reader below uses the same condition.
    if (options && options->Flags == io::EARWF_FOR_EDITOR)
    {
        out->addFloat("Camera Offset", CameraOffset);
        out->addInt("Rendering Layer", RenderingLayer);
    }
}

void ISceneNode::deserializeAttributes(io::IAttributes* in, io::SAttributeReadWriteOptions* options)
{
    if (!in)
        return;
    Name = in->getAttributeAsString("Name");
    ID = in->getAttributeAsInt("Id");
    // The setters are used here, not plain assignments, because they mark the bits that make the
    // update at the end rebuild the matrices.
    setPosition(in->getAttributeAsVector3d("Position"));

    // Hand-written scene files give the rotation as Euler angles in degrees.
    if (std::strcmp(in->getAttributeTypeString("Rotation"), "vector3d") == 0)
    {
        const core::vector3df degrees = in->getAttributeAsVector3d("Rotation");
        // The factor turns 90 degrees into about 1.5708 radians before the quaternion is built.
        setRotation(core::quaternion(degrees * AttributeDegToRad));
    }
    else
    {
        setRotation(in->getAttributeAsQuaternion("Rotation"));
    }

    setScale(in->getAttributeAsVector3d("Scale"));
    // Written straight to the word as 1 or 0, without passing through setVisible.
    IsVisible = in->getAttributeAsBool("Visible") ? 1u : 0u;
    AutomaticCullingState =
        cullingFromNameIndex(in->getAttributeAsEnumeration("AutomaticCulling", AutomaticCullingNames));
    DebugDataVisible = in->getAttributeAsInt("DebugDataVisible");
    if (in->getAttributeAsBool("IsDebugObject"))
        Flags |= ESNS_DEBUG_OBJECT;
    else
        Flags &= ~static_cast<u32>(ESNS_DEBUG_OBJECT);
    if (options && options->Flags == io::EARWF_FOR_EDITOR)
    {
        setCameraOffset(in->getAttributeAsFloat("Camera Offset"));
        setRenderingLayer(in->getAttributeAsInt("Rendering Layer"));
    }
    // Must come after position, rotation and scale are read. Children are not updated here; they
    // see ESNS_ABSOLUTE_CHANGED on this node in the next pass.
    updateAbsolutePosition(false);
}

// --- per-frame walks --------------------------------------------------------------------------------------------

void ISceneNode::OnRegisterSceneNode()
{
    // Stopping here hides the whole subtree, although the children keep their own visibility flag.
    if (!IsVisible)
        return;
    for (ISceneNode* child : Children)
        child->OnRegisterSceneNode();
}

void ISceneNode::runAnimators(u32 timeMs, bool animate)
{
    // Removals during the walk blank their entry instead of unlinking it, so the walk never stands on a freed list
    // node; each animator is held while it runs, so one that removes itself finishes its call first.
    ++AnimatorWalkDepth;
    // The end is read anew at each step, so an animator appended during the walk is still run in
    // the same walk.
    for (auto it = Animators.begin(); it != Animators.end(); ++it)
    {
        ISceneNodeAnimator* animator = *it;
        if (!animator)
            continue;
        animator->grab();
        if (animate)
            animator->animateNode(this, timeMs);
        else
            animator->updateTime(timeMs);
        animator->drop();
    }
    // Only the outermost walk purges. If an animator starts a second walk on this node, the inner
    // one ends at depth 1 and leaves the blank entries, since the outer one may be standing on one
    // of them.
    if (--AnimatorWalkDepth == 0 && AnimatorsRemovedDuringWalk)
        purgeRemovedAnimators();
}

void ISceneNode::purgeRemovedAnimators()
{
    for (auto it = Animators.begin(); it != Animators.end();)
    {
        if (*it)
            ++it;
        else
            it = Animators.erase(it);
    }
    AnimatorsRemovedDuringWalk = false;
}

void ISceneNode::OnAnimate(u32 timeMs)
{
    // Example: the parent moves in pass 1 while this node is hidden, and clears its own bit at the
    // end of that pass. ESNS_PARENT_CHANGED remembers the move, so the first visible pass rebuilds
    // the absolute matrix and the children follow in turn.
    if (!IsVisible || (Options & EOF_SUSPEND_ANIMATION))
    {
        // The subtree sits this pass out; a parent that moved meanwhile must still be followed once it runs again.
        if (Parent && (Parent->Flags & ESNS_ABSOLUTE_CHANGED))
            Flags |= ESNS_PARENT_CHANGED;
        return;
    }

    runAnimators(timeMs, true);
    // After the animators, so that the values they just wrote count in this pass, and before the
    // children, which build on this matrix.
    updateAbsolutePosition(false);

    // A child may leave the tree while it animates: step past it first and hold it until its call returns.
    for (auto it = Children.begin(); it != Children.end();)
    {
        ISceneNode* child = *it;
        ++it;
        child->grab();
        child->OnAnimate(timeMs);
        child->drop();
    }
    // Cleared only once the children have looked at it; earlier, they would miss the move, and if
    // it stayed set they would rebuild in each later pass.
    Flags &= ~static_cast<u32>(ESNS_ABSOLUTE_CHANGED);
}

// The same walk as OnAnimate with the same grab and step-ahead, but no matrix is renewed and no
// state bit is touched.
void ISceneNode::OnUpdateTime(u32 timeMs)
{
    if (!IsVisible || (Options & EOF_SUSPEND_ANIMATION))
        return;

    runAnimators(timeMs, false);
    for (auto it = Children.begin(); it != Children.end();)
    {
        ISceneNode* child = *it;
        ++it;
        child->grab();
        child->OnUpdateTime(timeMs);
        child->drop();
    }
}

s32 ISceneNode::getRenderVertexCount(void* context) const
{
    (void)context;
    return -1;
}

// --- name and ids -----------------------------------------------------------------------------------------------

const c8* ISceneNode::getName() const
{
    return Name.c_str();
}

void ISceneNode::setName(const c8* name)
{
    // The pointer may be the node's own buffer, as returned by getName; assigning a string from
    // its own storage is avoided this way.
    if (name == Name.c_str())
        return;
    Name = name ? name : "";
}

void ISceneNode::setName(const core::stringc& name)
{
    Name = name;
}

s32 ISceneNode::getID() const
{
    return ID;
}

void ISceneNode::setID(s32 id)
{
    ID = id;
}

const c8* ISceneNode::getUID() const
{
    return "";
}

const c8* ISceneNode::getScopeID() const
{
    return "";
}

// --- transformations --------------------------------------------------------------------------------------------

const core::aabbox3df& ISceneNode::getTransformedBoundingBox() const
{
    // The bit follows the absolute matrix only. A derived class whose node-space box changes on
    // its own has to set ESNS_BOX_STALE to get a new result here.
    if (!(Flags & ESNS_BOX_STALE))
        return TransformedBoundingBox;

    TransformedBoundingBox = getBoundingBox();
    getAbsoluteTransformation().transformBox(TransformedBoundingBox);
    Flags &= ~static_cast<u32>(ESNS_BOX_STALE);
    return TransformedBoundingBox;
}

const core::CMatrix4& ISceneNode::getAbsoluteTransformation() const
{
    return AbsoluteTransformation;
}

// The matrix lasts until the node's own values or its parent change: ESNS_ABSOLUTE_CHANGED (0x40)
// is not part of ESNS_ABSOLUTE_STALE, so the next update does not overwrite it for that bit alone.
void ISceneNode::setAbsoluteTransformation(const core::CMatrix4& matrix)
{
    AbsoluteTransformation = matrix;
    Flags |= ESNS_ABSOLUTE_CHANGED;
}

const core::CMatrix4& ISceneNode::getRelativeTransformation() const
{
    if (!(Flags & ESNS_RELATIVE_STALE))
        return RelativeTransformation;

    // Scale and rotation share the upper 3x3 part, so a change of either rebuilds it whole;
    // multiplying a new scale into the old cache would pile up on the former one.
    if (Flags & ESNS_SCALE_OR_ROTATION)
    {
        // A fresh rotation matrix (translation 0), from the quaternion as it is.
        Rotation.getMatrix(RelativeTransformation);
        if (!isUnitScale(Scale))
        {
            f32* m = RelativeTransformation.pointer();
            for (u32 i = 0; i < 3; ++i)
            {
                // Each axis scales one row of three: a scale of (2, 1, 1) doubles elements 0, 1
                // and 2 and leaves 4 to 6 and 8 to 10 alone.
                m[i] *= Scale.X;
                m[4 + i] *= Scale.Y;
                m[8 + i] *= Scale.Z;
            }
        }
    }
    // Only the position moved: the rest of the cache stays.
    f32* m = RelativeTransformation.pointer();
    m[12] = Position.X;
    m[13] = Position.Y;
    m[14] = Position.Z;
    // Only the changed bits go. The animated bits stay, so an animated node rebuilds at each
    // request, as its values are written through references without any mark.
    Flags &= ~static_cast<u32>(ESNS_CHANGED);
    return RelativeTransformation;
}

void ISceneNode::setRelativeTransformation(const core::CMatrix4& matrix)
{
    setPosition(core::vector3df(matrix[12], matrix[13], matrix[14]));

    core::quaternion rotation;
    rotation.fromMatrix(matrix);
    setRotation(rotation);

    // The scale is the length of each row: elements 4 to 6 holding (0, 3, 0) give a Y scale of 3.
    setScale(core::vector3df(core::vector3df(matrix[0], matrix[1], matrix[2]).getLength(),
                             core::vector3df(matrix[4], matrix[5], matrix[6]).getLength(),
                             core::vector3df(matrix[8], matrix[9], matrix[10]).getLength()));

    // The given matrix stays the cache exactly (a shear would not survive the split above); the absolute
    // transformation follows at the next update.
    RelativeTransformation = matrix;
    // The three setters above marked the values as changed; left set, those bits would make the
    // next request rebuild the matrix from the split and lose the given one.
    // ESNS_RELATIVE_REPLACED then triggers the absolute update in their place. An animated bit
    // still forces a rebuild from the split values.
    Flags &= ~static_cast<u32>(ESNS_CHANGED);
    Flags |= ESNS_RELATIVE_REPLACED;
}

void ISceneNode::updateAbsolutePosition(bool recurse)
{
    // The parent's bit is only read here, so the node is rebuilt at each call for as long as the
    // parent carries it.
    const bool parentMoved = Parent && (Parent->Flags & ESNS_ABSOLUTE_CHANGED);
    if (parentMoved || (Flags & ESNS_ABSOLUTE_STALE))
    {
        // Fetched before the bits are cleared, since it decides from the same Flags word whether
        // its own cache is stale.
        const core::CMatrix4& relative = getRelativeTransformation();
        if (!Parent)
        {
            AbsoluteTransformation = relative;
        }
        else
        {
            const core::CMatrix4& parent = Parent->getAbsoluteTransformation();
            // An identity on either side makes the product equal to the other matrix, so a copy
            // replaces the multiplication.
            if (parent.getDefinitelyIdentityMatrix())
                AbsoluteTransformation = relative;
            else if (relative.getDefinitelyIdentityMatrix())
                AbsoluteTransformation = parent;
            else
                AbsoluteTransformation.setbyproductAffine(parent, relative);
        }
        // Marks the node for its children and its world box for the next
        // getTransformedBoundingBox.
        Flags |= ESNS_ABSOLUTE_CHANGED | ESNS_BOX_STALE;
        Flags &= ~static_cast<u32>(ESNS_PARENT_CHANGED | ESNS_RELATIVE_REPLACED);
    }

    // Parents come before children, so each child combines with a matrix that is already renewed.
    if (recurse)
        for (ISceneNode* child : Children)
            child->updateAbsolutePosition(true);
}

const core::vector3df& ISceneNode::getScale() const
{
    return Scale;
}

// Writing through this reference marks nothing. The caches notice the new value only if the
// matching animated bit is set or a setter marks a change; the same holds for getRotation and
// getPosition.
core::vector3df& ISceneNode::getScale()
{
    return Scale;
}

void ISceneNode::setScale(const core::vector3df& scale)
{
    Scale = scale;
    Flags |= ESNS_SCALE_CHANGED;
}

const core::quaternion& ISceneNode::getRotation() const
{
    return Rotation;
}

core::quaternion& ISceneNode::getRotation()
{
    return Rotation;
}

void ISceneNode::setRotation(const core::quaternion& rotation)
{
    Rotation = rotation;
    Flags |= ESNS_ROTATION_CHANGED;
}

const core::vector3df& ISceneNode::getPosition() const
{
    return Position;
}

core::vector3df& ISceneNode::getPosition()
{
    return Position;
}

void ISceneNode::setPosition(const core::vector3df& position)
{
    Position = position;
    Flags |= ESNS_POSITION_CHANGED;
}

// Reads the cached matrix: after setPosition it still gives the old place until
// updateAbsolutePosition has run.
core::vector3df ISceneNode::getAbsolutePosition() const
{
    return AbsoluteTransformation.getTranslation();
}

void ISceneNode::resetTransform(bool recursive)
{
    (void)recursive;
}

// --- visibility and state ---------------------------------------------------------------------------------------

bool ISceneNode::isVisible() const
{
    return IsVisible != 0;
}

u32& ISceneNode::getVisibility()
{
    return IsVisible;
}

void ISceneNode::setVisible(bool isVisible)
{
    IsVisible = isVisible ? 1u : 0u;
}

bool ISceneNode::isAnimated(ESCENE_NODE_ANIMATION_FLAG flag) const
{
    return (Flags & flag) != 0;
}

void ISceneNode::setIsAnimated(ESCENE_NODE_ANIMATION_FLAG flag, bool animated)
{
    // The mask keeps callers to the three animated bits (0x07), so the cache bits in the same word
    // cannot be changed from here.
    const u32 bits = flag & ESNS_ANIMATED;
    if (animated)
        Flags |= bits;
    else
        Flags &= ~bits;
}

void ISceneNode::SetOption(E_OPTION_FLAG option, bool set)
{
    if (set)
        Options |= option;
    else
        Options &= ~static_cast<u32>(option);
}

void ISceneNode::setDebugDataVisible(s32 state)
{
    DebugDataVisible = state;
}

const void* ISceneNode::getUserProperty() const
{
    return nullptr;
}

const c8* ISceneNode::getUserPropertyStr() const
{
    return nullptr;
}

ESCENE_NODE_TYPE ISceneNode::getType() const
{
    return ESNT_UNKNOWN;
}

ISceneNode* ISceneNode::clone()
{
    return nullptr;
}

void ISceneNode::setGameData(void* data)
{
    GameData = data;
}

void* ISceneNode::getGameData() const
{
    return GameData;
}

void ISceneNode::setCameraOffset(f32 offset)
{
    CameraOffset = offset;
}

f32 ISceneNode::getCameraOffset() const
{
    return CameraOffset;
}

void ISceneNode::setRenderingLayer(s32 layer)
{
    RenderingLayer = layer;
}

s32 ISceneNode::getRenderingLayer() const
{
    return RenderingLayer;
}

void ISceneNode::onMaterialChanged() {}

void ISceneNode::notifyVisibilityChanged(bool visible)
{
    (void)visible;
}

void ISceneNode::onChangedSceneManager() {}

// --- tree -------------------------------------------------------------------------------------------------------

bool ISceneNode::isAncestorOrSelf(const ISceneNode* node) const
{
    // Climbs from this node to the root, so the cost is the depth of the tree and not its size.
    for (const ISceneNode* n = this; n; n = n->Parent)
        if (n == node)
            return true;
    return false;
}

void ISceneNode::addChild(ISceneNode* child)
{
    // Adopting an ancestor would close a loop in the tree.
    if (!child || isAncestorOrSelf(child))
        return;
    // The new parent's reference is taken before the old parent gives up its own, which may be the
    // last one. Adding a node that is already a child moves it to the end of the list.
    child->grab();
    child->remove();
    Children.push_back(child);
    // By now remove has cleared Parent, so the remove inside setParent does nothing and the entry
    // just appended stays.
    child->setParent(this);
}

bool ISceneNode::removeChild(ISceneNode* child)
{
    for (auto it = Children.begin(); it != Children.end(); ++it)
    {
        if (*it != child)
            continue;
        Children.erase(it);
        // Cleared before the drop, which may delete the child.
        child->Parent = nullptr;
        child->SceneManager = nullptr;
        child->drop();
        return true;
    }
    return false;
}

void ISceneNode::removeAll()
{
    for (ISceneNode* child : Children)
    {
        child->Parent = nullptr;
        child->SceneManager = nullptr;
        child->drop();
    }
    Children.clear();
}

// The parent may hold the last reference, so a caller that goes on using the node needs one of its
// own.
void ISceneNode::remove()
{
    if (Parent)
        Parent->removeChild(this);
}

void ISceneNode::setParent(ISceneNode* newParent)
{
    // Keeps the node alive through remove; the drop at the end gives this reference back.
    grab();
    remove();
    Parent = newParent;
    // The local values are unchanged but now relative to another parent, so the absolute matrix
    // has to be renewed.
    Flags |= ESNS_PARENT_CHANGED;
    if (Parent && Parent->SceneManager != SceneManager)
    {
        // Set before the loop, because each child's setSceneManager reads it from its parent and
        // not from the argument.
        SceneManager = Parent->SceneManager;
        for (ISceneNode* child : Children)
            child->setSceneManager(SceneManager);
        onChangedSceneManager();
    }
    drop();
}

void ISceneNode::setSceneManager(ISceneManager* mgr)
{
    SceneManager = Parent ? Parent->SceneManager : mgr;
    for (ISceneNode* child : Children)
        child->setSceneManager(SceneManager);
    onChangedSceneManager();
}

// Unlike setSceneManager, this does not ask the parent, so a node can hold another manager than
// its parent does. The children then take mgr over from this node.
void ISceneNode::adoptSceneManager(ISceneManager* mgr)
{
    SceneManager = mgr;
    for (ISceneNode* child : Children)
        child->setSceneManager(mgr);
    onChangedSceneManager();
}

// --- animators --------------------------------------------------------------------------------------------------

void ISceneNode::addAnimator(ISceneNodeAnimator* animator)
{
    if (!animator)
        return;
    Animators.push_back(animator);
    // The list's reference is taken before onBind, so the animator is already held and listed when
    // it is told of the node.
    animator->grab();
    animator->onBind(this);
}

bool ISceneNode::removeAnimator(ISceneNodeAnimator* animator)
{
    // Entries blanked during a walk are null, so a null argument would otherwise match one of them
    // and be called.
    if (!animator)
        return false;
    for (auto it = Animators.begin(); it != Animators.end(); ++it)
    {
        if (*it != animator)
            continue;
        animator->onUnbind(this);
        if (AnimatorWalkDepth > 0)
        {
            *it = nullptr;
            AnimatorsRemovedDuringWalk = true;
        }
        else
        {
            Animators.erase(it);
        }
        // Last, after onUnbind, as it may free the animator.
        animator->drop();
        return true;
    }
    return false;
}

void ISceneNode::removeAnimators()
{
    for (auto it = Animators.begin(); it != Animators.end(); ++it)
    {
        ISceneNodeAnimator* animator = *it;
        if (!animator)
            continue;
        *it = nullptr;
        animator->onUnbind(this);
        animator->drop();
    }
    // During a walk the blank entries stay in the list, as the walk's iterator still points at
    // one.
    if (AnimatorWalkDepth > 0)
        AnimatorsRemovedDuringWalk = true;
    else
        Animators.clear();
}

void ISceneNode::addBindedAnimator(ISceneNodeAnimator* animator)
{
    if (!animator)
        return;
    for (ISceneNodeAnimator* bound : BindedAnimators)
        if (bound == animator)
            return;
    animator->grab();
    BindedAnimators.push_back(animator);
}

bool ISceneNode::removeBindedAnimator(ISceneNodeAnimator* animator)
{
    for (auto it = BindedAnimators.begin(); it != BindedAnimators.end(); ++it)
    {
        if (*it != animator)
            continue;
        // Unlinked before onUnbind, so a nested call for the same animator returns false and does
        // not drop it twice.
        BindedAnimators.erase(it);
        animator->onUnbind(this);
        animator->drop();
        return true;
    }
    return false;
}

void ISceneNode::removeBindedAnimators()
{
    // Emptied first, so an animator that unbinds itself from the node meanwhile finds nothing to remove.
    core::list<ISceneNodeAnimator*> bound(BindedAnimators);
    BindedAnimators.clear();
    // The copied list took no references of its own; the ones held by BindedAnimators are given
    // back here.
    for (ISceneNodeAnimator* animator : bound)
    {
        animator->onUnbind(this);
        animator->drop();
    }
}

void ISceneNode::onDelete()
{
    removeBindedAnimators();
    removeAnimators();
}

// --- materials --------------------------------------------------------------------------------------------------

video::SMaterial* ISceneNode::getMaterial(u32 index)
{
    (void)index;
    return nullptr;
}

u32 ISceneNode::getMaterialCount() const
{
    return 0;
}

void ISceneNode::notifyMaterialChanged() {}

void ISceneNode::setMaterialFlag(video::E_MATERIAL_FLAG flag, bool value)
{
    // Goes through the virtual getMaterialCount and getMaterial, so derived classes only supply
    // those two; null materials are skipped.
    for (u32 i = 0; i < getMaterialCount(); ++i)
        if (video::SMaterial* material = getMaterial(i))
            material->setFlag(flag, value);
}

void ISceneNode::setMaterialTexture(u32 layer, video::ITexture* texture)
{
    // The limit is the same for each material, so it is tested once before the loop.
    if (layer >= video::MATERIAL_MAX_TEXTURES)
        return;
    for (u32 i = 0; i < getMaterialCount(); ++i)
        if (video::SMaterial* material = getMaterial(i))
            material->setTexture(layer, texture);
}

void ISceneNode::setMaterialType(video::E_MATERIAL_TYPE type)
{
    for (u32 i = 0; i < getMaterialCount(); ++i)
        if (video::SMaterial* material = getMaterial(i))
            material->setMaterialType(type);
}

// --- selector, searches, copies ---------------------------------------------------------------------------------

ITriangleSelector* ISceneNode::getTriangleSelector() const
{
    return TriangleSelector;
}

void ISceneNode::setTriangleSelector(ITriangleSelector* selector)
{
    // Grab before drop: setting the selector already held must not release it.
    if (selector)
        selector->grab();
    if (TriangleSelector)
        TriangleSelector->drop();
    TriangleSelector = selector;
}

// The node is tested before its children, and a child's whole subtree before the next child: with
// children A and B, a match below A wins over B.
ISceneNode* ISceneNode::getSceneNodeFromType(ESCENE_NODE_TYPE type)
{
    if (type == ESNT_ANY || getType() == type)
        return this;
    for (ISceneNode* child : Children)
        if (ISceneNode* found = child->getSceneNodeFromType(type))
            return found;
    return nullptr;
}

ISceneNode* ISceneNode::getSceneNodeFromUID(const c8* uid)
{
    if (equalsIgnoringCase(getUID(), uid))
        return this;
    for (ISceneNode* child : Children)
        if (ISceneNode* found = child->getSceneNodeFromUID(uid))
            return found;
    return nullptr;
}

ISceneNode* ISceneNode::getSceneNodeFromScopeID(const c8* scopeId)
{
    if (equalsIgnoringCase(getScopeID(), scopeId))
        return this;
    for (ISceneNode* child : Children)
        if (ISceneNode* found = child->getSceneNodeFromScopeID(scopeId))
            return found;
    return nullptr;
}

ISceneNode* ISceneNode::getSceneNodeFromName(const c8* name)
{
    if (equalsIgnoringCase(getName(), name))
        return this;
    for (ISceneNode* child : Children)
        if (ISceneNode* found = child->getSceneNodeFromName(name))
            return found;
    return nullptr;
}

void ISceneNode::cloneMembers(ISceneNode* source)
{
    // Copying a node into itself would also clone its children into its own child list without end.
    if (!source || source == this)
        return;

    // The relative matrix and the Flags word are copied together, so the bits still tell correctly
    // which parts of that cache are stale.
    Name = source->Name;
    AbsoluteTransformation = source->AbsoluteTransformation;
    RelativeTransformation = source->RelativeTransformation;
    Position = source->Position;
    Rotation = source->Rotation;
    Scale = source->Scale;
    ID = source->ID;
    // The selector is shared, not cloned; the setter takes the copy's own reference and gives back
    // a former one.
    setTriangleSelector(source->TriangleSelector);
    AutomaticCullingState = source->AutomaticCullingState;
    DebugDataVisible = source->DebugDataVisible;
    // The copied absolute matrix belongs to the source's place in the tree; the copy renews it at its next update.
    Flags = source->Flags | ESNS_PARENT_CHANGED;
    IsVisible = source->IsVisible;
    // Cleared before the children are cloned, so that addChild hands them no scene manager from
    // here.
    SceneManager = nullptr;

    for (ISceneNode* child : source->Children)
    {
        // A child that cannot clone itself returns null and is left out together with its subtree.
        if (ISceneNode* copy = child->clone())
        {
            addChild(copy);
            // The clone arrives with one reference for its maker and addChild took another;
            // dropping the first leaves the parent as holder.
            copy->drop();
        }
    }
    for (ISceneNodeAnimator* animator : source->Animators)
    {
        // The source may be in the middle of an animator walk, where removed entries read null.
        if (!animator)
            continue;
        if (ISceneNodeAnimator* copy = animator->createClone())
        {
            addAnimator(copy);
            copy->drop();
        }
    }
}

} // namespace scene
} // namespace irr
