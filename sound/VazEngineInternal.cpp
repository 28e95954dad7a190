// The sound engine's object store, requests, gains and update loop.
#include "sound/VazEngineInternal.h"

#include "sound/DataObj.h"
#include "sound/DriverIPhoneRemoteIO.h"
#include "sound/EmitterObj.h"
#include "sound/FileSystemInterface.h"
#include "sound/PriorityBankManager.h"
#include "sound/StreamInterface.h"
#include "sound/StreamMemoryBuffer.h"
#include "sound/VazAlloc.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace vaz
{
namespace
{

// An index outside 0 to 31 falls back to group 0 instead of being refused: 31 stays 31, while 32
// and -1 both become 0. Callers index the gain arrays with the result without another check.
int clampGroup(int group)
{
    return group >= 0 && group < VazEngineInternal::kGroups ? group : 0;
}

//! Decoding a whole source stops here even when its header claims more.
const int64_t kMaxRawBytes = 256ll << 20;

} // namespace

// Set by getOrCreate and cleared again by the destructor of the instance it points to.
VazEngineInternal* VazEngineInternal::s_vazEngineInternal = nullptr;

VazEngineInternal::VazEngineInternal() : m_bankManager(VazNew<PriorityBankManager>())
{
    // The array has no initializer in the class, so it is filled here. GetEffectiveGain therefore
    // answers 1 until the first UpdateEmitters computes real products.
    for (float& gain : m_effectiveGains)
        gain = 1.0f;
}

// The order matters. m_driver is set to null once the driver is deleted, which tells later code
// that voices can no longer be handed back to it. The static pointer is cleared only if it refers
// to this object, so destroying another instance leaves the current one reachable.
VazEngineInternal::~VazEngineInternal()
{
    VazDelete(m_bankManager);
    m_bankManager = nullptr;
    VazDelete(m_driver);
    m_driver = nullptr;
    FileSystemInterface::DestroyInstance();
    if (s_vazEngineInternal == this)
        s_vazEngineInternal = nullptr;
    // The driver is gone: each emitter frees its own voice.
    m_emitters.Clear();
    // Data sources go after the emitters, because each emitter holds cursors that were made by its
    // source's stream and decoder.
    m_dataObjects.Clear();
}

VazEngineInternal* VazEngineInternal::getOrCreate(VazEngineInternal* (*make)())
{
    // The make function runs only while there is no instance. A derived kind must therefore be
    // requested before anything calls the plain GetVazEngineInternal, or the existing plain object
    // is returned.
    if (!s_vazEngineInternal)
        s_vazEngineInternal = make();
    return s_vazEngineInternal;
}

VazEngineInternal* VazEngineInternal::GetVazEngineInternal()
{
    return getOrCreate([]() -> VazEngineInternal* { return VazNew<VazEngineInternal>(); });
}

void VazEngineInternal::Initialize()
{
    // A second call keeps the existing driver, and with it the voices that live emitters obtained
    // from it.
    if (!m_driver)
        m_driver = CreateDriver();
    FileSystemInterface::GetInstance();
}

int VazEngineInternal::RegisterStreamType(StreamFactory factory)
{
    // The check stops one short of the array size: with 32 slots, indices 0 to 30 are given out
    // and the 32nd registration gets -1. Indices follow registration order, and LoadDataSource and
    // the conversions rely on that order.
    if (m_streamFactoryCount >= kFactorySlots - 1)
        return -1;
    m_streamFactories[m_streamFactoryCount] = factory;
    return m_streamFactoryCount++;
}

int VazEngineInternal::RegisterDecoderType(DecoderFactory factory)
{
    if (m_decoderFactoryCount >= kFactorySlots - 1)
        return -1;
    m_decoderFactories[m_decoderFactoryCount] = factory;
    return m_decoderFactoryCount++;
}

DataObj* VazEngineInternal::FindData(uint64_t id)
{
    // The cast holds because only LoadDataSource adds to this container, and it adds nothing but
    // DataObj. An id that is no longer stored gives null, which is how stale handles are detected
    // throughout.
    return static_cast<DataObj*>(m_dataObjects.Find(id));
}

EmitterObj* VazEngineInternal::FindEmitter(uint64_t id)
{
    return static_cast<EmitterObj*>(m_emitters.Find(id));
}

// Builds the stream and the decoder, then opens a short-lived pair of cursors just to read the
// track format. Until the data object exists, this method owns all the pieces, so each failure
// undoes exactly what was made so far and returns an empty handle.
DataHandle VazEngineInternal::LoadDataSource(int streamType, void* streamParams, int decoderType, void* decoderParams,
                                             int group)
{
    if (streamType < 0 || streamType >= m_streamFactoryCount || !m_streamFactories[streamType])
        return DataHandle();
    StreamInterface* stream = m_streamFactories[streamType](streamParams);
    if (!stream)
        return DataHandle();
    // An unknown decoder type is treated like a factory that fails. By now the stream exists, so
    // both cases share the cleanup below.
    DecoderInterface* decoder =
        decoderType >= 0 && decoderType < m_decoderFactoryCount && m_decoderFactories[decoderType]
            ? m_decoderFactories[decoderType](decoderParams)
            : nullptr;
    if (!decoder)
    {
        VazDelete(stream);
        return DataHandle();
    }
    StreamCursorInterface* streamCursor = stream->CreateNewCursor();
    if (!streamCursor)
    {
        VazDelete(stream);
        VazDelete(decoder);
        return DataHandle();
    }
    DecoderCursorInterface* cursor = decoder->CreateNewCursor(streamCursor);
    if (!cursor)
    {
        stream->DestroyCursor(streamCursor);
        VazDelete(stream);
        VazDelete(decoder);
        return DataHandle();
    }
    // The format is copied by value because the cursor it comes from is destroyed on the next
    // line.
    const TrackParams format = cursor->GetTrackParams();
    decoder->DestroyCursor(cursor);
    DataObj* data = VazNew<DataObj>(m_nextDataId, group, format, stream, decoder);
    // The stream cursor outlives the decoder cursor that was built on it, and it must be gone
    // before the failure branch below can delete the stream.
    stream->DestroyCursor(streamCursor);
    if (!data)
    {
        VazDelete(stream);
        VazDelete(decoder);
        return DataHandle();
    }
    // The id advances only after success, so a failed load uses up no number.
    ++m_nextDataId;
    m_dataObjects.push_back(data);
    return DataHandle(data);
}

// Opens a fresh cursor pair on the shared source, so several emitters can play the same data at
// different positions. The format read from that cursor shapes the voice and the size of the
// decode buffer. Without a driver no emitter can be made.
EmitterHandle VazEngineInternal::CreateEmitter(const DataHandle& handle, int priority, void* outputParams)
{
    DataObj* data = FindData(handle.GetId());
    if (!data || !data->m_stream || !data->m_decoder || !m_driver)
        return EmitterHandle();
    StreamCursorInterface* streamCursor = data->m_stream->CreateNewCursor();
    if (!streamCursor)
        return EmitterHandle();
    DecoderCursorInterface* cursor = data->m_decoder->CreateNewCursor(streamCursor);
    if (!cursor)
    {
        data->m_stream->DestroyCursor(streamCursor);
        return EmitterHandle();
    }
    const TrackParams format = cursor->GetTrackParams();
    // Destroys the decoder cursor first, since it was created on top of the stream cursor. It
    // serves the failures that occur before an emitter takes over the cursors.
    auto destroyCursors = [&]()
    {
        data->m_decoder->DestroyCursor(cursor);
        data->m_stream->DestroyCursor(streamCursor);
    };
    DriverSourceInterface* voice = m_driver->CreateDriverSource(&format, outputParams, priority);
    if (!voice)
    {
        destroyCursors();
        return EmitterHandle();
    }
    const int64_t frameBytes = static_cast<int64_t>(format.channels) * format.bitsPerSample / 8;
    // A quarter of a second of audio, rounded down to whole frames so that a sample is never split
    // between two fills. 16-bit stereo at 44100 Hz gives 4 * 44100 / 4 = 44100 bytes; 16-bit mono
    // at 22050 Hz gives 11025, cut to 11024.
    int64_t size = frameBytes * format.sampleRate / 4;
    if (frameBytes > 0)
        size -= size % frameBytes;
    // Rejects formats with zero channels, bits or rate, and sizes that would not fit the int
    // passed to the emitter. The product is computed in 64 bits so that this test sees the true
    // value.
    if (size <= 0 || size > 0x7fffffff)
    {
        destroyCursors();
        m_driver->DestroyDriverSource(voice);
        return EmitterHandle();
    }
    EmitterObj* emitter =
        VazNew<EmitterObj>(m_nextEmitterId, priority, data->m_bankIndex, static_cast<int>(size), voice, cursor, data);
    if (!emitter)
    {
        destroyCursors();
        m_driver->DestroyDriverSource(voice);
        return EmitterHandle();
    }
    ++m_nextEmitterId;
    emitter->m_decodeBuffer = static_cast<unsigned char*>(VazAlloc(static_cast<size_t>(size)));
    // A failed buffer allocation does not fail the call. The caller still gets a handle, and the
    // next UpdateEmitters collects the flagged emitter and kills it.
    emitter->m_allocationFailed = emitter->m_decodeBuffer == nullptr;
    // A group outside the 32 gains would read past them.
    emitter->m_group = clampGroup(data->m_group);
    // The source stores the emitter's id rather than its pointer, so ReleaseDatasource can look it
    // up and skip one that has already gone.
    data->m_emitters.push_back(emitter->GetId());
    m_emitters.push_back(emitter);
    return EmitterHandle(emitter);
}

void VazEngineInternal::KillEmitter(const EmitterHandle& handle)
{
    EmitterObj* emitter = FindEmitter(handle.GetId());
    if (emitter)
        unlinkAndKill(emitter);
}

void VazEngineInternal::unlinkAndKill(EmitterObj* emitter)
{
    // Unlinking comes first because KillEmitter deletes the object, and the container would
    // otherwise keep a dangling pointer.
    m_emitters.Unlink(emitter);
    KillEmitter(emitter);
}

// Takes the emitter out of its bank and out of its source's id list, returns the voice, then
// deletes it. It does not touch m_emitters, so the caller must have unlinked the emitter already,
// as unlinkAndKill does.
void VazEngineInternal::KillEmitter(EmitterObj* emitter)
{
    if (!emitter)
        return;
    if (emitter->m_inBank)
        m_bankManager->RemoveEmitter(emitter->m_bankIndex, emitter);
    if (DataObj* data = emitter->m_data)
    {
        auto& ids = data->m_emitters;
        auto it = std::find(ids.begin(), ids.end(), emitter->GetId());
        if (it != ids.end())
            ids.erase(it);
    }
    if (m_driver)
        m_driver->DestroyDriverSource(emitter->m_voice);
    // The driver has already taken the voice back, so the pointer is cleared before the emitter's
    // destructor runs; otherwise the voice would be freed twice.
    emitter->m_voice = nullptr;
    VazDelete(emitter); // frees the decode buffer and both cursors
}

void VazEngineInternal::ReleaseDatasource(DataObj* data)
{
    if (!data)
        return;
    // Each pass shortens the list: killing an emitter erases its id inside KillEmitter, and an id
    // with no emitter is popped here. Taking from the back keeps the erase cheap.
    while (!data->m_emitters.empty())
    {
        const uint64_t id = data->m_emitters.back();
        EmitterObj* emitter = FindEmitter(id);
        if (emitter)
            unlinkAndKill(emitter);
        else
            data->m_emitters.pop_back();
    }
    VazDelete(data);
}

void VazEngineInternal::ReleaseDatasource(unsigned groupMask)
{
    // Ids are gathered first because releasing a source changes the container being walked. Each
    // id is then looked up again, so a source that vanished in between is skipped.
    std::vector<uint64_t> ids;
    for (Handlable* item : m_dataObjects)
    {
        // Only the low byte counts, and the test against 32 keeps the shift defined. Group -1
        // becomes 255 and matches no mask; a mask of 0x5 releases groups 0 and 2.
        const int group = static_cast<DataObj*>(item)->m_group & 0xff;
        if (group < 32 && (groupMask & (1u << group)))
            ids.push_back(item->GetId());
    }
    for (uint64_t id : ids)
    {
        DataObj* data = FindData(id);
        if (!data)
            continue;
        m_dataObjects.Unlink(data);
        ReleaseDatasource(data);
    }
}

bool VazEngineInternal::IsValid(const DataHandle& handle)
{
    return FindData(handle.GetId()) != nullptr;
}

void VazEngineInternal::SetUserData(const DataHandle& handle, const DataHandleUserData& userData)
{
    if (DataObj* data = FindData(handle.GetId()))
        data->m_userData = userData.value;
}

// Walks the emitter container and fills at most capacity entries, returning the number written. If
// the source has more emitters than that, the rest are left out without notice.
int VazEngineInternal::GetEmitterHandles(const DataHandle& handle, EmitterHandle* handles, int capacity)
{
    DataObj* data = FindData(handle.GetId());
    if (!data || !handles || capacity <= 0)
        return 0;
    int count = 0;
    for (Handlable* item : m_emitters)
    {
        if (count >= capacity)
            break;
        auto* emitter = static_cast<EmitterObj*>(item);
        if (emitter->m_data == data)
            handles[count++] = EmitterHandle(emitter);
    }
    return count;
}

// Reads the source's still encoded bytes into memory and loads them as a new source with the same
// decoder type, decoder parameter and group. The original source stays loaded, with its own handle
// and emitters.
DataHandle VazEngineInternal::ConvertToRamBufferSource(const DataHandle& handle)
{
    DataObj* data = FindData(handle.GetId());
    if (!data || !data->m_stream || !data->m_decoder)
        return DataHandle();
    StreamCursorInterface* cursor = data->m_stream->CreateNewCursor();
    if (!cursor)
        return DataHandle();
    const int size = std::max(0, data->m_stream->Size());
    auto* buffer = static_cast<unsigned char*>(VazAlloc(static_cast<size_t>(size)));
    if (!buffer)
    {
        data->m_stream->DestroyCursor(cursor);
        return DataHandle();
    }
    cursor->Seek(0, STREAM_SEEK_SET);
    const int got = cursor->Read(buffer, size);
    data->m_stream->DestroyCursor(cursor);
    StreamMemoryBufferParams params;
    params.data = buffer;
    // A short read shrinks the new source to the bytes actually delivered, and a negative result
    // counts as none.
    params.size = std::max(0, got);
    // The buffer is freed right after the load, so the new stream must keep its own copy.
    params.copy = true;
    DataHandle result =
        LoadDataSource(0, &params, data->m_decoder->GetType(), data->m_decoder->GetParam(), data->m_group);
    VazFree(buffer);
    return result;
}

// Decodes the whole track once and loads the result as a memory source for decoder type 0, which
// receives the track format as its parameter. Later playback no longer needs the original decoder.
// The original source stays loaded.
DataHandle VazEngineInternal::ConvertToRawSource(const DataHandle& handle)
{
    DataObj* data = FindData(handle.GetId());
    if (!data || !data->m_stream || !data->m_decoder)
        return DataHandle();
    StreamCursorInterface* streamCursor = data->m_stream->CreateNewCursor();
    if (!streamCursor)
        return DataHandle();
    DecoderCursorInterface* cursor = data->m_decoder->CreateNewCursor(streamCursor);
    if (!cursor)
    {
        data->m_stream->DestroyCursor(streamCursor);
        return DataHandle();
    }
    TrackParams format = cursor->GetTrackParams();
    // Sized in 64 bits and grown only as far as the decoder really yields, so a header that claims more than the
    // data holds cannot make a huge allocation.
    const int64_t claimed = static_cast<int64_t>(format.frames) * (format.bitsPerSample / 8) * format.channels;
    // A negative claim becomes 0, which ends in an empty handle. The upper cap of 256 MiB also
    // guarantees that the byte count fits an int further down.
    const int64_t limit = std::min(std::max<int64_t>(claimed, 0), kMaxRawBytes);
    std::vector<unsigned char> pcm;
    bool ok = limit > 0;
    if (ok)
    {
        cursor->Seek(0);
        const int64_t chunk = 1 << 16;
        // Grows by up to 64 KiB per pass, then trims to what the decoder returned. A claim of
        // 176400 bytes is asked for as 65536, 65536 and 45328. A result of zero or less ends the
        // loop early and keeps what was decoded so far.
        while (static_cast<int64_t>(pcm.size()) < limit)
        {
            const size_t before = pcm.size();
            const int64_t want = std::min<int64_t>(chunk, limit - static_cast<int64_t>(before));
            pcm.resize(before + static_cast<size_t>(want));
            const int got = cursor->Decode(pcm.data() + before, static_cast<int>(want));
            pcm.resize(before + static_cast<size_t>(std::max(0, got)));
            if (got <= 0)
                break;
        }
    }
    data->m_decoder->DestroyCursor(cursor);
    data->m_stream->DestroyCursor(streamCursor);
    if (!ok)
        return DataHandle();
    const int frameBytes = format.channels * (format.bitsPerSample / 8);
    // The frame count is recomputed from the bytes really decoded, so the new source does not
    // repeat a header's larger claim.
    if (frameBytes > 0)
        format.frames = static_cast<int>(pcm.size() / static_cast<size_t>(frameBytes));
    StreamMemoryBufferParams params;
    params.data = pcm.data();
    params.size = static_cast<int>(pcm.size());
    params.copy = true;
    return LoadDataSource(0, &params, 0, &format, data->m_group);
}

void VazEngineInternal::UpdateSources()
{
    std::vector<DataObj*> released;
    for (Handlable* item : m_dataObjects)
    {
        auto* data = static_cast<DataObj*>(item);
        // A source goes when it is flagged for release, even with emitters still on it, or when it
        // has neither emitters nor references. Collecting first keeps the container unchanged
        // while it is walked.
        if (data->m_release || (data->m_emitters.empty() && data->GetRefCount() == 0))
            released.push_back(data);
    }
    for (DataObj* data : released)
    {
        m_dataObjects.Unlink(data);
        ReleaseDatasource(data);
    }
}

// One tick: 3D changes go out, the driver advances, the faders move, and then the emitters update
// with the new gains. Faders must advance before the emitter loop, or every gain would lag one
// tick behind.
void VazEngineInternal::UpdateEmitters(float step)
{
    Update3D();
    if (m_driver)
        m_driver->Update(step);
    m_masterFader.Advance(step);
    const float master = m_masterFader.Value();
    for (int g = 0; g < kGroups; ++g)
    {
        m_groupFaders[g].Advance(step);
        // Master and group multiply, so a master of 0.5 with a group at 0.5 gives 0.25 to each
        // emitter of that group.
        m_effectiveGains[g] = master * m_groupFaders[g].Value();
    }
    for (Handlable* item : m_emitters)
    {
        auto* emitter = static_cast<EmitterObj*>(item);
        emitter->SetGainModifier(m_effectiveGains[clampGroup(emitter->m_group)]);
        emitter->Update(step);
    }
    std::vector<EmitterObj*> finished;
    for (Handlable* item : m_emitters)
    {
        auto* emitter = static_cast<EmitterObj*>(item);
        // A finished emitter is kept while anything still references it, so the owner can play it
        // again. A failed allocation or voice state -1 removes it regardless of references.
        // Killing waits for a second loop because it alters m_emitters.
        const bool done = emitter->m_voiceState == 3 && emitter->m_requestedState == 3 && emitter->GetRefCount() == 0;
        if (done || emitter->m_allocationFailed || emitter->m_voiceState == -1)
            finished.push_back(emitter);
    }
    m_bankManager->Update();
    for (EmitterObj* emitter : finished)
        unlinkAndKill(emitter);
}

void VazEngineInternal::Play(const EmitterHandle& handle, bool loop, float fadeTime)
{
    Play(FindEmitter(handle.GetId()), loop, fadeTime);
}

// Asks the priority bank for a place and either starts the emitter or, when refused, turns the
// request into a stop.
void VazEngineInternal::Play(EmitterObj* emitter, bool loop, float fadeTime)
{
    if (!emitter)
        return;
    // An emitter that already holds a place gives it up first, so a replay is judged afresh and
    // never occupies two places.
    if (emitter->m_inBank)
    {
        m_bankManager->RemoveEmitter(emitter->m_bankIndex, emitter);
        emitter->m_inBank = false;
    }
    if (m_bankManager->AddEmitter(emitter->m_bankIndex, emitter))
    {
        // Playing something that already plays, or is about to, restarts it from the beginning
        // rather than being ignored.
        if (emitter->m_voiceState == 1 || emitter->m_requestedState == 1)
            emitter->m_rewind = true;
        emitter->m_requestedState = REQUEST_PLAY;
        emitter->m_playFader.Set(0.0f, 1.0f, fadeTime);
        emitter->m_requestedLoop = loop;
        emitter->m_inBank = true;
    }
    else
    {
        emitter->m_inBank = false;
        // A refused emitter is silenced with a zero-length fade. If a stop was already requested,
        // its running fade is left alone.
        if (emitter->m_requestedState != REQUEST_STOP)
        {
            emitter->m_requestedState = REQUEST_STOP;
            emitter->m_playFader.Set(1.0f, 0.0f, 0.0f);
        }
    }
}

void VazEngineInternal::pauseOne(EmitterObj* emitter, float fadeTime)
{
    // A repeated pause is ignored; setting the fader again would jump back to full gain and
    // restart the fade.
    if (!emitter || emitter->m_requestedState == REQUEST_PAUSE)
        return;
    emitter->m_requestedState = REQUEST_PAUSE;
    emitter->m_playFader.Set(1.0f, 0.0f, fadeTime);
}

void VazEngineInternal::stopOne(EmitterObj* emitter, float fadeTime)
{
    if (!emitter)
        return;
    // The place in the bank is given up at once, not at the end of the fade, so another emitter
    // can claim it while this one fades out.
    if (emitter->m_inBank)
    {
        m_bankManager->RemoveEmitter(emitter->m_bankIndex, emitter);
        emitter->m_inBank = false;
    }
    emitter->Stop(fadeTime);
}

void VazEngineInternal::resumeOne(EmitterObj* emitter, float fadeTime)
{
    if (!emitter)
        return;
    // State 2 fades in over the given time. State 1 means the voice had not yet halted, for
    // example during a pause fade, so the gain is restored with a zero-length fade and fadeTime is
    // not used. Other states are left unchanged, so resume does not start a stopped emitter.
    if (emitter->m_voiceState == 2)
    {
        emitter->m_requestedState = REQUEST_PLAY;
        emitter->m_playFader.Set(0.0f, 1.0f, fadeTime);
    }
    else if (emitter->m_voiceState == 1)
    {
        emitter->m_requestedState = REQUEST_PLAY;
        emitter->m_playFader.Set(0.0f, 1.0f, 0.0f);
    }
}

void VazEngineInternal::Pause(const EmitterHandle& handle, float fadeTime)
{
    pauseOne(FindEmitter(handle.GetId()), fadeTime);
}

void VazEngineInternal::Resume(const EmitterHandle& handle, float fadeTime)
{
    resumeOne(FindEmitter(handle.GetId()), fadeTime);
}

void VazEngineInternal::Stop(const EmitterHandle& handle, float fadeTime)
{
    stopOne(FindEmitter(handle.GetId()), fadeTime);
}

namespace
{

// Calls f for each emitter whose group bit is set; a mask of 0x6 selects groups 1 and 2. The
// container is walked directly, so f must not add or remove emitters. The callers only change
// requests, faders and bank membership.
template <class F> void forGroup(HandlableContainer& emitters, unsigned mask, F f)
{
    for (Handlable* item : emitters)
    {
        auto* emitter = static_cast<EmitterObj*>(item);
        if (emitter->m_group >= 0 && emitter->m_group < 32 && (mask & (1u << emitter->m_group)))
            f(emitter);
    }
}

} // namespace

void VazEngineInternal::PauseAllEmitters(unsigned groupMask, float fadeTime)
{
    forGroup(m_emitters, groupMask, [&](EmitterObj* e) { pauseOne(e, fadeTime); });
}

void VazEngineInternal::ResumeAllEmitters(unsigned groupMask, float fadeTime)
{
    forGroup(m_emitters, groupMask, [&](EmitterObj* e) { resumeOne(e, fadeTime); });
}

void VazEngineInternal::StopAllEmitters(unsigned groupMask, float fadeTime)
{
    forGroup(m_emitters, groupMask, [&](EmitterObj* e) { stopOne(e, fadeTime); });
}

// Affects this emitter alone, not its source, and the new group's gain is applied at the next
// UpdateEmitters.
void VazEngineInternal::SetGroup(const EmitterHandle& handle, int group)
{
    if (EmitterObj* emitter = FindEmitter(handle.GetId()))
        emitter->m_group = clampGroup(group);
}

void VazEngineInternal::SetPlayCursor(const EmitterHandle& handle, float seconds)
{
    EmitterObj* emitter = FindEmitter(handle.GetId());
    if (!emitter || !emitter->m_cursor || !emitter->m_voice)
        return;
    const TrackParams& format = emitter->m_cursor->GetTrackParams();
    // Negative times and NaN fail the comparison and become 0. At 44100 Hz, 1.5 seconds is frame
    // 66150, which in 16-bit stereo is byte offset 264600.
    const double frames = static_cast<double>(seconds > 0.0f ? seconds : 0.0f) * format.sampleRate;
    // Saturates first, because converting a double beyond the unsigned range is undefined.
    const unsigned frame = frames >= 4294967295.0 ? 0xffffffffu : static_cast<unsigned>(frames);
    // The voice and the decoder cursor must move together: the voice reports position from its
    // byte offset, while the cursor decides which samples are decoded next.
    emitter->m_voice->Reset();
    emitter->m_voice->SetByteOffset(
        static_cast<int>(static_cast<int64_t>(format.channels) * (format.bitsPerSample / 8) * frame));
    emitter->m_cursor->Seek(frame);
    // A requested pause becomes a stop request here, without touching the fader or the bank.
    if (emitter->m_requestedState == REQUEST_PAUSE)
        emitter->m_requestedState = REQUEST_STOP;
}

void VazEngineInternal::SetAutoKillAfterDone(const EmitterHandle& handle, bool autoKill)
{
    if (EmitterObj* emitter = FindEmitter(handle.GetId()))
        emitter->m_autoKill = autoKill;
}

bool VazEngineInternal::IsDone(const EmitterHandle& handle)
{
    EmitterObj* emitter = FindEmitter(handle.GetId());
    // An emitter that no longer exists counts as done, so a caller polling a stale handle does not
    // wait forever.
    return !emitter || (emitter->m_voiceState == 3 && emitter->m_requestedState == 3);
}

bool VazEngineInternal::IsPlaying(const EmitterHandle& handle)
{
    EmitterObj* emitter = FindEmitter(handle.GetId());
    // True as soon as play is requested, even before the voice has started, and false for a stale
    // handle.
    return emitter && (emitter->m_voiceState == 1 || emitter->m_requestedState == 1);
}

bool VazEngineInternal::IsValid(const EmitterHandle& handle)
{
    return FindEmitter(handle.GetId()) != nullptr;
}

void VazEngineInternal::SetMasterGain(float gain, float time)
{
    const float clamped = std::clamp(gain, 0.0f, 1.0f);
    // The fade starts from the current value, so a change in the middle of a fade does not jump.
    // The added millisecond keeps the length above zero when time is 0. A gain of 1.5 is held to
    // 1.
    m_masterFader.Set(m_masterFader.Value(), clamped, time + 0.001f);
}

void VazEngineInternal::SetGroupGain(unsigned groupMask, float gain, float time)
{
    const float clamped = std::clamp(gain, 0.0f, 1.0f);
    for (int g = 0; g < kGroups; ++g)
        if (groupMask & (1u << g))
            m_groupFaders[g].Set(m_groupFaders[g].Value(), clamped, time + 0.001f);
}

// Answers the value being faded to, not the current one. An index outside the groups gives 0 here,
// whereas GetEffectiveGain falls back to group 0.
float VazEngineInternal::GetGroupGain(int group) const
{
    return group >= 0 && group < kGroups ? m_groupFaders[group].target : 0.0f;
}

float VazEngineInternal::GetEffectiveGain(int group) const
{
    return m_effectiveGains[clampGroup(group)];
}

void VazEngineInternal::Set3DGeneralParameterf(int parameter, float value)
{
    if (parameter == 0)
        m_dopplerFactor = value;
    else if (parameter == 1)
        m_speedOfSound = value;
    else
        return;
    // The early return above keeps this index at 0 or 1. The same number selects the flag and the
    // entry Update3D sends.
    m_dirty3D[parameter] = true;
}

void VazEngineInternal::Set3DGeneralParameteri(int parameter, int value)
{
    if (parameter != 2)
        return;
    m_distanceModel = value;
    m_dirty3D[2] = true;
}

void VazEngineInternal::Update3D()
{
    // The order must match the flag indices and the parameter numbers given to the driver. The
    // pointed-to type depends on the index: a float for 0 and 1, an int for 2, three floats for 3
    // and 4, six floats for 5.
    const void* values[6] = {&m_dopplerFactor,   &m_speedOfSound,    &m_distanceModel,
                             m_listenerPosition, m_listenerVelocity, m_listenerOrientation};
    for (int i = 0; i < 6; ++i)
    {
        if (!m_dirty3D[i])
            continue;
        if (m_driver)
            m_driver->Set3DParameter(i, values[i]);
        m_dirty3D[i] = false;
    }
}

} // namespace vaz
