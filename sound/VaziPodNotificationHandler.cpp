// The music-library controller's observer of the player and the library.
#include "sound/VaziPodNotificationHandler.h"

#include "platform/music/CMediaLibrary.h"
#include "platform/music/CMusicPlayerController.h"
#include "platform/music/CNotificationCenter.h"

using platform::CMediaLibrary;
using platform::CMusicPlayerController;
using platform::CNotificationCenter;

namespace vaz
{

VaziPodNotificationHandler::~VaziPodNotificationHandler()
{
    stopObserving();
}

void VaziPodNotificationHandler::init()
{
    m_stateCallback = nullptr;
    m_songCallback = nullptr;
    m_libraryCallback = nullptr;
}

bool VaziPodNotificationHandler::observePlayer(bool observe, bool otherStored, const char* name,
                                               void (VaziPodNotificationHandler::*handler)())
{
    CMusicPlayerController* player = CMusicPlayerController::iPodMusicPlayer();
    if (!player)
        return false;
    if (observe)
        CNotificationCenter::defaultCenter().addObserver(this, name, nullptr,
                                                         [this, handler](const platform::SNotification&) {
                                                             (this->*handler)();
                                                         });
    // One start serves both player callbacks.
    if (!otherStored)
        player->beginGeneratingPlaybackNotifications();
    return true;
}

void VaziPodNotificationHandler::setStateCallback(void (*callback)(int))
{
    if (m_stateCallback)
        m_stateCallback = callback;
    else if (observePlayer(callback != nullptr, m_songCallback != nullptr,
                           platform::kMusicPlayerPlaybackStateDidChangeNotification,
                           &VaziPodNotificationHandler::handle_stateChanged))
        m_stateCallback = callback;
}

void VaziPodNotificationHandler::setSongCallback(void (*callback)())
{
    if (m_songCallback)
        m_songCallback = callback;
    else if (observePlayer(callback != nullptr, m_stateCallback != nullptr,
                           platform::kMusicPlayerNowPlayingItemDidChangeNotification,
                           &VaziPodNotificationHandler::handle_songChanged))
        m_songCallback = callback;
}

void VaziPodNotificationHandler::setLibraryCallback(void (*callback)())
{
    if (m_libraryCallback)
    {
        m_libraryCallback = callback;
        return;
    }
    std::shared_ptr<CMediaLibrary> library = CMediaLibrary::defaultMediaLibrary();
    if (!library)
        return;
    m_libraryCallback = callback;
    if (!callback)
        return;
    CNotificationCenter::defaultCenter().addObserver(this, platform::kMediaLibraryDidChangeNotification, library.get(),
                                                     [this](const platform::SNotification&) {
                                                         handle_libraryChanged();
                                                     });
    library->beginGeneratingLibraryChangeNotifications();
    m_library = std::move(library);
}

void VaziPodNotificationHandler::handle_stateChanged()
{
    CMusicPlayerController* player = CMusicPlayerController::iPodMusicPlayer();
    if (m_stateCallback && player)
        m_stateCallback(player->playbackState());
}

void VaziPodNotificationHandler::handle_songChanged()
{
    if (m_songCallback)
        m_songCallback();
}

void VaziPodNotificationHandler::handle_libraryChanged()
{
    if (m_libraryCallback)
        m_libraryCallback();
    if (CMusicPlayerController* player = CMusicPlayerController::iPodMusicPlayer())
        player->stop();
    reset();
}

void VaziPodNotificationHandler::stopObserving()
{
    CNotificationCenter& center = CNotificationCenter::defaultCenter();
    if (m_stateCallback || m_songCallback)
        if (CMusicPlayerController* player = CMusicPlayerController::iPodMusicPlayer())
            player->endGeneratingPlaybackNotifications();
    if (m_stateCallback)
        center.removeObserver(this, platform::kMusicPlayerPlaybackStateDidChangeNotification);
    if (m_songCallback)
        center.removeObserver(this, platform::kMusicPlayerNowPlayingItemDidChangeNotification);
    if (m_libraryCallback)
        center.removeObserver(this, platform::kMediaLibraryDidChangeNotification);
    // Library notifications nest: each begin gets its end, so changes do not pile up starts.
    if (m_library)
        m_library->endGeneratingLibraryChangeNotifications();
    m_library.reset();
}

void VaziPodNotificationHandler::reset()
{
    stopObserving();
    // The setters register only what is not stored yet: clearing first makes them observe again, which the
    // ducking needs (it follows the player-state notification).
    void (*stateCallback)(int) = m_stateCallback;
    void (*songCallback)() = m_songCallback;
    void (*libraryCallback)() = m_libraryCallback;
    init();
    setStateCallback(stateCallback);
    setSongCallback(songCallback);
    setLibraryCallback(libraryCallback);
}

} // namespace vaz
