#include "platform/music/CMusicFolderWatcher.h"

#include <cerrno>
#include <cstdio>
#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform
{

namespace
{
constexpr uint32_t kEvents = IN_CREATE | IN_DELETE | IN_CLOSE_WRITE | IN_MOVED_FROM | IN_MOVED_TO | IN_DELETE_SELF |
                             IN_MOVE_SELF | IN_DONT_FOLLOW | IN_ONLYDIR;
// A copy into the folder arrives as many events: the change is reported once they pause this long...
constexpr int kQuietMs = 100;
// ...or after this long, so that a long copy still shows its progress.
constexpr int kMaxBurstMs = 1000;
} // namespace

CMusicFolderWatcher::CMusicFolderWatcher(std::string root, std::function<void()> changed)
    : m_root(std::move(root)), m_changed(std::move(changed))
{
    m_inotify = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (m_inotify < 0 || pipe2(m_stopPipe, O_CLOEXEC) != 0)
    {
        std::fprintf(stderr, "music library: cannot watch %s for changes\n", m_root.c_str());
        if (m_inotify >= 0)
            close(m_inotify);
        m_inotify = -1;
        return;
    }
    watchTree(m_root);
    m_thread = std::thread([this] { run(); });
}

CMusicFolderWatcher::~CMusicFolderWatcher()
{
    if (m_thread.joinable())
    {
        const char stop = 1;
        (void)!write(m_stopPipe[1], &stop, 1);
        m_thread.join();
    }
    for (int fd : {m_inotify, m_stopPipe[0], m_stopPipe[1]})
        if (fd >= 0)
            close(fd);
}

void CMusicFolderWatcher::watchTree(const std::string& dir)
{
    // IN_DONT_FOLLOW and lstat keep folder links unwatched, as the scan does not follow them.
    const int watch = inotify_add_watch(m_inotify, dir.c_str(), kEvents);
    if (watch < 0)
        return;
    m_folders[watch] = dir;
    DIR* handle = opendir(dir.c_str());
    if (!handle)
        return;
    while (const dirent* entry = readdir(handle))
    {
        const std::string name = entry->d_name;
        if (name == "." || name == "..")
            continue;
        const std::string path = dir + "/" + name;
        struct stat info;
        if (lstat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode))
            watchTree(path);
    }
    closedir(handle);
}

void CMusicFolderWatcher::run()
{
    alignas(inotify_event) char buffer[16 * 1024];
    for (;;)
    {
        pollfd fds[2] = {{m_inotify, POLLIN, 0}, {m_stopPipe[0], POLLIN, 0}};
        if (poll(fds, 2, -1) < 0)
        {
            if (errno == EINTR)
                continue;
            return;
        }
        if (fds[1].revents)
            return;
        // Take the whole burst, watching folders that appear in it, then report once.
        int waited = 0;
        for (;;)
        {
            for (;;)
            {
                const ssize_t length = read(m_inotify, buffer, sizeof buffer);
                if (length <= 0)
                    break;
                for (ssize_t at = 0; at < length;)
                {
                    const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
                    auto folder = m_folders.find(event->wd);
                    if ((event->mask & IN_ISDIR) && (event->mask & (IN_CREATE | IN_MOVED_TO)) && event->len > 0 &&
                        folder != m_folders.end())
                        watchTree(folder->second + "/" + event->name);
                    if (event->mask & IN_IGNORED)
                        m_folders.erase(event->wd);
                    at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
                }
            }
            if (waited >= kMaxBurstMs)
                break;
            pollfd more[2] = {{m_inotify, POLLIN, 0}, {m_stopPipe[0], POLLIN, 0}};
            const int ready = poll(more, 2, kQuietMs);
            if (ready > 0 && more[1].revents)
                return;
            if (ready <= 0)
                break;
            waited += kQuietMs;
        }
        m_changed();
    }
}

} // namespace platform
