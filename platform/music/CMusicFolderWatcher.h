// Watches a folder tree with inotify on a thread of its own and calls back once per burst of changes.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <thread>

namespace platform
{

class CMusicFolderWatcher
{
public:
    //! changed runs on the watcher's thread.
    CMusicFolderWatcher(std::string root, std::function<void()> changed);
    //! Stops and joins the thread.
    ~CMusicFolderWatcher();
    CMusicFolderWatcher(const CMusicFolderWatcher&) = delete;
    CMusicFolderWatcher& operator=(const CMusicFolderWatcher&) = delete;

    //! False (logged) when inotify could not be set up; nothing is then watched.
    bool watching() const { return m_inotify >= 0; }

private:
    void run();
    void watchTree(const std::string& dir);

    std::string m_root;
    std::function<void()> m_changed;
    std::map<int, std::string> m_folders; // watch descriptor -> folder (the watcher's thread only, once it runs)
    int m_inotify = -1;
    int m_stopPipe[2] = {-1, -1};
    std::thread m_thread;
};

} // namespace platform
