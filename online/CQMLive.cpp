// The online client's front object: construction, the frame and the screen stack.
#include "online/CQMLive.h"

#include "online/CGLImage.h"
#include "online/CQMLiveASprite.h"
#include "online/CQMLiveFont.h"
#include "online/CIPhoneSocket.h"
#include "online/CQMLiveDisplay.h"
#include "online/CQMLiveGraphicsGL.h"
#include "online/CQMLiveResFile.h"
#include "online/CQMLiveResourceManager.h"
#include "online/CQMLiveTouchpad.h"
#include "online/StringManager.h"
#include "online/QMLBase64.h"
#include "online/QMLPlatform.h"
#include "online/QMLiveStateLogin.h"
#include "online/QMLiveState.h"
#include "online/QMLiveStateChatInvitation.h"
#include "online/XPAPI.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <cstdlib>
#include <cstring>
#include <ctime>

// Runs the client one frame at a time over a stack of screens. The first Update builds the
// display, packs, fonts, sprites and strings and pushes the login screen. Every Update then frees
// the screens popped earlier, pushes a waiting invitation or disconnection, and lets the top
// screen animate, take the touch and paint. Popped screens wait in a list instead of dying at
// once, so a screen may pop itself from its own handler. An empty stack ends the client. Sprite
// banks reach the resource manager and picture table through this pointer.
CQMLive* g_pQMLiveInstance = nullptr;

// The unsigned cast catches negative languages too: -1 becomes a huge number, fails the test
// against 5 and gives 0, just as 6 does. Display, packs and screens wait for the first Update, so
// their getters return null until then.
CQMLive::CQMLive(void* application, void* window, void* glView, int language, char* deviceToken, bool showLeaderboard)
    : m_pApplication(application), m_pWindow(window), m_pView(glView),
      m_nLanguage(static_cast<unsigned>(language) > 5u ? 0 : language), m_pDeviceToken(deviceToken),
      m_bShowLeaderboard(showLeaderboard)
{
    g_pQMLiveInstance = this;
    qmlive::CIPhoneSocket::Startup();
    setStatusBarOrientation();
    // The indicator stays up until Initialize has loaded everything and turns it off.
    DisplayIndicator(m_pWindow, true);
    checkLocal();
    std::srand(static_cast<unsigned>(std::time(nullptr)));
}

CQMLive::~CQMLive()
{
    delete g_pAvatarImage;
    g_pAvatarImage = nullptr;
    delete m_pResFile;
    m_pResFile = nullptr;
    delete m_pResourceManager;
    m_pResourceManager = nullptr;
    delete m_pDisplay;
    m_pDisplay = nullptr;
    delete m_pGraphics;
    m_pGraphics = nullptr;
    for (CQMLiveFont*& font : m_pFonts)
    {
        delete font;
        font = nullptr;
    }
    for (CQMLiveASprite*& sprite : m_pSprites)
    {
        delete sprite;
        sprite = nullptr;
    }
    delete m_pTouchpad;
    m_pTouchpad = nullptr;
    delete m_pStrings;
    m_pStrings = nullptr;
    for (QMLiveState*& state : m_pStates)
    {
        delete state;
        state = nullptr;
    }
    // Screens popped since the last frame have left their slots, so the loop above misses them.
    PopQMLiveStateAction();
    // The invitation's destructor clears its slot, so one that was on the stack is gone from it by now.
    delete m_pInvitation;
    m_pInvitation = nullptr;
    // Non-null only when it was never pushed: Update clears the member once the stack has taken
    // the screen over.
    delete m_pDisconnect;
    m_pDisconnect = nullptr;
    qmlive::CIPhoneSocket::Clearup();
    resetStatusBarOrientation();
    // Code without a handler (the photo picker) must not reach a client that is gone.
    if (g_pQMLiveInstance == this)
        g_pQMLiveInstance = nullptr;
}

// Files are numbered from 1 and slots from 0, so "font1" lands in slot 0 with spacing -2 and
// "font8" in slot 7 with -4. The font pack must be registered with the resource manager during
// this call.
void CQMLive::InitFont()
{
    static const int kCharSpacing[14] = {-2, 0, 0, 0, 0, 0, 0, -4, 0, 0, 0, -3, 0, 0};
    for (int i = 1; i <= 14; ++i)
    {
        char name[16];
        std::snprintf(name, sizeof name, "font%d", i);
        m_pFonts[i - 1] = new CQMLiveFont();
        m_pFonts[i - 1]->Load(name, "font");
        m_pFonts[i - 1]->SetCharSpacing(kCharSpacing[i - 1]);
    }
}

void CQMLive::Initialize()
{
    InitMacPathForQML();
    QMLGetUDID(m_szDeviceId);
    // Set before the loading below, so the set-up is entered only once, even when a pack does not
    // open.
    m_bInitialized = true;
    m_pDisplay = new qmlive::CQMLiveDisplay();
    m_pDisplay->InitializeScreen();
    m_pGraphics = new qmlive::CQMLiveGraphicsGL();
    m_pDisplay->SetDisplayMode(qmlive::kDisplayMode1024x768);
    // Needs the display and its mode from the lines above, because SetupScreen looks the size up
    // by that mode.
    UpdateOrientation();

    m_pResourceManager = new qmlive::CQMLiveResourceManager();
    m_pResFile = new qmlive::CQMLiveResFile();
    m_pResFile->Open("qml_font.pak");
    m_pResourceManager->AddResFile(m_pResFile);
    InitFont();
    // One pack object serves both files in turn: it leaves the manager and is closed before it is
    // opened again on the main pack.
    m_pResourceManager->RemoveResFile(m_pResFile);
    m_pResFile->Close();
    if (m_pResFile->Open("qml_res.pak"))
    {
        m_pResourceManager->AddResFile(m_pResFile);
    }
    else
    {
        delete m_pResFile;
        m_pResFile = nullptr;
    }

    m_pTouchpad = new qmlive::CQMLiveTouchpad();
    // The banks read their files through g_pQMLiveInstance's resource manager, so the manager and
    // the main pack have to be in place by now.
    m_pSprites[0] = new CQMLiveASprite("menu", nullptr, 1, false);
    m_pSprites[1] = new CQMLiveASprite("flag", nullptr, 1, false);
    m_pStrings = new qmlive::StringManager();
    m_pStrings->setLanguage(m_nLanguage);
    qmlive::CQMLiveResFile strings;
    const bool stringsOpen = strings.Open("qml_str.pak");
    if (stringsOpen)
        m_pResourceManager->AddResFile(&strings);
    m_pStrings->load(m_pResourceManager);
    // The string pack is a local object, so the manager must let go of its address before this
    // function returns.
    if (stringsOpen)
        m_pResourceManager->RemoveResFile(&strings);

    DisplayIndicator(m_pWindow, false);
    // The login screen lies at the bottom of the stack for the whole visit. A bundle without the client's picture
    // pack gets no login screen: the client then closes on this frame.
    if (m_pResFile)
        PushQMLiveState(new QMLiveStateLogin(this));
}

void CQMLive::UpdateOrientation()
{
    SetupScreen(m_pDisplay->GetDisplayMode());
}

// mode has to be a valid index of kScreenSize. The renderer is given the address of the member
// camera, so both live as long as the client.
void CQMLive::SetupScreen(int mode)
{
    m_nDisplayWidth = qmlive::kScreenSize[mode].width;
    m_nDisplayHeight = qmlive::kScreenSize[mode].height;
    m_camera.Init(this, false);
    m_renderer.SetCamera(&m_camera);
    // The set-up runs twice, as the view's aspect is inverted there and back.
    m_renderer.InvertAspect(this, nullptr);
    m_renderer.InvertAspect(this, nullptr);
}

bool CQMLive::Update()
{
    if (!m_bInitialized)
        Initialize();

    qmlive::_event event;
    // While the indicator shows, the touch is reported as up, so screens get no presses during a
    // wait.
    m_pTouchpad->Update(m_fTouchX, m_fTouchY, m_bTouchDown && !QMLIndicatorShown());
    m_pTouchpad->SetTouchEvent(event);

    // Runs before the top screen is fetched, outside any screen's handler, so deleting is possible
    // here. The waiting invitation is then told which screen is current now.
    if (m_bPopPending)
    {
        PopQMLiveStateAction();
        if (m_pInvitation)
            m_pInvitation->SetLastState(GetCurState());
    }

    QMLiveState* top = GetCurState();
    // Reached when the last screen was popped or the login screen was never pushed. TerminateGame
    // sets m_bDone, so this frame already returns true.
    if (!top)
    {
        TerminateGame();
        qmlive::XP_DEBUG_FINALIZE();
        return m_bDone;
    }

    // The slot is not cleared after the push, so the State() test on the top screen matters on
    // later frames too. A push refused by a full stack is tried again next frame.
    if (m_pInvitation && top->State() != 10 && !top->IsProcess())
    {
        if (PushQMLiveState(m_pInvitation))
        {
            m_pInvitation->CancelRequest();
            m_pInvitation->RegisterOnlineObject();
        }
    }
    // Checked after the invitation, so when both are waiting the disconnection ends up on top. A
    // successful push hands its ownership to the stack.
    if (m_pDisconnect && GetCurState()->State() != 11)
    {
        if (PushQMLiveState(m_pDisconnect))
            m_pDisconnect = nullptr;
    }

    GetCurState()->UpdateAnimation();
    // Fetched anew before each step, since the step before may have pushed or popped screens, or
    // emptied the stack.
    if (QMLiveState* current = GetCurState())
        current->HandleEvent(event);
    m_pGraphics->BeginDraw2D(768, 1024);
    m_pGraphics->ResetClip();
    if (QMLiveState* current = GetCurState())
        current->Paint();
    m_pGraphics->EndDraw2D();
    return m_bDone;
}

void CQMLive::PopQMLiveStateAction()
{
    // A screen deleted here may pop or queue others from its destructor: take the list first.
    std::vector<QMLiveState*> popped;
    popped.swap(m_popped);
    for (QMLiveState* state : popped)
        delete state;
    // Screens popped by the destructors above went into the fresh list; they keep the flag set and
    // are deleted next frame.
    m_bPopPending = !m_popped.empty();
}

// Nothing is queued: of several calls between two frames, Update sees only the last.
void CQMLive::handleTouch(float x, float y, bool down)
{
    m_fTouchX = x;
    m_fTouchY = y;
    m_bTouchDown = down;
}

void CQMLive::SetOrientation(int landscapeRight)
{
    qmlSetOrientation(landscapeRight);
}

// Counting up before storing keeps slot 0 empty, so the count is also the index of the top screen.
// With 20 slots at most 19 screens fit; on a refusal (0) the caller still owns the state.
int CQMLive::PushQMLiveState(QMLiveState* state)
{
    if (m_nStateCount >= kStackSlots - 1)
    {
        std::printf("Too more game state! Push failed!\n");
        std::fflush(stdout);
        return 0;
    }
    ++m_nStateCount;
    m_pStates[m_nStateCount] = state;
    return 1;
}

// With three screens, slot 3 moves to the waiting list, the count drops to 2 and the screen in
// slot 2 is made active again. Popping the last one uncovers the empty slot 0, so no screen is
// notified.
int CQMLive::PopQMLiveState(bool switchState)
{
    if (m_nStateCount == 0)
        return 0;
    // The popped screen may be running the handler that popped it: it lives apart until the next frame, so a push
    // that takes its slot in the meantime cannot lose it.
    m_popped.push_back(m_pStates[m_nStateCount]);
    m_pStates[m_nStateCount] = nullptr;
    --m_nStateCount;
    m_bPopPending = true;
    if (QMLiveState* top = GetCurState())
    {
        top->CancelRequest();
        top->RegisterOnlineObject();
        if (switchState)
            top->SwitchState();
    }
    return 1;
}

QMLiveState* CQMLive::GetCurState()
{
    return m_pStates[m_nStateCount];
}

QMLiveState* CQMLive::GetChatState()
{
    for (QMLiveState* state : m_pStates)
        if (state && state->State() == 6)
            return state;
    // A popped screen is found here until PopQMLiveStateAction takes the list away to delete it.
    for (QMLiveState* state : m_popped)
        if (state && state->State() == 6)
            return state;
    return nullptr;
}

// Takes ownership in either case. Queuing the same object twice is harmless, and a null does not
// remove one already queued.
void CQMLive::QueueDisconnect(QMLiveState* disconnect)
{
    if (m_pDisconnect && disconnect != m_pDisconnect)
    {
        delete disconnect;
        return;
    }
    m_pDisconnect = disconnect;
}

qmlive::CGLImage* CQMLive::GetImageByName(const char* name)
{
    if (!name)
        return nullptr;
    for (int i = 0; i < m_nImageCount; ++i)
        if (std::strcmp(m_szImageNames[i], name) == 0)
            return m_pImages[i];
    return nullptr;
}

bool CQMLive::AddImage(const char* name, qmlive::CGLImage* image)
{
    // A full table is no error: the next lookup misses and the picture is simply loaded again.
    if (!name || m_nImageCount >= kPictureSlots)
        return false;
    // Names are cut to 19 characters. LoadImage offers only names that fit, so a later lookup by
    // the full name still matches.
    std::snprintf(m_szImageNames[m_nImageCount], sizeof m_szImageNames[0], "%s", name);
    m_pImages[m_nImageCount] = image;
    ++m_nImageCount;
    return true;
}

void CQMLive::SetAdvertisement(const char* item)
{
    SAdvertisement& ad = m_advertisement;
    qmlive::getXMLContent(ad.title, sizeof ad.title, item, "title");
    qmlive::getXMLContent(ad.description, sizeof ad.description, item, "description");
    qmlive::getXMLContent(ad.link, sizeof ad.link, item, "link");
    qmlive::getXMLContent(ad.fileType, sizeof ad.fileType, item, "fileType");
    char number[32];
    const struct
    {
        const char* tag;
        int* value;
    } numbers[] = {{"attachment_id", &ad.attachmentId},
                   {"fileSize", &ad.fileSize},
                   {"width", &ad.width},
                   {"height", &ad.height},
                   {"times", &ad.times}};
    for (const auto& n : numbers)
    {
        qmlive::getXMLContent(number, sizeof number, item, n.tag);
        *n.value = qmlive::XP_API_ATOI(number);
    }
}

// Cleared first, so a missing or too short file leaves no picture from an earlier call. An 18-byte
// file gives a picture of one byte.
void CQMLive::LoadAdvertisementPicture()
{
    m_advertisement.picture.clear();
    char path[512];
    QMLGetConfigFilePath(path, "qml_ad.pak");
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return;
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A file of its head alone (17 bytes) or less holds no picture.
    if (bytes.size() > 17)
        m_advertisement.picture.assign(bytes.begin() + 17, bytes.end());
}

unsigned CQMLive::GetCurMTime()
{
    return QMLGetMSTime();
}

// The clip is widened first, or the fill would stop at the last screen's clip. Both the clip and
// m_color stay changed afterwards.
void CQMLive::ClearScreen()
{
    m_pGraphics->SetClip(0, 0, m_nScreenWidth, m_nScreenHeight);
    m_pGraphics->m_color = 0xFF000000u;
    m_pGraphics->FillRect(0, 0, m_nScreenWidth, m_nScreenHeight);
}

void CQMLive::DrawButton(qmlive::_TouchRect rect)
{
    m_pGraphics->m_color = 0xFF0000FFu;
    m_pGraphics->FillRect(rect.x, rect.y, rect.w, rect.h);
}

void CQMLive::DrawImage(qmlive::CQMLiveImage* image, int x, int y, int anchor)
{
    m_pGraphics->DrawImage(image, x, y, anchor);
}
