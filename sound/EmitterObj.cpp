// Emitter: follows its voice towards the requested state once per engine update, feeding it a quarter second at a
// time and fading on every start, pause, resume and stop.
#include "sound/EmitterObj.h"

#include "sound/DataObj.h"
#include "sound/DecoderInterface.h"
#include "sound/DriverInterface.h"
#include "sound/StreamInterface.h"
#include "sound/VazAlloc.h"

#include <algorithm>

namespace vaz
{
namespace
{

//! Voice parameter numbers of the ten 3D parameters, in dirty-flag order.
const int kVoiceParameter[10] = {0, 1, 2, 3, 4, 5, 6, 8, 9, 10};

} // namespace

// Keeps a requested state beside the voice's own state and lets Update bring the two together.
// Stop only records the request and starts a fade; later updates carry it out. Sound passes from
// the decoder cursor through m_decodeBuffer into the voice, after gain, pitch and changed 3D
// values have been sent. The constructor takes only the size of that buffer, yet the destructor
// frees it, so it must come from the matching allocator.
EmitterObj::EmitterObj(uint64_t id, int priority, int bankIndex, int bufferSize, DriverSourceInterface* voice,
                       DecoderCursorInterface* cursor, DataObj* data)
    : Handlable(id), m_priority(priority), m_bankIndex(bankIndex), m_decodeBufferSize(bufferSize), m_voice(voice),
      m_cursor(cursor), m_data(data)
{
    m_gainFader.done = true;
    m_playFader.done = true;
    m_pitchFader.done = true;
    SetDefaultParameters();
}

EmitterObj::~EmitterObj()
{
    VazFree(m_decodeBuffer);
    m_decodeBuffer = nullptr;
    if (m_cursor)
    {
        // Fetched while the decoder cursor still exists, as it is reached through it. Each cursor
        // goes back to its stream or decoder, or is deleted directly when there is none.
        StreamCursorInterface* streamCursor = m_cursor->GetStreamCursor();
        if (m_data && m_data->m_stream)
            m_data->m_stream->DestroyCursor(streamCursor);
        else
            VazDelete(streamCursor);
        if (m_data && m_data->m_decoder)
            m_data->m_decoder->DestroyCursor(m_cursor);
        else
            VazDelete(m_cursor);
        m_cursor = nullptr;
    }
    VazDelete(m_voice);
}

void EmitterObj::SetDefaultParameters()
{
    m_3d.Reset();
    // With every flag set, the next Update3D sends all ten values to the voice.
    std::fill(m_dirty3D, m_dirty3D + 10, true);
}

void EmitterObj::Update3D()
{
    if (!m_voice)
        return;
    const void* values[10] = {&m_3d.relative,       &m_3d.maxDistance,    &m_3d.referenceDistance, &m_3d.rolloffFactor,
                              &m_3d.coneInnerAngle, &m_3d.coneOuterAngle, &m_3d.coneOuterGain,     m_3d.position,
                              m_3d.velocity,        m_3d.direction};
    // Values, flags and kVoiceParameter share one order: index 7, the position, goes out as
    // parameter 8.
    for (int i = 0; i < 10; ++i)
    {
        if (!m_dirty3D[i])
            continue;
        m_voice->Set3DParameter(kVoiceParameter[i], values[i]);
        m_dirty3D[i] = false;
    }
}

void EmitterObj::Stop(float fadeTime)
{
    // A repeated stop must not restart the fade, which would jump the gain back to full.
    if (m_requestedState == REQUEST_STOP)
        return;
    m_requestedState = REQUEST_STOP;
    m_playFader.Set(1.0f, 0.0f, fadeTime);
}

void EmitterObj::Update(float step)
{
    if (!m_voice || !m_cursor)
        return;
    // 1. A rewind: back to the start, and an active voice is reset first.
    if (m_rewind)
    {
        m_rewind = false;
        m_cursor->Seek(0);
        m_voiceState = m_voice->GetState();
        // An idle voice goes on and can be fed in this same update; any other is reset and waits
        // for the next one.
        if (m_voiceState != 0)
        {
            m_voice->Reset();
            return;
        }
    }
    // 2. Looping follows the request.
    if (m_requestedLoop != m_loop)
    {
        m_cursor->SetLoop(m_requestedLoop);
        m_loop = m_requestedLoop;
    }
    // 3. 3D parameters and the voice's own update.
    Update3D();
    m_voice->Update(step);
    // 4. Gain.
    m_gainFader.Advance(step);
    m_playFader.Advance(step);
    m_gain = m_gainFader.Value() * (m_groupGain * m_playFader.Value());
    m_voiceGain = m_voice->GetGain();
    // Compared with what the voice reports, so a gain set on it directly, such as the zero on
    // pausing, is noticed.
    if (m_voiceGain != m_gain)
        m_voice->SetGain(m_gain);
    // 5. Pitch.
    m_pitchFader.Advance(step);
    m_pitch = m_pitchFader.Value();
    m_voicePitch = m_voice->GetPitch();
    if (m_voicePitch != m_pitch)
        m_voice->SetPitch(m_pitch);
    // 6. Played out, or in error.
    m_voiceState = m_voice->GetState();
    // A stopped voice whose cursor still has data has not finished: while play is requested, step
    // 7 feeds it and step 8 starts it again.
    if (m_voiceState == 3 && !m_cursor->HasData())
    {
        m_requestedState = REQUEST_STOP;
        m_rewind = true;
    }
    else if (m_voiceState == -1)
        return;
    // 7. At most a quarter second of new data.
    if (m_voice->NeedData() && m_cursor->HasData())
    {
        if (!m_decodeBuffer)
            m_requestedState = REQUEST_ERROR;
        else if (m_requestedState == REQUEST_PLAY)
        {
            // Decoding happens only while play is requested, so a pause or stop fade plays what
            // the voice already holds.
            const int bytes = m_cursor->Decode(m_decodeBuffer, m_decodeBufferSize);
            if (bytes > 0)
                m_voice->UploadData(m_decodeBuffer, bytes);
        }
    }
    // 8. The voice towards the requested state.
    if (m_requestedState == m_voiceState)
        return;
    // Requests and voice states are compared as plain numbers, so both enums must keep equal
    // values for playing, paused, stopped and error.
    switch (m_requestedState)
    {
    case REQUEST_PLAY:
        m_voice->Play();
        m_voiceState = m_voice->GetState();
        break;
    case REQUEST_PAUSE:
        if (m_playFader.done)
        {
            m_voice->SetGain(0.0f);
            m_voice->Pause();
            m_voiceState = m_voice->GetState();
        }
        break;
    case REQUEST_STOP:
        // The fader is done one update after reaching 0, so the voice gets the zero gain first. A
        // 0.5 s fade at 0.25 s steps gives 0.5, then 0, and stops on the third update.
        if (m_playFader.done)
        {
            m_voice->Stop();
            const int state = m_voice->GetState();
            // A voice that is idle after Stop is recorded as stopped, matching the request until
            // the next update reads it again.
            m_voiceState = state == 0 ? 3 : state;
            m_rewind = true;
        }
        break;
    case REQUEST_NONE:
        // Without a request the emitter adopts the state its voice is in.
        m_requestedState = m_voiceState;
        break;
    default:
        m_requestedState = REQUEST_ERROR;
        m_voiceState = -1;
        break;
    }
}

} // namespace vaz
