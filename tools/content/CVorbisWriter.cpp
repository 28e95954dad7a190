// Ogg Vorbis encoding over libvorbisenc and libogg.
#include "tools/content/CVorbisWriter.h"

#include <vorbis/vorbisenc.h>

#include <cstring>

namespace content
{
namespace
{

// Encodes interleaved 16-bit samples into a complete Ogg Vorbis stream in memory. encode() sets up
// the encoder, writes the three header packets, then feeds the samples in chunks. Each chunk
// passes from analysis through the bitrate manager into packets, and libogg gathers the packets
// into pages that appendPage() adds to the result. A final empty chunk ends the stream, and the
// library states are cleared last.
void appendPage(std::vector<uint8_t>& out, const ogg_page& page)
{
    out.insert(out.end(), page.header, page.header + page.header_len);
    out.insert(out.end(), page.body, page.body + page.body_len);
}

} // namespace

std::vector<uint8_t> CVorbisWriter::encode(const std::vector<int16_t>& interleaved, int channels, int sampleRate,
                                           float quality)
{
    std::vector<uint8_t> out;
    if (channels < 1 || sampleRate < 1)
        return out;
    vorbis_info info;
    vorbis_info_init(&info);
    if (vorbis_encode_init_vbr(&info, channels, sampleRate, quality) != 0)
    {
        vorbis_info_clear(&info);
        return out;
    }
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_dsp_state dsp;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block block;
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, 1);

    ogg_packet header, headerComment, headerCode;
    vorbis_analysis_headerout(&dsp, &comment, &header, &headerComment, &headerCode);
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &headerComment);
    ogg_stream_packetin(&stream, &headerCode);
    ogg_page page;
    // Flushing forces the headers out at once, so that the audio starts on a fresh page as Ogg
    // Vorbis requires.
    while (ogg_stream_flush(&stream, &page) != 0)
        appendPage(out, page);

    // A frame is one sample per channel; samples left over from an incomplete last frame are not
    // encoded.
    const size_t frames = interleaved.size() / static_cast<size_t>(channels);
    const size_t chunk = 1024;
    bool eos = false;
    for (size_t start = 0; !eos;)
    {
        // 2500 frames go in as 1024, 1024 and 452, then a count of 0.
        const size_t count = start < frames ? std::min(chunk, frames - start) : 0;
        if (count > 0)
        {
            float** buffer = vorbis_analysis_buffer(&dsp, static_cast<int>(count));
            // The encoder wants one float array per channel in [-1, 1): 16384 becomes 0.5.
            for (size_t i = 0; i < count; ++i)
                for (int c = 0; c < channels; ++c)
                    buffer[c][i] =
                        interleaved[(start + i) * static_cast<size_t>(channels) + static_cast<size_t>(c)] / 32768.0f;
        }
        // A count of 0 tells the encoder that the input has ended, so it releases its last blocks
        // and marks the final packet.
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
                while (!eos && ogg_stream_pageout(&stream, &page) != 0)
                {
                    appendPage(out, page);
                    if (ogg_page_eos(&page))
                        eos = true;
                }
            }
        }
        // Writes out packets still waiting for a full page and ends the loop if no end-of-stream
        // page came up above.
        if (count == 0 && !eos)
        {
            while (ogg_stream_flush(&stream, &page) != 0)
                appendPage(out, page);
            eos = true;
        }
    }
    // Cleared in reverse order of setup, since the block depends on dsp and dsp on info.
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return out;
}

} // namespace content
