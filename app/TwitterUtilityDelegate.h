// The share link's request: its activity indicator over the game's view, its connection and the reply's body. On
// the reply's finish it opens the body as a link; on a failure it shows the "no connection" alert. Either way it
// releases itself (g_pTwDelegate becomes null) and lowers the share request's flag.
#pragma once

#include "platform/CUrlConnection.h"
#include "platform/views/CActivityIndicatorView.h"

#include <memory>
#include <string>
#include <vector>

class TwitterUtilityDelegate
{
public:
    //! Makes the activity indicator, hidden, on the game's view.
    TwitterUtilityDelegate();
    ~TwitterUtilityDelegate();
    TwitterUtilityDelegate(const TwitterUtilityDelegate&) = delete;
    TwitterUtilityDelegate& operator=(const TwitterUtilityDelegate&) = delete;

    //! Shows the indicator and starts the request; when no connection can be made, ends as on a failure.
    void start(const std::string& url);

    void connectionDidReceiveResponse(long status);
    void connectionDidReceiveData(const std::vector<unsigned char>& data);
    void connectionDidFinishLoading();
    void connectionDidFailWithError(const std::string& error);

    const std::shared_ptr<platform::CActivityIndicatorView>& activity() const { return m_activity; }

private:
    //! Releases this delegate; nothing of it may be touched afterwards.
    void release();

    std::shared_ptr<platform::CActivityIndicatorView> m_activity;
    std::unique_ptr<platform::CUrlConnection> m_connection;
    //! The body so far; made when the connection starts.
    std::unique_ptr<std::vector<unsigned char>> m_receivedData;
};
