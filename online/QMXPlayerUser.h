// The user component: account, profile, avatars and photo, reputation, games, trophies, terms and advertisement.
#pragma once

#include "online/QMXPlayerWebComponent.h"

#include <string>
#include <vector>

namespace qmlive
{

// Sends the user requests and keeps what their replies last brought. The send methods return no
// result; the answer arrives later through OnUpdateSuccess or OnUpdateFailure, which the base
// class calls while parsing a reply. The number beside a send method is the function number in its
// request, and it also selects how the reply is read. The getters only read stored values, so
// until a reply arrives they give initial, earlier or directly set ones.
class QMXPlayerUser : public QMXPlayerWebComponent
{
public:
    // One entry of reply 63, sent as id^name^trophies: "12^Chess^3" gives id "12", name "Chess"
    // and 3 trophies.
    struct SGame
    {
        std::string id;
        std::string name;
        int trophies = 0;
    };
    // One entry of reply 103, sent as id^stamp^state. The id kept here is the result of
    // ComposeAvatarId, not the raw field.
    struct SAvatar
    {
        std::string id;
        std::string stamp;
        int state = 0;
    };

    void sendRegister(const char* user, const char* password, const char* email, const char* country, int emailFlag,
                      const char* d, const char* l, const char* udid);                    //!< 11
    void sendChangeUserName(const char* user, const char* password, const char* newName); //!< 14
    void sendChangePassword(const char* user, const char* password, const char* newPassword,
                            const char* verify);              //!< 50
    void sendRetrievalPassword(const char* user);             //!< 52
    void sendGetUserGameList(const char* name, int d, int l); //!< 63
    void sendGetReputation(const char* name);                 //!< 67
    void sendPointUserReputation(const char* name, int r);    //!< 68
    void sendGetUserPhoto(const char* name);                  //!< 70
    void sendUploadUserPhoto(const char* data);               //!< 71 (POST)
    void sendGetUserInfo(const char* name);                   //!< 81
    void sendUpdateUserInfo(const char* email, int emailFlag, const char* country, const char* firstname,
                            const char* lastname, int sex, const char* birthday); //!< 82
    void sendGetTrophyIcon(int t);                                                //!< 84
    void sendAwardTrophy(const int* ids, int n);                                  //!< 85
    void sendGetGameTrophyList(int p);                                            //!< 86
    void sendGetUserGameTrophyList(int p, const char* name);                      //!< 87
    void sendGetAdvRSS(int p);                                                    //!< 88 (POST)
    void sendGetGameIcon(int p);                                                  //!< 90
    void sendGetGeneralCondition(const char* l);                                  //!< 98
    void sendGetAttention();                                                      //!< 99
    void sendDownloadAvatar(const char* avatarId);                                //!< 101
    void sendDelCustomAvatar(const char* avatarId);                               //!< 102
    void sendGetAvatarList();                                                     //!< 103

    const char* getUserName() const { return m_userName.c_str(); }
    const char* getPassword() const { return m_password.c_str(); }
    const char* getEmail() const { return m_email.c_str(); }
    int getEmailFlag() const { return m_emailFlag; }
    const char* getCountry() const { return m_country.c_str(); }
    const char* getAvatarId() const { return m_avatarId.c_str(); }
    int getTotalTrophy() const { return m_totalTrophy; }
    int getUserNumber() const;
    double getUserReputation() const { return m_reputation; }
    int getUserBadReputationCount() const { return m_bad; }
    int getUserGoodReputationCount() const { return m_good; }
    const char* getOtherUserAvatar() const { return m_otherAvatarId.c_str(); }
    const char* getOtherUserName() const { return m_otherName.c_str(); }
    const char* getSuggestedUserName() const { return m_suggestedName.c_str(); }
    int getNumberUserGameList() const { return static_cast<int>(m_games.size()); }
    const char* getUserGamePID(int i) const;
    const char* getUserGameName(int i) const;
    int getUserGameTrophy(int i) const;
    int getNumberAvatarList() const { return static_cast<int>(m_avatars.size()); }
    const char* getUserAvatarId(int i) const;
    int getUserAvatarState(int i) const;
    void setUserNumber(const char* number);
    // The password comes only from here; neither sendRegister nor sendChangePassword stores the
    // one it sends. Null clears it.
    void setPassword(const char* password) { m_password = password ? password : ""; }
    // Stored as given, without ComposeAvatarId. The next reply 81, or a reply 70 without a name,
    // overwrites it.
    void setAvatarId(const char* id) { m_avatarId = id ? id : ""; }

    //! The attention text of function 99 (read by the messages screen).
    std::string m_attention;
    //! The game icon of function 90: data, type and number.
    std::string m_iconData;
    // Type and number are read from the same reply as the data, so the three change together.
    std::string m_iconType;
    int m_iconNumber = 0;

protected:
    void OnUpdateSuccess(int functionId) override;
    // Replaces the base version instead of extending it, because the error code token can be read
    // only once.
    void OnUpdateFailure(int functionId) override;

private:
    //! "f|%d|i|%d|u|%s" for this user, then "|n|%s|" when name is given.
    std::string TextWithOptionalName(int functionId, const char* name);
    //! The start of a reply's data: 2 when it names another user ("n", name), else 0.
    int NamedOffset(const char* payload);

    std::string m_userNumber;
    std::string m_userName;
    std::string m_password;
    std::string m_email;
    // Holds 0 or 1: any other number in the reply becomes 1.
    int m_emailFlag = 0;
    std::string m_country;
    std::string m_avatarId;
    std::string m_avatarStamp;
    // Filled only when function 11 fails with code 48 and a "u" token follows. Nothing clears it
    // later, so it can belong to an earlier attempt.
    std::string m_suggestedName;
    std::string m_extraText1;
    std::string m_extraText2;
    int m_extraFlag = 0;
    std::string m_extraText3;
    int m_extraNumber = 0;
    int m_totalTrophy = 0;
    // Reply 67 and reply 81 both write this value, the first from decimal text and the second
    // through PayloadInt.
    double m_reputation = 0;
    // Only reply 67 sets the two counts, so after a reply 81 they can be older than m_reputation.
    int m_bad = 0;
    int m_good = 0;
    // Taken from the last reply that began with an "n" pair, be it for function 63, 67, 70 or 81.
    // The other user's avatar changes only with 70, so the two can belong to different users.
    std::string m_otherName;
    std::string m_otherAvatarId;
    std::string m_otherAvatarStamp;
    // Replaced as a whole by each successful reply 63, never extended.
    std::vector<SGame> m_games;
    std::vector<SAvatar> m_avatars;
};

} // namespace qmlive
