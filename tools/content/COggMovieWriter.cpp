// Ogg Theora + Vorbis encoding: each stream is paged on its own, a page a packet, then the pages are merged in order
// of the time they end at (a page's granule position as seconds).
#include "tools/content/COggMovieWriter.h"

#include <theora/theoraenc.h>
#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cstring>

namespace content
{
namespace
{

struct SPage
{
    double EndTime;
    int Stream; // the video's header pages go first, then the sound's
    std::vector<uint8_t> Bytes;
};

SPage makePage(const ogg_page& page, double endTime, int stream)
{
    SPage out{endTime, stream, {}};
    out.Bytes.insert(out.Bytes.end(), page.header, page.header + page.header_len);
    out.Bytes.insert(out.Bytes.end(), page.body, page.body + page.body_len);
    return out;
}

uint8_t clampByte(double v)
{
    return static_cast<uint8_t>(std::clamp(v + 0.5, 0.0, 255.0));
}

// BT.601 studio range, as Theora's decoders expect for an unspecified colour space.
void toYCbCr(const std::vector<uint8_t>& rgb, int width, int height, th_ycbcr_buffer planes)
{
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
        {
            const uint8_t* p = &rgb[(static_cast<size_t>(y) * width + x) * 3];
            const double r = p[0] / 255.0, g = p[1] / 255.0, b = p[2] / 255.0;
            planes[0].data[y * planes[0].stride + x] = clampByte(16 + 65.481 * r + 128.553 * g + 24.966 * b);
        }
    for (int y = 0; y < height / 2; ++y)
        for (int x = 0; x < width / 2; ++x)
        {
            double r = 0, g = 0, b = 0;
            for (int dy = 0; dy < 2; ++dy)
                for (int dx = 0; dx < 2; ++dx)
                {
                    const uint8_t* p = &rgb[(static_cast<size_t>(2 * y + dy) * width + 2 * x + dx) * 3];
                    r += p[0] / 1020.0;
                    g += p[1] / 1020.0;
                    b += p[2] / 1020.0;
                }
            planes[1].data[y * planes[1].stride + x] = clampByte(128 - 37.797 * r - 74.203 * g + 112.0 * b);
            planes[2].data[y * planes[2].stride + x] = clampByte(128 + 112.0 * r - 93.786 * g - 18.214 * b);
        }
}

bool encodeVideo(const COggMovieWriter::SSettings& s, const COggMovieWriter::FramePainter& paint,
                 std::vector<SPage>& pages)
{
    th_info info;
    th_info_init(&info);
    info.frame_width = static_cast<ogg_uint32_t>((s.Width + 15) & ~15);
    info.frame_height = static_cast<ogg_uint32_t>((s.Height + 15) & ~15);
    info.pic_width = static_cast<ogg_uint32_t>(s.Width);
    info.pic_height = static_cast<ogg_uint32_t>(s.Height);
    info.pic_x = info.pic_y = 0;
    info.fps_numerator = static_cast<ogg_uint32_t>(s.FpsNumerator);
    info.fps_denominator = static_cast<ogg_uint32_t>(s.FpsDenominator);
    info.aspect_numerator = info.aspect_denominator = 1;
    info.colorspace = TH_CS_UNSPECIFIED;
    info.pixel_fmt = TH_PF_420;
    info.quality = s.Quality;
    th_enc_ctx* encoder = th_encode_alloc(&info);
    if (!encoder)
    {
        th_info_clear(&info);
        return false;
    }
    ogg_stream_state stream;
    ogg_stream_init(&stream, 0x7468);
    th_comment comment;
    th_comment_init(&comment);
    ogg_packet packet;
    ogg_page page;
    bool first = true;
    while (th_encode_flushheader(encoder, &comment, &packet) > 0)
    {
        ogg_stream_packetin(&stream, &packet);
        // The identification header alone on the first page, as Ogg's stream layout asks.
        if (first)
            while (ogg_stream_flush(&stream, &page) != 0)
                pages.push_back(makePage(page, -2, 0));
        first = false;
    }
    while (ogg_stream_flush(&stream, &page) != 0)
        pages.push_back(makePage(page, -1, 0));

    const int cw = static_cast<int>(info.frame_width), ch = static_cast<int>(info.frame_height);
    std::vector<uint8_t> planeY(static_cast<size_t>(cw) * ch), planeCb(static_cast<size_t>(cw / 2) * (ch / 2)),
        planeCr(planeCb.size());
    th_ycbcr_buffer planes;
    planes[0] = {cw, ch, cw, planeY.data()};
    planes[1] = {cw / 2, ch / 2, cw / 2, planeCb.data()};
    planes[2] = {cw / 2, ch / 2, cw / 2, planeCr.data()};
    std::vector<uint8_t> rgb;
    bool ok = true;
    // A page on which no packet ends has no granule position: it belongs with the page before it.
    double last = 0;
    auto timeOf = [&](const ogg_page& p) {
        const ogg_int64_t granule = ogg_page_granulepos(&p);
        if (granule >= 0)
            last = std::max(last, th_granule_time(encoder, granule));
        return last;
    };
    for (int i = 0; i < s.Frames && ok; ++i)
    {
        rgb.assign(static_cast<size_t>(s.Width) * s.Height * 3, 0);
        paint(i, rgb);
        toYCbCr(rgb, s.Width, s.Height, planes);
        ok = th_encode_ycbcr_in(encoder, planes) == 0;
        while (ok && th_encode_packetout(encoder, i + 1 == s.Frames, &packet) > 0)
        {
            ogg_stream_packetin(&stream, &packet);
            // A page a frame: a reader finds each frame next to its sound.
            while (ogg_stream_flush(&stream, &page) != 0)
                pages.push_back(makePage(page, timeOf(page), 0));
        }
    }
    while (ogg_stream_flush(&stream, &page) != 0)
        pages.push_back(makePage(page, timeOf(page), 0));
    ogg_stream_clear(&stream);
    th_comment_clear(&comment);
    th_encode_free(encoder);
    th_info_clear(&info);
    return ok && s.Frames > 0;
}

bool encodeSound(const COggMovieWriter::SSettings& s, const std::vector<int16_t>& sound, std::vector<SPage>& pages)
{
    vorbis_info info;
    vorbis_info_init(&info);
    if (vorbis_encode_init_vbr(&info, s.Channels, s.SampleRate, s.SoundQuality) != 0)
    {
        vorbis_info_clear(&info);
        return false;
    }
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_dsp_state dsp;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block block;
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, 0x766f);
    ogg_packet header, headerComment, headerCode;
    vorbis_analysis_headerout(&dsp, &comment, &header, &headerComment, &headerCode);
    ogg_page page;
    ogg_stream_packetin(&stream, &header);
    while (ogg_stream_flush(&stream, &page) != 0)
        pages.push_back(makePage(page, -2, 1));
    ogg_stream_packetin(&stream, &headerComment);
    ogg_stream_packetin(&stream, &headerCode);
    while (ogg_stream_flush(&stream, &page) != 0)
        pages.push_back(makePage(page, -1, 1));

    const size_t frames = sound.size() / static_cast<size_t>(s.Channels);
    const size_t chunk = 1024;
    double last = 0;
    auto timeOf = [&](const ogg_page& p) {
        const ogg_int64_t granule = ogg_page_granulepos(&p);
        if (granule >= 0)
            last = std::max(last, static_cast<double>(granule) / s.SampleRate);
        return last;
    };
    for (size_t start = 0;;)
    {
        const size_t count = start < frames ? std::min(chunk, frames - start) : 0;
        if (count > 0)
        {
            float** buffer = vorbis_analysis_buffer(&dsp, static_cast<int>(count));
            for (size_t i = 0; i < count; ++i)
                for (int c = 0; c < s.Channels; ++c)
                    buffer[c][i] = sound[(start + i) * static_cast<size_t>(s.Channels) + static_cast<size_t>(c)] /
                                   32768.0f;
        }
        vorbis_analysis_wrote(&dsp, static_cast<int>(count));
        start += count;
        while (vorbis_analysis_blockout(&dsp, &block) == 1)
        {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&dsp, &packet))
            {
                ogg_stream_packetin(&stream, &packet);
                while (ogg_stream_flush(&stream, &page) != 0)
                    pages.push_back(makePage(page, timeOf(page), 1));
            }
        }
        if (count == 0)
            break;
    }
    while (ogg_stream_flush(&stream, &page) != 0)
        pages.push_back(makePage(page, timeOf(page), 1));
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return true;
}

} // namespace

std::vector<uint8_t> COggMovieWriter::encode(const SSettings& settings, const FramePainter& paint,
                                             const std::vector<int16_t>& sound)
{
    std::vector<SPage> video, audio;
    if (settings.Width <= 0 || settings.Height <= 0 || settings.Width % 2 || settings.Height % 2 ||
        !encodeVideo(settings, paint, video))
        return {};
    if (settings.Channels > 0 && !encodeSound(settings, sound, audio))
        return {};
    // Beginning-of-stream pages first (video, then sound), then the other headers, then data by time.
    std::vector<SPage> pages;
    for (int pass = -2; pass <= -1; ++pass)
        for (std::vector<SPage>* list : {&video, &audio})
            for (SPage& page : *list)
                if (page.EndTime == pass)
                    pages.push_back(std::move(page));
    std::vector<SPage> data;
    for (std::vector<SPage>* list : {&video, &audio})
        for (SPage& page : *list)
            if (page.EndTime >= 0)
                data.push_back(std::move(page));
    std::stable_sort(data.begin(), data.end(), [](const SPage& a, const SPage& b) { return a.EndTime < b.EndTime; });
    std::vector<uint8_t> out;
    for (const std::vector<SPage>* list : {&pages, &data})
        for (const SPage& page : *list)
            out.insert(out.end(), page.Bytes.begin(), page.Bytes.end());
    return out;
}

} // namespace content
