// The game's sound manager: plays sound effects, channel sounds, music tracks and voice lines by sound id over the
// sound engine, keeps their handles by id, sets the volumes by group and runs the music dip under jingles.
#pragma once

#include "sound/Handle.h"

#include <map>

namespace vaz
{
class VazEngine;
class VazIphone;
} // namespace vaz

class CVazManager
{
public:
    //! Engine groups of the kinds and their masks.
    static const int GROUP_MUSIC = 1;
    static const int GROUP_SOUND = 2;
    static const int GROUP_CHANNEL_DATA = 5;
    static const unsigned MASK_MUSIC = 1u << GROUP_MUSIC;
    static const unsigned MASK_SOUND = 1u << GROUP_SOUND;
    //! The id whose play starts the music dip, and the dip's fade-in then.
    static const int SOUND_BOSS_WIN = 297;
    static const int SOUND_DRAGON_LASER = 333;
    //! The fixed engine step of one game frame.
    static constexpr float UPDATE_STEP = 1.0f / 15.0f;
    //! Quarter-second buffers in the voice ring of a music track or voice line: the engine tops the ring up by one
    //! buffer per update, so a long track keeps up to three seconds queued and rides out a frame that stalls while
    //! a screen loads. Sound effects keep the engine's default ring of three.
    static constexpr int STREAM_BUFFERS = 13;

    //! Sound switch off, music switch on, nothing loaded; becomes the process-wide instance.
    CVazManager();
    //! Drops every handle; the engine itself is left alone.
    ~CVazManager();
    CVazManager(const CVazManager&) = delete;
    CVazManager& operator=(const CVazManager&) = delete;

    //! The process-wide sound manager, or null before it exists.
    static CVazManager* GetVaz() { return m_pVaz; }

    void SetSoundSwitch(bool on) { m_bSoundOn = on; }
    bool GetSoundSwitch() const { return m_bSoundOn; }
    //! With the sound switch on: takes the engine, starts it and empties the maps.
    void Init();
    bool IsInitialized() const { return m_pEngine != nullptr; }
    vaz::VazIphone* GetEngine() const { return m_pEngine; }

    void PlaySound(int id, bool loop = false, float fadeIn = 0.0f);
    void PlaySoundRef(int id, bool loop = false, float fadeIn = 0.0f);
    vaz::EmitterHandle PlaySoundChannel(int id, bool loop = false, float fadeIn = 0.0f);
    void PlayMusic(int id, bool loop = false, float fadeIn = 0.0f);
    //! Plays the current music id again (no fade).
    void PlayMusic(bool loop);
    void PlayVoice(int id, bool loop = false);
    //! Starts the music dip: the track is silent for four updates and fades back in over fadeIn seconds.
    void FadeOutMusic(float fadeIn);

    void StopSound(int id, bool unload, float fade);
    void StopSoundRef(int id, bool unload, float fade);
    void StopSoundChannel(int id, bool unused, float fade);
    void ResumeSound(int id);
    void StopEmitter(vaz::EmitterHandle& emitter, float fade);
    void StopMusic();
    void StopMusic(int id, bool unused, float fade);
    void PauseCurMusic(float fade);
    void ResumeCurMusic(float fade);
    void StopVoice();
    void StopVoice(int id, bool unused);
    void PauseSound();
    void ResumeSound();
    void StopAllSound();
    void StopAllAudio();
    //! Pauses every group and raises the paused flag.
    void PauseAll();
    //! Clears the paused flag and resumes every group.
    void UnpauseAll();
    //! Set while all sounds are paused.
    bool IsPaused() const { return m_bPaused; }
    //! Stops and drops every sound and releases every data source of the engine.
    void UnLoadSound(int, int);

    bool IsSoundPlaying(int id);
    bool IsVoicePlaying();
    void SetMasterVolume(float v);
    void SetSoundVolume(float v);
    void SetMusicVolume(float v);
    int GetMasterVolume();
    int GetMusicVolume();
    //! The sound-effect group's gain target (0 without an engine).
    float GetSoundGain();

    //! With the sound switch on: the engine update with the fixed step, then the music dip. The argument is unused.
    void Update(float unused);

    vaz::EmitterHandle LoadSound(int id);
    vaz::DataHandle LoadSoundChannel(int id);
    vaz::EmitterHandle LoadMusic(int id);
    vaz::EmitterHandle LoadVoice(int id);

    int GetCurrentMusicId() const { return m_nCurMusic; }
    void SetCurrentMusicId(int id) { m_nCurMusic = id; }
    int GetCurrentVoiceId() const { return m_nCurVoice; }
    int GetDipStep() const { return m_nDipStep; }
    int GetSoundRefCount(int id) { return validId(id) ? m_soundRefs[id] : 0; }
    //! The emitters of the id's channel data, a released channel's too until the engine lets it go (0 before the
    //! id is first played as a channel, or without an engine).
    int GetChannelEmitterCount(int id);
    //! The emitter kept for an id as a sound effect, music track or voice line (the invalid handle when none).
    vaz::EmitterHandle GetSoundEmitter(int id) { return validId(id) ? m_soundEmitters[id] : vaz::EmitterHandle(); }
    vaz::EmitterHandle GetMusicEmitter(int id) { return validId(id) ? m_musicEmitters[id] : vaz::EmitterHandle(); }
    vaz::EmitterHandle GetVoiceEmitter(int id) { return validId(id) ? m_voiceEmitters[id] : vaz::EmitterHandle(); }

private:
    //! False (with a log line) for ids outside the table.
    static bool validId(int id);
    //! The file of the id as a data source of the group (an empty source when it cannot be read).
    vaz::DataHandle loadData(int id, int group);
    //! Loads the id's data into dataMap and makes its emitter (priority, group, a voice ring of `buffers`, 0 for
    //! the engine's default) in emitterMap.
    vaz::EmitterHandle loadWithEmitter(int id, std::map<int, vaz::DataHandle>& dataMap,
                                       std::map<int, vaz::EmitterHandle>& emitterMap, int dataGroup, int priority,
                                       int group, int buffers);
    void startDip(float fadeIn);
    //! One of the engine's group operations on the mask, without a fade (nothing without an engine).
    void forGroups(unsigned mask, void (vaz::VazEngine::*operation)(unsigned, float));
    void dropMusic(int id);
    void clearMaps();

    static CVazManager* m_pVaz;

    int m_nCurMusic = -1;
    int m_nDipStep = -1;
    float m_fDipFadeIn = 0.0f;
    vaz::VazIphone* m_pEngine = nullptr;
    int m_nCurVoice = -1;
    bool m_bSoundOn = false;
    bool m_bMusicOn = true;
    bool m_bPaused = false;
    std::map<int, vaz::EmitterHandle> m_soundEmitters;
    std::map<int, int> m_soundRefs;
    std::map<int, vaz::DataHandle> m_soundData;
    std::map<int, vaz::EmitterHandle> m_musicEmitters;
    std::map<int, vaz::DataHandle> m_musicData;
    std::map<int, vaz::EmitterHandle> m_voiceEmitters;
    std::map<int, vaz::DataHandle> m_voiceData;
    vaz::EmitterHandle m_channelEmitter;
};
