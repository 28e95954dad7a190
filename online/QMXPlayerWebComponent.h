// A web component: one outstanding request at a time to the configured web service, its time limit, and the reply's
// status tokens turned into one callback on the registered observer.
#pragma once

#include "online/QMXPlayerComponent.h"
#include "online/QMXPlayerConfig.h"

namespace qmlive
{

class QMXPlayerHttp;

class QMXPlayerWebComponent : public QMXPlayerComponent
{
public:
    static constexpr unsigned kRequestLimitMs = 18000;
    static constexpr int kTokenSize = 256;

    //! Reads "oconf.bar" from the resource folder.
    QMXPlayerWebComponent();
    ~QMXPlayerWebComponent() override;

    QMXPlayerWebComponent(const QMXPlayerWebComponent&) = delete;
    QMXPlayerWebComponent& operator=(const QMXPlayerWebComponent&) = delete;

    void Update() override;
    //! Sends the request text (a final "|" added when missing) encoded as a GET query.
    virtual void SendByGet(char* requestText);
    //! Sends the request text as it is, encoded as a POST body.
    virtual void SendByPost(char* requestText);
    //! Abandons the outstanding request; no callback follows.
    virtual void Cancel();

    bool IsBusy() const { return m_enable; }
    //! "b=" and the encoded text of the last request.
    const std::string& GetLastRequestBody() const { return m_body; }
    //! Parses a reply body as if it had just arrived for the outstanding request (the fuzzer and tests feed it).
    void ParseReply(const char* body, int length);
    int GetFunctionID() const { return m_functionId; }
    const QMXPlayerConfig& GetConfig() const { return m_config; }
    //! "f" n gives n, "g" n gives n + 500, any other letter -1.
    static int GetFunctionID(char letter, int n);

    //! Copies the next reply token (cut to kTokenSize - 1 characters) into dst of kTokenSize bytes and moves past
    //! its "|".
    void GetNextResponseToken(char* dst);
    //! Reads one token; whether it equals text.
    bool IsNextResponseStringToken(const char* text);
    //! Reads one token as a decimal number (0 when empty, malformed or out of range).
    int GetNextResponseIntToken();
    //! The unread rest of the reply.
    char* GetResponseCursor() { return m_cursor; }

protected:
    virtual void OnUpdateParse();
    virtual void OnUpdateSuccess(int functionId);
    virtual void OnUpdateFailure(int functionId);
    //! Reports an operation refused for its arguments: OnRequestFailure(functionId, -100) at once, nothing sent.
    void ReportRefused(int functionId);
    //! The start of every request of this user: "f|<function>|i|<game id>|u|<user id>".
    std::string RequestHead(int functionId) const;
    //! Sends by GET a text formatted from its pieces.
    void SendText(std::string text) { SendByGet(&text[0]); }
    //! Starts a request; the function id is the text's second field.
    void BeginRequest(const char* requestText, bool post);

    QMXPlayerConfig m_config;
    QMXPlayerHttp* m_pHttp = nullptr;
    char* m_cursor = nullptr;
    bool m_enable = false;
    unsigned m_sendTime = 0;
    int m_functionId = -1;
    //! Set when a request could not go out for want of a URL: the next Update reports a network error.
    bool m_noUrlPending = false;
    //! "b=" and the encoded text of the last request.
    std::string m_body;
};

} // namespace qmlive
