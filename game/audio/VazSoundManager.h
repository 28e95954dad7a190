// The game's facade for the user's own music: the play-list screen browses the device's music library through it,
// the HUD's music panel and the game object drive the device's player. It keeps only what browsing needs (which
// list is shown, which entry was opened) and hands everything else to the platform sound layer. Creating it sets
// the engine up for the game; destroying it destroys the engine.
#pragma once

#include "game/system/Singleton.h"

#include <string>

namespace vaz
{
class VazIphone;
}

class VazSoundManager : public Singleton<VazSoundManager>
{
public:
    //! List kinds: the main lists, then the songs of one playlist, artist or album.
    enum EQueryType
    {
        QUERY_NONE = 0,
        QUERY_PLAYLISTS = 1,
        QUERY_ARTISTS = 2,
        QUERY_ALBUMS = 3,
        QUERY_SONGS = 4,
        QUERY_PLAYLIST_SONGS = 5,
        QUERY_ARTIST_SONGS = 6,
        QUERY_ALBUM_SONGS = 7
    };

    VazSoundManager() = default;
    //! Destroys the sound engine.
    ~VazSoundManager() override;

    //! Sets the engine up for the game: music (group 1) yields to the device's player, shuffle off and repeat all
    //! when a library is there, distance model 4, Doppler factor 2.0, speed of sound 1497.0. Null does nothing.
    void SetVazEngine(vaz::VazIphone* engine);

    //! True when the library is available and the device's player plays.
    bool Ipod_IsPlaying() const;
    void Ipod_Play();
    void Ipod_Pause();
    void Ipod_Next();
    void Ipod_Previous();
    void SetRepeatModeToAll();

    //! Shows a main list: 1 playlists, 2 artists, 3 albums, 4 songs.
    void Ipod_SetMainQueryType(int type);
    int Ipod_GetMainQueryType() const { return m_nMainQueryType; }
    //! The kind of the shown list, 0 before any.
    int Ipod_GetSubQueryType() const { return m_nSubQueryType; }
    //! Opens the songs of entry index of the shown playlists, artists or albums.
    void Ipod_SetSubQueryType(int index);
    int Ipod_GetOpenedEntry() const { return m_nOpenedEntry; }
    //! Entries of the shown list.
    int Ipod_GetCount() const;
    //! Name of an entry of the shown list (UTF-8); empty outside it.
    std::string Ipod_GetName(int index) const;
    //! Queues the shown list at song index and starts the device's player on it.
    void Ipod_SetNowPlayingItem(int index);
    //! Title of the playing song (UTF-8); empty without a library or a song.
    std::string Ipod_GetNowPlayingItemName() const;

private:
    int m_nMainQueryType = QUERY_NONE;
    int m_nSubQueryType = QUERY_NONE;
    int m_nOpenedEntry = -1;
};
