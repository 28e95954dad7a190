#include "platform/music/CMusicFolderScanner.h"

#include "platform/Utf8.h"
#include "platform/music/CM3uPlaylist.h"
#include "platform/music/CMediaLibrary.h"

#include <taglib/fileref.h>
#include <taglib/tfilestream.h>
#include <taglib/tag.h>

#include <sndfile.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <dirent.h>
#include <fstream>
#include <map>
#include <sys/stat.h>
#include <unordered_map>

namespace platform
{

namespace
{
// Playlists larger than this are not read (a playlist of 10000 long paths stays far below it).
constexpr std::streamoff kMaxPlaylistBytes = 16 * 1024 * 1024;

struct SFound
{
    std::vector<std::string> sounds;    // candidate sound files, absolute
    std::vector<bool> linked;           // per sound: reached through a file link
    std::vector<std::string> playlists; // ".m3u"/".m3u8" files, absolute
};

std::string baseName(const std::string& path)
{
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string parentOf(const std::string& path)
{
    const size_t slash = path.rfind('/');
    return slash == std::string::npos || slash == 0 ? std::string("/") : path.substr(0, slash);
}

std::string stem(const std::string& name)
{
    const size_t dot = name.rfind('.');
    return dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
}

void walk(const std::string& dir, SFound& found)
{
    DIR* handle = opendir(dir.c_str());
    if (!handle)
    {
        std::fprintf(stderr, "music library: cannot read folder %s, skipped\n", dir.c_str());
        return;
    }
    std::vector<std::string> names;
    while (const dirent* entry = readdir(handle))
    {
        const std::string name = entry->d_name;
        if (name != "." && name != "..")
            names.push_back(name);
    }
    closedir(handle);
    std::sort(names.begin(), names.end());
    for (const std::string& name : names)
    {
        const std::string path = dir == "/" ? "/" + name : dir + "/" + name;
        struct stat info;
        if (lstat(path.c_str(), &info) != 0)
            continue;
        const struct stat linkInfo = info;
        if (S_ISLNK(info.st_mode))
        {
            struct stat target;
            if (stat(path.c_str(), &target) != 0)
            {
                std::fprintf(stderr, "music library: %s is a broken link, skipped\n", path.c_str());
                continue;
            }
            if (S_ISDIR(target.st_mode))
            {
                // A folder link may loop or lead out of the folder.
                std::fprintf(stderr, "music library: %s links to a folder, not followed\n", path.c_str());
                continue;
            }
            info = target;
        }
        if (S_ISDIR(info.st_mode))
            walk(path, found);
        else if (S_ISREG(info.st_mode) && CM3uPlaylist::isPlaylistName(name))
            found.playlists.push_back(path);
        else if (S_ISREG(info.st_mode))
        {
            found.sounds.push_back(path);
            found.linked.push_back(S_ISLNK(linkInfo.st_mode));
        }
    }
}

// Names a file by its tags, and by its path where the tags say nothing: the file name for the title, the folder
// holding it for the album and the one above for the artist (never the music folder itself).
CMediaItemPtr readSong(const std::string& path, const std::string& root)
{
    SF_INFO format = {};
    SNDFILE* sound = sf_open(path.c_str(), SFM_READ, &format);
    if (!sound)
    {
        std::fprintf(stderr, "music library: %s is not a sound file this system plays, skipped\n", path.c_str());
        return nullptr;
    }
    sf_close(sound);

    std::string title, artist, album;
    int track = 0;
    // Read-only: TagLib opens for writing when it may, and closing a file opened so is a change to the folder's
    // watcher, which would have the library scanned again without end.
    TagLib::FileStream stream(path.c_str(), true);
    TagLib::FileRef file(&stream, false);
    if (!file.isNull() && file.tag())
    {
        const TagLib::Tag* tag = file.tag();
        title = tag->title().to8Bit(true);
        artist = tag->artist().to8Bit(true);
        album = tag->album().to8Bit(true);
        track = static_cast<int>(std::min<unsigned>(tag->track(), 0x7FFFFFFF));
    }
    const std::string parent = parentOf(path);
    if (title.empty())
        title = stem(baseName(path));
    if (album.empty() && parent != root)
        album = baseName(parent);
    if (artist.empty() && parent != root && parentOf(parent) != root)
        artist = baseName(parentOf(parent));
    return std::make_shared<CMediaItem>(path, CMusicFolderScanner::cleanName(title, path),
                                        CMusicFolderScanner::cleanName(artist, path),
                                        CMusicFolderScanner::cleanName(album, path), track);
}

bool songBefore(const CMediaItemPtr& a, const CMediaItemPtr& b)
{
    if (int c = CMusicFolderScanner::compareWithoutCase(a->albumTitle(), b->albumTitle()))
        return c < 0;
    if (a->albumTrackNumber() != b->albumTrackNumber())
        return a->albumTrackNumber() < b->albumTrackNumber();
    if (int c = CMusicFolderScanner::compareWithoutCase(a->title(), b->title()))
        return c < 0;
    return a->path() < b->path();
}

// Groups the sorted songs by a key; the groups sorted by their key without case (then by the key's bytes).
template <typename Key> std::vector<CMediaItemCollectionPtr> groupBy(const std::vector<CMediaItemPtr>& songs, Key key)
{
    std::map<std::string, std::vector<CMediaItemPtr>> groups;
    for (const CMediaItemPtr& song : songs)
        groups[key(*song)].push_back(song);
    std::vector<std::pair<std::string, std::vector<CMediaItemPtr>>> sorted(groups.begin(), groups.end());
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const auto& a, const auto& b)
                     { return CMusicFolderScanner::compareWithoutCase(a.first, b.first) < 0; });
    std::vector<CMediaItemCollectionPtr> collections;
    for (auto& group : sorted)
        collections.push_back(std::make_shared<CMediaItemCollection>(std::move(group.second)));
    return collections;
}

CMediaItemCollectionPtr readPlaylist(const std::string& path, const std::string& root,
                                     const std::unordered_map<std::string, CMediaItemPtr>& songsByPath)
{
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    const std::streamoff size = in ? static_cast<std::streamoff>(in.tellg()) : -1;
    if (size < 0 || size > kMaxPlaylistBytes)
    {
        std::fprintf(stderr, "music library: cannot read playlist %s, skipped\n", path.c_str());
        return nullptr;
    }
    in.seekg(0);
    std::string text(static_cast<size_t>(size), '\0');
    if (size > 0 && !in.read(&text[0], size))
    {
        std::fprintf(stderr, "music library: cannot read playlist %s, skipped\n", path.c_str());
        return nullptr;
    }
    std::vector<CMediaItemPtr> items;
    for (const std::string& entry : CM3uPlaylist::parse(text, path))
    {
        const std::string target = CM3uPlaylist::resolve(entry, parentOf(path), root, path);
        if (target.empty())
            continue;
        auto song = songsByPath.find(target);
        if (song == songsByPath.end())
        {
            std::fprintf(stderr, "music library: %s: entry \"%s\" is not a song of the library, skipped\n",
                         path.c_str(), entry.c_str());
            continue;
        }
        items.push_back(song->second);
    }
    return std::make_shared<CMediaItemCollection>(std::move(items),
                                                  CMusicFolderScanner::cleanName(stem(baseName(path)), path));
}
} // namespace

std::string CMusicFolderScanner::cleanName(const std::string& raw, const std::string& where)
{
    bool replaced = false;
    std::string name = SanitizeUtf8(raw, &replaced);
    if (replaced)
        std::fprintf(stderr, "music library: %s: a name is not UTF-8, its bad bytes shown as U+FFFD\n", where.c_str());
    if (name.size() > CMediaLibrary::kMaxNameBytes)
    {
        name = TruncateUtf8(name, CMediaLibrary::kMaxNameBytes);
        std::fprintf(stderr, "music library: %s: a name is cut to %zu bytes\n", where.c_str(),
                     CMediaLibrary::kMaxNameBytes);
    }
    return name;
}

int CMusicFolderScanner::compareWithoutCase(const std::string& a, const std::string& b)
{
    const size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i)
    {
        unsigned char x = static_cast<unsigned char>(a[i]);
        unsigned char y = static_cast<unsigned char>(b[i]);
        if (x >= 'A' && x <= 'Z')
            x = static_cast<unsigned char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z')
            y = static_cast<unsigned char>(y - 'A' + 'a');
        if (x != y)
            return x < y ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

std::shared_ptr<SMediaLibraryContents> CMusicFolderScanner::scan(const std::string& root)
{
    auto contents = std::make_shared<SMediaLibraryContents>();
    SFound found;
    walk(root, found);

    std::unordered_map<std::string, CMediaItemPtr> songsByPath;
    for (size_t i = 0; i < found.sounds.size(); ++i)
    {
        const std::string& path = found.sounds[i];
        CMediaItemPtr song = readSong(path, root);
        if (!song)
            continue;
        contents->songs.push_back(song);
        // Playlists name files by their resolved path: the walk's paths are resolved already (the root is, and
        // folder links are not followed), but a song reached through a file link is found by its target.
        char resolved[PATH_MAX];
        songsByPath[found.linked[i] && realpath(path.c_str(), resolved) ? std::string(resolved) : path] = song;
    }
    std::sort(contents->songs.begin(), contents->songs.end(), songBefore);
    contents->artists = groupBy(contents->songs, [](const CMediaItem& s) { return s.artist(); });
    // An album is its title and its artist: two artists' "Greatest Hits" are two albums.
    auto albums = groupBy(contents->songs, [](const CMediaItem& s) { return s.albumTitle() + '\0' + s.artist(); });
    contents->albums = std::move(albums);

    for (const std::string& path : found.playlists)
        if (CMediaItemCollectionPtr playlist = readPlaylist(path, root, songsByPath))
            contents->playlists.push_back(playlist);
    std::stable_sort(contents->playlists.begin(), contents->playlists.end(),
                     [](const CMediaItemCollectionPtr& a, const CMediaItemCollectionPtr& b)
                     { return compareWithoutCase(a->name(), b->name()) < 0; });
    return contents;
}

} // namespace platform
