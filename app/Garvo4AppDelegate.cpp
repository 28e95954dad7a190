/*
 * Holds the state shared by the application's classes and ties the platform's lifecycle calls to
 * the game object. The delegate pauses, resumes and ends the game as the application changes
 * state, and the C entry points let the view create, run and release the game and the catalog.
 * EAGLView::Init sets isInitilized before it calls GameStart, and GameRelease clears it, so
 * callbacks arriving outside that span do nothing. Pausing goes through GamePause and GameResume,
 * whose flag keeps the calls paired.
 */
#include "app/Garvo4AppDelegate.h"

#include "app/EAGLView.h"
#include "app/GameEntry.h"
#include "app/VideoSubtitles.h"

#include "catalog/ZOR.h"
#include "catalog/ZORSendInfo.h"
#include "online/CQMLive.h"

#include "game/flow/CGame.h"
#include "game/flow/MoviePlayer.h"
#include "game/sprite/StringManager.h"
#include "game/system/AppPaths.h"
#include "game/system/CDevice.h"
#include "game/system/GameAllocator.h"

#include "platform/CApplicationHost.h"

#include <unistd.h>

#include <cstdio>
#include <cstring>

Garvo4AppDelegate* appDelegatePtr = nullptr;
platform::CApplicationHost* _application = nullptr;
platform::CSurface* _window = nullptr;
EAGLView* _glView = nullptr;
bool isInitilized = false;
int g_currentOrientation = 0;
// Owned here: GameStart creates the game and GameRelease deletes it.
CGame* m_pMyGame = nullptr;
// True between a pause and its resume, whoever asked for the pause.
bool m_paused = false;
bool isZORRunning = false;
// Created by the view's handOverWork and deleted by releaseZOR; null means no catalog is open.
ZOR* zor = nullptr;
ZORSendInfo* g_pZorSendInfo = nullptr;
const char* g_versionNumber = "1.0.0";
char devTokenStr[128] = {};

namespace
{
constexpr int ORIENTATION_LANDSCAPE_LEFT = 3;
constexpr int ORIENTATION_LANDSCAPE_RIGHT = 4;
constexpr uint32_t ACCELEROMETER_INTERVAL_MS = 67; // 1/15 s
constexpr double ANIMATION_INTERVAL = 0.005;
constexpr double INACTIVE_ANIMATION_INTERVAL = 0.2;
} // namespace

Garvo4AppDelegate::Garvo4AppDelegate(platform::CApplicationHost& application, EAGLView& glView)
    : m_application(application), m_glView(glView)
{
}

Garvo4AppDelegate::~Garvo4AppDelegate()
{
    if (appDelegatePtr == this)
        appDelegatePtr = nullptr;
}

// Publishes the application's objects to the globals and gives them their start values. The
// orientation is taken as the device reports it, while later changes go through UpdateOrientation,
// which accepts the two landscape values only.
void Garvo4AppDelegate::applicationDidFinishLaunching()
{
    isZORRunning = false;
    appDelegatePtr = this;
    _application = &m_application;
    _window = &m_application.surface();
    _glView = &m_glView;
    m_application.setAccelerometerInterval(ACCELEROMETER_INTERVAL_MS);
    m_glView.setDelegate(this);
    m_glView.setAnimationInterval(ANIMATION_INTERVAL);
    g_currentOrientation = m_application.deviceOrientation();
}

// Pauses the game and a playing movie, then stops the frame ticks.
void Garvo4AppDelegate::applicationWillResignActive()
{
    if (!isInitilized)
        return;
    GamePause();
    if (m_nMoviePlayState == 2)
        SuspendMovie();
    m_glView.stopAnimation();
    // The timer is already stopped, so this stores the interval without starting it again.
    m_glView.setAnimationInterval(INACTIVE_ANIMATION_INTERVAL);
}

// Resumes either the movie or the game. During a movie the game stays paused, and the view resumes
// it when the movie ends.
void Garvo4AppDelegate::applicationDidBecomeActive()
{
    if (!isInitilized)
        return;
    if (m_nMoviePlayState == 2)
    {
        ResumeMovie();
        VideoSubtitles_Resume();
    }
    else
    {
        GameResume();
    }
    m_glView.startAnimation();
    m_glView.setAnimationInterval(ANIMATION_INTERVAL);
}

void Garvo4AppDelegate::applicationWillTerminate()
{
    // Lets the game shut down but does not free it; GameRelease does that afterwards.
    if (isInitilized && m_pMyGame)
        m_pMyGame->OnDestroy();
}

void Garvo4AppDelegate::accelerometerDidAccelerate(double x, double y, double z)
{
    // The flag alone is not enough: it is set just before GameStart creates the game, and the
    // device may still be missing.
    if (isInitilized && m_pMyGame && m_pMyGame->GetDevice())
        m_pMyGame->GetDevice()->SetAccelerometer(x, y, z);
}

void Garvo4AppDelegate::didRotate()
{
    UpdateOrientation();
}

// --- entry points ----------------------------------------------------------------------------------------------

void GameStart()
{
    m_pMyGame = GAME_NEW CGame();
    // The document folder is entered and remembered first, so the application folder is the
    // current one when the game initializes. If that folder is refused, the document folder stays
    // current.
    ChangeCurrentDirToDocumentPath();
    ChangeCurrentDirToApplicationDir();
    m_pMyGame->OnInitialize();
    g_pZorSendInfo = new ZORSendInfo();
    // Read after OnInitialize, with 0 as the language when there is no string manager.
    const int language = m_pMyGame->GetStringManager() ? m_pMyGame->GetStringManager()->GetLanguage() : 0;
    g_pZorSendInfo->ZORSendGameInfo(language, const_cast<char*>(g_versionNumber));
    m_pMyGame->OnInitializeDelayInGameSplashStep2_1();
}

void GameLoop()
{
    if (m_pMyGame)
        m_pMyGame->OnMainLoop();
}

void GamePause()
{
    // A second pause is ignored, so one resume undoes any number of them. Going to the background
    // during a movie is such a case: the movie has already paused the game.
    if (!m_paused && m_pMyGame)
    {
        m_pMyGame->Pause();
        m_paused = true;
    }
}

void GameResume()
{
    if (m_paused && m_pMyGame)
    {
        m_pMyGame->Resume();
        m_paused = false;
    }
}

void ChangeCurrentDirToDocumentPath()
{
    platform::CApplicationHost* host = platform::CApplicationHost::shared();
    if (!host)
        return;
    char path[APP_PATH_SIZE];
    // With an empty last component: the folder path ends in a slash.
    std::snprintf(path, sizeof path, "%s/", host->paths().documentsDir().c_str());
    (void)chdir(path);
    // The whole buffer is copied, so g_AppDocumentPath must be at least APP_PATH_SIZE bytes. The
    // path is stored even if the folder could not be entered.
    std::memcpy(g_AppDocumentPath, path, sizeof path);
}

void ChangeCurrentDirToApplicationDir()
{
    platform::CApplicationHost* host = platform::CApplicationHost::shared();
    EnterApplicationDir(host ? host->paths().bundleDir().c_str() : nullptr);
}

void EnterApplicationDir(const char* bundlePath)
{
    // No path, one that does not fit, or one that is not plain ASCII leaves the folder and g_AppPath as they were.
    if (!bundlePath || !*bundlePath || std::strlen(bundlePath) + 1 > APP_PATH_SIZE)
        return;
    // The cast matters where char is signed: a byte such as 0xC3 would read as negative and pass
    // the test.
    for (const char* c = bundlePath; *c; ++c)
        if (static_cast<unsigned char>(*c) > 0x7F)
            return;
    std::snprintf(g_AppPath, sizeof g_AppPath, "%s", bundlePath);
    // A folder that cannot be entered is silent: the current folder stays, the path is remembered.
    (void)chdir(g_AppPath);
}

void UpdateOrientation()
{
    platform::CApplicationHost* host = platform::CApplicationHost::shared();
    const int orientation = host ? host->deviceOrientation() : 0;
    // Portrait, flat or unknown positions, and a missing host, leave the last landscape in force.
    if (orientation != ORIENTATION_LANDSCAPE_LEFT && orientation != ORIENTATION_LANDSCAPE_RIGHT)
        return;
    g_currentOrientation = orientation;
    const bool left = orientation == ORIENTATION_LANDSCAPE_LEFT;
    // A movie's overlay goes before the online client, and each has its own numbering: landscape
    // left is 1 for the overlay and 0 for the client, landscape right is 3 and 1.
    if (_glView && _glView->m_subtitles)
        _glView->m_subtitles->SetOrientation(left ? 1 : 3);
    else if (_glView && _glView->m_pQMLive)
        _glView->m_pQMLive->SetOrientation(left ? 0 : 1);
    g_shouldDidRotate = orientation;
}

void releaseZOR()
{
    // With the flag cleared, the next catalog state creates a new catalog. Calling this with none
    // open is harmless.
    isZORRunning = false;
    delete zor;
    zor = nullptr;
}

// Returns 1 when the catalog is finished or absent, which makes the view leave it, and 0 while it
// goes on, including ticks with nothing to draw.
int paintZOR()
{
    if (!zor)
        return 1;
    if (!zor->MustRender())
        return 0;
    return zor->PaintZOR() ? 1 : 0;
}

void autoStartGame(int, const char*) {}

// Can be called twice, since the pointers are nulled. The pause flag is reset too; otherwise a new
// game's first GamePause would be ignored.
void GameRelease()
{
    delete m_pMyGame;
    m_pMyGame = nullptr;
    delete g_pZorSendInfo;
    g_pZorSendInfo = nullptr;
    isInitilized = false;
    m_paused = false;
}

void enterLeaderBoard() {}
