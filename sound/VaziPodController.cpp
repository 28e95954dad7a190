// The music-library controller: cached media queries, queueing and playback over the platform's music player.
#include "sound/VaziPodController.h"

#include "platform/music/CMediaItemCollection.h"
#include "platform/music/CMediaQuery.h"
#include "platform/music/CMusicPlayerController.h"
#include "sound/VazAlloc.h"
#include "sound/VaziPodNotificationHandler.h"

#include <vector>

using platform::CMediaItemCollection;
using platform::CMediaItemCollectionPtr;
using platform::CMediaItemPtr;
using platform::CMediaQuery;
using platform::CMusicPlayerController;

namespace vaz
{

VaziPodController* s_iPodControllerInstance = nullptr;
VaziPodNotificationHandler* s_iPodStateNotificationHandler = nullptr;

//! What a query gave for a key: one collection's songs, or (a key outside the collections) the collections.
struct VaziPodController::SMediaList
{
    bool holdsCollections = false;
    std::vector<CMediaItemCollectionPtr> collections;
    std::vector<CMediaItemPtr> items;

    int count() const { return static_cast<int>(holdsCollections ? collections.size() : items.size()); }
    bool inRange(int index) const { return index >= 0 && index < count(); }
};

namespace
{

//! The player, or null when the platform has none (the controller looked for the class once).
CMusicPlayerController* playerOf(bool hasPlayerClass)
{
    return hasPlayerClass ? CMusicPlayerController::iPodMusicPlayer() : nullptr;
}

} // namespace

VaziPodController* VaziPodController::GetiPodController()
{
    if (!s_iPodControllerInstance)
        s_iPodControllerInstance = VazNew<VaziPodController>();
    return s_iPodControllerInstance;
}

VaziPodController::VaziPodController() : m_hasPlayerClass(CMusicPlayerController::isAvailable())
{
}

VaziPodController::~VaziPodController()
{
    VazDelete(s_iPodStateNotificationHandler);
    s_iPodStateNotificationHandler = nullptr;
    releaseCaches();
    if (s_iPodControllerInstance == this)
        s_iPodControllerInstance = nullptr;
}

void VaziPodController::Init(void (*stateCallback)(int), void (*songCallback)(), void (*libraryCallback)())
{
    if (!m_hasPlayerClass)
        return;
    CMusicPlayerController::iPodMusicPlayer();
    VazDelete(s_iPodStateNotificationHandler); // a second Init starts afresh
    s_iPodStateNotificationHandler = VazNew<VaziPodNotificationHandler>();
    if (!s_iPodStateNotificationHandler)
        return;
    m_libraryCallback = libraryCallback;
    s_iPodStateNotificationHandler->init();
    s_iPodStateNotificationHandler->setStateCallback(stateCallback);
    s_iPodStateNotificationHandler->setSongCallback(songCallback);
    s_iPodStateNotificationHandler->setLibraryCallback(LibraryChangeHandler);
}

int VaziPodController::GetPlaybackState()
{
    CMusicPlayerController* player = playerOf(m_hasPlayerClass);
    return player ? player->playbackState() : -1;
}

void VaziPodController::Play()
{
    if (CMusicPlayerController* player = playerOf(m_hasPlayerClass))
        player->play();
}

void VaziPodController::Pause()
{
    if (CMusicPlayerController* player = playerOf(m_hasPlayerClass))
        player->pause();
}

void VaziPodController::Next()
{
    if (CMusicPlayerController* player = playerOf(m_hasPlayerClass))
        player->skipToNextItem();
}

void VaziPodController::Previous()
{
    if (CMusicPlayerController* player = playerOf(m_hasPlayerClass))
        player->skipToPreviousItem();
}

void VaziPodController::SetRepeatMode(int mode)
{
    if (mode < 0 || mode > 3)
        return;
    if (CMusicPlayerController* player = playerOf(m_hasPlayerClass))
        player->setRepeatMode(mode);
}

void VaziPodController::SetShuffleMode(int mode)
{
    if (mode < 0 || mode > 3)
        return;
    if (CMusicPlayerController* player = playerOf(m_hasPlayerClass))
        player->setShuffleMode(mode);
}

std::unique_ptr<VaziPodController::SMediaList>& VaziPodController::cacheOf(EListKind kind)
{
    return kind == LIST_PLAYLISTS ? m_playlists : kind == LIST_ARTISTS ? m_artists : m_albums;
}

int& VaziPodController::keyOf(EListKind kind)
{
    return kind == LIST_PLAYLISTS ? m_playlistsKey : kind == LIST_ARTISTS ? m_artistsKey : m_albumsKey;
}

void VaziPodController::fillList(EListKind kind, int key)
{
    int& cachedKey = keyOf(kind);
    if (key < -1 && key == cachedKey)
        return;
    std::shared_ptr<CMediaQuery> query = kind == LIST_PLAYLISTS ? CMediaQuery::playlistsQuery()
                                         : kind == LIST_ARTISTS ? CMediaQuery::artistsQuery()
                                                                : CMediaQuery::albumsQuery();
    cachedKey = key;
    std::unique_ptr<SMediaList>& cache = cacheOf(kind);
    cache.reset();
    if (!query)
        return;
    auto list = std::make_unique<SMediaList>();
    list->collections = query->collections();
    if (key >= 0 && key < static_cast<int>(list->collections.size()))
    {
        const CMediaItemCollectionPtr& collection = list->collections[static_cast<size_t>(key)];
        if (collection)
            list->items = collection->items();
        list->collections.clear();
    }
    else
        list->holdsCollections = true;
    cache = std::move(list);
}

void VaziPodController::GetPlaylists(int key)
{
    fillList(LIST_PLAYLISTS, key);
}

void VaziPodController::GetArtists(int key)
{
    fillList(LIST_ARTISTS, key);
}

void VaziPodController::GetAlbums(int key)
{
    fillList(LIST_ALBUMS, key);
}

int VaziPodController::listCount(EListKind kind, int key)
{
    if (!cacheOf(kind) || keyOf(kind) != key)
        fillList(kind, key);
    const std::unique_ptr<SMediaList>& cache = cacheOf(kind);
    return cache ? cache->count() : 0;
}

int VaziPodController::GetPlaylistCount(int key)
{
    return listCount(LIST_PLAYLISTS, key);
}

int VaziPodController::GetArtistCount(int key)
{
    return listCount(LIST_ARTISTS, key);
}

int VaziPodController::GetAlbumCount(int key)
{
    return listCount(LIST_ALBUMS, key);
}

int VaziPodController::GetSongCount()
{
    if (!m_songs)
    {
        if (std::shared_ptr<CMediaQuery> query = CMediaQuery::songsQuery())
        {
            m_songs = std::make_unique<SMediaList>();
            m_songs->items = query->items();
        }
    }
    return m_songs ? m_songs->count() : 0;
}

namespace
{

//! Queues a list of songs and moves to item when it is one of them; playback does not start.
void queueSongs(CMusicPlayerController* player, const std::vector<CMediaItemPtr>& songs, int item)
{
    std::shared_ptr<CMediaItemCollection> collection = CMediaItemCollection::collectionWithItems(songs);
    if (!collection)
        return;
    player->setQueueWithItemCollection(collection);
    if (item >= 0 && item < static_cast<int>(songs.size()))
        player->setNowPlayingItem(songs[static_cast<size_t>(item)]);
}

} // namespace

void VaziPodController::queueList(EListKind kind, int list, int item)
{
    CMusicPlayerController* player = playerOf(m_hasPlayerClass);
    if (!cacheOf(kind) || keyOf(kind) != list)
        fillList(kind, list);
    const std::unique_ptr<SMediaList>& cache = cacheOf(kind);
    // A list outside the range cached the collections themselves: they are no songs to queue.
    if (!player || !cache || cache->holdsCollections)
        return;
    queueSongs(player, cache->items, item);
}

void VaziPodController::SetPlaylist(int list, int item)
{
    queueList(LIST_PLAYLISTS, list, item);
}

void VaziPodController::SetArtist(int list, int item)
{
    queueList(LIST_ARTISTS, list, item);
}

void VaziPodController::SetAlbum(int list, int item)
{
    queueList(LIST_ALBUMS, list, item);
}

void VaziPodController::SetSongs(int item)
{
    CMusicPlayerController* player = playerOf(m_hasPlayerClass);
    GetSongCount();
    if (!player || !m_songs)
        return;
    queueSongs(player, m_songs->items, item);
}

std::string VaziPodController::listName(EListKind kind, int list, int item)
{
    if (item != -1)
    {
        if (!cacheOf(kind) || keyOf(kind) != list)
            fillList(kind, list);
        const std::unique_ptr<SMediaList>& cache = cacheOf(kind);
        // A cache of collections holds no song to name.
        if (!cache || cache->holdsCollections || !cache->inRange(item))
            return std::string();
        const CMediaItemPtr& song = cache->items[static_cast<size_t>(item)];
        return song ? song->title() : std::string();
    }
    if (!cacheOf(kind) || keyOf(kind) != -1)
        fillList(kind, -1);
    const std::unique_ptr<SMediaList>& cache = cacheOf(kind);
    if (!cache || !cache->holdsCollections || !cache->inRange(list))
        return std::string();
    const CMediaItemCollectionPtr& collection = cache->collections[static_cast<size_t>(list)];
    if (!collection)
        return std::string();
    if (kind == LIST_PLAYLISTS)
        return collection->name();
    const CMediaItemPtr representative = collection->representativeItem();
    if (!representative)
        return std::string();
    return kind == LIST_ARTISTS ? representative->artist() : representative->albumTitle();
}

std::string VaziPodController::GetPlaylistName(int list, int item)
{
    return listName(LIST_PLAYLISTS, list, item);
}

std::string VaziPodController::GetArtistName(int list, int item)
{
    return listName(LIST_ARTISTS, list, item);
}

std::string VaziPodController::GetAlbumName(int list, int item)
{
    return listName(LIST_ALBUMS, list, item);
}

std::string VaziPodController::GetSongName(int item)
{
    GetSongCount();
    if (!m_songs || !m_songs->inRange(item))
        return std::string();
    const CMediaItemPtr& song = m_songs->items[static_cast<size_t>(item)];
    return song ? song->title() : std::string();
}

bool VaziPodController::HasNowPlayingItem()
{
    CMusicPlayerController* player = playerOf(m_hasPlayerClass);
    return player && player->nowPlayingItem();
}

std::string VaziPodController::GetNowPlayingItemTitle()
{
    CMusicPlayerController* player = playerOf(m_hasPlayerClass);
    CMediaItemPtr item = player ? player->nowPlayingItem() : nullptr;
    return item ? item->title() : std::string();
}

void VaziPodController::releaseCaches()
{
    m_playlists.reset();
    m_artists.reset();
    m_albums.reset();
    m_songs.reset();
    m_playlistsKey = -2;
    m_artistsKey = -2;
    m_albumsKey = -2;
}

void VaziPodController::LibraryChangeHandler()
{
    VaziPodController* controller = GetiPodController();
    if (!controller)
        return;
    controller->releaseCaches();
    if (controller->m_libraryCallback)
        controller->m_libraryCallback();
}

} // namespace vaz
