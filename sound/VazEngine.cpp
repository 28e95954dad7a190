// Forwarding layer of the sound engine.
#include "sound/VazEngine.h"

#include "sound/DecoderTable.h"
#include "sound/Mutex.h"
#include "sound/StreamCFile.h"
#include "sound/StreamMemoryBuffer.h"
#include "sound/VazAlloc.h"

namespace vaz
{

// Puts a null-checking front before the internal engine: calls are forwarded while m_internal
// exists and otherwise give a default such as an invalid handle, false or 0. GetVazEngine creates
// the front and fetches the internal engine on first use. Initialize must come before loading,
// since it registers the stream and decoder types that loads name by number. Update then advances
// the sources and emitters. Both pointers are static, so the whole process shares one engine.
VazEngine* VazEngine::s_vazEngine = nullptr;
// Static, so VazUtils reaches it without an instance; the VazEngine destructor destroys it.
VazEngineInternal* VazEngine::m_internal = nullptr;

// The mutex pointer is null when the allocation fails, which VazDelete accepts in the destructor.
VazEngine::VazEngine() : m_mutex(VazNew<Mutex>())
{
}

VazEngine::~VazEngine()
{
    if (m_internal)
    {
        // Sets every bit of the group mask, so that sources of all groups are released while the
        // internal engine still exists.
        m_internal->ReleaseDatasource(0xffffffffu);
        VazDelete(m_internal);
        // Makes later calls fall back to their defaults instead of reaching a destroyed object.
        m_internal = nullptr;
    }
    VazDelete(m_mutex);
    if (s_vazEngine == this)
        s_vazEngine = nullptr;
}

VazEngine* VazEngine::GetVazEngine()
{
    // Only the call that creates the front also fetches the internal engine; later calls return
    // the stored pointer.
    if (!s_vazEngine)
    {
        s_vazEngine = VazNew<VazEngine>();
        m_internal = VazEngineInternal::GetVazEngineInternal();
    }
    return s_vazEngine;
}

void VazEngine::Initialize()
{
    if (!m_internal)
        return;
    m_internal->Initialize();
    // The order gives the types their numbers: memory is 0 and the C file is 1. Swapping the two
    // lines would make loads pass their parameters to the wrong factory.
    m_internal->RegisterStreamType(StreamMemoryBufferFactory);
    m_internal->RegisterStreamType(StreamCFileFactory);
    int count = 0;
    const DecoderRow* rows = GetDecoderTable(count);
    // Decoders are registered in row order, so moving a row in the table can change which decoder
    // a caller's decoderType names.
    for (int i = 0; i < count; ++i)
        m_internal->RegisterDecoderType(rows[i].open);
}

void VazEngine::Update(float step)
{
    if (!m_internal)
        return;
    // Sources go first, so emitters are updated after this call's work on their data. Only the
    // emitters receive the time step.
    m_internal->UpdateSources();
    m_internal->UpdateEmitters(step);
}

DataHandle VazEngine::LoadDataSource(int streamType, void* streamParams, int decoderType, void* decoderParams,
                                     int group)
{
    // The default DataHandle carries kInvalidId, so callers detect a missing engine with
    // IsInvalid, as they do a failed load.
    return m_internal ? m_internal->LoadDataSource(streamType, streamParams, decoderType, decoderParams, group)
                      : DataHandle();
}

DataHandle VazEngine::ConvertToRamBufferSource(const DataHandle& data)
{
    return m_internal ? m_internal->ConvertToRamBufferSource(data) : DataHandle();
}

DataHandle VazEngine::ConvertToRawSource(const DataHandle& data)
{
    return m_internal ? m_internal->ConvertToRawSource(data) : DataHandle();
}

void VazEngine::ReleaseDatasource(unsigned groupMask)
{
    if (m_internal)
        m_internal->ReleaseDatasource(groupMask);
}

bool VazEngine::IsValid(const DataHandle& data)
{
    return m_internal && m_internal->IsValid(data);
}

void VazEngine::SetUserData(const DataHandle& data, const DataHandleUserData& userData)
{
    if (m_internal)
        m_internal->SetUserData(data, userData);
}

int VazEngine::GetEmitterHandles(const DataHandle& data, EmitterHandle* handles, int capacity)
{
    // With no engine the result is 0 and the handles array is left untouched.
    return m_internal ? m_internal->GetEmitterHandles(data, handles, capacity) : 0;
}

EmitterHandle VazEngine::CreateEmitter(const DataHandle& data, int priority, void* outputParams)
{
    return m_internal ? m_internal->CreateEmitter(data, priority, outputParams) : EmitterHandle();
}

void VazEngine::KillEmitter(const EmitterHandle& emitter)
{
    if (m_internal)
        m_internal->KillEmitter(emitter);
}

void VazEngine::Play(const EmitterHandle& emitter, bool loop, float fadeTime)
{
    if (m_internal)
        m_internal->Play(emitter, loop, fadeTime);
}

void VazEngine::Stop(const EmitterHandle& emitter, float fadeTime)
{
    if (m_internal)
        m_internal->Stop(emitter, fadeTime);
}

void VazEngine::Pause(const EmitterHandle& emitter, float fadeTime)
{
    if (m_internal)
        m_internal->Pause(emitter, fadeTime);
}

void VazEngine::Resume(const EmitterHandle& emitter, float fadeTime)
{
    if (m_internal)
        m_internal->Resume(emitter, fadeTime);
}

void VazEngine::StopAllEmitters(unsigned groupMask, float fadeTime)
{
    if (m_internal)
        m_internal->StopAllEmitters(groupMask, fadeTime);
}

void VazEngine::PauseAllEmitters(unsigned groupMask, float fadeTime)
{
    if (m_internal)
        m_internal->PauseAllEmitters(groupMask, fadeTime);
}

void VazEngine::ResumeAllEmitters(unsigned groupMask, float fadeTime)
{
    if (m_internal)
        m_internal->ResumeAllEmitters(groupMask, fadeTime);
}

void VazEngine::SetGroup(const EmitterHandle& emitter, int group)
{
    if (m_internal)
        m_internal->SetGroup(emitter, group);
}

void VazEngine::SetPlayCursor(const EmitterHandle& emitter, float seconds)
{
    if (m_internal)
        m_internal->SetPlayCursor(emitter, seconds);
}

void VazEngine::SetAutoKillAfterDone(const EmitterHandle& emitter, bool autoKill)
{
    if (m_internal)
        m_internal->SetAutoKillAfterDone(emitter, autoKill);
}

bool VazEngine::IsDone(const EmitterHandle& emitter)
{
    // Unlike IsPlaying and IsValid, the default is true: without an engine nothing can still play,
    // and a caller polling for the end does not wait forever.
    return !m_internal || m_internal->IsDone(emitter);
}

bool VazEngine::IsPlaying(const EmitterHandle& emitter)
{
    return m_internal && m_internal->IsPlaying(emitter);
}

bool VazEngine::IsValid(const EmitterHandle& emitter)
{
    return m_internal && m_internal->IsValid(emitter);
}

void VazEngine::SetMasterGain(float gain, float time)
{
    if (m_internal)
        m_internal->SetMasterGain(gain, time);
}

float VazEngine::GetMasterGain()
{
    // A 0 can also mean that there is no engine, not just a silent master gain.
    return m_internal ? m_internal->GetMasterGain() : 0.0f;
}

void VazEngine::SetGroupGain(unsigned groupMask, float gain, float time)
{
    if (m_internal)
        m_internal->SetGroupGain(groupMask, gain, time);
}

float VazEngine::GetGroupGain(int group)
{
    return m_internal ? m_internal->GetGroupGain(group) : 0.0f;
}

void VazEngine::Set3DGeneralParameterf(int parameter, float value)
{
    if (m_internal)
        m_internal->Set3DGeneralParameterf(parameter, value);
}

void VazEngine::Set3DGeneralParameteri(int parameter, int value)
{
    if (m_internal)
        m_internal->Set3DGeneralParameteri(parameter, value);
}

// Loads from a copied memory block, converts the source if the flags ask for it, and attaches the
// user data last. The handle returned is invalid when there is no engine or when loading fails.
DataHandle VazUtils::LoadDataSourceFromStreamBufferAutoDetectDecoderEx(const char* buffer, int size, int group,
                                                                       VazSouceLoadingFlags flags,
                                                                       DataHandleUserData* userData)
{
    VazEngineInternal* engine = VazEngine::m_internal;
    if (!engine)
        return DataHandle();
    StreamMemoryBufferParams params;
    params.data = buffer;
    params.size = size;
    // The stream takes its own copy, so the caller may free buffer once this returns, even if
    // decoding goes on later.
    params.copy = true;
    // Stream type 0 is the memory stream that Initialize registers first, and it expects exactly
    // this parameter struct.
    DataHandle handle = engine->LoadDataSource(0, &params, 1, nullptr, group);
    if (handle.IsInvalid())
        return handle;
    // Assigning the converted handle releases the one to the loaded source. Any other flag keeps
    // the source as loaded.
    if (flags == VAZ_LOAD_RAM_BUFFER)
        handle = engine->ConvertToRamBufferSource(handle);
    else if (flags == VAZ_LOAD_RAW)
        handle = engine->ConvertToRawSource(handle);
    // Comes after the conversion, which can replace the handle: the data must go to the source
    // that the caller receives.
    if (userData && !handle.IsInvalid())
        engine->SetUserData(handle, *userData);
    return handle;
}

} // namespace vaz
