// Material colour and texture transform tracks by channel type.
#include "engine/collada/CColladaDatabase.h"

#include "engine/collada/CAnimationTrack.h"

namespace irr
{
namespace collada
{

const IAnimationTrackEx* CColladaDatabase::getMaterialTrackEx(s32 type)
{
    (void)type;
    return nullptr;
}

CAnimationTrack* CColladaDatabase::constructMaterialTrack(SAnimationView&& view)
{
    (void)view;
    return nullptr;
}

} // namespace collada
} // namespace irr
