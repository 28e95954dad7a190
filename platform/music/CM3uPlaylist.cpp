#include "platform/music/CM3uPlaylist.h"

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace platform
{

namespace
{
bool inside(const std::string& path, const std::string& root)
{
    return path.size() > root.size() && path.compare(0, root.size(), root) == 0 &&
           (root.back() == '/' || path[root.size()] == '/');
}
} // namespace

bool CM3uPlaylist::isPlaylistName(const std::string& fileName)
{
    const auto endsWith = [&](const char* suffix) {
        const std::string s(suffix);
        if (fileName.size() <= s.size())
            return false;
        for (size_t i = 0; i < s.size(); ++i)
        {
            char c = fileName[fileName.size() - s.size() + i];
            if (c >= 'A' && c <= 'Z')
                c = static_cast<char>(c - 'A' + 'a');
            if (c != s[i])
                return false;
        }
        return true;
    };
    return endsWith(".m3u") || endsWith(".m3u8");
}

std::vector<std::string> CM3uPlaylist::parse(const std::string& text, const std::string& where)
{
    std::vector<std::string> entries;
    size_t start = text.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;
    int lineNumber = 0;
    while (start < text.size())
    {
        size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        ++lineNumber;
        size_t length = end - start;
        if (length > 0 && text[start + length - 1] == '\r')
            --length;
        if (length > kMaxLineBytes)
            std::fprintf(stderr, "music library: %s: line %d is longer than %zu bytes, skipped\n", where.c_str(),
                         lineNumber, kMaxLineBytes);
        else if (length > 0 && text[start] != '#')
            entries.emplace_back(text, start, length);
        start = end + 1;
    }
    return entries;
}

std::string CM3uPlaylist::resolve(const std::string& entry, const std::string& playlistDir, const std::string& root,
                                  const std::string& where)
{
    if (entry.find('\0') != std::string::npos)
    {
        std::fprintf(stderr, "music library: %s: an entry holds a zero byte, skipped\n", where.c_str());
        return std::string();
    }
    std::filesystem::path path(entry);
    if (path.is_relative())
        path = std::filesystem::path(playlistDir) / path;
    std::string lexical = path.lexically_normal().string();
    // "sub/.." normalises to "folder/": the folder itself, not something in it.
    while (lexical.size() > 1 && lexical.back() == '/')
        lexical.pop_back();
    // Checked before and after links are resolved: "../" and a link out of the folder are refused alike.
    if (!inside(lexical, root))
    {
        std::fprintf(stderr, "music library: %s: entry \"%s\" is outside the music folder, skipped\n", where.c_str(),
                     entry.c_str());
        return std::string();
    }
    char resolved[PATH_MAX];
    if (!realpath(lexical.c_str(), resolved))
    {
        std::fprintf(stderr, "music library: %s: entry \"%s\" does not exist, skipped\n", where.c_str(),
                     entry.c_str());
        return std::string();
    }
    if (!inside(resolved, root))
    {
        std::fprintf(stderr, "music library: %s: entry \"%s\" leads outside the music folder, skipped\n",
                     where.c_str(), entry.c_str());
        return std::string();
    }
    return resolved;
}

} // namespace platform
