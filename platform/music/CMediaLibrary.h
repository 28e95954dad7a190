// The user's music library: a folder (--music DIR, by default the XDG music folder, else ~/Music). Its songs are the
// files libsndfile opens, named by their tags or else by their path; ".m3u"/".m3u8" files in it are its playlists.
// Changes to the folder are watched with inotify and posted as kMediaLibraryDidChangeNotification.
#pragma once

#include "platform/music/CMediaItemCollection.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace platform
{

class CMusicFolderWatcher;

//! Posted (object: the library) on the main thread after the folder changed.
extern const char* const kMediaLibraryDidChangeNotification;

//! What one scan of the folder found, sorted as the queries give it.
struct SMediaLibraryContents
{
    std::vector<CMediaItemPtr> songs;               //!< by album, track, title (without case)
    std::vector<CMediaItemCollectionPtr> playlists; //!< by name without case; entries in the file's order
    std::vector<CMediaItemCollectionPtr> artists;   //!< by artist without case
    std::vector<CMediaItemCollectionPtr> albums;    //!< by album title without case, then artist
};

class CMediaLibrary
{
public:
    //! Longest name kept, in bytes (cut at a character boundary).
    static constexpr size_t kMaxNameBytes = 1023;

    //! Sets the music folder; empty or not a folder (logged) leaves no library. Replaces the library there was.
    static void setFolder(const std::string& dir);
    //! XDG_MUSIC_DIR of the user-dirs file ($XDG_CONFIG_HOME or ~/.config), else ~/Music; empty without a home.
    static std::string defaultFolder();
    //! The library of the folder set, or null.
    static std::shared_ptr<CMediaLibrary> defaultMediaLibrary();

    explicit CMediaLibrary(std::string rootDir);
    ~CMediaLibrary();
    CMediaLibrary(const CMediaLibrary&) = delete;
    CMediaLibrary& operator=(const CMediaLibrary&) = delete;

    //! The folder, absolute and with links resolved.
    const std::string& folder() const { return m_root; }

    //! Starts watching the folder; each change (a burst of file events counts once) marks the contents stale and
    //! posts kMediaLibraryDidChangeNotification. Calls nest like the framework's: the last end stops watching.
    void beginGeneratingLibraryChangeNotifications();
    void endGeneratingLibraryChangeNotifications();

    //! Main thread. The folder's contents: scanned on first use and again after a change was seen.
    std::shared_ptr<const SMediaLibraryContents> contents();
    //! Scans done so far.
    uint64_t scanCount() const { return m_scans; }
    //! Makes the next contents() scan again (what a seen change does).
    void markStale() { m_stale = true; }

private:
    void onFolderChanged();

    std::string m_root;
    std::shared_ptr<const SMediaLibraryContents> m_contents;
    std::atomic<bool> m_stale{true};
    uint64_t m_scans = 0;
    std::mutex m_watchMutex;
    int m_watchDepth = 0;
    std::unique_ptr<CMusicFolderWatcher> m_watcher;
};

} // namespace platform
