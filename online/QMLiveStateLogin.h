// The login screen: the login, new-account, forgotten-password and terms forms, the waiting state and the message
// box, and the whole sign-in sequence from the login request to the chat login, after which it pushes the main
// menu.
#pragma once

#include "online/QMLiveState.h"
#include "online/TrophyInfo.h"

#include <initializer_list>
#include <string>

class QMLiveMenu;
class CQMLiveMessageBox;

class QMLiveStateLogin : public QMLiveState
{
public:
    enum OnlineSubState
    {
        OSS_LOGIN = 1,
        OSS_REGISTER = 2,
        OSS_FORGET = 3,
        OSS_WAITING = 4,
        OSS_PROTOCOL = 5,
        OSS_MESSAGEBOX = 6
    };
    static constexpr unsigned kWaitLimitMs = 90000;
    //! The terms text's window (layout units).
    static constexpr int kTermsX = 30;
    static constexpr int kTermsY = 60;
    static constexpr int kTermsW = 415;
    static constexpr int kTermsH = 145;

    explicit QMLiveStateLogin(QMLiveStateHandler* handler);
    ~QMLiveStateLogin() override;

    void OnMenuItemClicked(int id) override;
    void OnRequestSuccess(int request, char* data, int length) override;
    void OnRequestFailure(int request, int code) override;
    void OnChatConnected() override;
    void OnChatDisconnect(int code) override;
    void Paint() override;
    bool HandleEvent(qmlive::_event event) override;
    void SwitchState() override;
    void UpdateAnimation() override;
    int State() override { return 4; }
    bool IsProcess() override { return m_subState == OSS_WAITING; }

    void SetSubState(OnlineSubState state);
    void SetEmailFlag(bool flag) { m_form.emailFlag = flag; }
    void SetRememberMe(bool remember);
    void LoadProfile();
    void SaveProfile();
    void SendCreate();
    //! Sends the pending trophies of the list (the list is released): the sum of their scores, or -1 when none is
    //! pending.
    static int UploadTrophyData(TrophyInfo*& list, int count);

    // The form's fields as the text entry fills them (cut to their widths).
    void SetUserName(const char* text);
    void SetPassword(const char* text);
    void SetPasswordAgain(const char* text);
    void SetEmail(const char* text);

    int GetSubState() const { return m_subState; }
    int GetPreviousSubState() const { return m_previousSubState; }
    int GetErrorCode() const { return m_errorCode; }
    const char* GetUserName() const { return m_form.user; }
    const char* GetPasswordText() const { return m_form.password; }
    const std::string& GetTermsText() const { return m_termsText; }
    const char* GetTermsVersion() const { return m_termsVersion; }
    bool GetTermsChanged() const { return m_bTermsChanged; }
    bool IsAccepted() const { return m_bAccepted; }
    bool IsWaiting() const { return m_waitingSince >= 0; }
    //! The message box's title and text string ids.
    int GetBoxTitleId() const { return m_boxTitleId; }
    int GetBoxTextId() const { return m_boxTextId; }
    QMLiveMenu* GetLoginMenu() const { return m_pLoginMenu; }
    //! The menu of a form (null before the form was first shown).
    QMLiveMenu* FormMenu(int subState) const;
    QMLiveMenu* GetConfirmMenu() const { return m_pConfirmMenu; }
    //! The terms page's layout: text height, thumb size and scroll offset.
    int GetTermsTextHeight() const { return m_terms.textHeight; }
    int GetTermsThumbSize() const { return m_terms.thumbSize; }
    int GetTermsScroll() const { return m_terms.scroll; }
    int ThumbPosition() const;

private:
    struct SForm
    {
        char user[16] = {};
        char password[16] = {};
        char passwordAgain[16] = {};
        char email[128] = {};
        bool emailFlag = false;
    };

    struct SMenuItem
    {
        int id, string, x, y, w, h, pic, selPic;
    };
    struct STermsLayout
    {
        int textHeight = 0;
        int thumbSize = 10;
        bool thumbDragged = false;
        int scroll = 0;
        int previousScroll = 0;
        int lastY = 0;
        bool textDragged = false;
        int velocity = 0;
    };

    QMLiveMenu* BuildMenu(const SMenuItem* items, int count);
    void BuildLoginMenu();
    void BuildRegisterMenu();
    void BuildForgetMenu();
    //! The login form: its layers, the typed name and the hidden password, and its menu.
    void PaintLogin();
    void PaintRegister();
    void PaintForget();
    void PaintProtocol();
    //! Full-screen layers of sprite bank 0.
    void PaintLayers(std::initializer_list<int> frames);
    //! A field's text (left and bottom anchored), '*' for hidden ones, cut to maxWidth when above 0.
    void PaintFieldText(int font, const char* text, bool hidden, int x, int y, int maxWidth);
    //! A form's menu, then the base's back and go.
    void PaintMenu(QMLiveMenu* menu);
    void LayOutTerms();
    //! Scrolls the terms to offset, held between 0 and the text's height less its window (the motion stops there).
    void ScrollTermsTo(int offset);
    bool HandleTermsEvent(qmlive::_event event);
    void UpdateTerms();
    //! The form a sub-state shows (the waiting state and the box show the form under them).
    void PaintForm(int subState);
    void OpenTextEntry(int titleId, char* buffer, bool password, unsigned maxLength);
    void Wait();
    void EndWait() { m_waitingSince = -1; }
    void ShowError(int code);
    void SendLoginRequest();
    //! The stored accepted terms version of a user ("" when none).
    std::string StoredTermsVersion(const char* user);
    void StoreTermsVersion(const char* user);

    SForm m_form;
    int m_timeStamp = 0;
    bool m_bRegistered = false;
    bool m_bPasswordSent = false;
    int m_errorCode = 0;
    int m_subState = 0;
    int m_previousSubState = 0;
    //! The form that was shown when the waiting began (the message box returns there).
    int m_previousBeforeWaiting = OSS_LOGIN;
    long long m_waitingSince = -1;
    bool m_bAccepted = false;
    std::string m_termsText;
    char m_termsVersion[128] = {};
    bool m_bTermsChanged = false;
    int m_boxTitleId = 22;
    int m_boxTextId = 0;
    STermsLayout m_terms;
    QMLiveMenu* m_pLoginMenu = nullptr;
    QMLiveMenu* m_pRegisterMenu = nullptr;
    QMLiveMenu* m_pForgetMenu = nullptr;
    QMLiveMenu* m_pConfirmMenu = nullptr;
    QMLiveMenu* m_pTermsMenu = nullptr;
};

//! The avatar picture of the player (bytes of its PNG until pictures are drawn), shared by the profile screens.
extern std::string* g_pAvatarImage;
