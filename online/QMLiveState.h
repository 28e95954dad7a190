// The base of every online screen: what the front object drives each frame, the receiver of the web and chat
// components' callbacks, the owner (with the other screens) of those shared components, keep-alive failure
// counting, queued invitations and the local file cache.
#pragma once

#include "online/QMLiveTypes.h"
#include "online/QMXPlayerObserver.h"

#include <initializer_list>

class QMLiveStateHandler;
class QMLiveMenu;
class QMLiveMenuItem;
class CQMLiveMessageBox;
class CQMLiveASprite;
namespace qmlive
{
class CGLImage;
class QMXPlayerLogin;
class QMXPlayerUser;
class QMXPlayerMessage;
class QMXPlayerUserFriend;
class QMXPlayerChat;
} // namespace qmlive

class QMLiveState : public qmlive::QMXPlayerObserver
{
public:
    //! cancelRequests: a screen that starts fresh drops what the components were waiting for.
    QMLiveState(QMLiveStateHandler* handler, bool cancelRequests = true);
    ~QMLiveState() override;

    QMLiveState(const QMLiveState&) = delete;
    QMLiveState& operator=(const QMLiveState&) = delete;

    // Callbacks of the components.
    void OnMenuItemClicked(int id) override;
    void OnNetworkError() override;
    void OnRequestTimeout(int request) override;
    void OnRequestSuccess(int request, char* data, int length) override;
    void OnRequestFailure(int request, int code) override;
    void OnChatDisconnect(int error) override;
    void OnChatRoomInvitation(const char* room, const char* from, const char* reason, const char* password,
                              const char* invitorName) override;
    void OnChatRoomMessage(const char* room, const char* talker, const char* text) override;
    void OnChatRoomPresence(const char* room, const char* participant, int presence) override;

    //! True when the screen took the event (the menus of the screens do; the base has none).
    //! The base gives the event to its back and go menu.
    virtual bool HandleEvent(qmlive::_event event);
    //! Re-enters the screen's current sub-state (after the screen above it was popped with switchState true).
    virtual void SwitchState() = 0;
    //! The base draws its back and go menu.
    virtual void Paint();
    //! Steps the shared components and the chat layer; screens that override it call it too.
    virtual void UpdateAnimation();
    //! The screen's number (1 profile .. 11 disconnection).
    virtual int State() = 0;
    //! True while the screen must not be covered by an invitation.
    virtual bool IsProcess() = 0;
    //! Cancels the message, user and friends components' requests (not the login component's).
    virtual void CancelRequest();
    //! Makes this screen the receiver of the components' and the chat layer's callbacks.
    void RegisterOnlineObject();
    //! The spinner over what was drawn, in a 2D pass of its own.
    virtual void PaintLoading();
    //! An avatar at a layout place: null still loading (animated), empty the default picture, else its top-left
    //! 64 x 64 pixels, scaled to w x h when both are above 0.
    virtual void PaintAvatar(qmlive::CGLImage* picture, int x, int y, int w, int h);
    //! Shows or hides the go item.
    void EnableGo(bool enable);
    QMLiveMenu* GetStateMenu() const { return m_pStateMenu; }
    CQMLiveMessageBox* GetMessageBox() const { return m_pMessageBox; }

    //! Every character is A-Z, a-z, 0-9 or '_' (the empty text too).
    static bool CheckInput(const char* text);
    //! The text holds no blank.
    static bool CheckEmail(const char* text);
    //! The country code of index 1..85, else "".
    static const char* IndexToCountry(int index);
    //! The 1-based index of a country code; 1 for null or an unknown code.
    static int CountryToIndex(const char* code);
    //! The string id that shows a web-service error code.
    static int GetErrorStringId(int code);
    //! The text of a web-service error code in the client's language.
    static const char* GetErrorString(int code);
    //! The group of button pictures for the client's language (0..4; English and German share group 0).
    static int GetLanguagePictureGroup();
    //! A layout rectangle, and whether (px, py) lies in one (right and bottom edges excluded).
    static qmlive::_TouchRect Rect(int x, int y, int w, int h);
    static bool Inside(int px, int py, int x, int y, int w, int h);
    //! The event's position in layout units.
    static int LayoutX(const qmlive::_event& event);
    static int LayoutY(const qmlive::_event& event);

    //! A cache name that may become a file name: no '/', '\', "..", control characters, at most 127 bytes.
    static bool IsSafeCacheName(const char* name);
    //! Reads a cached file (name lower-cased) of the Documents folder whole: data is a new array (delete[]).
    static bool LoadFileFromLocal(const char* name, char*& data, int& length);
    //! Writes a cached file (name lower-cased), replacing the old one whole.
    static bool SaveFileToLocal(const char* name, const char* data, int length);
    //! Caches a picture as name + ".png".
    static bool SavePicToLocal(const char* name, const char* data, int length);
    //! A cached picture: an empty one for an empty name (the default avatar), null when not cached (still loading).
    static qmlive::CGLImage* LoadPicFromLocal(const char* name);
    //! A cached file (the whole name) as a picture, or null.
    static qmlive::CGLImage* LoadPictureFile(const char* file);
    //! length Base64 characters (never read past) as a picture, cached as file; null when nothing decodes.
    static qmlive::CGLImage* PictureFromBase64(const char* text, int length, const char* file);
    //! The picture of an avatar-download reply (its first character skipped, the rest Base64), cached under the
    //! avatar id; an empty picture for an empty reply or one that decodes to nothing.
    static qmlive::CGLImage* ReadAvatar(const char* reply, int length, const char* avatarId);

    static qmlive::QMXPlayerLogin* m_gl_login;
    static qmlive::QMXPlayerUser* m_gl_user;
    static qmlive::QMXPlayerMessage* m_gl_message;
    static qmlive::QMXPlayerUserFriend* m_gl_userFriend;
    static qmlive::QMXPlayerChat* m_gl_chat;
    static int m_instanceCount;
    static int m_frameCount;
    static bool m_bAutoLogin;
    static int m_iKeepFailedCount;
    static bool m_bLoginFromOtherPlace;

protected:
    //! The message box, made by the screens that show one.
    void MakeMessageBox();
    //! A new 2D pass over what was drawn, starting with a frame of bank 0 tinted by colour; tinting stays on for
    //! the caller to turn off. Null (nothing drawn) without graphics or bank.
    CQMLiveASprite* BeginOverlay(int frame, unsigned colour);
    //! Adds an item of this screen to menu with its pictures (sprite bank 0) and, when titleId is not -1, its title
    //! string in a font.
    QMLiveMenuItem* AddItem(QMLiveMenu* menu, int id, const qmlive::_TouchRect& rect, int titleId, int font, int pic,
                            int selPic, int picX = 0, int picY = 0, int selX = 0, int selY = 0);
    //! Gives the message box (made when missing) a title and a text; button type 1 makes it a question.
    void ShowMessage(const char* title, const char* text, int buttonType = 0);
    //! Dims what was drawn: frame 0 in half-transparent black, in a 2D pass of its own.
    void PaintDim();
    //! A page's layers (frames of sprite bank 0 at the origin, in order) and its title string in font 1 (none for -1);
    //! false when there is nothing to draw with.
    bool PaintLayers(std::initializer_list<int> frames, int titleId, int x, int y, int anchor);

    QMLiveStateHandler* m_pHandler;
    //! Back (id 0) and go (id 1).
    QMLiveMenu* m_pStateMenu = nullptr;
    CQMLiveMessageBox* m_pMessageBox = nullptr;
};
