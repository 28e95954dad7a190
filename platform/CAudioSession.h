// The audio session of the process: category, activation, hardware preferences and the interruption listener.
// Nothing on this platform interrupts the audio; tests deliver interruptions through deliverInterruption.
#pragma once

#include <cstdint>
#include <string>

namespace platform
{

class CAudioSession
{
public:
    //! state 1: an interruption begins; 0: it ends.
    using InterruptionListener = void (*)(void* user, unsigned long state);

    //! The one session of the process.
    static CAudioSession& shared();

    //! Installs the listener (replacing an earlier one); it is called on the main thread.
    void initialize(InterruptionListener listener, void* user);
    void setCategory(uint32_t category) { m_category = category; }
    uint32_t category() const { return m_category; }
    void setActive(bool active) { m_active = active; }
    bool isActive() const { return m_active; }
    void setPreferredIOBufferDuration(float seconds) { m_ioBufferDuration = seconds; }
    float preferredIOBufferDuration() const { return m_ioBufferDuration; }
    void setPreferredHardwareSampleRate(double rate) { m_hardwareSampleRate = rate; }
    double preferredHardwareSampleRate() const { return m_hardwareSampleRate; }
    //! The device's system version text (settable for tests).
    const std::string& systemVersion() const { return m_systemVersion; }
    void setSystemVersion(const std::string& version) { m_systemVersion = version; }

    //! Calls the listener with state on the calling thread (the main thread), as the platform would.
    void deliverInterruption(unsigned long state);
    //! Forgets the listener (its owner is going away).
    void removeListener(void* user);

private:
    InterruptionListener m_listener = nullptr;
    void* m_user = nullptr;
    uint32_t m_category = 0;
    bool m_active = false;
    float m_ioBufferDuration = 0.0f;
    double m_hardwareSampleRate = 0.0;
    std::string m_systemVersion = "4.0";
};

} // namespace platform
