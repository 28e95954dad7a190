// The music-library controller's observer: turns the player's and the library's notifications into plain C
// callbacks. It observes a notification only while a callback for it is stored.
#pragma once

#include <memory>

namespace platform
{
class CMediaLibrary;
}

namespace vaz
{

class VaziPodNotificationHandler
{
public:
    VaziPodNotificationHandler() = default;
    //! Ends what the stored callbacks started (notifications, observers).
    ~VaziPodNotificationHandler();
    VaziPodNotificationHandler(const VaziPodNotificationHandler&) = delete;
    VaziPodNotificationHandler& operator=(const VaziPodNotificationHandler&) = delete;

    //! Clears the three callbacks.
    void init();
    //! A first callback registers the observer (and starts the player's notifications when the other player
    //! callback has not); a later one only replaces it. Without a player, nothing is stored.
    void setStateCallback(void (*callback)(int));
    void setSongCallback(void (*callback)());
    //! The same for the library's change notification; without a library, nothing is stored.
    void setLibraryCallback(void (*callback)());

    //! The callback with the player's own playback state.
    void handle_stateChanged();
    void handle_songChanged();
    //! The library callback, then the player stops and the observers are registered again.
    void handle_libraryChanged();
    //! Stops observing, then hands each stored callback back to its setter, which registers it anew.
    void reset();

    void (*GetStateCallback() const)(int) { return m_stateCallback; }
    void (*GetSongCallback() const)() { return m_songCallback; }
    void (*GetLibraryCallback() const)() { return m_libraryCallback; }

private:
    //! A first player callback: observes name (when observe) and starts the player's notifications unless the other
    //! player callback is stored. False without a player.
    bool observePlayer(bool observe, bool otherStored, const char* name, void (VaziPodNotificationHandler::*handler)());
    //! Stops the notifications and the observers of the stored callbacks.
    void stopObserving();

    void (*m_stateCallback)(int) = nullptr;
    void (*m_songCallback)() = nullptr;
    void (*m_libraryCallback)() = nullptr;
    //! The library whose change notifications were started.
    std::shared_ptr<platform::CMediaLibrary> m_library;
};

} // namespace vaz
