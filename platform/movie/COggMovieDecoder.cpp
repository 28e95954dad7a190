// Ogg demultiplexing and Theora/Vorbis decoding for the movie player.
#include "platform/movie/COggMovieDecoder.h"

#include <theora/theoradec.h>
#include <vorbis/codec.h>

#include <algorithm>
#include <cstring>
#include <deque>

namespace platform
{
namespace
{

constexpr size_t kChunk = 4096;
// Picture packets read ahead while the sound catches up; a file that holds no sound where it should stops there.
constexpr size_t kMaxQueuedPackets = 512;

uint8_t clampByte(int v)
{
    return static_cast<uint8_t>(v < 0 ? 0 : v > 255 ? 255 : v);
}

} // namespace

struct COggMovieDecoder::SState
{
    std::vector<uint8_t> Bytes;
    size_t Offset = 0;
    bool EndOfData = false;

    ogg_sync_state Sync;
    ogg_stream_state Video;
    ogg_stream_state Sound;
    bool HasVideoStream = false;
    bool HasSoundStream = false;

    th_info Info;
    th_comment Comment;
    th_setup_info* Setup = nullptr;
    th_dec_ctx* Decoder = nullptr;

    vorbis_info SoundInfo;
    vorbis_comment SoundComment;
    vorbis_dsp_state Dsp;
    vorbis_block Block;
    bool SoundReady = false;
    int64_t SoundFrames = 0;
    SoundSink Sink;

    std::deque<std::vector<uint8_t>> Packets;
    int64_t NextFrame = 0;  // the number the next picture packet decodes to
    int64_t Showing = -1;   // the frame on show
    bool HavePicture = false;
    bool Converted = false;
    bool Failed = false;
    std::vector<uint8_t> Rgb;

    SState()
    {
        ogg_sync_init(&Sync);
        th_info_init(&Info);
        th_comment_init(&Comment);
        vorbis_info_init(&SoundInfo);
        vorbis_comment_init(&SoundComment);
    }

    ~SState()
    {
        if (SoundReady)
        {
            vorbis_block_clear(&Block);
            vorbis_dsp_clear(&Dsp);
        }
        vorbis_comment_clear(&SoundComment);
        vorbis_info_clear(&SoundInfo);
        if (Decoder)
            th_decode_free(Decoder);
        if (Setup)
            th_setup_free(Setup);
        th_comment_clear(&Comment);
        th_info_clear(&Info);
        if (HasVideoStream)
            ogg_stream_clear(&Video);
        if (HasSoundStream)
            ogg_stream_clear(&Sound);
        ogg_sync_clear(&Sync);
    }

    //! The next page of the file; false at its end.
    bool nextPage(ogg_page& page)
    {
        for (;;)
        {
            const int got = ogg_sync_pageout(&Sync, &page);
            if (got == 1)
                return true;
            if (got < 0)
                continue; // lost sync: skipped to the next capture pattern
            if (Offset >= Bytes.size())
            {
                EndOfData = true;
                return false;
            }
            const size_t size = std::min(kChunk, Bytes.size() - Offset);
            char* buffer = ogg_sync_buffer(&Sync, static_cast<long>(size));
            if (!buffer)
            {
                EndOfData = true;
                return false;
            }
            std::memcpy(buffer, Bytes.data() + Offset, size);
            ogg_sync_wrote(&Sync, static_cast<long>(size));
            Offset += size;
        }
    }

    void dropSound()
    {
        if (SoundReady)
        {
            vorbis_block_clear(&Block);
            vorbis_dsp_clear(&Dsp);
            SoundReady = false;
        }
        if (HasSoundStream)
        {
            ogg_stream_clear(&Sound);
            HasSoundStream = false;
        }
    }

    void decodeSoundPacket(ogg_packet& packet)
    {
        if (vorbis_synthesis(&Block, &packet) == 0)
            vorbis_synthesis_blockin(&Dsp, &Block);
        float** pcm = nullptr;
        int frames = 0;
        while ((frames = vorbis_synthesis_pcmout(&Dsp, &pcm)) > 0)
        {
            if (Sink)
                Sink(pcm, SoundInfo.channels, frames);
            SoundFrames += frames;
            vorbis_synthesis_read(&Dsp, frames);
        }
    }

    //! Takes one more page into the streams: picture packets are queued, sound packets decoded at once.
    bool pump()
    {
        ogg_page page;
        if (!nextPage(page))
            return false;
        if (HasVideoStream)
            ogg_stream_pagein(&Video, &page);
        if (HasSoundStream)
            ogg_stream_pagein(&Sound, &page);
        // -1 is a gap (pages missing or damaged) and leaves the packet unfilled: skip to what follows it.
        ogg_packet packet;
        int got = 0;
        while (HasVideoStream && (got = ogg_stream_packetout(&Video, &packet)) != 0)
            if (got > 0 && packet.bytes >= 0 && packet.packet)
                Packets.emplace_back(packet.packet, packet.packet + packet.bytes);
        while (SoundReady && (got = ogg_stream_packetout(&Sound, &packet)) != 0)
            if (got > 0 && packet.packet)
                decodeSoundPacket(packet);
        return true;
    }

    double soundTime() const { return SoundReady ? static_cast<double>(SoundFrames) / SoundInfo.rate : 0; }

    double frameDuration() const { return static_cast<double>(Info.fps_denominator) / Info.fps_numerator; }
};

std::unique_ptr<COggMovieDecoder> COggMovieDecoder::open(std::vector<uint8_t> bytes, std::string& error)
{
    if (bytes.size() < 4 || std::memcmp(bytes.data(), "OggS", 4) != 0)
    {
        error = "not an Ogg file";
        return nullptr;
    }
    auto s = std::make_unique<SState>();
    s->Bytes = std::move(bytes);

    // The beginning-of-stream pages come first: the first Theora and the first Vorbis stream are ours.
    int videoHeaders = 0, soundHeaders = 0;
    ogg_page page;
    ogg_packet packet;
    bool pending = false; // a data page read past the headers' first pages
    while (s->nextPage(page))
    {
        if (!ogg_page_bos(&page))
        {
            pending = true;
            break;
        }
        ogg_stream_state test;
        ogg_stream_init(&test, ogg_page_serialno(&page));
        ogg_stream_pagein(&test, &page);
        if (ogg_stream_packetout(&test, &packet) != 1)
        {
            ogg_stream_clear(&test);
            continue;
        }
        if (!s->HasVideoStream && th_decode_headerin(&s->Info, &s->Comment, &s->Setup, &packet) > 0)
        {
            std::memcpy(&s->Video, &test, sizeof test);
            s->HasVideoStream = true;
            videoHeaders = 1;
        }
        else if (!s->HasSoundStream && vorbis_synthesis_headerin(&s->SoundInfo, &s->SoundComment, &packet) == 0)
        {
            std::memcpy(&s->Sound, &test, sizeof test);
            s->HasSoundStream = true;
            soundHeaders = 1;
        }
        else
            ogg_stream_clear(&test);
    }
    if (!s->HasVideoStream)
    {
        error = "no Theora stream";
        return nullptr;
    }
    if (pending)
    {
        ogg_stream_pagein(&s->Video, &page);
        if (s->HasSoundStream)
            ogg_stream_pagein(&s->Sound, &page);
    }
    // The remaining headers: three packets each.
    while (videoHeaders < 3 || (s->HasSoundStream && soundHeaders < 3))
    {
        bool progressed = false;
        while (videoHeaders < 3)
        {
            const int got = ogg_stream_packetout(&s->Video, &packet);
            if (got == 0)
                break;
            if (got < 0 || th_decode_headerin(&s->Info, &s->Comment, &s->Setup, &packet) <= 0)
            {
                error = "Theora headers refused";
                return nullptr;
            }
            ++videoHeaders;
            progressed = true;
        }
        while (s->HasSoundStream && soundHeaders < 3)
        {
            const int got = ogg_stream_packetout(&s->Sound, &packet);
            if (got == 0)
                break;
            if (got < 0 || vorbis_synthesis_headerin(&s->SoundInfo, &s->SoundComment, &packet) != 0)
            {
                s->dropSound(); // the picture plays on without its sound
                break;
            }
            ++soundHeaders;
            progressed = true;
        }
        if (videoHeaders >= 3 && (!s->HasSoundStream || soundHeaders >= 3))
            break;
        if (!progressed)
        {
            if (!s->nextPage(page))
            {
                if (videoHeaders < 3)
                {
                    error = "Theora headers incomplete";
                    return nullptr;
                }
                s->dropSound();
                break;
            }
            ogg_stream_pagein(&s->Video, &page);
            if (s->HasSoundStream)
                ogg_stream_pagein(&s->Sound, &page);
        }
    }
    const th_info& info = s->Info;
    if (info.pic_width == 0 || info.pic_height == 0 || info.pic_width > kMaxFrameSide ||
        info.pic_height > kMaxFrameSide || info.frame_width > kMaxFrameSide + 16 ||
        info.frame_height > kMaxFrameSide + 16)
    {
        error = "frame size " + std::to_string(info.pic_width) + "x" + std::to_string(info.pic_height) +
                " out of range";
        return nullptr;
    }
    if (info.fps_numerator == 0 || info.fps_denominator == 0)
    {
        error = "no frame rate";
        return nullptr;
    }
    s->Decoder = th_decode_alloc(&s->Info, s->Setup);
    if (!s->Decoder)
    {
        error = "Theora headers refused";
        return nullptr;
    }
    if (s->HasSoundStream)
    {
        if (s->SoundInfo.channels < 1 || s->SoundInfo.rate < 1 || vorbis_synthesis_init(&s->Dsp, &s->SoundInfo) != 0)
            s->dropSound();
        else
        {
            vorbis_block_init(&s->Dsp, &s->Block);
            s->SoundReady = true;
        }
    }
    // Data packets already read with the headers.
    while (ogg_stream_packetout(&s->Video, &packet) == 1)
        if (packet.packet)
            s->Packets.emplace_back(packet.packet, packet.packet + packet.bytes);
    s->Rgb.assign(static_cast<size_t>(info.pic_width) * info.pic_height * 3, 0);
    return std::unique_ptr<COggMovieDecoder>(new COggMovieDecoder(std::move(s)));
}

COggMovieDecoder::COggMovieDecoder(std::unique_ptr<SState> state) : m_state(std::move(state)) {}

COggMovieDecoder::~COggMovieDecoder() = default;

int COggMovieDecoder::width() const
{
    return static_cast<int>(m_state->Info.pic_width);
}

int COggMovieDecoder::height() const
{
    return static_cast<int>(m_state->Info.pic_height);
}

double COggMovieDecoder::frameDuration() const
{
    return m_state->frameDuration();
}

bool COggMovieDecoder::hasSound() const
{
    return m_state->SoundReady;
}

int COggMovieDecoder::soundRate() const
{
    return m_state->SoundReady ? static_cast<int>(m_state->SoundInfo.rate) : 0;
}

int COggMovieDecoder::soundChannels() const
{
    return m_state->SoundReady ? m_state->SoundInfo.channels : 0;
}

void COggMovieDecoder::setSoundSink(SoundSink sink)
{
    m_state->Sink = std::move(sink);
}

bool COggMovieDecoder::advanceTo(double seconds)
{
    SState& s = *m_state;
    if (s.Failed)
        return false;
    const double duration = s.frameDuration();
    bool changed = false;
    // The clock counts whole milliseconds: a frame whose start falls on one shows at it despite rounding.
    while (static_cast<double>(s.NextFrame) * duration <= seconds + 1e-9)
    {
        while (s.Packets.empty() && s.pump())
        {
        }
        if (s.Packets.empty())
            break;
        std::vector<uint8_t> bytes = std::move(s.Packets.front());
        s.Packets.pop_front();
        ogg_packet packet{};
        packet.packet = bytes.empty() ? nullptr : bytes.data();
        packet.bytes = static_cast<long>(bytes.size());
        packet.granulepos = -1;
        packet.packetno = s.NextFrame + 3;
        const int result = th_decode_packetin(s.Decoder, &packet, nullptr);
        ++s.NextFrame;
        if (result == 0)
        {
            s.HavePicture = true;
            s.Converted = false;
            s.Showing = s.NextFrame - 1;
            changed = true;
        }
        else if (result == TH_DUPFRAME)
        {
            s.Showing = s.NextFrame - 1;
            changed = true;
        }
        else if (result == TH_EFAULT || result == TH_EIMPL)
        {
            s.Failed = true;
            break;
        }
        // TH_EBADPACKET and the like: the frame is skipped, the picture before it stays.
    }
    // The next frame's packet is read ahead, so that the end of the picture stream is known as soon as it comes.
    while (!s.Failed && s.Packets.empty() && s.pump())
    {
    }
    // The sound runs a little ahead of the picture, within what the picture's queue may hold meanwhile.
    while (s.SoundReady && s.soundTime() < seconds + kSoundLead && s.Packets.size() < kMaxQueuedPackets && s.pump())
    {
    }
    return changed;
}

int64_t COggMovieDecoder::frameIndex() const
{
    return m_state->Showing;
}

const std::vector<uint8_t>& COggMovieDecoder::rgb()
{
    SState& s = *m_state;
    if (!s.HavePicture || s.Converted)
        return s.Rgb;
    s.Converted = true;
    th_ycbcr_buffer planes;
    if (th_decode_ycbcr_out(s.Decoder, planes) != 0)
        return s.Rgb;
    const int xShift = s.Info.pixel_fmt == TH_PF_444 ? 0 : 1;
    const int yShift = s.Info.pixel_fmt == TH_PF_420 ? 1 : 0;
    const int w = width(), h = height();
    const int px = static_cast<int>(s.Info.pic_x), py = static_cast<int>(s.Info.pic_y);
    // BT.601 studio range in 8.8 fixed point.
    for (int y = 0; y < h; ++y)
    {
        const unsigned char* rowY = planes[0].data + static_cast<ptrdiff_t>(py + y) * planes[0].stride;
        const unsigned char* rowCb = planes[1].data + static_cast<ptrdiff_t>((py + y) >> yShift) * planes[1].stride;
        const unsigned char* rowCr = planes[2].data + static_cast<ptrdiff_t>((py + y) >> yShift) * planes[2].stride;
        uint8_t* out = &s.Rgb[static_cast<size_t>(y) * w * 3];
        for (int x = 0; x < w; ++x)
        {
            const int c = 298 * (rowY[px + x] - 16);
            const int d = rowCb[(px + x) >> xShift] - 128;
            const int e = rowCr[(px + x) >> xShift] - 128;
            out[3 * x + 0] = clampByte((c + 409 * e + 128) >> 8);
            out[3 * x + 1] = clampByte((c - 100 * d - 208 * e + 128) >> 8);
            out[3 * x + 2] = clampByte((c + 516 * d + 128) >> 8);
        }
    }
    return s.Rgb;
}

bool COggMovieDecoder::finished(double seconds) const
{
    const SState& s = *m_state;
    if (s.Failed)
        return true;
    if (!s.Packets.empty() || !s.EndOfData)
        return false;
    return seconds + 1e-9 >= static_cast<double>(s.NextFrame) * s.frameDuration();
}

bool COggMovieDecoder::failed() const
{
    return m_state->Failed;
}

} // namespace platform
