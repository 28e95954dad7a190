// The platform engine singleton.
#include "sound/VazIphone.h"

#include "sound/VazAlloc.h"
#include "sound/VazIphoneInternal.h"
#include "sound/VaziPodController.h"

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

namespace
{

VaziPodController* controller()
{
    VazIphoneInternal* internal = VazIphone::GetInternal();
    return internal ? internal->GetController() : nullptr;
}

} // namespace

bool VazIphone::iPod_IsAvailable()
{
    VaziPodController* c = controller();
    return c && c->HasPlayerClass();
}

int VazIphone::iPod_GetPlaybackState()
{
    VaziPodController* c = controller();
    return c ? VazIphoneInternal::MapPlayerState(c->GetPlaybackState()) : VAZ_PLAYER_OTHER;
}

void VazIphone::iPod_Play()
{
    if (VaziPodController* c = controller())
        c->Play();
}

void VazIphone::iPod_Pause()
{
    if (VaziPodController* c = controller())
        c->Pause();
}

void VazIphone::iPod_Next()
{
    if (VaziPodController* c = controller())
        c->Next();
}

void VazIphone::iPod_Previous()
{
    if (VaziPodController* c = controller())
        c->Previous();
}

void VazIphone::iPod_SetRepeat(int mode)
{
    if (VaziPodController* c = controller())
        c->SetRepeatMode(mode);
}

void VazIphone::iPod_SetShuffle(int mode)
{
    if (VaziPodController* c = controller())
        c->SetShuffleMode(mode);
}

int VazIphone::iPod_GetPlaylistCount(int list)
{
    VaziPodController* c = controller();
    return c ? c->GetPlaylistCount(list) : 0;
}

int VazIphone::iPod_GetArtistCount(int list)
{
    VaziPodController* c = controller();
    return c ? c->GetArtistCount(list) : 0;
}

int VazIphone::iPod_GetAlbumCount(int list)
{
    VaziPodController* c = controller();
    return c ? c->GetAlbumCount(list) : 0;
}

int VazIphone::iPod_GetSongCount()
{
    VaziPodController* c = controller();
    return c ? c->GetSongCount() : 0;
}

void VazIphone::iPod_SetPlaylist(int list, int item)
{
    if (VaziPodController* c = controller())
        c->SetPlaylist(list, item);
}

void VazIphone::iPod_SetArtist(int list, int item)
{
    if (VaziPodController* c = controller())
        c->SetArtist(list, item);
}

void VazIphone::iPod_SetAlbum(int list, int item)
{
    if (VaziPodController* c = controller())
        c->SetAlbum(list, item);
}

void VazIphone::iPod_SetSongs(int item)
{
    if (VaziPodController* c = controller())
        c->SetSongs(item);
}

std::string VazIphone::iPod_GetPlaylistName(int list, int item)
{
    VaziPodController* c = controller();
    return c ? c->GetPlaylistName(list, item) : std::string();
}

std::string VazIphone::iPod_GetArtistName(int list, int item)
{
    VaziPodController* c = controller();
    return c ? c->GetArtistName(list, item) : std::string();
}

std::string VazIphone::iPod_GetAlbumName(int list, int item)
{
    VaziPodController* c = controller();
    return c ? c->GetAlbumName(list, item) : std::string();
}

std::string VazIphone::iPod_GetSongName(int item)
{
    VaziPodController* c = controller();
    return c ? c->GetSongName(item) : std::string();
}

std::string VazIphone::iPod_GetNowPlayingItemTitle()
{
    VaziPodController* c = controller();
    return c ? c->GetNowPlayingItemTitle() : std::string();
}

} // namespace vaz
