// The manager of the user's own music library. It sets the sound engine up for the game (interruptible music
// group, 3D parameters, player callbacks) and destroys the engine with itself. No music library is reachable on
// this platform yet: the player only keeps its playing state, which nothing but Ipod_Play starts.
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

private:
    vaz::VazIphone* m_pEngine = nullptr;
    bool m_bIpodPlaying = false;
};
