// A small music folder for the tests of the music library's users: untagged WAV songs laid out as
// "Artist/Album/Title.wav" (the library names them by their path) and M3U playlists, in a temporary folder that
// goes with the object. It becomes the library's folder while the object lives.
#pragma once

#include "platform/music/CMediaLibrary.h"
#include "tools/content/CWavWriter.h"

#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace testsupport
{

class CMusicFolder
{
public:
    //! A song of the layout: its path under the folder and the sine it holds.
    struct SSong
    {
        const char* path;
        int frequency;
    };

    //! Six artists (one in lower case), one album each, ten songs; playlists "Road Trip" (three songs, in the
    //! file's order) and "Zen" (one).
    static const std::vector<SSong>& standardSongs()
    {
        static const std::vector<SSong> songs = {
            {"Amber/Sunrise/Morning.wav", 330}, {"Amber/Sunrise/Noon.wav", 350},   {"bravo/Tides/Low.wav", 370},
            {"Cello/Strings/Alto.wav", 390},    {"Cello/Strings/Bass.wav", 410},   {"Cello/Strings/Viola.wav", 430},
            {"Delta/River/Mouth.wav", 450},     {"Echo/Canyon/Call.wav", 470},     {"Echo/Canyon/Return.wav", 490},
            {"Foxtrot/Zulu/Last.wav", 510}};
        return songs;
    }

    //! An empty folder, the library's from now on (with standard content unless empty is asked for).
    explicit CMusicFolder(bool standard = true)
    {
        static int counter = 0;
        m_dir = std::filesystem::temp_directory_path() /
                ("garvo_music_" + std::to_string(getpid()) + "_" + std::to_string(counter++));
        std::filesystem::remove_all(m_dir);
        std::filesystem::create_directories(m_dir);
        if (standard)
        {
            for (const SSong& song : standardSongs())
                addSong(song.path, song.frequency);
            addPlaylist("Road Trip.m3u", {"Cello/Strings/Viola.wav", "Amber/Sunrise/Morning.wav", "Echo/Canyon/Call.wav"});
            addPlaylist("Zen.m3u8", {"Foxtrot/Zulu/Last.wav"});
        }
        platform::CMediaLibrary::setFolder(m_dir.string());
    }
    ~CMusicFolder()
    {
        platform::CMediaLibrary::setFolder(std::string());
        std::error_code ignored;
        std::filesystem::remove_all(m_dir, ignored);
        std::filesystem::remove_all(m_dir.string() + ".new", ignored);
    }
    CMusicFolder(const CMusicFolder&) = delete;
    CMusicFolder& operator=(const CMusicFolder&) = delete;

    const std::filesystem::path& dir() const { return m_dir; }

    //! A mono 32000 Hz sine of the given length. The song and the folders it needs are made beside the music folder
    //! and moved in by one rename: a watcher sees one change, however slowly a loaded machine runs the test.
    void addSong(const std::string& relative, int frequency, double seconds = 0.25)
    {
        namespace fs = std::filesystem;
        const fs::path rel(relative);
        fs::path top = *rel.begin();
        for (auto part = rel.begin(); fs::exists(m_dir / top) && ++part != rel.end();)
            top /= *part;
        const fs::path staging = m_dir.string() + ".new";
        fs::remove_all(staging);
        fs::create_directories((staging / rel).parent_path());
        const int frames = static_cast<int>(seconds * 32000);
        std::vector<int16_t> samples(static_cast<size_t>(frames));
        for (int i = 0; i < frames; ++i)
            samples[static_cast<size_t>(i)] =
                static_cast<int16_t>(12000.0 * std::sin(2.0 * M_PI * frequency * i / 32000.0));
        const std::vector<uint8_t> bytes = content::CWavWriter::pcm16File(samples, 1, 32000);
        std::ofstream(staging / rel, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        fs::rename(staging / top, m_dir / top);
        fs::remove_all(staging);
    }
    //! Entries relative to the playlist's own folder, one a line.
    void addPlaylist(const std::string& relative, const std::vector<std::string>& entries)
    {
        std::ofstream out(m_dir / relative);
        for (const std::string& entry : entries)
            out << entry << "\n";
    }

private:
    std::filesystem::path m_dir;
};

} // namespace testsupport
