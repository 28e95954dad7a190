// The device's music player, standing in for the framework's player controller: a queue of the library's songs, the
// now-playing item, play, pause, stop, skips, repeat and shuffle with the framework's numbers, and its two
// notifications. Songs decode on a thread of the player's own into a ring that the audio output adds after the
// engine's mix (IAudioMixSource), so the game's volumes and pauses never touch them.
//
// Commands come from the main thread (any thread is safe); notifications are posted to the notification centre and
// reach observers on the main thread only. A track's end moves on by the repeat mode once its last frame was heard.
#pragma once

#include "platform/IAudioMixSource.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <random>
#include <thread>
#include <vector>

namespace platform
{

class CAudioRing;
class CMediaItem;
class CMediaItemCollection;

//! The framework's playback states.
enum EMusicPlaybackState
{
    MUSIC_PLAYBACK_STOPPED = 0,
    MUSIC_PLAYBACK_PLAYING = 1,
    MUSIC_PLAYBACK_PAUSED = 2,
    MUSIC_PLAYBACK_INTERRUPTED = 3,
    MUSIC_PLAYBACK_SEEKING_FORWARD = 4,
    MUSIC_PLAYBACK_SEEKING_BACKWARD = 5
};

//! The framework's repeat modes; the default is the user's setting, which here is no repeat.
enum EMusicRepeatMode
{
    MUSIC_REPEAT_DEFAULT = 0,
    MUSIC_REPEAT_NONE = 1,
    MUSIC_REPEAT_ONE = 2,
    MUSIC_REPEAT_ALL = 3
};

//! The framework's shuffle modes; the default is the user's setting, which here is off.
enum EMusicShuffleMode
{
    MUSIC_SHUFFLE_DEFAULT = 0,
    MUSIC_SHUFFLE_OFF = 1,
    MUSIC_SHUFFLE_SONGS = 2,
    MUSIC_SHUFFLE_ALBUMS = 3
};

//! Posted (object: the player) when playbackState changed.
extern const char* const kMusicPlayerPlaybackStateDidChangeNotification;
//! Posted (object: the player) when nowPlayingItem changed.
extern const char* const kMusicPlayerNowPlayingItemDidChangeNotification;

class CMusicPlayerController : public IAudioMixSource
{
public:
    using ItemPtr = std::shared_ptr<const CMediaItem>;
    using CollectionPtr = std::shared_ptr<const CMediaItemCollection>;

    //! Frames the ring holds ahead of the output (about a second at 32000 Hz): a loaded machine may keep the
    //! decoder from its work for a while without a gap being heard. Commands discard it, so it delays none.
    static constexpr int kRingFrames = 32768;

    //! Whether the platform has a music player: only with a music library (a music folder).
    static bool isAvailable();
    //! The shared player, made on first use; null while there is no music library.
    static CMusicPlayerController* iPodMusicPlayer();

    //! A player of its own (the shared one is one of these): stopped, empty queue, attached to the audio output.
    CMusicPlayerController();
    ~CMusicPlayerController() override;
    CMusicPlayerController(const CMusicPlayerController&) = delete;
    CMusicPlayerController& operator=(const CMusicPlayerController&) = delete;

    //! One of EMusicPlaybackState.
    int playbackState() const;
    //! The song being played, paused on or next to play; null with an empty queue or after the queue ran out.
    ItemPtr nowPlayingItem() const;

    //! Plays the now-playing item (the queue's first when there is none); nothing with an empty queue.
    void play();
    //! Holds playback where it is; only while playing.
    void pause();
    //! Ends playback; play starts the now-playing item again from its start.
    void stop();
    //! The next song of the play order; past the last one the player stops (repeat all: the first song).
    void skipToNextItem();
    //! The previous song; before the first one the first song again (repeat all: the last song).
    void skipToPreviousItem();

    //! The collection's songs become the queue, its first (in play order) the now-playing item, from its start; the
    //! playback state stays. Null or empty: an empty queue, stopped.
    void setQueueWithItemCollection(const CollectionPtr& collection);
    //! Moves to item, from its start, when the queue holds it (by identity); otherwise nothing.
    void setNowPlayingItem(const ItemPtr& item);

    int repeatMode() const;
    //! 0 to 3 (EMusicRepeatMode); other values are ignored.
    void setRepeatMode(int mode);
    int shuffleMode() const;
    //! 0 to 3 (EMusicShuffleMode); a new mode makes a new play order that starts at the now-playing item. Other
    //! values are ignored.
    void setShuffleMode(int mode);

    //! Notifications are posted while begins outnumber ends.
    void beginGeneratingPlaybackNotifications();
    void endGeneratingPlaybackNotifications();

    //! Audio thread: adds the ring's frames while playing.
    void mixInto(int16_t* frames, int frameCount) override;

    //! Frames decoded and not yet heard (for tests and the benchmark).
    int bufferedFrames() const;

private:
    //! A point in the ring where the next song starts (queue index), or the queue ends (-1).
    struct SBoundary
    {
        uint64_t position;
        int queueIndex;
    };

    void decodeLoop();
    // The following run with m_lock held.
    void restartDecoding();
    void setState(int state);
    void setNowPlaying(int queueIndex);
    void rebuildOrder();
    int orderPosition(int queueIndex) const;
    int indexAfterEnd(int queueIndex) const;
    void publishHeardBoundaries();
    void post(const char* name) const;

    mutable std::mutex m_lock;
    std::condition_variable m_wake;
    std::unique_ptr<CAudioRing> m_ring;
    std::vector<ItemPtr> m_queue;
    //! The play order: queue indices.
    std::vector<int> m_order;
    //! Queue index of the now-playing item, -1 for none.
    int m_nowPlaying = -1;
    int m_state = MUSIC_PLAYBACK_STOPPED;
    //! The state as the audio thread reads it.
    std::atomic<int> m_audibleState{MUSIC_PLAYBACK_STOPPED};
    int m_repeat = MUSIC_REPEAT_DEFAULT;
    int m_shuffle = MUSIC_SHUFFLE_DEFAULT;
    int m_notifying = 0;
    //! Raised by every command that changes what is to be decoded; the decoder starts over when it sees a new one.
    uint64_t m_generation = 0;
    std::deque<SBoundary> m_boundaries;
    std::mt19937 m_random;
    bool m_quit = false;
    std::thread m_decoder;
};

} // namespace platform
