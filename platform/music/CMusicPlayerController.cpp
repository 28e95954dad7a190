#include "platform/music/CMusicPlayerController.h"

#include "platform/CAudioOutputUnit.h"
#include "platform/music/CAudioRing.h"
#include "platform/music/CMediaItem.h"
#include "platform/music/CMediaItemCollection.h"
#include "platform/music/CMediaLibrary.h"
#include "platform/music/CNotificationCenter.h"
#include "platform/music/CSongDecoder.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>

namespace platform
{

const char* const kMusicPlayerPlaybackStateDidChangeNotification =
    "MPMusicPlayerControllerPlaybackStateDidChangeNotification";
const char* const kMusicPlayerNowPlayingItemDidChangeNotification =
    "MPMusicPlayerControllerNowPlayingItemDidChangeNotification";

namespace
{
// Frames decoded between looks at the commands: 1/16 s, well inside the ring.
constexpr int kDecodeFrames = 2048;
// How long the decoder sleeps while the ring is full or nothing is to be decoded: the output drains a full ring in
// a quarter second, so this keeps it topped up and notices heard song ends within a few milliseconds.
constexpr auto kIdleWait = std::chrono::milliseconds(4);
} // namespace

bool CMusicPlayerController::isAvailable()
{
    return CMediaLibrary::defaultMediaLibrary() != nullptr;
}

CMusicPlayerController* CMusicPlayerController::iPodMusicPlayer()
{
    if (!isAvailable())
        return nullptr;
    static CMusicPlayerController shared;
    return &shared;
}

CMusicPlayerController::CMusicPlayerController() : m_ring(std::make_unique<CAudioRing>(kRingFrames))
{
    m_decoder = std::thread([this] { decodeLoop(); });
    CAudioOutputUnit::attachMixSource(this);
}

CMusicPlayerController::~CMusicPlayerController()
{
    CAudioOutputUnit::detachMixSource(this);
    {
        std::lock_guard<std::mutex> hold(m_lock);
        m_quit = true;
    }
    m_wake.notify_all();
    m_decoder.join();
}

int CMusicPlayerController::playbackState() const
{
    std::lock_guard<std::mutex> hold(m_lock);
    return m_state;
}

CMusicPlayerController::ItemPtr CMusicPlayerController::nowPlayingItem() const
{
    std::lock_guard<std::mutex> hold(m_lock);
    return m_nowPlaying >= 0 ? m_queue[static_cast<size_t>(m_nowPlaying)] : nullptr;
}

void CMusicPlayerController::post(const char* name) const
{
    if (m_notifying > 0)
        CNotificationCenter::defaultCenter().postNotification(name, this);
}

void CMusicPlayerController::setState(int state)
{
    if (state == m_state)
        return;
    m_state = state;
    m_audibleState.store(state, std::memory_order_release);
    post(kMusicPlayerPlaybackStateDidChangeNotification);
}

void CMusicPlayerController::setNowPlaying(int queueIndex)
{
    const ItemPtr before = m_nowPlaying >= 0 ? m_queue[static_cast<size_t>(m_nowPlaying)] : nullptr;
    m_nowPlaying = queueIndex;
    const ItemPtr after = queueIndex >= 0 ? m_queue[static_cast<size_t>(queueIndex)] : nullptr;
    if (before != after)
        post(kMusicPlayerNowPlayingItemDidChangeNotification);
}

void CMusicPlayerController::restartDecoding()
{
    // What was decoded for the old place is not heard, and its song ends do not move the new one.
    m_ring->discardAll();
    m_boundaries.clear();
    ++m_generation;
    m_wake.notify_all();
}

void CMusicPlayerController::play()
{
    std::lock_guard<std::mutex> hold(m_lock);
    if (m_queue.empty())
        return;
    const bool wasStopped = m_state == MUSIC_PLAYBACK_STOPPED;
    if (m_nowPlaying < 0)
        setNowPlaying(m_order.front());
    setState(MUSIC_PLAYBACK_PLAYING);
    // A stopped player decodes nothing: the song starts now.
    if (wasStopped)
        restartDecoding();
}

void CMusicPlayerController::pause()
{
    std::lock_guard<std::mutex> hold(m_lock);
    if (m_state == MUSIC_PLAYBACK_PLAYING)
        setState(MUSIC_PLAYBACK_PAUSED);
}

void CMusicPlayerController::stop()
{
    std::lock_guard<std::mutex> hold(m_lock);
    if (m_state == MUSIC_PLAYBACK_STOPPED)
        return;
    setState(MUSIC_PLAYBACK_STOPPED);
    restartDecoding();
}

void CMusicPlayerController::skipToNextItem()
{
    std::lock_guard<std::mutex> hold(m_lock);
    if (m_queue.empty())
        return;
    int position = m_nowPlaying >= 0 ? orderPosition(m_nowPlaying) + 1 : 0;
    if (position >= static_cast<int>(m_order.size()))
    {
        if (m_repeat != MUSIC_REPEAT_ALL)
        {
            // Past the last song the queue has run out.
            setNowPlaying(-1);
            setState(MUSIC_PLAYBACK_STOPPED);
            restartDecoding();
            return;
        }
        position = 0;
    }
    setNowPlaying(m_order[static_cast<size_t>(position)]);
    restartDecoding();
}

void CMusicPlayerController::skipToPreviousItem()
{
    std::lock_guard<std::mutex> hold(m_lock);
    if (m_queue.empty())
        return;
    int position = m_nowPlaying >= 0 ? orderPosition(m_nowPlaying) - 1 : 0;
    if (position < 0)
        position = m_repeat == MUSIC_REPEAT_ALL ? static_cast<int>(m_order.size()) - 1 : 0;
    setNowPlaying(m_order[static_cast<size_t>(position)]);
    restartDecoding();
}

void CMusicPlayerController::setQueueWithItemCollection(const CollectionPtr& collection)
{
    std::lock_guard<std::mutex> hold(m_lock);
    const ItemPtr before = m_nowPlaying >= 0 ? m_queue[static_cast<size_t>(m_nowPlaying)] : nullptr;
    m_queue.clear();
    if (collection)
        for (const ItemPtr& item : collection->items())
            if (item)
                m_queue.push_back(item);
    m_nowPlaying = -1;
    rebuildOrder();
    const ItemPtr after = m_queue.empty() ? nullptr : m_queue[static_cast<size_t>(m_order.front())];
    m_nowPlaying = m_queue.empty() ? -1 : m_order.front();
    if (before != after)
        post(kMusicPlayerNowPlayingItemDidChangeNotification);
    if (m_queue.empty())
        setState(MUSIC_PLAYBACK_STOPPED);
    restartDecoding();
}

void CMusicPlayerController::setNowPlayingItem(const ItemPtr& item)
{
    std::lock_guard<std::mutex> hold(m_lock);
    if (!item)
        return;
    const auto found = std::find(m_queue.begin(), m_queue.end(), item);
    if (found == m_queue.end())
        return;
    setNowPlaying(static_cast<int>(found - m_queue.begin()));
    restartDecoding();
}

int CMusicPlayerController::repeatMode() const
{
    std::lock_guard<std::mutex> hold(m_lock);
    return m_repeat;
}

void CMusicPlayerController::setRepeatMode(int mode)
{
    if (mode < MUSIC_REPEAT_DEFAULT || mode > MUSIC_REPEAT_ALL)
        return;
    std::lock_guard<std::mutex> hold(m_lock);
    m_repeat = mode;
}

int CMusicPlayerController::shuffleMode() const
{
    std::lock_guard<std::mutex> hold(m_lock);
    return m_shuffle;
}

void CMusicPlayerController::setShuffleMode(int mode)
{
    if (mode < MUSIC_SHUFFLE_DEFAULT || mode > MUSIC_SHUFFLE_ALBUMS)
        return;
    std::lock_guard<std::mutex> hold(m_lock);
    if (mode == m_shuffle)
        return;
    m_shuffle = mode;
    rebuildOrder();
}

void CMusicPlayerController::beginGeneratingPlaybackNotifications()
{
    std::lock_guard<std::mutex> hold(m_lock);
    ++m_notifying;
}

void CMusicPlayerController::endGeneratingPlaybackNotifications()
{
    std::lock_guard<std::mutex> hold(m_lock);
    if (m_notifying > 0)
        --m_notifying;
}

void CMusicPlayerController::rebuildOrder()
{
    const int count = static_cast<int>(m_queue.size());
    m_order.resize(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
        m_order[static_cast<size_t>(i)] = i;
    if (m_shuffle == MUSIC_SHUFFLE_SONGS)
        std::shuffle(m_order.begin(), m_order.end(), m_random);
    else if (m_shuffle == MUSIC_SHUFFLE_ALBUMS)
    {
        // Albums in a random order, each album's songs in queue order.
        std::map<std::string, std::vector<int>> byAlbum;
        std::vector<std::string> albums;
        for (int i = 0; i < count; ++i)
        {
            const std::string& album = m_queue[static_cast<size_t>(i)]->albumTitle();
            if (byAlbum.find(album) == byAlbum.end())
                albums.push_back(album);
            byAlbum[album].push_back(i);
        }
        std::shuffle(albums.begin(), albums.end(), m_random);
        m_order.clear();
        for (const std::string& album : albums)
            m_order.insert(m_order.end(), byAlbum[album].begin(), byAlbum[album].end());
    }
    if (m_nowPlaying < 0)
        return;
    // A new order starts where the player is, so that every song still comes once: the now-playing song first
    // (shuffled by album, its album first, from that song on round to the album's earlier songs).
    if (m_shuffle == MUSIC_SHUFFLE_ALBUMS)
    {
        const std::string& album = m_queue[static_cast<size_t>(m_nowPlaying)]->albumTitle();
        const auto albumEnd =
            std::stable_partition(m_order.begin(), m_order.end(),
                                  [&](int i) { return m_queue[static_cast<size_t>(i)]->albumTitle() == album; });
        std::rotate(m_order.begin(), std::find(m_order.begin(), albumEnd, m_nowPlaying), albumEnd);
    }
    else if (m_shuffle == MUSIC_SHUFFLE_SONGS)
        std::iter_swap(m_order.begin(), std::find(m_order.begin(), m_order.end(), m_nowPlaying));
}

int CMusicPlayerController::orderPosition(int queueIndex) const
{
    const auto found = std::find(m_order.begin(), m_order.end(), queueIndex);
    return found == m_order.end() ? -1 : static_cast<int>(found - m_order.begin());
}

int CMusicPlayerController::indexAfterEnd(int queueIndex) const
{
    if (m_repeat == MUSIC_REPEAT_ONE)
        return queueIndex;
    const int position = orderPosition(queueIndex) + 1;
    if (position < static_cast<int>(m_order.size()))
        return m_order[static_cast<size_t>(position)];
    return m_repeat == MUSIC_REPEAT_ALL && !m_order.empty() ? m_order.front() : -1;
}

void CMusicPlayerController::publishHeardBoundaries()
{
    const uint64_t heard = m_ring->readPosition();
    while (!m_boundaries.empty() && m_boundaries.front().position <= heard)
    {
        const int next = m_boundaries.front().queueIndex;
        m_boundaries.pop_front();
        setNowPlaying(next);
        if (next < 0)
            setState(MUSIC_PLAYBACK_STOPPED);
    }
}

void CMusicPlayerController::mixInto(int16_t* frames, int frameCount)
{
    if (m_audibleState.load(std::memory_order_acquire) == MUSIC_PLAYBACK_PLAYING)
        m_ring->mixInto(frames, frameCount);
    else
        m_ring->skipDiscarded(); // a paused player keeps its place, but a skip's stale frames make room
}

int CMusicPlayerController::bufferedFrames() const
{
    return m_ring->queuedFrames();
}

void CMusicPlayerController::decodeLoop()
{
    CSongDecoder decoder;
    std::vector<int16_t> block(static_cast<size_t>(kDecodeFrames) * 2);
    uint64_t seen = 0;
    // Queue index of the song in the decoder, -1 for none.
    int decoding = -1;
    std::unique_lock<std::mutex> hold(m_lock);

    // Opens the song at queueIndex (-1: none) with the lock released. A song that will not open ends at once and
    // the one after it is tried; a queue where none opens stops instead of spinning. False when a newer command
    // came meanwhile.
    auto openFrom = [&](int queueIndex) -> bool
    {
        const uint64_t generation = m_generation;
        for (size_t failures = 0;;)
        {
            decoding = queueIndex;
            const std::string path = queueIndex >= 0 ? m_queue[static_cast<size_t>(queueIndex)]->path() : std::string();
            hold.unlock();
            decoder.close();
            const bool opened = !path.empty() && decoder.open(path);
            hold.lock();
            if (generation != m_generation)
                return false;
            if (queueIndex < 0 || opened)
                return true;
            int next = ++failures >= m_queue.size() ? -1 : indexAfterEnd(queueIndex);
            if (next == queueIndex)
                next = -1;
            m_boundaries.push_back({m_ring->writePosition(), next});
            queueIndex = next;
        }
    };

    while (!m_quit)
    {
        if (seen != m_generation)
        {
            seen = m_generation;
            m_ring->discardAll();
            m_boundaries.clear();
            // Stopped, the player opens no file (the folder may be gone meanwhile); play starts over.
            openFrom(m_state == MUSIC_PLAYBACK_STOPPED ? -1 : m_nowPlaying);
            continue;
        }
        publishHeardBoundaries();
        if (!decoder.isOpen() || m_ring->freeFrames() < kDecodeFrames)
        {
            m_wake.wait_for(hold, kIdleWait);
            continue;
        }
        const uint64_t generation = m_generation;
        hold.unlock();
        const int frames = decoder.decode(block.data(), kDecodeFrames);
        hold.lock();
        if (generation != m_generation)
            continue;
        if (frames > 0)
        {
            m_ring->write(block.data(), frames);
            continue;
        }
        // The song has been decoded to its end: the next one follows in the ring without a gap, and becomes the
        // now-playing item once the output has played everything before it.
        const int next = indexAfterEnd(decoding);
        m_boundaries.push_back({m_ring->writePosition(), next});
        openFrom(next);
    }
}

} // namespace platform
