// Fuzzes RIFF WAVE decoding: the decoder alone (whole, looped, sought), then the file loaded into the engine, played
// looping through a few updates and mixed, converted to raw and to a memory copy.
#include "fuzz/FuzzDecoder.h"
#include "sound/DriverInterface.h"
#include "sound/VazIphone.h"
#include "sound/VazIphoneInternal.h"

#include <cstdlib>

namespace
{

vaz::VazIphone* engine()
{
    static vaz::VazIphone* instance = []
    {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        vaz::VazIphone* e = vaz::VazIphone::GetVazEngine();
        e->Initialize();
        // The fuzzer pulls the mix itself, on its own thread.
        vaz::VazIphone::GetInternal()->GetDriver()->Suspend();
        return e;
    }();
    return instance;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzzsound::decodeWith(1, data, size);
    vaz::VazIphone* e = engine();
    vaz::DriverInterface* driver = vaz::VazIphone::GetInternal()->GetDriver();
    {
        const vaz::DataHandle source = vaz::VazUtils::LoadDataSourceFromStreamBufferAutoDetectDecoderEx(
            reinterpret_cast<const char*>(data), static_cast<int>(size), static_cast<int>(size % 40),
            vaz::VAZ_LOAD_AS_IS, nullptr);
        const vaz::EmitterHandle emitter = e->CreateEmitter(source, 2, nullptr);
        e->Play(emitter, size % 2 == 0, 0.0f);
        short mix[256 * 2];
        for (int i = 0; i < 2; ++i)
        {
            e->Update(1.0f / 15.0f);
            driver->FillBuffer(mix, 256);
        }
        e->SetPlayCursor(emitter, 0.01f);
        e->Update(1.0f / 15.0f);
        const vaz::DataHandle raw = e->ConvertToRawSource(source);
        const vaz::DataHandle ram = e->ConvertToRamBufferSource(source);
        (void)raw;
        (void)ram;
    }
    e->ReleaseDatasource(0xffffffffu);
    e->Update(1.0f / 15.0f);
    return 0;
}
