// The application as the pages see it: the status bar (hidden, orientation) and opening URLs. There is no store
// here: an opened URL is logged and remembered.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace platform
{

class CViewApplication
{
public:
    static CViewApplication& shared();

    int statusBarOrientation() const { return m_orientation; }
    //! 1 shows the portrait picture upright; 3 and 4 are the landscape ones.
    void setStatusBarOrientation(int orientation)
    {
        m_orientation = orientation;
        if (onStatusBarOrientationChanged)
            onStatusBarOrientationChanged(orientation);
    }
    //! The host turns its picture with the status bar.
    std::function<void(int orientation)> onStatusBarOrientationChanged;
    bool statusBarHidden() const { return m_statusBarHidden; }
    void setStatusBarHidden(bool hidden) { m_statusBarHidden = hidden; }

    //! Logs "Opening URL: ..." and keeps the link.
    void openURL(const std::string& url);
    const std::vector<std::string>& openedUrls() const { return m_opened; }
    void clearOpenedUrls() { m_opened.clear(); }

private:
    int m_orientation = 3;
    bool m_statusBarHidden = false;
    std::vector<std::string> m_opened;
};

} // namespace platform
