// Reads a movie held in memory: Ogg pages demultiplexed with libogg, the first Theora stream decoded with
// libtheoradec and the first Vorbis stream with libvorbis. The picture is asked for by time: a frame shows once its
// start time has come; the sound is decoded a little ahead of that time and handed to a sink.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform
{

class COggMovieDecoder
{
public:
    //! The largest picture or coded frame side accepted.
    static constexpr int kMaxFrameSide = 4096;
    //! How far ahead of the picture the sound is decoded, in seconds.
    static constexpr double kSoundLead = 0.25;

    //! Decoded sound: channel planes of float samples in -1..1.
    using SoundSink = std::function<void(const float* const* planes, int channels, int frames)>;

    //! Reads the headers. Null with a one-line reason in error when the bytes are not Ogg ("OggS"), hold no Theora
    //! stream, give a frame size of 0 or above kMaxFrameSide, or headers libtheora refuses. A Vorbis stream whose
    //! headers libvorbis refuses is dropped: the picture plays without sound.
    static std::unique_ptr<COggMovieDecoder> open(std::vector<uint8_t> bytes, std::string& error);
    ~COggMovieDecoder();
    COggMovieDecoder(const COggMovieDecoder&) = delete;
    COggMovieDecoder& operator=(const COggMovieDecoder&) = delete;

    int width() const;
    int height() const;
    //! Seconds a frame lasts.
    double frameDuration() const;
    bool hasSound() const;
    int soundRate() const;
    int soundChannels() const;

    void setSoundSink(SoundSink sink);

    //! Decodes every frame whose start time is at most seconds (a broken packet skips its frame), and the sound up
    //! to seconds + kSoundLead. True when the picture to show changed.
    bool advanceTo(double seconds);
    //! The number of the frame showing; -1 before the first.
    int64_t frameIndex() const;
    //! The frame showing as RGB bytes, width() x height(), rows from the top (black before the first frame).
    const std::vector<uint8_t>& rgb();
    //! True once the picture stream has no more frames and the last one's time is over, or the decoder failed.
    bool finished(double seconds) const;
    //! True when libtheora failed on a packet: the movie ends there.
    bool failed() const;

private:
    struct SState;
    explicit COggMovieDecoder(std::unique_ptr<SState> state);
    std::unique_ptr<SState> m_state;
};

} // namespace platform
