#include "tools/content/CMusicFolderWriter.h"

#include "tools/content/CSoundGenerator.h"
#include "tools/content/FileBytes.h"

#include <taglib/fileref.h>
#include <taglib/tag.h>

#include <sndfile.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

namespace content
{

namespace
{
int sndfileFormat(CMusicFolderWriter::EFormat format)
{
    switch (format)
    {
    case CMusicFolderWriter::EFormat::Wav:
        return SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    case CMusicFolderWriter::EFormat::Flac:
        return SF_FORMAT_FLAC | SF_FORMAT_PCM_16;
    case CMusicFolderWriter::EFormat::OggVorbis:
        return SF_FORMAT_OGG | SF_FORMAT_VORBIS;
    case CMusicFolderWriter::EFormat::Opus:
        return SF_FORMAT_OGG | SF_FORMAT_OPUS;
    case CMusicFolderWriter::EFormat::Mp3:
        break;
    }
    return SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III;
}

using EFormat = CMusicFolderWriter::EFormat;
// Every format a frequency of its own, so a capture tells which file played.
const std::vector<CMusicFolderWriter::SSong> g_fixture = {
    {"tagged/one.wav", EFormat::Wav, 330.0, 1.5, "Alpha Wave", "Amber Lane", "First Light", 1},
    {"tagged/two.flac", EFormat::Flac, 392.0, 1.5, "Bright Flac", "Amber Lane", "First Light", 2},
    {"tagged/three.ogg", EFormat::OggVorbis, 440.0, 1.5, "Cold Vorbis", "Brook Hale", "Open Air", 1},
    {"tagged/four.opus", EFormat::Opus, 494.0, 1.5, "Deep Opus", "cedar Moss", "Night Bus", 1},
    {"tagged/five.mp3", EFormat::Mp3, 523.0, 1.5, "Even Mp3", "Dune Vale", "Night Bus", 2},
    // Untagged: named by their path.
    {"Echo Fields/Quiet Room/01 untagged.wav", EFormat::Wav, 587.0, 1.5, "", "", "", 0},
    // A Latin-1 file name, not UTF-8.
    {"Echo Fields/Quiet Room/caf\xE9.flac", EFormat::Flac, 659.0, 1.5, "", "", "", 0},
};
} // namespace

const char* const CMusicFolderWriter::kRoadTripPlaylist = "Road Trip.m3u";
const char* const CMusicFolderWriter::kCalmPlaylist = "calm.m3u8";

int CMusicFolderWriter::sampleRate(EFormat format)
{
    return format == EFormat::Opus ? 48000 : 44100;
}

bool CMusicFolderWriter::writeSong(const std::string& dir, const SSong& song, std::string* error)
{
    const std::filesystem::path path = std::filesystem::path(dir) / song.path;
    std::error_code ec;
    std::filesystem::create_directories(path.parent_path(), ec);
    if (ec)
        return failWith(error, "cannot create " + path.parent_path().string());
    SF_INFO info = {};
    info.samplerate = sampleRate(song.format);
    info.channels = 1;
    info.format = sndfileFormat(song.format);
    SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
    if (!file)
        return failWith(error, "cannot write " + path.string() + ": " + sf_strerror(nullptr));
    const std::vector<int16_t> samples = CSoundGenerator::tone(song.frequency, song.seconds, info.samplerate);
    const sf_count_t written = sf_write_short(file, samples.data(), static_cast<sf_count_t>(samples.size()));
    sf_close(file);
    if (written != static_cast<sf_count_t>(samples.size()))
        return failWith(error, "cannot write the samples of " + path.string());
    if (song.title.empty() && song.artist.empty() && song.album.empty() && song.track == 0)
        return true;
    TagLib::FileRef tagged(path.c_str(), false);
    if (tagged.isNull() || !tagged.tag())
        return failWith(error, "cannot tag " + path.string());
    TagLib::Tag* tag = tagged.tag();
    tag->setTitle(TagLib::String(song.title, TagLib::String::UTF8));
    tag->setArtist(TagLib::String(song.artist, TagLib::String::UTF8));
    tag->setAlbum(TagLib::String(song.album, TagLib::String::UTF8));
    tag->setTrack(static_cast<unsigned>(song.track));
    if (!tagged.save())
        return failWith(error, "cannot save the tags of " + path.string());
    return true;
}

const std::vector<CMusicFolderWriter::SSong>& CMusicFolderWriter::fixtureSongs()
{
    return g_fixture;
}

bool CMusicFolderWriter::writeText(const std::string& path, const std::string& text, std::string* error)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    out.close();
    return out ? true : failWith(error, "cannot write " + path);
}

bool CMusicFolderWriter::writeFixture(const std::string& dir, std::string* error)
{
    for (const SSong& song : g_fixture)
        if (!writeSong(dir, song, error))
            return false;
    const std::string roadTrip = "#EXTM3U\n"
                                 "#EXTINF:1,Brook Hale - Cold Vorbis\n"
                                 "tagged/three.ogg\n"
                                 "tagged/missing.wav\n"
                                 "../outside.wav\r\n"
                                 "\n"
                                 "tagged/one.wav\r\n"
                                 "Echo Fields/Quiet Room/01 untagged.wav\n";
    return writeText((std::filesystem::path(dir) / kRoadTripPlaylist).string(), roadTrip, error) &&
           writeText((std::filesystem::path(dir) / kCalmPlaylist).string(), "\xEF\xBB\xBFtagged/two.flac\n", error) &&
           writeText((std::filesystem::path(dir) / "notes.txt").string(), "Not a song.\n", error);
}

bool CMusicFolderWriter::writeTaggedFolder(const std::string& dir, int count, std::string* error)
{
    for (int i = 0; i < count; ++i)
    {
        char artist[32], album[32], title[32];
        std::snprintf(artist, sizeof artist, "Artist %02d", i / 100);
        std::snprintf(album, sizeof album, "Album %02d", i / 10 % 10);
        std::snprintf(title, sizeof title, "Song %04d", i);
        const EFormat format = i % 2 ? EFormat::Flac : EFormat::Wav;
        const std::string path = std::string(artist) + "/" + album + "/" + title + (i % 2 ? ".flac" : ".wav");
        const SSong song = {path, format, 220.0 + i % 50 * 10.0, 0.05, title, artist, album, i % 10 + 1};
        if (!writeSong(dir, song, error))
            return false;
    }
    return true;
}

} // namespace content
