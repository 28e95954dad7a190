// The profile screen: the player edits name, e-mail and its flag, country (a paged flag picker), avatar (a paged
// picker with a photo upload, deletion and replacement of custom avatars) and password; saving carries the changes
// to the web service one request after another and closes the screen.
#pragma once

#include "online/QMLiveAvatarList.h"
#include "online/QMLiveState.h"
#include "online/SSubState.h"

#include <memory>
#include <string>
#include <vector>

class QMLiveMenu;

class QMLiveStateProfile : public QMLiveState
{
public:
    //! One paged grid: the avatar picker or the country picker.
    struct SGrid
    {
        bool avatars = true;
        int items = 0;
        int perPage = 10;
        int pages = 1;
        int originX = 0;
        int originY = 0;
        int cell = 0;
        int gap = 0;
        int rowStep = 0;
        int visibleWidth = 0;
        int pageWidth = 0;
        int totalWidth = 0;
        int dotsX = 0;
        int dotsY = 255;
        float restScale = 1.0f;
        int offset = 0;
        int previousOffset = 0;
        int page = 0;
        int selection = 0;
        bool dragging = false;
        bool moved = false;
        int lastX = 0;
        int stillFrames = 0;
        int speed = 0;
        int flyingItem = -1;
        float flyX = 0;
        float flyY = 0;
        float flyStepX = 0;
        float flyStepY = 0;
        float flyScale = 1.0f;
        float flyScaleStep = 0;
        int settlingItem = -1;
        float settleScale = 0;
        bool leftArrow = false;
        bool rightArrow = false;
        bool deleteMode = false;
        bool leaveDelete = false;
        bool pressedInGrid = false;
        int holdFrames = 0;
    };

    explicit QMLiveStateProfile(QMLiveStateHandler* handler);
    ~QMLiveStateProfile() override;

    void OnMenuItemClicked(int id) override;
    void OnRequestSuccess(int request, char* data, int length) override;
    void OnRequestFailure(int request, int code) override;
    void OnChatConnected() override;
    bool HandleEvent(qmlive::_event event) override;
    void SwitchState() override { CheckAvatarList(); }
    void Paint() override;
    void UpdateAnimation() override;
    int State() override { return 1; }
    bool IsProcess() override { return m_subState.now == 7; }

    int GetSubState() const { return m_subState.now; }
    int GetPreviousSubState() const { return m_subState.previous; }
    const SGrid& GetGrid() const { return m_grid; }
    int GetCountry() const { return m_country; }
    int GetAvatarIndex() const { return m_avatarIndex; }
    const std::string& GetAvatarId() const { return m_avatarId; }
    const std::string& GetSelectionId() const { return m_selectionId; }
    bool GetEmailFlag() const { return m_bEmailFlag; }
    bool IsBusy() const { return m_bBusy; }
    int GetAvatarCount() const { return m_avatars.Count(); }
    //! Avatar i's picture: null while missing, empty when there is none.
    qmlive::CGLImage* GetAvatarPicture(int i) const;
    QMLiveMenu* GetMainMenu() const { return m_pMainMenu; }

    // The fields the text entries fill.
    char* GetUserNameField() { return m_userName; }
    char* GetEmailField() { return m_email; }
    char* GetOldPasswordField() { return m_oldPassword; }
    char* GetNewPasswordField() { return m_newPassword; }
    char* GetRepeatedPasswordField() { return m_repeatedPassword; }

    //! The n-th custom avatar the replacement grid shows (list order, the current selection left out), or -1.
    int ReplacementEntry(int n) const;

private:
    bool CheckProfile();
    bool SendChangeUsername();
    bool SendChangeUserInfo();
    bool SendChangeAvatar();
    void SetEmailFlag(bool on);
    void InitSelAvatarData();
    void InitSelCountryData();
    void LoadAvatarListFromLocal();
    //! Asks for the first avatar of the list still missing.
    void CheckAvatarList() { m_avatars.RequestNext(); }
    void PageUp();
    void PageDown();
    void OnAvatarList();
    void StartPhotoUpload();
    void ShowBox(const char* title, const char* text, int previous);
    void ShowError(int code);
    void Wait(int previous);
    void SaveMainPage();
    void ChangePassword();
    void MoveTermsRecord(const char* oldName, const char* newName);
    void HandleEventGrid(qmlive::_event event);
    void HandleEventReplace(qmlive::_event event);
    void UpdateGrid();
    void PickItem(int item);
    //! Avatar i's id starts with "s" (the service's own avatars, which cannot be deleted).
    bool IsStockAvatar(int i) const;
    void PaintPage(int subState);
    void PaintMain();
    void PaintSelAvatar();
    void PaintListAvatar(int item, int x, int y, int w, int h);
    void PaintSelCountry();
    void PaintChangePwd();
    void PaintReplace();
    void PaintGridControls();
    //! The player's own avatar picture (made from its bytes when first drawn).
    qmlive::CGLImage* OwnAvatar();

    //! Sub-state 7 waits for a reply, 8 shows the message box.
    SSubState m_subState{1, 7, 8};
    int m_country = 1;
    std::string m_avatarId;
    int m_avatarIndex = -1;
    char m_email[128] = {};
    char m_userName[16] = {};
    bool m_bEmailFlag = false;
    char m_oldPassword[16] = {};
    char m_newPassword[16] = {};
    char m_repeatedPassword[16] = {};
    bool m_bPasswordDone = false;
    bool m_bNameChanged = false;
    bool m_bBusy = false;
    std::string m_selectionId;
    QMLiveAvatarList m_avatars;
    SGrid m_grid;
    //! The avatar item a delete question is about.
    int m_rememberedItem = -1;
    //! The replacement grid's tap: its touch-down point, while it has not moved.
    bool m_bReplaceTap = false;
    int m_replaceX = 0;
    int m_replaceY = 0;
    QMLiveMenu* m_pMainMenu = nullptr;
    QMLiveMenu* m_pPasswordMenu = nullptr;
    QMLiveMenu* m_pConfirmMenu = nullptr;
    std::unique_ptr<qmlive::CGLImage> m_pOwnAvatar;
};

//! The picture the photo library delivered (PNG bytes, new[]), its length, and whether it waits to be uploaded.
extern unsigned char* pPicBuf;
extern int iPicLength;
extern bool isAvatarChanged;
//! The photo library's completion: a delivered picture now waits for the upload.
void CallBackEndPhotoLibrary();
