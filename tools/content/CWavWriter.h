// Writes RIFF WAVE files: PCM of any width, channel count and rate, or IMA ADPCM; with extra chunks (odd sizes get
// their pad byte) and any number of "data" chunks, in the order they are added. Also writes the broken headers
// that the decoder tests feed the engine.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace content
{

class CWavWriter
{
public:
    //! Format tags.
    static const uint16_t FORMAT_PCM = 1;
    static const uint16_t FORMAT_IMA_ADPCM = 17;

    //! A PCM file (block align = channels x bits / 8).
    static CWavWriter pcm(int channels, int sampleRate, int bitsPerSample);
    CWavWriter(uint16_t formatTag, int channels, int sampleRate, int bitsPerSample, int blockAlign);

    //! Bytes after the 16 standard fmt bytes (the fmt chunk grows by their number).
    void setFmtExtra(const std::vector<uint8_t>& extra) { m_fmtExtra = extra; }
    //! Test hook: the fmt fields as written, whatever the constructor said.
    void setHeaderFields(uint16_t channels, uint32_t sampleRate, uint16_t blockAlign, uint16_t bitsPerSample);
    //! Any chunk, written after the ones added before; an odd body is followed by a pad byte.
    void addChunk(const std::string& id, const std::vector<uint8_t>& body);
    //! Test hook: a chunk whose stated size differs from its body (no pad byte is added).
    void addChunkWithSize(const std::string& id, uint32_t statedSize, const std::vector<uint8_t>& body);
    void addData(const std::vector<uint8_t>& bytes) { addChunk("data", bytes); }

    std::vector<uint8_t> build() const;
    bool writeFile(const std::string& path, std::string* error = nullptr) const;

    //! Little-endian bytes of 16-bit samples.
    static std::vector<uint8_t> samplesToBytes(const std::vector<int16_t>& samples);

    //! A whole PCM 16-bit file with one data chunk.
    static std::vector<uint8_t> pcm16File(const std::vector<int16_t>& interleaved, int channels, int sampleRate);

private:
    struct SChunk
    {
        std::string Id;
        uint32_t StatedSize;
        std::vector<uint8_t> Body;
        bool Pad;
    };

    uint16_t m_formatTag;
    uint16_t m_channels;
    uint32_t m_sampleRate;
    uint16_t m_bitsPerSample;
    uint16_t m_blockAlign;
    std::vector<uint8_t> m_fmtExtra;
    std::vector<SChunk> m_chunks;
};

} // namespace content
