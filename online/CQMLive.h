// The online community client's front object: the game creates it in its online state, drives it once a frame and
// deletes it once a frame reports the client done. It keeps the stack of screens and the trophy and profile files.
#pragma once

#include "online/CQMLiveGL3DCamera.h"
#include "online/CQMLiveGlRenderer.h"
#include "online/QMLiveStateHandler.h"

#include <vector>

class QMLiveStateChatInvitation;
namespace qmlive
{
class CGLImage;
class CQMLiveDisplay;
class CQMLiveResFile;
class CQMLiveResourceManager;
class CQMLiveTouchpad;
class StringManager;
} // namespace qmlive

class CQMLive : public QMLiveStateHandler
{
public:
    static constexpr int kStackSlots = 20;
    static constexpr int kPictureSlots = 20;

    //! Over the host's application, window and view, in a client language (0..5, else 0), with the host's
    //! push-notification token text (not owned) and whether the main menu offers the leaderboard.
    CQMLive(void* application, void* window, void* glView, int language, char* deviceToken, bool showLeaderboard);
    ~CQMLive() override;

    CQMLive(const CQMLive&) = delete;
    CQMLive& operator=(const CQMLive&) = delete;

    //! One client frame; true once the client is done and may be deleted.
    bool Update();
    //! Stores the latest touch for the next Update (view points, untransformed).
    void handleTouch(float x, float y, bool down);
    //! Follows the landscape side: 1 for landscape right, 0 for left.
    void SetOrientation(int landscapeRight);
    void SetInviteToPlay(bool invite) { m_bInviteToPlay = invite; }

    // QMLiveStateHandler
    int PushQMLiveState(QMLiveState* state) override;
    int PopQMLiveState(bool switchState) override;
    QMLiveState* GetCurState() override;
    void TerminateGame() override { m_bDone = true; }
    void ClearScreen() override;
    CQMLiveFont* GetFont(int index) override { return index >= 0 && index < 14 ? m_pFonts[index] : nullptr; }
    qmlive::CQMLiveGraphicsGL* GetGraphics() override { return m_pGraphics; }
    CQMLiveASprite* GetASprite(int index) override { return index >= 0 && index < 2 ? m_pSprites[index] : nullptr; }
    void DrawButton(qmlive::_TouchRect rect) override;
    void DrawImage(qmlive::CQMLiveImage* image, int x, int y, int anchor) override;

    //! The first screen on the stack, or popped and not yet deleted, whose State() is 6; null when there is none.
    QMLiveState* GetChatState();
    //! The picture a sprite loaded under name ("<sprite>.gtx"), or null.
    qmlive::CGLImage* GetImageByName(const char* name);
    //! Records a picture a sprite loaded (not owned); false, with nothing recorded, when the table is full.
    bool AddImage(const char* name, qmlive::CGLImage* image);
    //! Milliseconds of the client's clock (wraps every 65,536 s).
    static unsigned GetCurMTime();

    //! The room invitation waiting to be shown (its own destructor clears the slot).
    void SetInvitation(QMLiveStateChatInvitation* invitation) { m_pInvitation = invitation; }
    QMLiveStateChatInvitation* GetInvitation() const { return m_pInvitation; }
    //! The disconnection screen to show (owned until pushed); one already queued is kept and the new one deleted.
    void QueueDisconnect(QMLiveState* disconnect);
    QMLiveState* GetQueuedDisconnect() const { return m_pDisconnect; }

    //! The advertisement item of the last login, from the content of its "item" element.
    struct SAdvertisement
    {
        char title[128] = {};
        char description[128] = {};
        char link[128] = {};
        char fileType[10] = {};
        int attachmentId = 0;
        int fileSize = 0;
        int width = 0;
        int height = 0;
        int times = 0;
        //! The picture's bytes from "qml_ad.pak" (after its 17-byte head); empty when there is none.
        std::vector<unsigned char> picture;
    };
    void SetAdvertisement(const char* item);
    //! Reads the advertisement picture from "qml_ad.pak" of the resource folder.
    void LoadAdvertisementPicture();
    const SAdvertisement& GetAdvertisement() const { return m_advertisement; }

    qmlive::StringManager* GetStringManager() const { return m_pStrings; }
    qmlive::CQMLiveResourceManager* GetResourceManager() const { return m_pResourceManager; }
    //! "qml_res.pak" while the client lives (null when it did not open).
    qmlive::CQMLiveResFile* GetResFile() const { return m_pResFile; }

    int GetLanguage() const { return m_nLanguage; }
    bool GetInviteToPlay() const { return m_bInviteToPlay; }
    bool GetShowLeaderboard() const { return m_bShowLeaderboard; }
    const char* GetDeviceToken() const { return m_pDeviceToken; }
    const char* GetDeviceId() const { return m_szDeviceId; }
    qmlive::CQMLiveDisplay* GetDisplay() const { return m_pDisplay; }
    const CQMLiveGlRenderer& GetRenderer() const { return m_renderer; }
    const CQMLiveGL3DCamera& GetCamera() const { return m_camera; }
    int GetDisplayWidth() const { return m_nDisplayWidth; }
    int GetDisplayHeight() const { return m_nDisplayHeight; }
    int GetScreenWidth() const { return m_nScreenWidth; }
    int GetScreenHeight() const { return m_nScreenHeight; }
    int GetStateCount() const { return m_nStateCount; }
    //! The screen in stack slot i (0..19); slot 0 stays empty.
    QMLiveState* GetStateSlot(int i) const { return m_pStates[i]; }
    bool IsInitialized() const { return m_bInitialized; }
    //! The host objects the client draws over (not owned).
    void* GetApplication() const { return m_pApplication; }
    void* GetWindow() const { return m_pWindow; }
    void* GetView() const { return m_pView; }

    // Trophy and profile files of the Documents folder; they work without a client object.
    //! Writes "profile.sav" (owner-only); name and password are 16-byte fields. 1 when written, else 0.
    static int SaveUserInfo(bool remember, const char* name, const char* password, int timeStamp);
    //! Reads "profile.sav"; 1 on success, else 0 with the buffers untouched.
    static int ReadUserInfo(char* name, int nameSize, char* password, int passwordSize, int* timeStamp);
    //! Marks trophy n (0..1004) earned in "trophy.sav"; 1 when written, else 0.
    static int NotifyTrophy(int n);
    //! The account "trophy.sav" belongs to; -1 without a file, 0 for a short one.
    static int ReadTrophyAccount();
    //! Binds "trophy.sav" to account, keeping the flags only when it was unbound; 1 when written, else 0.
    static int BindTrophyAccount(int account);
    //! A new array (delete[]) of the 1005 trophy flags when the file belongs to account, else null.
    static char* LoadTrophyData(int account);

private:
    void Initialize();
    //! The display's size and the renderer's set-up for the display's mode.
    void UpdateOrientation();
    void SetupScreen(int mode);
    //! The fourteen fonts on the shared sheet, from "qml_font.pak".
    void InitFont();
    //! Deletes the screens popped since the last frame.
    void PopQMLiveStateAction();

    QMLiveStateChatInvitation* m_pInvitation = nullptr;
    QMLiveState* m_pDisconnect = nullptr;
    int m_nScreenWidth = 1024;
    int m_nScreenHeight = 768;
    bool m_bPopPending = false;
    bool m_bDone = false;
    bool m_bInitialized = false;
    qmlive::StringManager* m_pStrings = nullptr;
    qmlive::CQMLiveResFile* m_pResFile = nullptr;
    qmlive::CQMLiveResourceManager* m_pResourceManager = nullptr;
    qmlive::CQMLiveDisplay* m_pDisplay = nullptr;
    CQMLiveGlRenderer m_renderer;
    CQMLiveGL3DCamera m_camera{false};
    int m_nDisplayWidth = 1024;
    int m_nDisplayHeight = 768;
    qmlive::CQMLiveTouchpad* m_pTouchpad = nullptr;
    qmlive::CQMLiveGraphicsGL* m_pGraphics = nullptr;
    CQMLiveFont* m_pFonts[14] = {};
    CQMLiveASprite* m_pSprites[2] = {};
    QMLiveState* m_pStates[kStackSlots] = {};
    int m_nStateCount = 0;
    void* m_pApplication;
    void* m_pWindow;
    void* m_pView;
    int m_nLanguage;
    char* m_pDeviceToken;
    char m_szDeviceId[64] = {};
    bool m_bShowLeaderboard;
    bool m_bInviteToPlay = true;
    float m_fTouchX = 0;
    float m_fTouchY = 0;
    bool m_bTouchDown = false;
    char m_szImageNames[kPictureSlots][20] = {};
    qmlive::CGLImage* m_pImages[kPictureSlots] = {};
    int m_nImageCount = 0;
    SAdvertisement m_advertisement;
    //! Screens popped since the last frame, deleted at the start of the next.
    std::vector<QMLiveState*> m_popped;
};

//! The one front object (set by its constructor, cleared by its destructor).
extern CQMLive* g_pQMLiveInstance;
