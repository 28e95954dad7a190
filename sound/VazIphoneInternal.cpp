// Platform sound layer: audio session, interruption latch and ducking.
#include "sound/VazIphoneInternal.h"

#include "platform/CAudioSession.h"
#include "sound/DriverInterface.h"
#include "sound/EmitterObj.h"
#include "sound/VazAlloc.h"
#include "sound/VaziPodController.h"

#include "engine/os/Printer.h"

#include <string>

namespace vaz
{

bool g_bPlayerIpod = false;

VazIphoneInternal::VazIphoneInternal()
{
    for (float& gain : m_savedGains)
        gain = 1.0f;
    m_controller = VaziPodController::GetiPodController();
    if (m_controller)
    {
        m_controller->Init(iPodStateChanged, iPodSongChanged, iPodLibraryChanged);
        m_controller->GetPlaylistCount(-1); // fills the playlists cache
    }
    platform::CAudioSession& session = platform::CAudioSession::shared();
    session.initialize(interruptionListenerCallback, this);
    session.setCategory(m_savedCategory);
    session.setActive(true);
}

VazIphoneInternal::~VazIphoneInternal()
{
    platform::CAudioSession::shared().removeListener(this);
    VazDelete(m_controller);
    m_controller = nullptr;
    if (m_latched)
        m_lock.Unlock(); // still latched by an interruption
}

VazIphoneInternal* VazIphoneInternal::GetVazEngineInternal()
{
    return static_cast<VazIphoneInternal*>(
        getOrCreate([]() -> VazEngineInternal* { return VazNew<VazIphoneInternal>(); }));
}

void VazIphoneInternal::resumeSessionAndOutput(uint32_t category)
{
    platform::CAudioSession& session = platform::CAudioSession::shared();
    session.setCategory(category);
    session.setActive(true);
    if (m_driver)
        m_driver->Resume();
}

void VazIphoneInternal::interruptionListenerCallback(void* userData, unsigned long state)
{
    auto* self = static_cast<VazIphoneInternal*>(userData);
    if (!self)
        return;
    if (state == 1)
    {
        if (self->m_nesting == 0)
        {
            self->m_firstInterruption = true;
            self->m_lockedOutTime = 0.0f;
            // A begin that finds the latch already held (a nested begin after an end) must not take it again.
            if (!self->m_latched)
            {
                self->m_lock.Lock();
                self->m_latched = true;
            }
            platform::CAudioSession::shared().setActive(false);
            if (self->m_driver)
                self->m_driver->Suspend();
        }
        ++self->m_nesting;
        self->m_lockedOutCount = 0;
    }
    else if (state == 0)
        self->endInterruption();
}

void VazIphoneInternal::endInterruption()
{
    if (m_firstInterruption)
    {
        // The lock stays held: the forced resume of the update releases it.
        m_firstInterruption = false;
        m_nesting = -1;
        return;
    }
    if (--m_nesting == 0)
    {
        m_firstInterruption = false;
        resumeSessionAndOutput(m_savedCategory);
        ForceUpdateEmitters(true);
        releaseLatch();
    }
}

void VazIphoneInternal::UpdateEmitters(float step)
{
    if (m_lock.TryLock())
    {
        VazEngineInternal::UpdateEmitters(step);
        m_lock.Unlock();
        return;
    }
    m_lockedOutTime += step;
    if (m_firstInterruption)
        return;
    if (m_lockedOutTime > 0.5f)
    {
        m_lockedOutTime = 0.0f;
        if (++m_lockedOutCount > 2)
        {
            m_lockedOutCount = 0;
            if (m_nesting != 0)
            {
                m_firstInterruption = false;
                m_nesting = 0;
                resumeSessionAndOutput(m_savedCategory);
                releaseLatch();
            }
        }
    }
}

void VazIphoneInternal::releaseLatch()
{
    if (!m_latched)
        return;
    m_latched = false;
    m_lock.Unlock();
}

void VazIphoneInternal::UpdateSources()
{
    if (m_nesting != 0)
        return;
    VazEngineInternal::UpdateSources();
}

void VazIphoneInternal::KillEmitter(EmitterObj* emitter)
{
    if (m_nesting == 0)
    {
        VazEngineInternal::KillEmitter(emitter);
        return;
    }
    // The voice goes with the output briefly running.
    resumeSessionAndOutput(kCategoryAmbient);
    VazEngineInternal::KillEmitter(emitter);
    platform::CAudioSession::shared().setActive(false);
    if (m_driver)
        m_driver->Suspend();
}

void VazIphoneInternal::ForceUpdateEmitters(bool stopOneShots)
{
    m_masterFader.Set(0.0f, 1.0f, 0.5f);
    for (Handlable* item : m_emitters)
    {
        auto* emitter = static_cast<EmitterObj*>(item);
        emitter->SetGainModifier(0.0f);
        if (stopOneShots && !emitter->GetLoop())
            emitter->Stop(0.0f);
        emitter->Update(100.0f);
    }
}

void VazIphoneInternal::ForceResumeForDelete()
{
    resumeSessionAndOutput(kCategoryAmbient);
}

void VazIphoneInternal::applyBaseGroupGain(unsigned groupMask, float gain, float time)
{
    VazEngineInternal::SetGroupGain(groupMask, gain, time);
}

void VazIphoneInternal::SetGroupGain(unsigned groupMask, float gain, float time)
{
    // The game wants its own sound in a group that yields to the device's player.
    if ((groupMask & m_interruptibleMask) != 0 && gain > 0.0f && m_controller)
        m_controller->Pause();
    if (m_devicePlayerPlaying)
    {
        for (int g = 0; g < kGroups; ++g)
            if (groupMask & (1u << g))
                m_savedGains[g] = gain;
        applyBaseGroupGain(groupMask & ~m_interruptibleMask, gain, time);
        return;
    }
    applyBaseGroupGain(groupMask, gain, time);
}

int VazIphoneInternal::MapPlayerState(int platformState)
{
    switch (platformState)
    {
    case PLATFORM_PLAYBACK_PLAYING:
    case PLATFORM_PLAYBACK_SEEKING_FORWARD:
    case PLATFORM_PLAYBACK_SEEKING_BACKWARD:
        return VAZ_PLAYER_PLAYING;
    case PLATFORM_PLAYBACK_PAUSED:
    case PLATFORM_PLAYBACK_INTERRUPTED:
        return VAZ_PLAYER_PAUSED;
    case PLATFORM_PLAYBACK_STOPPED:
        return VAZ_PLAYER_STOPPED;
    default:
        return VAZ_PLAYER_OTHER;
    }
}

void VazIphoneInternal::iPodStateChanged(int platformState)
{
    auto* self = static_cast<VazIphoneInternal*>(s_vazEngineInternal);
    if (!self)
        return;
    if (!g_bPlayerIpod && platformState == PLATFORM_PLAYBACK_PLAYING)
    {
        g_bPlayerIpod = true;
        self->m_devicePlayerPlaying = true;
        for (int g = 0; g < kGroups; ++g)
            self->m_savedGains[g] = self->GetGroupGain(g);
        self->applyBaseGroupGain(self->m_interruptibleMask, 0.0f, 0.5f);
    }
    else if (g_bPlayerIpod &&
             (platformState == PLATFORM_PLAYBACK_STOPPED || platformState == PLATFORM_PLAYBACK_PAUSED ||
              platformState == PLATFORM_PLAYBACK_INTERRUPTED))
    {
        g_bPlayerIpod = false;
        self->m_devicePlayerPlaying = false;
        for (int g = 0; g < kGroups; ++g)
            self->applyBaseGroupGain(1u << g, self->m_savedGains[g], 0.5f);
    }
    if (self->m_playerStateCallback)
        self->m_playerStateCallback(MapPlayerState(platformState));
}

void VazIphoneInternal::iPodSongChanged()
{
    auto* self = static_cast<VazIphoneInternal*>(s_vazEngineInternal);
    if (!self)
        return;
    VaziPodController* controller = self->m_controller;
    if (controller && controller->HasPlayerClass())
    {
        if (controller->HasNowPlayingItem())
        {
            const std::string line = "New song : " + controller->GetNowPlayingItemTitle();
            irr::os::Printer::log(line.c_str());
        }
        else
            irr::os::Printer::log("No new song");
    }
    if (self->m_nowPlayingCallback)
        self->m_nowPlayingCallback();
}

void VazIphoneInternal::iPodLibraryChanged()
{
    auto* self = static_cast<VazIphoneInternal*>(s_vazEngineInternal);
    if (self && self->m_libraryCallback)
        self->m_libraryCallback();
}

} // namespace vaz
