// The manager of the user's own music library. It sets the sound engine up for the game (interruptible music
// group, 3D parameters, player callbacks) and destroys the engine with itself. No music library is reachable on
// this platform yet: the player only keeps its playing state, which nothing but Ipod_Play starts, and the library
// queries answer as an empty library (no entries, empty names); the query kinds asked for are kept.
#pragma once

namespace vaz
{
class VazIphone;
}

class VazSoundManager
{
public:
    VazSoundManager() = default;
    //! Destroys the sound engine.
    ~VazSoundManager();
    VazSoundManager(const VazSoundManager&) = delete;
    VazSoundManager& operator=(const VazSoundManager&) = delete;

    //! Sets the engine up for the game: music (group 1) yields to the device's player, distance model 4, Doppler
    //! factor 2.0, speed of sound 1497.0. A null engine is only kept.
    void SetVazEngine(vaz::VazIphone* engine);
    vaz::VazIphone* GetVazEngine() const { return m_pEngine; }

    //! True while the device's player plays.
    bool Ipod_IsPlaying() const { return m_bIpodPlaying; }
    void Ipod_Pause() { m_bIpodPlaying = false; }
    void Ipod_Play() { m_bIpodPlaying = true; }
    void Ipod_Previous() {}
    void Ipod_Next() {}
    void SetRepeatModeToAll() {}

    //! Lists the library by kind: 1 playlists, 2 artists, 3 albums, 4 songs.
    void Ipod_SetMainQueryType(int type);
    //! 1 to 3 while a list of playlists, artists or albums is shown, 4 to 7 while a list of songs is; 0 before any
    //! query.
    int Ipod_GetSubQueryType() const { return m_nSubQueryType; }
    //! Opens the songs of entry index of the shown playlists, artists or albums.
    void Ipod_SetSubQueryType(int index);
    //! Entries of the shown list.
    int Ipod_GetCount() const { return 0; }
    //! Name of an entry (UTF-8); empty outside the list.
    const char* Ipod_GetName(int /*index*/) const { return ""; }
    //! Starts the device player on song index of the shown list; nothing without a library.
    void Ipod_SetNowPlayingItem(int /*index*/) {}
    //! Title of the playing song (UTF-8); empty when nothing plays.
    const char* Ipod_GetNowPlayingItemName() const { return ""; }
    int Ipod_GetMainQueryType() const { return m_nMainQueryType; }

private:
    vaz::VazIphone* m_pEngine = nullptr;
    bool m_bIpodPlaying = false;
    int m_nMainQueryType = 0;
    int m_nSubQueryType = 0;
};
