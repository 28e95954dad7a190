// Writes music folders: sound files of sines in the formats the music library reads (WAV, FLAC, Ogg Vorbis, Opus,
// MP3, all through libsndfile), their tags through TagLib, and M3U playlists. The tests' fixture folder and the large
// tagged folder of the library benchmark are made here.
#pragma once

#include <string>
#include <vector>

namespace content
{

class CMusicFolderWriter
{
public:
    enum class EFormat
    {
        Wav,
        Flac,
        OggVorbis,
        Opus,
        Mp3
    };

    struct SSong
    {
        std::string path;      //!< relative to the folder; may be any bytes, not only UTF-8
        EFormat format;
        double frequency;      //!< of the sine, Hz
        double seconds;
        std::string title;     //!< the tags; all empty writes none
        std::string artist;
        std::string album;
        int track;
    };

    //! The rate each format is written at (Opus allows no 44100 Hz).
    static int sampleRate(EFormat format);

    //! One mono sine file, tagged when any tag is given. False with a reason in error.
    static bool writeSong(const std::string& dir, const SSong& song, std::string* error = nullptr);

    //! The fixture folder's songs, in the order written.
    static const std::vector<SSong>& fixtureSongs();
    //! The playlists of the fixture: "Road Trip.m3u" (three songs, a missing entry, one outside the folder,
    //! comments) and "calm.m3u8" (one song).
    static const char* const kRoadTripPlaylist;
    static const char* const kCalmPlaylist;
    //! The fixture folder in dir (created): fixtureSongs(), the two playlists and a text file "notes.txt".
    static bool writeFixture(const std::string& dir, std::string* error = nullptr);

    //! count short tagged files (WAV and FLAC in turn) under "Artist NN/Album NN/", ten a folder.
    static bool writeTaggedFolder(const std::string& dir, int count, std::string* error = nullptr);

    static bool writeText(const std::string& path, const std::string& text, std::string* error = nullptr);
};

} // namespace content
