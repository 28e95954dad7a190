// The online community client: a placeholder until the online client lands. It shows no screen and closes on its
// first frame, so the online state hands back to the front end at once.
#pragma once

class CQMLive
{
public:
    //! Over the host's application, window and view, in a client language, with the push-notification token text.
    CQMLive(void* application, void* window, void* view, int language, const char* deviceToken, bool showLeaderboard)
        : m_nLanguage(language)
    {
        // The host objects, token and leaderboard choice matter once there is a client to show.
        (void)application;
        (void)window;
        (void)view;
        (void)deviceToken;
        (void)showLeaderboard;
    }

    //! One client frame; true once the client has closed and may be deleted.
    bool Update() { return true; }

    //! Turns the client's screen for device orientation 3 (0) or 4 (1).
    void SetOrientation(int /*landscapeRight*/) {}
    void SetInviteToPlay(bool invite) { m_bInviteToPlay = invite; }
    //! Stores the latest touch for the next Update (view points, untransformed).
    void handleTouch(float /*x*/, float /*y*/, bool /*down*/) {}

    //! Marks trophy id in the trophy file; 1 when written, 0 otherwise. Nothing is written yet.
    static int NotifyTrophy(int /*id*/) { return 0; }

    int GetLanguage() const { return m_nLanguage; }
    bool GetInviteToPlay() const { return m_bInviteToPlay; }

private:
    int m_nLanguage;
    bool m_bInviteToPlay = true;
};
