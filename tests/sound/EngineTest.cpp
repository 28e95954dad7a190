// The sound engine's object store, handles, requests, fades, gains and update loop on the platform engine, with
// the output stopped so that every update is deterministic.
#include "sound/DataObj.h"
#include "sound/EmitterObj.h"
#include "sound/StreamMemoryBuffer.h"
#include "sound/VazIphoneInternal.h"
#include "tests/sound/SoundTestSupport.h"
#include "tools/content/CImaAdpcmEncoder.h"
#include "tools/content/CSoundGenerator.h"
#include "tools/content/CWavWriter.h"

#include <gtest/gtest.h>

using content::CWavWriter;
using soundtest::CEngineFixture;

namespace
{

// Every sample has the same value, so length is what matters: at the default rate 32000 frames
// last one second and outlive the fades, while 100 frames last about 3 ms and end within one mix.
std::vector<uint8_t> monoWav(int frames, int16_t value = 1000, int rate = 32000)
{
    return CWavWriter::pcm16File(std::vector<int16_t>(static_cast<size_t>(frames), value), 1, rate);
}

// The length of one update in seconds, used to compute expected fades. It has to agree with the
// time f.update() advances, or the gain checks miss their tolerances.
const float kStep = 1.0f / 15.0f;

} // namespace

TEST(VazEngineTest, WithoutAnInternalObjectEveryOperationGivesItsDefault)
{
    // No fixture is made here, so the static m_internal has to be null. If an engine were still
    // alive, the calls below would reach it, and the assertion stops the test before that.
    ASSERT_EQ(vaz::VazEngine::m_internal, nullptr);
    vaz::VazEngine engine;
    vaz::EmitterHandle e;
    vaz::DataHandle d;
    engine.Initialize();
    engine.Update(kStep);
    engine.Play(e, true, 0.0f);
    // With nothing to look up, an emitter counts as done rather than playing, so a caller waiting
    // for IsDone does not wait forever.
    EXPECT_TRUE(engine.IsDone(e));
    EXPECT_FALSE(engine.IsPlaying(e));
    EXPECT_FALSE(engine.IsValid(e));
    EXPECT_FALSE(engine.IsValid(d));
    EXPECT_TRUE(engine.LoadDataSource(0, nullptr, 1, nullptr, 2).IsInvalid());
    EXPECT_TRUE(engine.CreateEmitter(d, 1, nullptr).IsInvalid());
    EXPECT_EQ(engine.GetMasterGain(), 0.0f);
    EXPECT_EQ(engine.GetGroupGain(1), 0.0f);
    EXPECT_EQ(engine.GetEmitterHandles(d, &e, 1), 0);
}

TEST(VazEngineTest, InvalidHandlesAreNoOpsAndDefaultsAreOne)
{
    CEngineFixture f;
    vaz::VazIphone* engine = f.engine();
    vaz::EmitterHandle e;
    engine->Play(e, false, 0.0f);
    engine->Stop(e, 0.0f);
    engine->SetPlayCursor(e, 1.0f);
    engine->KillEmitter(e);
    EXPECT_TRUE(engine->IsDone(e));
    EXPECT_FALSE(engine->IsPlaying(e));
    EXPECT_FALSE(engine->IsValid(e));
    EXPECT_EQ(engine->GetMasterGain(), 1.0f);
    // The valid groups are 0 to 31 and start at full gain. The indices just outside, 32 and -1,
    // read as 0.
    for (int g = 0; g < 32; ++g)
        EXPECT_EQ(engine->GetGroupGain(g), 1.0f) << g;
    EXPECT_EQ(engine->GetGroupGain(32), 0.0f);
    EXPECT_EQ(engine->GetGroupGain(-1), 0.0f);
    // A request of 1.5 reads back as 1.0, and a fade time of 0 is held as 0.001 s, which keeps a
    // zero duration out of the fader.
    engine->SetMasterGain(1.5f, 0.0f);
    EXPECT_EQ(engine->GetMasterGain(), 1.0f);
    EXPECT_FLOAT_EQ(f.internal()->GetMasterFader().duration, 0.001f);
}

TEST(VazEngineTest, HandlesOutlivingTheEngineDoNothing)
{
    vaz::DataHandle data;
    vaz::EmitterHandle emitter;
    {
        // The fixture lives in this block so that the engine is destroyed while both outer handles
        // still hold their ids.
        CEngineFixture f;
        data = f.load(monoWav(100));
        emitter = f.engine()->CreateEmitter(data, 2, nullptr);
        ASSERT_TRUE(f.engine()->IsValid(emitter));
    }
    vaz::EmitterHandle copy = emitter; // no engine: nothing is looked up
    copy = vaz::EmitterHandle();
    // IsInvalid looks at the handle alone, which keeps its id after the engine is gone. Whether
    // the object still exists is a question for the engine's IsValid.
    EXPECT_FALSE(emitter.IsInvalid());
}

TEST(VazEngineTest, LoadingAndEmitterCreationFailures)
{
    CEngineFixture f;
    std::vector<uint8_t> bytes = monoWav(100);
    vaz::StreamMemoryBufferParams params{bytes.data(), static_cast<int>(bytes.size()), true};
    // Stream types 0 and 1 are taken, so 2 names none yet. The next call has a registered stream
    // type and fails on its third argument, 9.
    EXPECT_TRUE(f.engine()->LoadDataSource(2, &params, 1, nullptr, 2).IsInvalid());
    EXPECT_TRUE(f.engine()->LoadDataSource(0, &params, 9, nullptr, 2).IsInvalid());
    // Loading does not check that the bytes are a WAV file: the data handle is valid, and the
    // failure shows only when an emitter is created from it. Callers have to check both handles.
    const vaz::DataHandle notWav = f.load(std::vector<uint8_t>(200, 'x'));
    EXPECT_TRUE(f.engine()->IsValid(notWav));
    EXPECT_TRUE(f.engine()->CreateEmitter(notWav, 2, nullptr).IsInvalid());
    // 2 stream types are registered: 29 more fill the 31 usable slots.
    for (int i = 0; i < 29; ++i)
        EXPECT_EQ(f.internal()->RegisterStreamType(vaz::StreamMemoryBufferFactory), 2 + i);
    EXPECT_EQ(f.internal()->RegisterStreamType(vaz::StreamMemoryBufferFactory), -1);
}

TEST(VazEngineTest, SourcesLiveWhileHandlesOrEmittersReferToThem)
{
    CEngineFixture f;
    vaz::EmitterHandle emitter;
    uint64_t dataId;
    {
        // The only data handle ends with this block, which leaves the emitter as the one user of
        // the source.
        const vaz::DataHandle data = f.load(monoWav(100));
        dataId = data.GetId();
        emitter = f.engine()->CreateEmitter(data, 2, nullptr);
    }
    f.update();
    EXPECT_NE(f.internal()->FindData(dataId), nullptr); // held by its emitter
    // Killing acts at once, even while a handle still refers to the emitter. The source is checked
    // only after a further update.
    f.engine()->KillEmitter(emitter);
    EXPECT_FALSE(f.engine()->IsValid(emitter));
    f.update();
    EXPECT_EQ(f.internal()->FindData(dataId), nullptr);
}

TEST(VazEngineTest, ReleaseByMaskKillsEmittersAndGroupsOutsideTheRangeAreGroupZero)
{
    CEngineFixture f;
    const vaz::DataHandle a = f.load(monoWav(100), 3);
    const vaz::DataHandle wide = f.load(monoWav(100), 40);
    const vaz::EmitterHandle ea = f.engine()->CreateEmitter(a, 2, nullptr);
    const vaz::EmitterHandle ew = f.engine()->CreateEmitter(wide, 2, nullptr);
    // An emitter stores group 40 as 0, both when it is created from such a source and through
    // SetGroup. The source itself is not treated as group 0: the full mask at the end, which
    // includes bit 0, leaves it alive.
    EXPECT_EQ(f.internal()->FindEmitter(ew.GetId())->m_group, 0);
    f.engine()->SetGroup(ea, 40);
    EXPECT_EQ(f.internal()->FindEmitter(ea.GetId())->m_group, 0);
    f.engine()->SetGroup(ea, 3);
    f.engine()->Play(ew, false, 0.0f);
    f.update(); // the out-of-range group reads group 0's gain
    // Bit n of the mask selects group n, so 0 releases nothing, while 1u << 3 removes source a and
    // its emitter although handles to both are still held.
    f.engine()->ReleaseDatasource(0);
    EXPECT_TRUE(f.engine()->IsValid(a));
    f.engine()->ReleaseDatasource(1u << 3);
    EXPECT_FALSE(f.engine()->IsValid(a));
    EXPECT_FALSE(f.engine()->IsValid(ea));
    EXPECT_TRUE(f.engine()->IsValid(wide)); // group 40 is selected by no mask bit
    f.engine()->ReleaseDatasource(0xffffffffu);
    EXPECT_TRUE(f.engine()->IsValid(wide));
}

TEST(VazEngineTest, GetEmitterHandlesListsInCreationOrderUpToTheCapacity)
{
    CEngineFixture f;
    const vaz::DataHandle data = f.load(monoWav(100));
    const vaz::EmitterHandle first = f.engine()->CreateEmitter(data, 2, nullptr);
    const vaz::EmitterHandle second = f.engine()->CreateEmitter(data, 2, nullptr);
    const vaz::EmitterHandle third = f.engine()->CreateEmitter(data, 2, nullptr);
    vaz::EmitterHandle out[4];
    // The result is the number of handles written: with three emitters, a capacity of 1 gives 1
    // and a capacity of 4 gives 3.
    EXPECT_EQ(f.engine()->GetEmitterHandles(data, out, 1), 1);
    EXPECT_TRUE(out[0] == first);
    EXPECT_EQ(f.engine()->GetEmitterHandles(data, out, 4), 3);
    EXPECT_TRUE(out[2] == third);
    EXPECT_EQ(f.engine()->GetEmitterHandles(data, out, 0), 0);
    (void)second;
}

TEST(VazEngineTest, PlayFadesInOverTheFadeTimeAndPauseWaitsOneUpdateAfterTheFade)
{
    CEngineFixture f;
    const vaz::DataHandle data = f.load(monoWav(32000));
    const vaz::EmitterHandle now = f.engine()->CreateEmitter(data, 2, nullptr);
    const vaz::EmitterHandle slow = f.engine()->CreateEmitter(data, 2, nullptr);
    f.engine()->Play(now, false, 0.0f);
    f.engine()->Play(slow, false, 2.0f);
    vaz::EmitterObj* a = f.internal()->FindEmitter(now.GetId());
    vaz::EmitterObj* b = f.internal()->FindEmitter(slow.GetId());
    f.update();
    EXPECT_EQ(a->m_gain, 1.0f);
    EXPECT_EQ(a->m_voiceState, 1);
    // One update of a 2 s fade gives (1/15) / 2 = 0.0333. The group fader's extra millisecond does
    // not apply here: 2.001 s would be off by about 0.000017, beyond the tolerance.
    EXPECT_NEAR(b->m_gain, kStep / 2.0f, 1e-6);
    f.update(5);
    EXPECT_NEAR(b->m_gain, 6 * kStep / 2.0f, 1e-5);

    f.engine()->Pause(now, 0.5f);
    // 0.5 s is 7.5 updates, so the fade ends during the eighth with the voice still playing. The
    // ninth update finds the fade finished and pauses the voice; pausing sooner would cut the fade
    // short.
    for (int i = 1; i <= 8; ++i)
    {
        f.update();
        EXPECT_EQ(a->m_voiceState, 1) << "update " << i;
    }
    f.update();
    EXPECT_EQ(a->m_voiceState, 2);
    EXPECT_EQ(a->m_voice->GetGain(), 0.0f);
    f.engine()->SetPlayCursor(now, 0.1f); // a paused emitter becomes stopped
    EXPECT_EQ(a->m_requestedState, 3);
}

TEST(VazEngineTest, ResumeOnlyActsOnPausedOrPlayingEmittersAndPlayRestarts)
{
    CEngineFixture f;
    const vaz::DataHandle data = f.load(monoWav(32000));
    const vaz::EmitterHandle e = f.engine()->CreateEmitter(data, 2, nullptr);
    vaz::EmitterObj* o = f.internal()->FindEmitter(e.GetId());
    f.engine()->Resume(e, 0.0f);
    EXPECT_EQ(o->m_requestedState, 0);
    f.engine()->Play(e, false, 0.0f);
    f.update(2);
    // A restart takes two updates: Play only sets m_rewind, the next update returns the voice to
    // state 0, and the one after starts it again.
    f.engine()->Play(e, false, 0.0f);
    EXPECT_TRUE(o->m_rewind); // a playing emitter restarts from the beginning
    f.update();
    EXPECT_EQ(o->m_voice->GetState(), 0); // reset first
    f.update();
    EXPECT_EQ(o->m_voiceState, 1);
}

TEST(VazEngineTest, GroupGainsFadeFromTheirPresentValue)
{
    CEngineFixture f;
    f.engine()->SetGroupGain(1u << 5, 0.5f, 1.0f);
    // GetGroupGain gives the target as soon as it is set, while GetEffectiveGain gives the value
    // still fading.
    EXPECT_EQ(f.engine()->GetGroupGain(5), 0.5f);
    f.update();
    // The fade lasts 1.001 s, so the first update leaves 1 - 0.0333 = 0.9667. It takes sixteen
    // updates to finish: fifteen cover 1.0 s and would leave about 0.5005.
    EXPECT_NEAR(f.internal()->GetEffectiveGain(5), 1.0f - 0.5f * kStep / 1.001f, 1e-5);
    f.update(15);
    EXPECT_NEAR(f.internal()->GetEffectiveGain(5), 0.5f, 1e-5);
    EXPECT_EQ(f.internal()->GetEffectiveGain(4), 1.0f);
}

TEST(VazEngineTest, FinishedEmittersGoWhenNoHandleHoldsThem)
{
    CEngineFixture f;
    const vaz::DataHandle data = f.load(monoWav(100));
    vaz::EmitterHandle held = f.engine()->CreateEmitter(data, 2, nullptr);
    uint64_t freeId;
    {
        const vaz::EmitterHandle dropped = f.engine()->CreateEmitter(data, 2, nullptr);
        // The id is a plain number, so it allows a later lookup without keeping the emitter alive
        // as a handle would.
        freeId = dropped.GetId();
        f.engine()->Play(dropped, false, 0.0f);
    }
    f.engine()->Play(held, false, 0.0f);
    f.update();                            // both decode their 100 frames and start
    std::vector<int16_t> out = f.mix(512); // and play out
    // Removal may take up to four updates after the sound has played out; the loop stops as soon
    // as the lookup fails.
    for (int i = 0; i < 4 && f.internal()->FindEmitter(freeId); ++i)
        f.update();
    EXPECT_EQ(f.internal()->FindEmitter(freeId), nullptr);
    EXPECT_TRUE(f.engine()->IsValid(held));
    EXPECT_TRUE(f.engine()->IsDone(held));
    held = vaz::EmitterHandle();
    f.update(2);
    EXPECT_TRUE(f.internal()->GetEmitters().empty());
}

TEST(VazEngineTest, DecodedSoundReachesTheMixAsQ14Products)
{
    CEngineFixture f;
    const std::vector<int16_t> samples = content::CSoundGenerator::noise(4000, 1, 17);
    const vaz::DataHandle data = f.load(CWavWriter::pcm16File(samples, 1, 32000));
    const vaz::EmitterHandle e = f.engine()->CreateEmitter(data, 2, nullptr);
    f.engine()->Play(e, false, 0.0f);
    f.update();
    const std::vector<int16_t> out = f.mix(1024);
    // The first 128 frames are skipped because the gain is still ramping. After that a centred
    // mono voice has gain 11585, about 16384 / sqrt(2), so a sample of 1000 gives 11585000 >> 14 =
    // 707. The mix is interleaved stereo, and 2 * i is the left sample.
    for (int i = 128; i < 1024; ++i)
        ASSERT_EQ(out[2 * i], (11585 * samples[static_cast<size_t>(i)]) >> 14) << i;
}

TEST(VazEngineTest, ConversionsKeepTheSoundAndCapClaimedLengths)
{
    CEngineFixture f;
    const std::vector<int16_t> samples = content::CSoundGenerator::noise(3000, 2, 4);
    const std::vector<uint8_t> wav = content::CImaAdpcmEncoder::buildFile(samples, 2, 32000, 512);
    const vaz::DataHandle data = f.load(wav);
    const vaz::DataHandle raw = f.engine()->ConvertToRawSource(data);
    const vaz::DataHandle ram = f.engine()->ConvertToRamBufferSource(data);
    ASSERT_TRUE(f.engine()->IsValid(raw));
    ASSERT_TRUE(f.engine()->IsValid(ram));
    vaz::DataObj* r = f.internal()->FindData(raw.GetId());
    EXPECT_EQ(r->m_decoder->GetType(), 0);
    EXPECT_EQ(r->m_trackParams.frames, 3000);
    // Raw data is 16-bit stereo at 4 bytes a frame, 12000 bytes in all. The RAM source instead has
    // the size of the encoded file.
    EXPECT_EQ(r->m_stream->Size(), 3000 * 4);
    EXPECT_EQ(f.internal()->FindData(ram.GetId())->m_stream->Size(), static_cast<int>(wav.size()));

    // A fact chunk that claims two billion frames over a few blocks decodes only what is there.
    std::vector<uint8_t> lying = wav;
    // The scan starts after the 12-byte RIFF header. A chunk's id and size take 8 bytes, so its
    // frame count begins at i + 8; the bytes written there, lowest first, make 0x7fffffff.
    for (size_t i = 12; i + 8 < lying.size(); ++i)
        if (lying[i] == 'f' && lying[i + 1] == 'a' && lying[i + 2] == 'c' && lying[i + 3] == 't')
        {
            lying[i + 8] = 0xff;
            lying[i + 9] = 0xff;
            lying[i + 10] = 0xff;
            lying[i + 11] = 0x7f;
            break;
        }
    const vaz::DataHandle big = f.load(lying);
    const vaz::DataHandle bigRaw = f.engine()->ConvertToRawSource(big);
    ASSERT_TRUE(f.engine()->IsValid(bigRaw));
    // A 512-byte stereo block has 4 header bytes per channel and 252 bytes of 4-bit samples per
    // channel, giving 252 * 2 + 1 = 505 frames. The 3000 frames fill 6 blocks, so at most 6 * 505
    // = 3030 can be decoded.
    EXPECT_LE(f.internal()->FindData(bigRaw.GetId())->m_trackParams.frames, 3030);
}
