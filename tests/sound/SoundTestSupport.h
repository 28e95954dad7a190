// Shared helpers of the sound tests: a mixer driver without an output device, an engine on SDL's dummy driver with
// its output stopped (the tests pull the mix themselves), temporary files and external tools.
#pragma once

#include "sound/DriverCallbackInterface.h"
#include "sound/DriverCallbackSourceInterface.h"
#include "sound/DriverIPhoneRemoteIO.h"
#include "sound/DriverOffline.h"
#include "sound/VazIphone.h"

#include <cstdint>
#include <string>
#include <vector>

namespace soundtest
{

//! The software mixer with no output, with the tests' shorthands.
class CTestDriver : public vaz::DriverOffline
{
public:
    vaz::DriverCallbackSourceInterface* makeVoice(int channels, int rate, int bits, const int* buffers = nullptr)
    {
        return CreateVoice(channels, rate, bits, buffers);
    }
    //! n frames of the mix.
    std::vector<int16_t> mix(int frames);
};

//! The platform engine on SDL's dummy driver, output stopped: mix() pulls buffers on the test thread.
class CEngineFixture
{
public:
    CEngineFixture();
    ~CEngineFixture();

    vaz::VazIphone* engine() const { return m_engine; }
    vaz::VazIphoneInternal* internal() const;
    vaz::DriverIPhoneRemoteIO* driver() const;
    vaz::DataHandle load(const std::vector<uint8_t>& file, int group = 2);
    std::vector<int16_t> mix(int frames);
    //! Runs n engine updates of 1/15 s.
    void update(int n = 1);

private:
    vaz::VazIphone* m_engine;
};

//! A fresh path in the temporary folder (unique per process and call).
std::string tempPath(const std::string& name);
std::vector<uint8_t> readFile(const std::string& path);
bool writeFile(const std::string& path, const std::vector<uint8_t>& bytes);
//! Runs a shell command; true when it exits with 0.
bool run(const std::string& command);
//! Little-endian 16-bit samples of a byte buffer.
std::vector<int16_t> toSamples(const std::vector<uint8_t>& bytes);

//! Decodes a whole cursor (not looping) into 16-bit samples.
std::vector<int16_t> decodeAll(const std::vector<uint8_t>& file, int decoderType, void* decoderParams = nullptr,
                               int chunkBytes = 4096);

} // namespace soundtest
