/*
 * Keeps one owned picture per list entry, where null means still wanted and an empty picture means
 * settled without one. RequestNext walks to the first null entry and asks for it; the reply or
 * failure handler finds that entry again through the stored index and calls RequestNext once more,
 * so the chain drives itself.
 */
#include "online/QMLiveAvatarList.h"

#include "online/CGLImage.h"
#include "online/QMLiveState.h"
#include "online/QMXPlayerUser.h"

QMLiveAvatarList::QMLiveAvatarList(IdOf idOf, bool askCacheAgain) : m_idOf(idOf), m_bAskCacheAgain(askCacheAgain)
{
}

QMLiveAvatarList::~QMLiveAvatarList() = default;

void QMLiveAvatarList::LoadFromLocal(int count)
{
    m_pictures.clear();
    m_pictures.resize(static_cast<size_t>(count > 0 ? count : 0));
    for (int i = 0; i < Count(); ++i)
        Set(i, QMLiveState::LoadPicFromLocal(m_idOf(i)));
}

void QMLiveAvatarList::RequestNext()
{
    for (int i = 0; i < Count(); ++i)
    {
        if (Get(i))
            continue;
        m_downloadIndex = i;
        const char* id = m_idOf(i);
        if (m_bAskCacheAgain)
        {
            Set(i, QMLiveState::LoadPicFromLocal(id));
            if (Get(i))
                continue;
        }
        // m_gl_user exists only while some QMLiveState does.
        QMLiveState::m_gl_user->sendDownloadAvatar(id);
        return;
    }
}

void QMLiveAvatarList::OnDownloaded(const char* reply, int length)
{
    // The list may have been read anew since the request went out: an entry it no longer holds is left alone.
    if (m_downloadIndex >= 0 && m_downloadIndex < Count())
        Set(m_downloadIndex, QMLiveState::ReadAvatar(reply, length, m_idOf(m_downloadIndex)));
    RequestNext();
}

void QMLiveAvatarList::OnDownloadFailed(int code)
{
    if (code != 41 && m_downloadIndex >= 0 && m_downloadIndex < Count())
        Set(m_downloadIndex, new qmlive::CGLImage());
    RequestNext();
}

qmlive::CGLImage* QMLiveAvatarList::Get(int i) const
{
    return i >= 0 && i < Count() ? m_pictures[static_cast<size_t>(i)].get() : nullptr;
}

// The old picture is deleted. The index is not checked here, so callers keep it within Count().
void QMLiveAvatarList::Set(int i, qmlive::CGLImage* picture)
{
    m_pictures[static_cast<size_t>(i)].reset(picture);
}
