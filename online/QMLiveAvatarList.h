// The avatar pictures of a list screen (the friends or the avatar picker): each entry is read from the local cache
// or, when missing, downloaded; exactly one download is outstanding at a time and each reply (request 101) fills
// the entry it was asked for, then the next missing one is asked for.
#pragma once

#include <memory>
#include <vector>

namespace qmlive
{
class CGLImage;
}

class QMLiveAvatarList
{
public:
    //! The avatar id of entry i (null when the list no longer holds it).
    using IdOf = const char* (*)(int i);

    //! askCacheAgain: the next missing entry is looked up in the cache once more before it is downloaded (the cache
    //! may have been filled since the list was read).
    QMLiveAvatarList(IdOf idOf, bool askCacheAgain);
    ~QMLiveAvatarList();

    //! Releases every picture and reads count entries from the cache (empty for an empty id, null when not cached).
    void LoadFromLocal(int count);
    //! At the first null entry: records it as the download and asks for its avatar; nothing when none is missing.
    void RequestNext();
    //! Reply 101: the picture for the recorded entry (empty for an empty reply), then the next request.
    void OnDownloaded(const char* reply, int length);
    //! Failure of 101: a time-out (41) leaves the entry null so it is asked for again; any other error gives it an
    //! empty picture; then the next request.
    void OnDownloadFailed(int code);

    int Count() const { return static_cast<int>(m_pictures.size()); }
    //! Entry i: null while missing (or out of range), empty when there is none.
    qmlive::CGLImage* Get(int i) const;
    //! The entry last asked for, -1 before any.
    int DownloadIndex() const { return m_downloadIndex; }

private:
    void Set(int i, qmlive::CGLImage* picture);

    IdOf m_idOf;
    bool m_bAskCacheAgain;
    std::vector<std::unique_ptr<qmlive::CGLImage>> m_pictures;
    int m_downloadIndex = -1;
};
