// The output driver over the platform's output unit and audio session.
#include "sound/DriverIPhoneRemoteIO.h"

#include "platform/CAudioSession.h"
#include "sound/VazAlloc.h"

#include <cstring>

namespace vaz
{

// Runs the mixer from the output unit's render callback, which finds the driver through refCon and
// ends in FillBuffer. Init opens the unit, states the session preferences, raises the initialised
// flag and only then starts the unit. That flag gates voice creation, Resume, Shutdown and mixing,
// so each of them does nothing, or gives silence, until Init has succeeded.
DriverIPhoneRemoteIO::~DriverIPhoneRemoteIO()
{
    Shutdown();
}

bool DriverIPhoneRemoteIO::Init(void* params)
{
    DriverCallbackInterface::Init(params);
    s_driverSampleRate = kSampleRate;
    if (!m_unit.open(kSampleRate, kDeviceBufferFrames, kRenderFrames, playbackCallback, this))
        return false;
    platform::CAudioSession& session = platform::CAudioSession::shared();
    session.setPreferredIOBufferDuration(0.016f);
    session.setPreferredHardwareSampleRate(GetMajorOSVersion() <= 2 ? 44100.0 : 32000.0);
    // The callback reads the flag and the 3D state: both are set before the first buffer is pulled.
    setInitialized(true);
    SetDefaultParameter();
    m_unit.start();
    return true;
}

void DriverIPhoneRemoteIO::Shutdown()
{
    // The destructor calls this again after an explicit Shutdown; the cleared flag makes that
    // second call do nothing.
    if (!IsInitialized())
        return;
    // The unit is closed while the flag is still set, and only then is the driver marked as down.
    m_unit.close();
    setInitialized(false);
}

void DriverIPhoneRemoteIO::Suspend()
{
    if (m_unit.isRunning())
        m_unit.stop();
}

void DriverIPhoneRemoteIO::Resume()
{
    if (IsInitialized())
        m_unit.start();
}

DriverSourceInterface* DriverIPhoneRemoteIO::CreateDriverSource(const void* format, const void* params, int)
{
    if (!IsInitialized())
        return nullptr;
    return registerVoice(VazNew<DriverIPhoneRemoteIOSource>(
        static_cast<const TrackParams*>(format), static_cast<const int*>(params), m_nextVoiceId, &m_mixLock));
}

void DriverIPhoneRemoteIO::DestroyDriverSource(DriverSourceInterface* voice)
{
    destroyVoice(voice);
}

void DriverIPhoneRemoteIO::FillBuffer(short* dst, int frames)
{
    // A stereo 16-bit frame takes 4 bytes, so 512 frames of silence clear 2048 bytes.
    if (IsInitialized())
        _FillBuffer(dst, frames);
    else if (dst && frames > 0)
        std::memset(dst, 0, static_cast<size_t>(frames) * 4);
}

void DriverIPhoneRemoteIO::playbackCallback(void* refCon, int16_t* frames, int frameCount)
{
    if (refCon)
        static_cast<DriverIPhoneRemoteIO*>(refCon)->FillBuffer(frames, frameCount);
}

DriverInterface* CreateDriver()
{
    DriverIPhoneRemoteIO* driver = VazNew<DriverIPhoneRemoteIO>();
    if (driver)
        driver->Init(nullptr);
    return driver;
}

int GetMajorOSVersion()
{
    const std::string& version = platform::CAudioSession::shared().systemVersion();
    // "4.3" gives 4. Empty text or a first character that is no digit gives 0, which Init handles
    // like version 2 and asks for 44100 Hz.
    return !version.empty() && version[0] >= '0' && version[0] <= '9' ? version[0] - '0' : 0;
}

} // namespace vaz
