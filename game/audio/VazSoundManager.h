// The manager of the user's own music library: a placeholder until sound lands (no music player is reachable yet).
#pragma once

namespace vaz
{
class VazIphone;
}

class VazSoundManager
{
public:
    //! Hooks the music player to the sound engine; the engine is only kept for now (may be null).
    void SetVazEngine(vaz::VazIphone* engine) { m_pEngine = engine; }
    vaz::VazIphone* GetVazEngine() const { return m_pEngine; }

    //! True when the music player is available and playing; there is none yet.
    bool Ipod_IsPlaying() const { return false; }
    void Ipod_Pause() {}
    void Ipod_Play() {}

private:
    vaz::VazIphone* m_pEngine = nullptr;
};
