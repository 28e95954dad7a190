/*
 * Drives scene objects from animation tracks. addAnimationTrack fills the list and sets the
 * timeline's range, a target is then bound to each entry, and evaluate moves the timeline and runs
 * every bound track at its current time. Entries without a target are skipped, so binding has to
 * come first. Each entry has its own key index, but with SharedKeyIndex set the first entry's
 * index serves all tracks. findTarget looks up what a track's channel names, in the bound node's
 * tree or in the root's lists.
 */
#include "engine/collada/CSceneNodeAnimator.h"

#include "engine/collada/CColladaMorphingMesh.h"
#include "engine/collada/CImage.h"
#include "engine/collada/CLightSceneNode.h"
#include "engine/collada/CMaterial.h"
#include "engine/collada/CResFile.h"
#include "engine/collada/CTimelineController.h"
#include "engine/collada/IRootSceneNode.h"
#include "engine/core/irrAllocator.h"
#include "engine/scene/ISceneNode.h"
#include "engine/video/SMaterial.h"

#include <cstring>

namespace irr
{
namespace collada
{

CSceneNodeAnimator::CSceneNodeAnimator(const CColladaDatabase& database, SLibraryAnimationClips& clips)
    : IObject(database), ClipLibrary(&clips)
{
    const SCollada* root = database.getRoot();
    SharedKeyIndex = root && root->SharedKeyIndex != 0;
    CTimelineController* timeline = new (EMH_DEFAULT) CTimelineController();
    timeline->setClipLibrary(&clips, &database.getContainer());
    // With clips the timeline starts on clip 0. Without them the range is 0 to 0 until the first
    // track is added.
    if (timeline->getClipCount() != 0)
        timeline->setClip(0);
    else
        timeline->setRange(TrackRangeStart, TrackRangeEnd);
    setTimelineCtrl(timeline);
    timeline->drop();
}

CSceneNodeAnimator::~CSceneNodeAnimator()
{
    // Pairs with the grab in addAnimationTrack.
    for (u32 i = 0; i < Tracks.size(); ++i)
        Tracks[i].Track->drop();
}

void CSceneNodeAnimator::addAnimationTrack(CAnimationTrack* track)
{
    if (!track)
        return;
    track->grab();
    Tracks.push_back(STrackTarget{track, nullptr, 0});
    const s32 first = track->getFirstKeyTime();
    const s32 last = track->getLastKeyTime();
    // Subtracted in 64 bits, because a 32-bit signed overflow would be undefined behaviour; the
    // result is then narrowed to s32.
    const s32 span = static_cast<s32>(static_cast<s64>(last) - first);
    if (Tracks.size() == 1)
    {
        TrackRangeStart = first;
        TrackRangeEnd = last;
        Length = span;
    }
    else
    {
        // The range ends at the earliest last key of all tracks; the length is the longest single span.
        TrackRangeStart = first < TrackRangeStart ? first : TrackRangeStart;
        // Tracks with keys from 0 to 1000 and from 200 to 800 give a range of 0 to 800, but a
        // length of 1000.
        TrackRangeEnd = last < TrackRangeEnd ? last : TrackRangeEnd;
        Length = span > Length ? span : Length;
    }
    if (scene::ITimelineController* ctrl = getTimelineCtrl())
        ctrl->setRange(TrackRangeStart, TrackRangeEnd);
}

void CSceneNodeAnimator::removeAnimationTracks()
{
    for (u32 i = 0; i < Tracks.size(); ++i)
        Tracks[i].Track->drop();
    // The range and length keep their values here; the next track added finds an empty list and
    // replaces them.
    Tracks.clear();
}

void CSceneNodeAnimator::setEventsCallback(EventsCallbackFunction callback, void* userData)
{
    EventsCallback = callback;
    EventsCallbackData = userData;
    // The manager holds its own copy of the callback and user data, so both places change
    // together.
    if (EventsManager)
    {
        EventsManager->Callback = callback;
        EventsManager->CallbackData = userData;
    }
}

void CSceneNodeAnimator::animateNode(scene::ISceneNode* node, u32 timeMs)
{
    (void)node;
    applyAnimationValues(timeMs);
}

void CSceneNodeAnimator::updateTime(u32 timeMs)
{
    // An animator without tracks (events only) still advances its timeline and fires its events.
    ISceneNodeAnimator::updateTime(timeMs);
}

void CSceneNodeAnimator::computeAnimationValues(u32 timeMs)
{
    evaluate(timeMs, false);
}

void CSceneNodeAnimator::applyAnimationValues(u32 timeMs)
{
    evaluate(timeMs, true);
}

namespace
{

// Kinds whose bound object is not a value buffer: their get operations evaluate into scratch memory.
bool boundToObject(s32 type)
{
    return type == ECT_VISIBILITY || type == ECT_TRANSPARENCY || type == ECT_IMAGE_FILE_LIST ||
           isTextureTransformType(type) || (type >= ECT_DIFFUSE && type <= ECT_DIFFUSE_ALPHA) ||
           (type >= ECT_AMBIENT && type <= ECT_EMISSIVE_ALPHA);
}

} // namespace

void CSceneNodeAnimator::evaluate(u32 timeMs, bool apply)
{
    // Has to run before CurrentTime is read below, or the tracks would be evaluated at the
    // previous time. It also runs when there are no tracks.
    ISceneNodeAnimator::updateTime(timeMs);
    const scene::ITimelineController* ctrl = getTimelineCtrl();
    if (!ctrl || Tracks.empty())
        return;
    const s32 t = ctrl->CurrentTime;
    const bool interpolate = InterpolationMode != 1;
    const bool weighted = Weight != 1.0f;
    for (u32 i = 0; i < Tracks.size(); ++i)
    {
        STrackTarget& entry = Tracks[i];
        if (!entry.Target)
            continue;
        // Taken by reference, so an index stored through it is still there at the next evaluation.
        // In the shared case entry 0 provides it even when that entry has no target itself.
        s32& key = SharedKeyIndex ? Tracks[0].KeyIndex : entry.KeyIndex;
        const CAnimationTrack* track = entry.Track;
        if (apply)
        {
            if (weighted)
                track->applyValue(t, entry.Target, key, Weight, interpolate);
            else
                track->applyValue(t, entry.Target, key, interpolate);
            continue;
        }
        void* out = entry.Target;
        video::SMaterial scratchMaterial;
        // Zeroed again for each track. The five floats of a texture transform, 20 bytes, fit.
        alignas(16) u8 scratch[32] = {};
        if (boundToObject(track->getChannel()->Type))
        {
            // Get operations write value bytes; a node, material or image is no place for them.
            if (track->getChannel()->Type == ECT_TRANSPARENCY)
            {
                // The transparency operations work on a whole material, so the get runs on a copy
                // and the real material keeps its alpha.
                scratchMaterial = *static_cast<video::SMaterial*>(entry.Target);
                out = &scratchMaterial;
            }
            else
                out = scratch;
        }
        if (weighted)
            track->getValue(t, out, key, Weight, interpolate);
        else
            track->getValue(t, out, key, interpolate);
    }
}

const SChannel* CSceneNodeAnimator::getAnimationTrack(s32 i) const
{
    // The index is not checked: it must be at least 0 and below getTargetCount().
    return Tracks[static_cast<u32>(i)].Track->getChannel();
}

const IAnimationTrackEx* CSceneNodeAnimator::getAnimationTrackEx(s32 i) const
{
    return Tracks[static_cast<u32>(i)].Track->getAnimationTrackEx();
}

namespace
{

bool sameId(const c8* a, const c8* b)
{
    // A null id matches nothing, not even another null.
    return a && b && std::strcmp(a, b) == 0;
}

} // namespace

s32 CSceneNodeAnimator::findCompatible(const SChannel& channel) const
{
    // The channel passed in holds a text reference that the database must resolve, while the
    // tracks' own channels already hold plain strings.
    const c8* id = m_database.getText(channel.TargetId);
    for (u32 i = 0; i < Tracks.size(); ++i)
    {
        const SAnimationChannel& own = Tracks[i].Track->getAnimation().main();
        // One mesh has a weight for each morph target, so id and type alone would not tell its
        // tracks apart; the sub-index decides.
        if (sameId(own.TargetId, id) && own.Type == channel.Type &&
            (channel.Type != ECT_MORPH_WEIGHT || own.SubIndex == channel.SubIndex))
            return static_cast<s32>(i);
    }
    return -1;
}

bool CSceneNodeAnimator::hasCompatibleTarget(const SChannel& channel) const
{
    return findCompatible(channel) >= 0;
}

bool CSceneNodeAnimator::setCompatibleTarget(const SChannel& channel, void* target)
{
    const s32 i = findCompatible(channel);
    if (i < 0)
        return false;
    Tracks[static_cast<u32>(i)].Target = target;
    return true;
}

void CSceneNodeAnimator::setTarget(const c8* targetId, void* target)
{
    // Only the first entry with this id is bound; further tracks on the same object are reached
    // through the overload that takes an index.
    for (u32 i = 0; i < Tracks.size(); ++i)
        if (sameId(getBindURI(static_cast<s32>(i)), targetId))
        {
            Tracks[i].Target = target;
            return;
        }
}

void CSceneNodeAnimator::setTarget(s32 i, void* target)
{
    // An index out of range is ignored.
    if (i >= 0 && static_cast<u32>(i) < Tracks.size())
        Tracks[static_cast<u32>(i)].Target = target;
}

const c8* CSceneNodeAnimator::getBindURI(s32 i) const
{
    return Tracks[static_cast<u32>(i)].Track->getAnimation().main().TargetId;
}

s32 CSceneNodeAnimator::getTargetSize(s32 i) const
{
    return Tracks[static_cast<u32>(i)].Track->getValueSize();
}

s32 CSceneNodeAnimator::getTargetsSize() const
{
    s32 total = 0;
    // The sizes are added without padding between the values.
    for (u32 i = 0; i < Tracks.size(); ++i)
        total += Tracks[i].Track->getValueSize();
    return total;
}

void* CSceneNodeAnimator::findTarget(s32 i)
{
    // Null when the bound node is not a root. Transform and visibility channels can still be found
    // then, as they need only BoundNode, which must be set; the other kinds give null.
    IRootSceneNode* root = dynamic_cast<IRootSceneNode*>(BoundNode);
    const SAnimationChannel& channel = Tracks[static_cast<u32>(i)].Track->getAnimation().main();
    const c8* id = channel.TargetId;
    const s32 type = channel.Type;

    // These range tests, and the one for positions below, depend on the order of the channel type
    // values, so new types must not be put inside the ranges.
    if ((type >= ECT_POSITION && type <= ECT_ROTATION) || type == ECT_ROTATION_ANGLE ||
        (type >= ECT_SCALE && type <= ECT_SCALE_Z) || type == ECT_VISIBILITY)
    {
        scene::ISceneNode* node = BoundNode->getSceneNodeFromUID(id);
        if (!node)
            return nullptr;
        node->addBindedAnimator(this);
        // Visibility is applied by a call on the node, so the node itself is the target; the
        // transform kinds return the address of the node's own value instead.
        if (type == ECT_VISIBILITY)
            return node;
        if (type <= ECT_POSITION_Z)
        {
            node->setIsAnimated(scene::ESNAF_POSITION, true);
            return &node->getPosition();
        }
        if (type == ECT_ROTATION || type == ECT_ROTATION_ANGLE)
        {
            node->setIsAnimated(scene::ESNAF_ROTATION, true);
            return &node->getRotation();
        }
        node->setIsAnimated(scene::ESNAF_SCALE, true);
        return &node->getScale();
    }
    if (!root)
        return nullptr;
    if (type == ECT_MORPH_WEIGHT)
    {
        for (scene::IMesh* mesh : root->MorphingMeshes)
        {
            auto* morph = static_cast<CColladaMorphingMesh*>(mesh);
            if (!sameId(morph->getId(), id))
                continue;
            // An entry past the morph's targets has no weight to write.
            const u32 entry = static_cast<u32>(channel.SubIndex) + 1;
            // Weight 0 is stepped over: SubIndex 0 means weight 1. With an entry count of 3,
            // SubIndex 1 gives weight 2, and SubIndex 2 gives entry 3 and so null.
            return entry < morph->getEntryCount() ? &morph->getWeight(entry) : nullptr;
        }
        return nullptr;
    }
    if (type == ECT_IMAGE_FILE_LIST)
    {
        for (CImage* image : root->Images)
            if (sameId(image->getId(), id))
                return image;
        CImage* image = m_database.constructImage(id, root);
        if (!image)
            return nullptr;
        // The root must take the image before the drop, which gives up the reference from
        // construction. Later lookups of the same id find it in the root's list.
        root->addImage(image);
        image->drop();
        return image;
    }
    if (type == ECT_LIGHT_COLOR)
    {
        for (scene::ILightSceneNode* light : root->Lights)
        {
            // Lights of another class have no record id to compare and are passed over.
            auto* node = dynamic_cast<CLightSceneNode*>(light);
            if (node && sameId(m_database.getText(node->getLightID()->Id), id))
                return &light->getLightData().DiffuseColor;
        }
        return nullptr;
    }
    // Visibility and image lists have returned above, so only the kinds that write into a material
    // are left here.
    if (boundToObject(type))
    {
        for (IReferenceCounted* held : root->Materials)
        {
            auto* material = static_cast<CMaterial*>(held);
            if (!sameId(material->getId(), id))
                continue;
            material->refreshTexture();
            // Points into a material held by the root's list. No reference is taken, so the target
            // is valid only while that material lives.
            return &material->getMaterial();
        }
        return nullptr;
    }
    // Particle values bind once particle systems publish their parameters.
    return nullptr;
}

} // namespace collada
} // namespace irr
