// The engine object of this platform: the engine singleton with the platform layer's internal object, and the
// music-library calls (which give their defaults: no music-library controller exists here yet).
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

    bool iPod_IsAvailable();
    int iPod_GetPlaybackState();
    void iPod_Play() {}
    void iPod_Pause() {}
    void iPod_Next() {}
    void iPod_Previous() {}
    void iPod_SetRepeat(int) {}
    void iPod_SetShuffle(int) {}
    int iPod_GetPlaylistCount(int) { return 0; }
    int iPod_GetArtistCount(int) { return 0; }
    int iPod_GetAlbumCount(int) { return 0; }
    int iPod_GetSongCount() { return 0; }
    void iPod_SetPlaylist(int, int) {}
    void iPod_SetArtist(int, int) {}
    void iPod_SetSongs(int) {}
    std::string iPod_GetPlaylistName(int, int) { return std::string(); }
    std::string iPod_GetArtistName(int, int) { return std::string(); }
    std::string iPod_GetAlbumName(int, int) { return std::string(); }
    std::string iPod_GetSongName(int) { return std::string(); }
    std::string iPod_GetNowPlayingItemTitle() { return std::string(); }

    //! The platform internal object, or null.
    static VazIphoneInternal* GetInternal();
};

} // namespace vaz
