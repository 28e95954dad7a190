// Material colour and texture transform tracks by channel type.
#include "engine/collada/CColladaDatabase.h"

#include "engine/collada/CAnimationTracks.h"
#include "engine/collada/CColorTrack.h"
#include "engine/core/irrAllocator.h"

namespace irr
{
namespace collada
{

namespace
{

using namespace animation_track;

//! The members of one material colour: whole colour, then red, green, blue and alpha.
template <typename Apply> struct SColorMembers
{
    using Whole = CColorTrackEx<Apply, CColorGetKeyBaseValueEx<CColorSetComponent>>;
    using Red = CColorTrackEx<Apply, CColorComponentGetKeyBaseValueEx<CColorRedSetComponent>>;
    using Green = CColorTrackEx<Apply, CColorComponentGetKeyBaseValueEx<CColorGreenSetComponent>>;
    using Blue = CColorTrackEx<Apply, CColorComponentGetKeyBaseValueEx<CColorBlueSetComponent>>;
    using Alpha = CColorTrackEx<Apply, CColorComponentGetKeyBaseValueEx<CColorAlphaSetComponent>>;

    //! The singleton of offset 0 to 4 within the colour's types.
    static const IAnimationTrackEx* singleton(s32 offset)
    {
        // Callers pass a type minus its colourBase, which lies in 0 to 4, so the default case
        // stands for alpha alone.
        switch (offset)
        {
        case 0:
            return &Whole::getInstance();
        case 1:
            return &Red::getInstance();
        case 2:
            return &Green::getInstance();
        case 3:
            return &Blue::getInstance();
        default:
            return &Alpha::getInstance();
        }
    }

    // Uses the same offset order as singleton, but allocates a new track around the view. Only one
    // case runs, so the view is handed on once; nothing here keeps the track, so it belongs to the
    // caller.
    static CAnimationTrack* track(s32 offset, SAnimationView&& view)
    {
        switch (offset)
        {
        case 0:
            return new (EMH_DEFAULT) CColorCommonVirtual<Whole>(static_cast<SAnimationView&&>(view));
        case 1:
            return new (EMH_DEFAULT) CColorCommonVirtual<Red>(static_cast<SAnimationView&&>(view));
        case 2:
            return new (EMH_DEFAULT) CColorCommonVirtual<Green>(static_cast<SAnimationView&&>(view));
        case 3:
            return new (EMH_DEFAULT) CColorCommonVirtual<Blue>(static_cast<SAnimationView&&>(view));
        default:
            return new (EMH_DEFAULT) CColorCommonVirtual<Alpha>(static_cast<SAnimationView&&>(view));
        }
    }
};

//! The first type of the colour a channel type belongs to, or 0.
s32 colourBase(s32 type)
{
    // The result is both a switch label and the origin for the member offset. For example,
    // ECT_SPECULAR + 3 yields ECT_SPECULAR, and the caller's subtraction leaves 3, the blue
    // member.
    if (type >= ECT_DIFFUSE && type <= ECT_DIFFUSE_ALPHA)
        return ECT_DIFFUSE;
    // Relies on each colour having five consecutive type values in the order whole, red, green,
    // blue, alpha. Inserting a value inside such a run would shift the members after it.
    for (s32 base : {ECT_AMBIENT, ECT_SPECULAR, ECT_EMISSIVE})
        if (type >= base && type <= base + 4)
            return base;
    // Zero matches none of the case labels in the two functions below, so an unrelated type ends
    // in their default branch.
    return 0;
}

} // namespace

// Picks the shared, stateless-by-type counterpart of what constructMaterialTrack builds: nothing
// is allocated, and the caller must not delete the result. Null means that the type is neither a
// texture transform nor a material colour.
const IAnimationTrackEx* CColladaDatabase::getMaterialTrackEx(s32 type)
{
    if (isTextureTransformType(type))
        return &CTextureTransformEx::s_Instance;
    switch (colourBase(type))
    {
    case ECT_DIFFUSE:
        return SColorMembers<CColorMaterialDiffuseApplyValueEx>::singleton(type - ECT_DIFFUSE);
    case ECT_AMBIENT:
        return SColorMembers<CColorMaterialAmbientApplyValueEx>::singleton(type - ECT_AMBIENT);
    case ECT_SPECULAR:
        return SColorMembers<CColorMaterialSpecularApplyValueEx>::singleton(type - ECT_SPECULAR);
    case ECT_EMISSIVE:
        return SColorMembers<CColorMaterialEmissiveApplyValueEx>::singleton(type - ECT_EMISSIVE);
    default:
        return nullptr;
    }
}

// Follows the same type mapping as getMaterialTrackEx; a channel type added to one needs its
// branch in the other, or the two disagree on what is supported.
CAnimationTrack* CColladaDatabase::constructMaterialTrack(SAnimationView&& view)
{
    // Copied out first because the view is passed on as an rvalue below and should not be read
    // after that.
    const s32 type = view.main().Type;
    if (isTextureTransformType(type))
        return new (EMH_DEFAULT) CTextureTransform(static_cast<SAnimationView&&>(view));
    switch (colourBase(type))
    {
    case ECT_DIFFUSE:
        return SColorMembers<CColorMaterialDiffuseApplyValueEx>::track(type - ECT_DIFFUSE,
                                                                       static_cast<SAnimationView&&>(view));
    case ECT_AMBIENT:
        return SColorMembers<CColorMaterialAmbientApplyValueEx>::track(type - ECT_AMBIENT,
                                                                       static_cast<SAnimationView&&>(view));
    case ECT_SPECULAR:
        return SColorMembers<CColorMaterialSpecularApplyValueEx>::track(type - ECT_SPECULAR,
                                                                        static_cast<SAnimationView&&>(view));
    case ECT_EMISSIVE:
        return SColorMembers<CColorMaterialEmissiveApplyValueEx>::track(type - ECT_EMISSIVE,
                                                                        static_cast<SAnimationView&&>(view));
    // An unsupported type allocates nothing, and the view has not been handed on, so it is still
    // intact for the caller.
    default:
        return nullptr;
    }
}

} // namespace collada
} // namespace irr
