// One song file decoded for the music player: whatever libsndfile opens (WAV, FLAC, Ogg Vorbis, Opus, MP3), turned
// into interleaved stereo 16-bit frames at the output's 32000 Hz (libsamplerate when the file has another rate).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct sf_private_tag;
struct SRC_STATE_tag;

namespace platform
{

class CSongDecoder
{
public:
    static constexpr int kOutputRate = 32000;

    CSongDecoder() = default;
    ~CSongDecoder();
    CSongDecoder(const CSongDecoder&) = delete;
    CSongDecoder& operator=(const CSongDecoder&) = delete;

    //! Opens path from its start; false, with one log line, when it is no song libsndfile can read.
    bool open(const std::string& path);
    void close();
    bool isOpen() const { return m_file != nullptr; }

    //! Decodes up to maxFrames frames into out (2 samples a frame); returns how many, 0 once the song has ended.
    int decode(int16_t* out, int maxFrames);

    int sourceRate() const { return m_sourceRate; }
    int sourceChannels() const { return m_sourceChannels; }

private:
    // Reads the next block of the file as stereo floats into m_input; false at its end or on an error.
    bool readBlock();

    sf_private_tag* m_file = nullptr;
    SRC_STATE_tag* m_resampler = nullptr;
    int m_sourceRate = 0;
    int m_sourceChannels = 0;
    bool m_endOfInput = false;
    bool m_ended = false;
    std::vector<float> m_raw;
    //! Stereo input not yet resampled: m_input[m_inputUsed * 2 ..].
    std::vector<float> m_input;
    size_t m_inputUsed = 0;
    std::vector<float> m_output;
};

} // namespace platform
