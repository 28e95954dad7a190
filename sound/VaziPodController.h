// The sound engine's controller of the device's music library and player: media queries cached per list, a queue
// made from a list, playback commands, repeat and shuffle modes, names and the now-playing title as UTF-8. Every
// operation gives its default (0, -1, the empty string, nothing done) when the platform has no music player.
#pragma once

#include <memory>
#include <string>

namespace vaz
{

class VaziPodNotificationHandler;

class VaziPodController
{
public:
    //! The instance, made on first use through the engine's allocation hook.
    static VaziPodController* GetiPodController();

    VaziPodController();
    //! Releases the notification handler and the caches; the owner frees the memory.
    ~VaziPodController();
    VaziPodController(const VaziPodController&) = delete;
    VaziPodController& operator=(const VaziPodController&) = delete;

    //! Starts following the player and the library; the library callback is called after the caches emptied.
    void Init(void (*stateCallback)(int), void (*songCallback)(), void (*libraryCallback)());

    //! True when the platform has a music player.
    bool HasPlayerClass() const { return m_hasPlayerClass; }
    //! The player's own playback state; -1 without a player.
    int GetPlaybackState();
    void Play();
    void Pause();
    void Next();
    void Previous();
    //! 0 default, 1 none, 2 one, 3 all; other values are ignored.
    void SetRepeatMode(int mode);
    //! 0 default, 1 off, 2 songs, 3 albums; other values are ignored.
    void SetShuffleMode(int mode);

    //! Fill a cache for a key: the songs of collection key when it is in range, else the collections themselves.
    void GetPlaylists(int key);
    void GetArtists(int key);
    void GetAlbums(int key);
    int GetPlaylistCount(int key);
    int GetArtistCount(int key);
    int GetAlbumCount(int key);
    //! All songs; queried once and kept until the library changes.
    int GetSongCount();

    //! Queue the songs of one playlist, artist or album (item in range becomes the now-playing item). A cache that
    //! holds collections rather than one collection's songs is never queued. Playback does not start.
    void SetPlaylist(int list, int item);
    void SetArtist(int list, int item);
    void SetAlbum(int list, int item);
    //! Queue all songs, item in range becoming the now-playing item.
    void SetSongs(int item);

    //! Item -1 names collection list of the list; other items name song item of collection list.
    std::string GetPlaylistName(int list, int item);
    std::string GetArtistName(int list, int item);
    std::string GetAlbumName(int list, int item);
    std::string GetSongName(int item);
    std::string GetNowPlayingItemTitle();
    //! True when the player has a now-playing item.
    bool HasNowPlayingItem();

    //! The handler's library-change callback: empties the caches and calls the stored library callback.
    static void LibraryChangeHandler();

    // Inspection for tests.
    int GetPlaylistsKey() const { return m_playlistsKey; }
    int GetArtistsKey() const { return m_artistsKey; }
    int GetAlbumsKey() const { return m_albumsKey; }
    bool HasSongsCache() const { return m_songs != nullptr; }

    //! One cached list (defined with the controller).
    struct SMediaList;

private:
    enum EListKind
    {
        LIST_PLAYLISTS,
        LIST_ARTISTS,
        LIST_ALBUMS
    };
    void fillList(EListKind kind, int key);
    int listCount(EListKind kind, int key);
    void queueList(EListKind kind, int list, int item);
    std::string listName(EListKind kind, int list, int item);
    std::unique_ptr<SMediaList>& cacheOf(EListKind kind);
    int& keyOf(EListKind kind);
    void releaseCaches();

    bool m_hasPlayerClass = false;
    std::unique_ptr<SMediaList> m_playlists;
    int m_playlistsKey = -2;
    std::unique_ptr<SMediaList> m_artists;
    int m_artistsKey = -2;
    std::unique_ptr<SMediaList> m_albums;
    int m_albumsKey = -2;
    std::unique_ptr<SMediaList> m_songs;
    void (*m_libraryCallback)() = nullptr;
};

//! The one controller, null until made.
extern VaziPodController* s_iPodControllerInstance;
//! The one notification handler, null until the controller's Init.
extern VaziPodNotificationHandler* s_iPodStateNotificationHandler;

} // namespace vaz
