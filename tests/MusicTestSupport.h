// Helpers of the tests of the user's music: sine fixtures, the fit that tells a captured sine from anything else, and a
// wait for another thread's progress.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace musictest
{

//! A 16-bit PCM WAV file of a sine (every channel the same), amplitude 0..1 of full scale.
bool writeSineWav(const std::string& path, double frequency, int sampleRate, int channels, double seconds,
                  double amplitude = 0.5);

//! How well samples (one channel) match a sine of frequency at sampleRate, fitted in amplitude and phase.
struct SSineFit
{
    double amplitude = 0.0; //!< of the fitted sine, 1 = full scale
    double residual = 1.0;  //!< RMS of what the sine leaves, relative to the fitted sine's RMS
};
SSineFit fitSine(const std::vector<int16_t>& mono, int sampleRate, double frequency);

//! Channel 0 or 1 of interleaved stereo frames [first, first + count).
std::vector<int16_t> channelOf(const std::vector<int16_t>& stereo, int channel, size_t first, size_t count);

//! Waits until done() holds, checking every millisecond; false after the safety limit (a broken run).
bool waitUntil(const std::function<bool()>& done, int safetySeconds = 30);

//! A fresh path in the temporary folder, unique per process and call.
std::string tempPath(const std::string& name);

} // namespace musictest
