// The engine object of this platform: the engine singleton with the platform layer's internal object, and the
// music-library calls handed to the layer's controller. Like the layer itself they act on the one engine whatever
// object they are called on, so they are static; without an internal object or a controller they give their
// defaults (0, false, state 3, the empty string, nothing done).
#pragma once

#include "sound/VazEngine.h"

#include <string>

namespace vaz
{

class VazIphoneInternal;

class VazIphone : public VazEngine
{
public:
    //! The singleton; on first use the platform engine and its internal object.
    static VazIphone* GetVazEngine();
    static void DestroyVazEngine();
    //! Resumes the output so the engine can be torn down with it running.
    ~VazIphone() override;

    void SetInterruptableGroup(unsigned groupMask);
    void SetiPodPlayerStateChangedCallback(void (*callback)(int));
    void SetiPodPlayerNowPlayingChangedCallback(void (*callback)());
    void SetiPodLibraryChangedCallback(void (*callback)());

    //! True when the controller exists and the platform has a music player.
    static bool iPod_IsAvailable();
    //! 0 playing, 1 paused, 2 stopped, 3 anything else.
    static int iPod_GetPlaybackState();
    static void iPod_Play();
    static void iPod_Pause();
    static void iPod_Next();
    static void iPod_Previous();
    static void iPod_SetRepeat(int mode);
    static void iPod_SetShuffle(int mode);
    //! list -1 counts the lists themselves, a list in range its songs.
    static int iPod_GetPlaylistCount(int list);
    static int iPod_GetArtistCount(int list);
    static int iPod_GetAlbumCount(int list);
    static int iPod_GetSongCount();
    //! Queue a list's songs at item; playback does not start.
    static void iPod_SetPlaylist(int list, int item);
    static void iPod_SetArtist(int list, int item);
    static void iPod_SetAlbum(int list, int item);
    static void iPod_SetSongs(int item);
    //! UTF-8; item -1 names the list itself.
    static std::string iPod_GetPlaylistName(int list, int item);
    static std::string iPod_GetArtistName(int list, int item);
    static std::string iPod_GetAlbumName(int list, int item);
    static std::string iPod_GetSongName(int item);
    static std::string iPod_GetNowPlayingItemTitle();

    //! The platform internal object, or null.
    static VazIphoneInternal* GetInternal();
};

} // namespace vaz
