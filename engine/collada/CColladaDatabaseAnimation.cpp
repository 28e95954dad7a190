// The animation side of the database handle: animation look-ups, track construction and the file's animator.
#include "engine/collada/CColladaDatabase.h"

#include "engine/collada/CAnimationTracks.h"
#include "engine/collada/CColladaFactory.h"
#include "engine/collada/CResFile.h"
#include "engine/collada/CResFileManager.h"
#include "engine/collada/CSceneNodeAnimator.h"
#include "engine/core/irrAllocator.h"
#include "engine/os/Printer.h"

#include <cstring>

namespace irr
{
namespace collada
{

namespace
{

// Compares by family rather than by exact type for positions, rotations and the general texture
// transform. The sub-index counts only in the final comparison, so a look-up in one of those
// families accepts a channel with a different one.
bool matches(s32 wanted, u8 subIndex, const SChannel& channel)
{
    const s32 type = channel.Type;
    // The range test needs the position types to stay consecutive. A request for ECT_POSITION_X
    // also accepts a channel of type ECT_POSITION or ECT_POSITION_Z, so the caller may get an
    // animation of another axis and has to look at the channel's own type.
    if (wanted >= ECT_POSITION && wanted <= ECT_POSITION_Z)
        return type >= ECT_POSITION && type <= ECT_POSITION_Z;
    if (wanted == ECT_ROTATION || wanted == ECT_ROTATION_ANGLE)
        return type == ECT_ROTATION || type == ECT_ROTATION_ANGLE;
    // Only the general type widens the search. A request for one particular texture transform
    // falls through to the exact comparison below, where the sub-index must agree too.
    if (wanted == ECT_TEXTURE_TRANSFORM)
        return isTextureTransformType(type);
    return type == wanted && channel.SubIndex == subIndex;
}

} // namespace

// Scans the library in file order, so of several animations that fit, the earliest in the file
// wins. An animation without channels or without a readable target is passed over and does not end
// the search.
SAnimation* CColladaDatabase::getAnimation(const c8* targetId, s32 type, u8 subIndex) const
{
    const SCollada* root = getRoot();
    if (!root || !targetId)
        return nullptr;
    const res::File& block = getContainer();
    SAnimation* animations = block.items(root->Animations);
    const u32 count = block.count(root->Animations);
    for (u32 i = 0; i < count; ++i)
    {
        const SChannel* channel = block.items(animations[i].Channels);
        const c8* id = channel ? block.get(channel->TargetId) : nullptr;
        // The test of id comes first for a reason: id is null whenever channel is, so neither
        // strcmp nor the dereference of channel is reached with a null pointer.
        if (id && std::strcmp(id, targetId) == 0 && matches(type, subIndex, *channel))
            return &animations[i];
    }
    return nullptr;
}

// The results are shared static objects, so a caller has no reference to give back. Types without
// a case of their own go on to the particle range and then to the material types, which decide
// whether the answer is null.
const IAnimationTrackEx* CColladaDatabase::getAnimationTrackExOfType(s32 type)
{
    switch (type)
    {
    case ECT_POSITION:
        return &CPositionEx::s_Instance;
    case ECT_POSITION_X:
        return &CPositionXEx::s_Instance;
    case ECT_POSITION_Y:
        return &CPositionYEx::s_Instance;
    case ECT_POSITION_Z:
        return &CPositionZEx::s_Instance;
    case ECT_ROTATION:
        return &CQuaternionEx::s_Instance;
    case ECT_ROTATION_ANGLE:
        return &CQuaternionAngleEx::s_Instance;
    case ECT_SCALE:
    case ECT_PARTICLE_DIRECTION:
    case ECT_PARTICLE_SPIN_AXIS:
        return &CVector3dEx::s_Instance;
    case ECT_MORPH_WEIGHT:
        return &CWeightEx::s_Instance;
    case ECT_LIGHT_COLOR:
        return &CLightColorEx::s_Instance;
    case ECT_VISIBILITY:
        return &CVisibilityEx::s_Instance;
    case ECT_TRANSPARENCY:
        return &CTransparencyEx::Instance;
    default:
        break;
    }
    // The two vector-valued particle types have already returned from the switch, so what arrives
    // here is animated as a single float.
    if (type >= ECT_PARTICLE_FIRST && type <= ECT_PARTICLE_LAST)
        return &CFloatEx::s_Instance;
    return getMaterialTrackEx(type);
}

const IAnimationTrackEx* CColladaDatabase::getAnimationTrackEx(const SChannel* channel)
{
    return channel ? getAnimationTrackExOfType(channel->Type) : nullptr;
}

// Needs the block because the animation stores its channels as a reference into the file. A null
// animation or an empty channel list both become a null channel, which the overload for channels
// turns into null.
const IAnimationTrackEx* CColladaDatabase::getAnimationTrackEx(const SAnimation* animation, const res::File& block)
{
    const SChannel* channel = animation ? block.items(animation->Channels) : nullptr;
    return getAnimationTrackEx(channel);
}

// Works in two stages: resolveAnimation checks the record and fills the view, then the type of the
// main channel picks the track class that takes the view over. A new channel type usually needs a
// case here and one in getAnimationTrackExOfType.
CAnimationTrack* CColladaDatabase::constructAnimation(SAnimation* animation) const
{
    SAnimationView view;
    if (!resolveAnimation(getContainer(), animation, m_file, view, getFileName()))
        return nullptr;
    // May be read only after resolveAnimation has succeeded, and is copied before the view is
    // passed on as an rvalue. Each branch returns at once, so the view is not used after that.
    const s32 type = view.main().Type;
    switch (type)
    {
    // Scale channels share the position tracks, whole or by axis: ECT_SCALE_Y, for example, yields
    // a CPositionY.
    case ECT_POSITION:
    case ECT_SCALE:
        return new (EMH_DEFAULT) CPosition(static_cast<SAnimationView&&>(view));
    case ECT_POSITION_X:
    case ECT_SCALE_X:
        return new (EMH_DEFAULT) CPositionX(static_cast<SAnimationView&&>(view));
    case ECT_POSITION_Y:
    case ECT_SCALE_Y:
        return new (EMH_DEFAULT) CPositionY(static_cast<SAnimationView&&>(view));
    case ECT_POSITION_Z:
    case ECT_SCALE_Z:
        return new (EMH_DEFAULT) CPositionZ(static_cast<SAnimationView&&>(view));
    case ECT_ROTATION:
        return new (EMH_DEFAULT) CQuaternion(static_cast<SAnimationView&&>(view));
    case ECT_ROTATION_ANGLE:
        return new (EMH_DEFAULT) CQuaternionAngle(static_cast<SAnimationView&&>(view));
    case ECT_MORPH_WEIGHT:
        return new (EMH_DEFAULT) CWeight(static_cast<SAnimationView&&>(view));
    case ECT_LIGHT_COLOR:
        return new (EMH_DEFAULT) CLightColor(static_cast<SAnimationView&&>(view));
    case ECT_VISIBILITY:
        return new (EMH_DEFAULT) CVisibility(static_cast<SAnimationView&&>(view));
    case ECT_TRANSPARENCY:
        return new (EMH_DEFAULT) CTransparency(static_cast<SAnimationView&&>(view));
    case ECT_PARTICLE_DIRECTION:
    case ECT_PARTICLE_SPIN_AXIS:
        return new (EMH_DEFAULT) CVector3d(static_cast<SAnimationView&&>(view));
    default:
        break;
    }
    if (type >= ECT_PARTICLE_FIRST && type <= ECT_PARTICLE_LAST)
        return new (EMH_DEFAULT) CFloat(static_cast<SAnimationView&&>(view));
    return constructMaterialTrack(static_cast<SAnimationView&&>(view));
}

CAnimationTrack* CColladaDatabase::constructImageAnimation(SImage* image) const
{
    // Kind 0 has no list record. For the other kinds the offset is moved past the 4 leading bytes
    // only when it is set: 100 becomes 104, while 0 stays 0 and does not turn into a seemingly
    // valid offset of 4.
    if (!image || image->Kind == 0)
        return nullptr;
    // The list record: 4 bytes, then the animation of the image's textures.
    const SAnimation* animation = getContainer().at<SAnimation>(image->Texture ? image->Texture + 4 : 0);
    SAnimationView view;
    if (!resolveAnimation(getContainer(), animation, m_file, view, getFileName(), true))
        return nullptr;
    return new (EMH_DEFAULT) CImageFileList(static_cast<SAnimationView&&>(view));
}

// Adds the library animations first, then the events, then the image lists. A record that yields
// no track is skipped, so one bad animation does not cost the file its animator.
CSceneNodeAnimator* CColladaDatabase::constructAnimator() const
{
    SCollada* root = getRoot();
    if (!root || !m_factory)
        return nullptr;
    const res::File& block = getContainer();
    SImage* images = block.items(root->Images);
    const u32 imageCount = block.count(root->Images);
    u32 lists = 0;
    for (u32 i = 0; i < imageCount; ++i)
        lists += images[i].Kind != 0 ? 1u : 0u;
    const u32 animationCount = block.count(root->Animations);
    // Decided before the factory is called, so there is nothing to undo. The test counts records,
    // not usable tracks: if each record is refused later, the caller still gets an animator, only
    // without tracks.
    if (animationCount == 0 && lists == 0 && root->Events == 0)
        return nullptr;

    // The clip library is a member of the root record, so its address is not null here. The result
    // is still checked because a derived factory may return null.
    CSceneNodeAnimator* animator = m_factory->createAnimator(*this, &root->AnimationClips);
    if (!animator)
        return nullptr;
    SAnimation* animations = block.items(root->Animations);
    for (u32 i = 0; i < animationCount; ++i)
        if (CAnimationTrack* track = constructAnimation(&animations[i]))
        {
            // constructAnimation hands over one reference. It is given up only after the track has
            // been added; dropping first could destroy the track before the animator sees it.
            animator->addAnimationTrack(track);
            track->drop();
        }
    if (animator->EventsManager)
        animator->EventsManager->drop();
    // Cleared before the event record is looked at. Without this, a file with no events, or with a
    // refused record, would leave the animator pointing at the manager just dropped.
    animator->EventsManager = nullptr;
    if (root->Events)
    {
        const SLibraryEvents* events = block.at<SLibraryEvents>(root->Events);
        if (events)
            animator->EventsManager = new (EMH_DEFAULT)
                CEventsManager(events, &block, animator->EventsCallback, animator->EventsCallbackData);
        else
            os::Printer::log("Clip events refused: their record lies outside the file", getFileName(), ELL_WARNING);
    }
    // Every image kind but 0 is an animated list.
    for (u32 i = 0; i < imageCount; ++i)
        if (CAnimationTrack* track = constructImageAnimation(&images[i]))
        {
            animator->addAnimationTrack(track);
            track->drop();
        }
    return animator;
}

CSceneNodeAnimator* CColladaDatabase::constructAnimator(const c8* fileName, CColladaFactory* factory)
{
    CResFileManager* cache = CResFileManager::getInstance();
    if (!cache || !factory || !fileName)
        return nullptr;
    CResFile* file = cache->load(fileName, false, nullptr);
    if (!file)
        return nullptr;
    // Must be declared before the database. Locals are destroyed in reverse order, so the database
    // releases its hold on the file while automatic unloading is still paused, and the file stays
    // in the cache.
    CResFileManager::SAutoUnloadPause pause;
    const CColladaDatabase database(file, factory);
    return database.constructAnimator();
}

} // namespace collada
} // namespace irr
