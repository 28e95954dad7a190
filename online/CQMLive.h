// The online community client: a placeholder until the online client lands. It shows no screen and closes on its
// first frame, so the online state hands back to the front end at once.
#pragma once

class CQMLive
{
public:
    //! Over the host's application, window and view, in a client language, with the push-notification token text.
    CQMLive(void* application, void* window, void* view, int language, const char* deviceToken, bool showLeaderboard)
        : m_pApplication(application), m_pWindow(window), m_pView(view), m_nLanguage(language)
    {
        // The token and leaderboard choice matter once there is a client to show.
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
    //! The host objects the client draws over (not owned).
    void* GetApplication() const { return m_pApplication; }
    void* GetWindow() const { return m_pWindow; }
    void* GetView() const { return m_pView; }

private:
    void* m_pApplication;
    void* m_pWindow;
    void* m_pView;
    int m_nLanguage;
    bool m_bInviteToPlay = true;
};
