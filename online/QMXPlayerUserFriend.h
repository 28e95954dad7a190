// The friends component: the friends list and friend requests.
#pragma once

#include "online/QMXPlayerWebComponent.h"

#include <string>
#include <vector>

namespace qmlive
{

// Keeps the friends list as the last reply to function 61 or 73 left it and offers it by index.
// The send methods only start a request; the list changes later, in OnUpdateSuccess.
class QMXPlayerUserFriend : public QMXPlayerWebComponent
{
public:
    // One friend, filled from a '^'-separated entry of reply 61. After reply 73 the entries hold
    // just these defaults.
    struct SFriend
    {
        std::string first;
        std::string name;
        std::string country;
        double reputation = 0;
        int bad = 0;
        int good = 0;
        int totalTrophy = 0;
        int state = 0;
        std::string game;
        int number = 0;
        std::string language;
        std::string avatarId;
    };

    void sendAddUserFriend(const char* name, const char* message); //!< 59
    void sendDelUserFriend(const char* name);                      //!< 60
    void sendGetUserFriends(int a, int c);                         //!< 61
    void sendConfirmUserFriend(const char* name, bool accept);     //!< 62
    void sendGetUserFriendsCount();                                //!< 73

    // After reply 73 this counts blank entries, so a positive count does not mean that names are
    // there.
    int GetFriendsCount() const { return static_cast<int>(m_friends.size()); }
    const char* GetName(int i) const;
    const char* GetCountry(int i) const;
    double GetReputation(int i) const;
    int GetState(int i) const;
    const char* GetCurrentGame(int i) const;
    const char* GetCurrentLanguage(int i) const;
    const char* GetAvatarId(int i) const;
    int GetTotalTrophyScore(int i) const;

protected:
    void OnUpdateSuccess(int functionId) override;

private:
    const SFriend* at(int i) const;

    std::vector<SFriend> m_friends;
};

} // namespace qmlive
