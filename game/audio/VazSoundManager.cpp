// The music-library facade over the platform sound layer.
#include "game/audio/VazSoundManager.h"

#include "sound/VazIphone.h"

using vaz::VazIphone;

namespace
{

void onPlayerState(int)
{
}

//! The screens ask each frame instead; the engine only has to exist.
void onNowPlaying()
{
    VazIphone::GetVazEngine();
}

void onLibrary()
{
}

} // namespace

VazSoundManager::~VazSoundManager()
{
    VazIphone::DestroyVazEngine();
}

void VazSoundManager::SetVazEngine(VazIphone* engine)
{
    if (!engine)
        return;
    engine->SetiPodPlayerStateChangedCallback(onPlayerState);
    engine->SetiPodPlayerNowPlayingChangedCallback(onNowPlaying);
    engine->SetiPodLibraryChangedCallback(onLibrary);
    // The game's music group yields to the device's player.
    engine->SetInterruptableGroup(2);
    if (VazIphone::iPod_IsAvailable())
    {
        VazIphone::iPod_SetShuffle(1);
        VazIphone::iPod_SetRepeat(3);
    }
    engine->Set3DGeneralParameteri(2, 4);
    engine->Set3DGeneralParameterf(0, 2.0f);
    engine->Set3DGeneralParameterf(1, 1497.0f);
}

bool VazSoundManager::Ipod_IsPlaying() const
{
    return VazIphone::iPod_IsAvailable() && VazIphone::iPod_GetPlaybackState() == 0;
}

void VazSoundManager::Ipod_Play()
{
    if (VazIphone::iPod_IsAvailable())
        VazIphone::iPod_Play();
}

void VazSoundManager::Ipod_Pause()
{
    if (VazIphone::iPod_IsAvailable())
        VazIphone::iPod_Pause();
}

void VazSoundManager::Ipod_Next()
{
    if (VazIphone::iPod_IsAvailable())
        VazIphone::iPod_Next();
}

void VazSoundManager::Ipod_Previous()
{
    if (VazIphone::iPod_IsAvailable())
        VazIphone::iPod_Previous();
}

void VazSoundManager::SetRepeatModeToAll()
{
    if (VazIphone::iPod_IsAvailable())
        VazIphone::iPod_SetRepeat(3);
}

std::string VazSoundManager::Ipod_GetNowPlayingItemName() const
{
    return VazIphone::iPod_IsAvailable() ? VazIphone::iPod_GetNowPlayingItemTitle() : std::string();
}

void VazSoundManager::Ipod_SetMainQueryType(int type)
{
    m_nMainQueryType = type;
    m_nSubQueryType = type;
    m_nOpenedEntry = -1;
}

void VazSoundManager::Ipod_SetSubQueryType(int index)
{
    // Filling the main list's cache first keeps the opened entry's index meaning what the screen showed.
    switch (m_nMainQueryType)
    {
    case QUERY_PLAYLISTS:
        VazIphone::iPod_GetPlaylistCount(-1);
        m_nSubQueryType = QUERY_PLAYLIST_SONGS;
        break;
    case QUERY_ARTISTS:
        VazIphone::iPod_GetArtistCount(-1);
        m_nSubQueryType = QUERY_ARTIST_SONGS;
        break;
    case QUERY_ALBUMS:
        VazIphone::iPod_GetAlbumCount(-1);
        m_nSubQueryType = QUERY_ALBUM_SONGS;
        break;
    default:
        return;
    }
    m_nOpenedEntry = index;
}

int VazSoundManager::Ipod_GetCount() const
{
    switch (m_nSubQueryType)
    {
    case QUERY_PLAYLISTS:
        return VazIphone::iPod_GetPlaylistCount(-1);
    case QUERY_ARTISTS:
        return VazIphone::iPod_GetArtistCount(-1);
    case QUERY_ALBUMS:
        return VazIphone::iPod_GetAlbumCount(-1);
    case QUERY_SONGS:
        return VazIphone::iPod_GetSongCount();
    case QUERY_PLAYLIST_SONGS:
        return VazIphone::iPod_GetPlaylistCount(m_nOpenedEntry);
    case QUERY_ARTIST_SONGS:
        return VazIphone::iPod_GetArtistCount(m_nOpenedEntry);
    case QUERY_ALBUM_SONGS:
        return VazIphone::iPod_GetAlbumCount(m_nOpenedEntry);
    default:
        return 0;
    }
}

std::string VazSoundManager::Ipod_GetName(int index) const
{
    switch (m_nSubQueryType)
    {
    case QUERY_PLAYLISTS:
        return VazIphone::iPod_GetPlaylistName(index, -1);
    case QUERY_ARTISTS:
        return VazIphone::iPod_GetArtistName(index, -1);
    case QUERY_ALBUMS:
        return VazIphone::iPod_GetAlbumName(index, -1);
    case QUERY_SONGS:
        return VazIphone::iPod_GetSongName(index);
    case QUERY_PLAYLIST_SONGS:
        return VazIphone::iPod_GetPlaylistName(m_nOpenedEntry, index);
    case QUERY_ARTIST_SONGS:
        return VazIphone::iPod_GetArtistName(m_nOpenedEntry, index);
    case QUERY_ALBUM_SONGS:
        return VazIphone::iPod_GetAlbumName(m_nOpenedEntry, index);
    default:
        return std::string();
    }
}

void VazSoundManager::Ipod_SetNowPlayingItem(int index)
{
    switch (m_nSubQueryType)
    {
    case QUERY_SONGS:
        VazIphone::iPod_SetSongs(index);
        break;
    case QUERY_PLAYLIST_SONGS:
        VazIphone::iPod_SetPlaylist(m_nOpenedEntry, index);
        break;
    case QUERY_ARTIST_SONGS:
        VazIphone::iPod_SetArtist(m_nOpenedEntry, index);
        break;
    case QUERY_ALBUM_SONGS:
        VazIphone::iPod_SetAlbum(m_nOpenedEntry, index);
        break;
    default:
        break;
    }
    // Neither call asks for the library: without one both do nothing. The player starts the new queue at its
    // now-playing item, or resumes what it had.
    VazIphone::iPod_Pause();
    VazIphone::iPod_Play();
}
