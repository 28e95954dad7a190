// Shared helpers of the sound tests.
#include "tests/sound/SoundTestSupport.h"

#include "sound/DecoderTable.h"
#include "sound/StreamMemoryBuffer.h"
#include "sound/VazAlloc.h"
#include "sound/VazIphoneInternal.h"

#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace soundtest
{

std::vector<int16_t> CTestDriver::mix(int frames)
{
    std::vector<int16_t> out(static_cast<size_t>(frames) * 2, 0x5555);
    FillBuffer(out.data(), frames);
    return out;
}

CEngineFixture::CEngineFixture()
{
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    m_engine = vaz::VazIphone::GetVazEngine();
    m_engine->Initialize();
    if (driver())
        driver()->Suspend();
}

CEngineFixture::~CEngineFixture()
{
    vaz::VazIphone::DestroyVazEngine();
}

vaz::VazIphoneInternal* CEngineFixture::internal() const
{
    return vaz::VazIphone::GetInternal();
}

vaz::DriverIPhoneRemoteIO* CEngineFixture::driver() const
{
    return internal() ? dynamic_cast<vaz::DriverIPhoneRemoteIO*>(internal()->GetDriver()) : nullptr;
}

vaz::DataHandle CEngineFixture::load(const std::vector<uint8_t>& file, int group)
{
    return vaz::VazUtils::LoadDataSourceFromStreamBufferAutoDetectDecoderEx(
        reinterpret_cast<const char*>(file.data()), static_cast<int>(file.size()), group, vaz::VAZ_LOAD_AS_IS, nullptr);
}

std::vector<int16_t> CEngineFixture::mix(int frames)
{
    std::vector<int16_t> out(static_cast<size_t>(frames) * 2);
    driver()->FillBuffer(out.data(), frames);
    return out;
}

void CEngineFixture::update(int n)
{
    for (int i = 0; i < n; ++i)
        m_engine->Update(1.0f / 15.0f);
}

std::string tempPath(const std::string& name)
{
    static std::atomic<int> counter{0};
    return (std::filesystem::temp_directory_path() /
            ("garvo_sound_" + std::to_string(getpid()) + "_" + std::to_string(counter++) + "_" + name))
        .string();
}

std::vector<uint8_t> readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool writeFile(const std::string& path, const std::vector<uint8_t>& bytes)
{
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

bool run(const std::string& command)
{
    return std::system((command + " >/dev/null 2>&1").c_str()) == 0;
}

std::vector<int16_t> toSamples(const std::vector<uint8_t>& bytes)
{
    std::vector<int16_t> out(bytes.size() / 2);
    for (size_t i = 0; i < out.size(); ++i)
        out[i] = static_cast<int16_t>(bytes[2 * i] | (bytes[2 * i + 1] << 8));
    return out;
}

std::vector<int16_t> decodeAll(const std::vector<uint8_t>& file, int decoderType, void* decoderParams, int chunkBytes)
{
    vaz::StreamMemoryBufferParams params;
    params.data = file.data();
    params.size = static_cast<int>(file.size());
    vaz::StreamInterface* stream = vaz::StreamMemoryBufferFactory(&params);
    int count = 0;
    const vaz::DecoderRow* rows = vaz::GetDecoderTable(count);
    vaz::DecoderInterface* decoder = rows[decoderType].open(decoderParams);
    vaz::StreamCursorInterface* streamCursor = stream->CreateNewCursor();
    vaz::DecoderCursorInterface* cursor = decoder->CreateNewCursor(streamCursor);
    std::vector<uint8_t> bytes;
    std::vector<uint8_t> chunk(static_cast<size_t>(chunkBytes));
    for (int guard = 0; guard < 1000000; ++guard)
    {
        const int got = cursor->Decode(chunk.data(), chunkBytes);
        if (got <= 0)
            break;
        bytes.insert(bytes.end(), chunk.begin(), chunk.begin() + got);
    }
    decoder->DestroyCursor(cursor);
    stream->DestroyCursor(streamCursor);
    vaz::VazDelete(decoder);
    vaz::VazDelete(stream);
    return toSamples(bytes);
}

} // namespace soundtest
