// The manager of the user's own music library. It sets the sound engine up for the game (interruptible music
// group, 3D parameters, player callbacks) and destroys the engine with itself. No music library is reachable on
// this platform yet: the player queries answer "not playing".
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

    //! True when the music player is available and playing; there is none yet.
    bool Ipod_IsPlaying() const { return false; }
    void Ipod_Pause() {}
    void Ipod_Play() {}
    void Ipod_Previous() {}
    void Ipod_Next() {}
    void SetRepeatModeToAll() {}

private:
    vaz::VazIphone* m_pEngine = nullptr;
};
