// One playing instance of a data source: its requested state, fades, 3D parameters, decoder cursor and voice.
#pragma once

#include "sound/Fader.h"
#include "sound/Handlable.h"
#include "sound/Source3DParameters.h"

namespace vaz
{

class DataObj;
class DecoderCursorInterface;
class DriverSourceInterface;
class DriverInterface;

//! Requested states of an emitter.
enum EmitterRequest
{
    REQUEST_ERROR = -1,
    REQUEST_NONE = 0,
    REQUEST_PLAY = 1,
    REQUEST_PAUSE = 2,
    REQUEST_STOP = 3
};

class EmitterObj : public Handlable
{
public:
    EmitterObj(uint64_t id, int priority, int bankIndex, int bufferSize, DriverSourceInterface* voice,
               DecoderCursorInterface* cursor, DataObj* data);
    //! Frees the decode buffer and the cursors; a voice still held (the driver is gone) is freed too.
    ~EmitterObj() override;

    //! The eight steps of one update.
    void Update(float step);
    //! The stop request (without leaving the bank).
    void Stop(float fadeTime);
    void SetGainModifier(float gain) { m_groupGain = gain; }
    bool GetLoop() const { return m_loop; }
    void SetDefaultParameters();
    void Update3D();

    // Fields the engine's requests work on.
    int m_group = 0;
    int m_priority;
    int m_bankIndex;
    bool m_inBank = false;
    float m_voiceGain = 0.0f;
    float m_gain = 0.0f;
    float m_groupGain = 1.0f;
    Fader m_gainFader;
    Fader m_playFader;
    float m_voicePitch = 0.0f;
    float m_pitch = 1.0f;
    Fader m_pitchFader;
    bool m_loop = false;
    bool m_requestedLoop = false;
    int m_voiceState = 0;
    int m_requestedState = REQUEST_NONE;
    bool m_rewind = false;
    // 3D parameters and their dirty flags (voice parameter numbers 0..6, 8..10).
    Source3DParameters m_3d;
    bool m_dirty3D[10];
    // Creation fields.
    unsigned char* m_decodeBuffer = nullptr;
    int m_decodeBufferSize;
    DriverSourceInterface* m_voice;
    DecoderCursorInterface* m_cursor;
    DataObj* m_data;
    bool m_allocationFailed = false;
    bool m_autoKill = false;
};

} // namespace vaz
