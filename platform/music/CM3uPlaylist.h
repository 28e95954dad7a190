// ".m3u" and ".m3u8" playlists of the music folder: one entry a line, "#" lines are comments, entries relative to
// the playlist's own folder. Playlists are outside data: long lines and entries leading out of the folder are dropped.
#pragma once

#include <string>
#include <vector>

namespace platform
{

class CM3uPlaylist
{
public:
    //! Longer lines are skipped (logged).
    static constexpr size_t kMaxLineBytes = 4096;

    //! Whether a file name ends in ".m3u" or ".m3u8" (any case).
    static bool isPlaylistName(const std::string& fileName);

    //! The entries of a playlist's text in order: lines that are neither blank nor comments, with the line end and
    //! a leading byte-order mark taken off. where names the file in log lines.
    static std::vector<std::string> parse(const std::string& text, const std::string& where);

    //! The file an entry names, absolute with links resolved; empty (logged) when it leads outside root (itself
    //! absolute and resolved) or names nothing that exists.
    static std::string resolve(const std::string& entry, const std::string& playlistDir, const std::string& root,
                               const std::string& where);
};

} // namespace platform
