// The root of the web-service components: the registered observer, the game id and the user id.
#pragma once

#include <string>

namespace qmlive
{

class QMXPlayerObserver;

class QMXPlayerComponent
{
public:
    virtual ~QMXPlayerComponent() = default;
    virtual void Update() = 0;

    void RegisterObserver(QMXPlayerObserver* observer) { m_observer = observer; }
    QMXPlayerObserver* GetObserver() const { return m_observer; }
    //! Replaces the user id (sent as the "u" field) with a copy.
    void SetUID(const char* uid) { m_uid = uid ? uid : ""; }
    const char* GetUID() const { return m_uid.c_str(); }
    int GetGameID() const { return m_gameId; }

protected:
    QMXPlayerObserver* m_observer = nullptr;
    int m_gameId = 0;
    std::string m_uid;
};

} // namespace qmlive
