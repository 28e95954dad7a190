// One scan of the music folder: the songs (files libsndfile opens, named by their tags with the path as fallback),
// the playlists, and the songs grouped by artist and by album, all sorted as the library's queries give them.
#pragma once

#include <memory>
#include <string>

namespace platform
{

struct SMediaLibraryContents;

class CMusicFolderScanner
{
public:
    //! root: absolute, links resolved. Unreadable and non-sound files, directory links and bad playlist entries are
    //! skipped with a log line each.
    static std::shared_ptr<SMediaLibraryContents> scan(const std::string& root);

    //! A name from outside (tag or path) as the library keeps it: bad UTF-8 as U+FFFD, at most
    //! CMediaLibrary::kMaxNameBytes bytes; logged (with where) when changed.
    static std::string cleanName(const std::string& raw, const std::string& where);

    //! Byte order of names with ASCII letters folded (the library's "without case").
    static int compareWithoutCase(const std::string& a, const std::string& b);
};

} // namespace platform
