// The platform layer of the sound engine's internal object: the audio session, the interruption latch, ducking
// under the device's music player and the music-library controller.
#pragma once

#include "sound/Mutex.h"
#include "sound/VazEngineInternal.h"

#include <string>

namespace vaz
{

class VaziPodController;

//! Set while the layer believes the device's music player plays.
extern bool g_bPlayerIpod;

//! Player states given to the player-state callback.
enum VazPlayerState
{
    VAZ_PLAYER_PLAYING = 0,
    VAZ_PLAYER_PAUSED = 1,
    VAZ_PLAYER_STOPPED = 2,
    VAZ_PLAYER_OTHER = 3
};

//! The platform's playback states of the music player.
enum PlatformPlaybackState
{
    PLATFORM_PLAYBACK_STOPPED = 0,
    PLATFORM_PLAYBACK_PLAYING = 1,
    PLATFORM_PLAYBACK_PAUSED = 2,
    PLATFORM_PLAYBACK_INTERRUPTED = 3,
    PLATFORM_PLAYBACK_SEEKING_FORWARD = 4,
    PLATFORM_PLAYBACK_SEEKING_BACKWARD = 5
};

class VazIphoneInternal : public VazEngineInternal
{
public:
    //! The ambient-sound category, "ambi".
    static const uint32_t kCategoryAmbient = 0x616d6269u;

    VazIphoneInternal();
    ~VazIphoneInternal() override;

    //! The instance (of this kind), created on first use.
    static VazIphoneInternal* GetVazEngineInternal();

    void UpdateSources() override;
    void UpdateEmitters(float step) override;
    void KillEmitter(EmitterObj* emitter) override;
    using VazEngineInternal::KillEmitter;
    void SetGroupGain(unsigned groupMask, float gain, float time) override;

    void ForceUpdateEmitters(bool stopOneShots);
    void ForceResumeForDelete();
    void endInterruption();

    static void interruptionListenerCallback(void* userData, unsigned long state);
    static void iPodStateChanged(int platformState);
    static void iPodSongChanged();
    static void iPodLibraryChanged();
    static int MapPlayerState(int platformState);

    // Inspection for tests and the facade.
    int GetNestingCount() const { return m_nesting; }
    bool IsFirstInterruption() const { return m_firstInterruption; }
    float GetLockedOutTime() const { return m_lockedOutTime; }
    int GetLockedOutCount() const { return m_lockedOutCount; }
    bool IsDevicePlayerPlaying() const { return m_devicePlayerPlaying; }
    float GetSavedGain(int group) const { return m_savedGains[group]; }
    VaziPodController* GetController() const { return m_controller; }

    unsigned m_interruptibleMask = 0;
    void (*m_playerStateCallback)(int) = nullptr;
    void (*m_nowPlayingCallback)() = nullptr;
    void (*m_libraryCallback)() = nullptr;

private:
    void applyBaseGroupGain(unsigned groupMask, float gain, float time);
    void resumeSessionAndOutput(uint32_t category);
    void releaseLatch();

    int m_nesting = 0;
    bool m_firstInterruption = false;
    float m_lockedOutTime = 0.0f;
    int m_lockedOutCount = 0;
    Mutex m_lock;
    //! True while the interruption listener holds m_lock.
    bool m_latched = false;
    VaziPodController* m_controller = nullptr;
    bool m_devicePlayerPlaying = false;
    float m_savedGains[kGroups];
    uint32_t m_savedCategory = kCategoryAmbient;
};

} // namespace vaz
