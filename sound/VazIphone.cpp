// The platform engine singleton.
#include "sound/VazIphone.h"

#include "sound/VazAlloc.h"
#include "sound/VazIphoneInternal.h"

namespace vaz
{

VazIphone* VazIphone::GetVazEngine()
{
    if (!s_vazEngine)
    {
        s_vazEngine = VazNew<VazIphone>();
        m_internal = VazIphoneInternal::GetVazEngineInternal();
    }
    return dynamic_cast<VazIphone*>(s_vazEngine);
}

void VazIphone::DestroyVazEngine()
{
    VazEngine* engine = s_vazEngine;
    VazDelete(engine);
    s_vazEngine = nullptr;
}

VazIphone::~VazIphone()
{
    if (VazIphoneInternal* internal = GetInternal())
        internal->ForceResumeForDelete();
}

VazIphoneInternal* VazIphone::GetInternal()
{
    return dynamic_cast<VazIphoneInternal*>(m_internal);
}

void VazIphone::SetInterruptableGroup(unsigned groupMask)
{
    if (VazIphoneInternal* internal = GetInternal())
        internal->m_interruptibleMask = groupMask;
}

void VazIphone::SetiPodPlayerStateChangedCallback(void (*callback)(int))
{
    if (VazIphoneInternal* internal = GetInternal())
        internal->m_playerStateCallback = callback;
}

void VazIphone::SetiPodPlayerNowPlayingChangedCallback(void (*callback)())
{
    if (VazIphoneInternal* internal = GetInternal())
        internal->m_nowPlayingCallback = callback;
}

void VazIphone::SetiPodLibraryChangedCallback(void (*callback)())
{
    if (VazIphoneInternal* internal = GetInternal())
        internal->m_libraryCallback = callback;
}

bool VazIphone::iPod_IsAvailable()
{
    return false; // no music-library controller on this platform yet
}

int VazIphone::iPod_GetPlaybackState()
{
    return VAZ_PLAYER_OTHER;
}

} // namespace vaz
