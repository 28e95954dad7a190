// The more-games page's request: its activity indicator over the game's view and its connection. When the fixed
// link answers (whatever it answers) the link opens; on a failure the "no connection" alert shows. Either way it
// releases itself (g_pMoreGarvoDelegate becomes null) and lowers the more-games request's flag.
#pragma once

#include "platform/CUrlConnection.h"
#include "platform/views/CActivityIndicatorView.h"

#include <memory>
#include <string>

class MoreGarvoDelegate
{
public:
    //! Makes the activity indicator, hidden, on the game's view.
    MoreGarvoDelegate();
    ~MoreGarvoDelegate();
    MoreGarvoDelegate(const MoreGarvoDelegate&) = delete;
    MoreGarvoDelegate& operator=(const MoreGarvoDelegate&) = delete;

    //! Shows the indicator and starts the request; when no connection can be made, ends as on a failure.
    void start(const std::string& url);

    void connectionDidFinishLoading();
    void connectionDidFailWithError(const std::string& error);

    const std::shared_ptr<platform::CActivityIndicatorView>& activity() const { return m_activity; }

private:
    //! Releases this delegate; nothing of it may be touched afterwards.
    void release();

    std::shared_ptr<platform::CActivityIndicatorView> m_activity;
    std::unique_ptr<platform::CUrlConnection> m_connection;
};
