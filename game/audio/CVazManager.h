// The game's sound manager: a placeholder until sound lands. It plays nothing yet; the sound switch, the
// initialised mark and the group gains are kept, so volume queries answer what was set.
#pragma once

class CVazManager
{
public:
    //! Sound switch off, nothing loaded; becomes the process-wide instance.
    CVazManager();
    //! Stops being the process-wide instance.
    ~CVazManager();

    CVazManager(const CVazManager&) = delete;
    CVazManager& operator=(const CVazManager&) = delete;

    //! The process-wide sound manager, or null before it exists.
    static CVazManager* GetVaz() { return m_pVaz; }

    //! While the switch is off, Init and Update do nothing.
    void SetSoundSwitch(bool on) { m_bSoundSwitch = on; }
    bool GetSoundSwitch() const { return m_bSoundSwitch; }

    //! With the switch on, starts the sound engine; marks the manager initialised.
    void Init();
    bool IsInitialized() const { return m_bInitialized; }
    //! With the switch on, advances the sound engine by one step; the argument is not used.
    void Update(float /*unused*/) {}

    //! Gains from a volume v in 0..1: the master gain is v squared, the music gain v, the sound-effect gain v squared.
    void SetMasterVolume(float v) { m_fMasterGain = v * v; }
    void SetMusicVolume(float v) { m_fMusicGain = v; }
    void SetSoundVolume(float v) { m_fSoundGain = v * v; }
    //! The gains as whole percentages (gain x 100, truncated).
    int GetMasterVolume() const { return static_cast<int>(m_fMasterGain * 100.0f); }
    int GetMusicVolume() const { return static_cast<int>(m_fMusicGain * 100.0f); }
    float GetSoundGain() const { return m_fSoundGain; }

    void PauseCurMusic(float /*fade*/) {}
    void ResumeCurMusic(float /*fade*/) {}
    //! Pause or resume every emitter of the sound-effect group.
    void PauseSound() {}
    void ResumeSound() {}
    void StopAllAudio() {}

    //! Plays a sound effect or a music by sound id (the index into the sound file table), looping when asked.
    void PlaySound(int /*id*/, bool /*loop*/ = false, float /*unused*/ = 0.0f) {}
    //! Remembers id as the current music (what a checkpoint keeps); the sound engine plays it once it lands.
    void PlayMusic(int id, bool /*loop*/ = false, float /*unused*/ = 0.0f) { m_nCurMusicID = id; }
    void StopMusic() { m_nCurMusicID = -1; }
    void StopSound(int /*id*/, bool /*unused*/, float /*fade*/) {}
    void StopAllSound() {}
    void PlayVoice(int /*id*/, bool /*loop*/) {}
    //! The sound id of the music started last, -1 when none plays.
    int GetCurMusicID() const { return m_nCurMusicID; }
    bool IsVoicePlaying() const { return false; }
    void StopVoice() {}
    //! Releases every loaded sound and data source.
    void UnLoadSound(int, int) {}

private:
    static CVazManager* m_pVaz;

    bool m_bSoundSwitch = false;
    int m_nCurMusicID = -1;
    bool m_bInitialized = false;
    float m_fMasterGain = 1.0f;
    float m_fMusicGain = 1.0f;
    float m_fSoundGain = 1.0f;
};
