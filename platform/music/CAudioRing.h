// A ring of interleaved stereo 16-bit frames between one writer thread (the song decoder) and one reader thread
// (the audio output). Positions count frames since the start and never wrap, so either side can tell how far the
// other has come.
#pragma once

#include <atomic>
#include <cstdint>
#include <vector>

namespace platform
{

class CAudioRing
{
public:
    //! The capacity is rounded up to a power of two frames.
    explicit CAudioRing(int capacityFrames);
    CAudioRing(const CAudioRing&) = delete;
    CAudioRing& operator=(const CAudioRing&) = delete;

    int capacity() const { return static_cast<int>(m_mask + 1); }

    // Writer side.
    //! Frames that can be written now.
    int freeFrames() const;
    //! Copies up to count frames in; returns how many fitted.
    int write(const int16_t* frames, int count);
    //! Everything written so far is dropped: the reader skips it before it reads again.
    void discardAll();
    uint64_t writePosition() const { return m_write.load(std::memory_order_relaxed); }

    // Reader side.
    //! Adds up to count frames into out, saturating, and consumes them; returns how many were there.
    int mixInto(int16_t* out, int count);
    //! Copies up to count frames out and consumes them; returns how many were there.
    int read(int16_t* out, int count);
    //! Moves past what the writer discarded without reading on: a reader that is holding still calls it, so that
    //! the writer gets the discarded space back.
    void skipDiscarded();

    // Either side.
    //! Frames read or discarded: everything before it has been heard or will never be.
    uint64_t readPosition() const;
    //! Frames written and neither read nor discarded.
    int queuedFrames() const;

private:
    template <typename Take> int consume(int count, Take take);

    std::vector<int16_t> m_samples;
    uint64_t m_mask = 0;
    std::atomic<uint64_t> m_write{0};
    std::atomic<uint64_t> m_read{0};
    //! Set by the writer; the reader never reads below it.
    std::atomic<uint64_t> m_discardTo{0};
};

} // namespace platform
