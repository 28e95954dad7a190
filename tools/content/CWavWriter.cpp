// RIFF WAVE writer.
#include "tools/content/CWavWriter.h"

#include "tools/content/FileBytes.h"

namespace content
{
namespace
{

// Chunk ids take exactly four bytes, so a short id is filled up with spaces ("ab" becomes "ab  ")
// and a longer one is cut; the size after it then stays where a reader looks for it.
void putId(std::vector<uint8_t>& out, const std::string& id)
{
    for (size_t i = 0; i < 4; ++i)
        out.push_back(static_cast<uint8_t>(i < id.size() ? id[i] : ' '));
}

} // namespace

CWavWriter CWavWriter::pcm(int channels, int sampleRate, int bitsPerSample)
{
    // Bytes of one frame over all channels: 2 channels of 16 bits give 2 * 16 / 8 = 4.
    return CWavWriter(FORMAT_PCM, channels, sampleRate, bitsPerSample, channels * bitsPerSample / 8);
}

CWavWriter::CWavWriter(uint16_t formatTag, int channels, int sampleRate, int bitsPerSample, int blockAlign)
    : m_formatTag(formatTag), m_channels(static_cast<uint16_t>(channels)),
      m_sampleRate(static_cast<uint32_t>(sampleRate)), m_bitsPerSample(static_cast<uint16_t>(bitsPerSample)),
      m_blockAlign(static_cast<uint16_t>(blockAlign))
{
}

void CWavWriter::setHeaderFields(uint16_t channels, uint32_t sampleRate, uint16_t blockAlign, uint16_t bitsPerSample)
{
    m_channels = channels;
    m_sampleRate = sampleRate;
    m_blockAlign = blockAlign;
    m_bitsPerSample = bitsPerSample;
}

void CWavWriter::addChunk(const std::string& id, const std::vector<uint8_t>& body)
{
    // The size counts the body alone; build() adds the pad byte of an odd body without counting
    // it, as RIFF asks.
    m_chunks.push_back({id, static_cast<uint32_t>(body.size()), body, true});
}

void CWavWriter::addChunkWithSize(const std::string& id, uint32_t statedSize, const std::vector<uint8_t>& body)
{
    // With Pad false the next chunk starts right behind the body, even when that is an odd
    // position.
    m_chunks.push_back({id, statedSize, body, false});
}

std::vector<uint8_t> CWavWriter::build() const
{
    std::vector<uint8_t> out;
    putId(out, "RIFF");
    appendU32(out, 0); // patched below
    putId(out, "WAVE");
    putId(out, "fmt ");
    appendU32(out, static_cast<uint32_t>(16 + m_fmtExtra.size()));
    appendU16(out, m_formatTag);
    appendU16(out, m_channels);
    appendU32(out, m_sampleRate);
    // Bytes per second, worked out from the current fields, so setHeaderFields() changes it too:
    // 44100 frames of 4 bytes give 176400.
    appendU32(out, m_sampleRate * m_blockAlign);
    appendU16(out, m_blockAlign);
    appendU16(out, m_bitsPerSample);
    out.insert(out.end(), m_fmtExtra.begin(), m_fmtExtra.end());
    if (m_fmtExtra.size() & 1)
        out.push_back(0);
    for (const SChunk& chunk : m_chunks)
    {
        putId(out, chunk.Id);
        appendU32(out, chunk.StatedSize);
        out.insert(out.end(), chunk.Body.begin(), chunk.Body.end());
        if (chunk.Pad && (chunk.Body.size() & 1))
            out.push_back(0);
    }
    // Known only now that all chunks are in. It leaves out the "RIFF" id and this field: with 4
    // bytes of PCM data the file has 48 bytes and states 40.
    const uint32_t riffSize = static_cast<uint32_t>(out.size() - 8);
    for (int i = 0; i < 4; ++i)
        out[4 + i] = static_cast<uint8_t>(riffSize >> (8 * i));
    return out;
}

bool CWavWriter::writeFile(const std::string& path, std::string* error) const
{
    return writeBytesToFile(build(), path, error);
}

std::vector<uint8_t> CWavWriter::samplesToBytes(const std::vector<int16_t>& samples)
{
    std::vector<uint8_t> out;
    out.reserve(samples.size() * 2);
    // The cast keeps the two's complement bits: -2 becomes 0xFFFE, stored as FE FF.
    for (int16_t s : samples)
        appendU16(out, static_cast<uint16_t>(s));
    return out;
}

std::vector<uint8_t> CWavWriter::pcm16File(const std::vector<int16_t>& interleaved, int channels, int sampleRate)
{
    CWavWriter writer = pcm(channels, sampleRate, 16);
    writer.addData(samplesToBytes(interleaved));
    return writer.build();
}

} // namespace content
