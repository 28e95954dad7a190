// RIFF WAVE decoder: reads the header and hands decoding to the PCM or IMA ADPCM sub-decoder.
#include "sound/DecoderMSWav.h"

#include "engine/os/Printer.h"
#include "sound/StreamInterface.h"
#include "sound/VazAlloc.h"
#include "sound/VazMSWavSubDecoderIMAADPCM.h"
#include "sound/VazMSWavSubDecoderPCM.h"

#include <cstdio>
#include <cstring>

namespace vaz
{
namespace
{

// Reads the first 36 bytes of a WAVE stream and passes all playback to a sub-decoder chosen by the
// format tag. The cursor's constructor rewinds, parses and checks the header, then creates the PCM
// or IMA ADPCM sub-decoder and takes over its track parameters. Decode, HasData, Seek and SetLoop
// forward to it. When the header is refused there is no sub-decoder, the format stays all 0,
// Decode returns 0 and Seek returns -1.
const uint16_t kFormatPCM = 1;
const uint16_t kFormatIMAADPCM = 17;

// Returns false whatever the reason, so that a check can log and refuse in one return statement.
bool refuse(const char* reason, unsigned value)
{
    char line[128];
    std::snprintf(line, sizeof line, "vaz: RIFF WAVE refused: %s %u", reason, value);
    irr::os::Printer::log(line, irr::ELL_WARNING);
    return false;
}

} // namespace

DecoderCursorInterface* DecoderMSWav::CreateNewCursor(StreamCursorInterface* stream)
{
    return VazNew<DecoderMSWavCursor>(this, stream);
}

bool DecoderMSWavCursor::IsPlayableFormat(const FormatHeader& f)
{
    // Every later size computation divides by these, so a header outside them gives no sound at all.
    if (f.sampleRate < 1 || f.sampleRate > 192000)
        return refuse("sample rate", f.sampleRate);
    if (f.formatTag == kFormatPCM)
    {
        if (f.channels < 1 || f.channels > 8)
            return refuse("channels", f.channels);
        if (f.bitsPerSample != 8 && f.bitsPerSample != 16 && f.bitsPerSample != 24 && f.bitsPerSample != 32)
            return refuse("bits per sample", f.bitsPerSample);
        // A block is one frame of all channels: 16-bit stereo needs 2 * 16 / 8 = 4 bytes.
        if (f.blockAlign != f.channels * f.bitsPerSample / 8)
            return refuse("block align", f.blockAlign);
        return true;
    }
    // Any tag other than PCM is judged as ADPCM from here on, so the caller has to rule out
    // unknown tags first.
    if (f.channels < 1 || f.channels > 2)
        return refuse("ADPCM channels", f.channels);
    // The smallest block accepted is 8 bytes for mono and 12 for stereo.
    if (f.blockAlign < 4 * f.channels + 4 || f.blockAlign > 2048)
        return refuse("ADPCM block align", f.blockAlign);
    return true;
}

DecoderMSWavCursor::DecoderMSWavCursor(DecoderInterface* decoder, StreamCursorInterface* stream)
    : DecoderCursorInterface(decoder, stream)
{
    if (!stream)
        return;
    unsigned char bytes[36];
    stream->Seek(0, STREAM_SEEK_SET);
    // 12 bytes of RIFF header and form type, then 24 for the format chunk's 8-byte header and its
    // first 16 bytes.
    if (stream->Read(bytes, 12) != 12 || stream->Read(bytes + 12, 24) != 24)
        return;
    std::memcpy(m_riff.id, bytes, 4);
    m_riff.size = riff::readU32(bytes + 4);
    std::memcpy(m_formType, bytes + 8, 4);
    std::memcpy(m_format.chunkId, bytes + 12, 4);
    m_format.chunkSize = riff::readU32(bytes + 16);
    m_format.formatTag = riff::readU16(bytes + 20);
    m_format.channels = riff::readU16(bytes + 22);
    m_format.sampleRate = riff::readU32(bytes + 24);
    m_format.byteRate = riff::readU32(bytes + 28);
    m_format.blockAlign = riff::readU16(bytes + 32);
    m_format.bitsPerSample = riff::readU16(bytes + 34);
    if (!riff::idIs(m_riff.id, "RIFF") || !riff::idIs(m_formType, "WAVE"))
        return;
    if (m_format.formatTag != kFormatPCM && m_format.formatTag != kFormatIMAADPCM)
        return;
    if (!IsPlayableFormat(m_format))
        return;
    if (m_format.formatTag == kFormatPCM)
        m_subDecoder = VazNew<VazMSWavSubDecoderPCM>(stream, m_format);
    else
        m_subDecoder = VazNew<VazMSWavSubDecoderIMAADPCM>(stream, m_format);
    if (m_subDecoder)
        m_trackParams = m_subDecoder->GetTrackParams();
}

DecoderMSWavCursor::~DecoderMSWavCursor()
{
    VazDelete(m_subDecoder);
}

int DecoderMSWavCursor::Decode(void* dst, int bytes)
{
    return m_subDecoder ? m_subDecoder->Decode(dst, bytes) : 0;
}

bool DecoderMSWavCursor::HasData()
{
    return m_subDecoder && m_subDecoder->HasData();
}

int DecoderMSWavCursor::Seek(unsigned frame)
{
    return m_subDecoder ? m_subDecoder->Seek(frame) : -1;
}

void DecoderMSWavCursor::SetLoop(bool loop)
{
    // The base keeps m_loop for the cursor; the sub-decoder does the decoding and has to be told
    // separately.
    DecoderCursorInterface::SetLoop(loop);
    if (m_subDecoder)
        m_subDecoder->SetLoop(loop);
}

DecoderInterface* DecoderMSWavFactory(void*)
{
    return VazNew<DecoderMSWav>();
}

} // namespace vaz
