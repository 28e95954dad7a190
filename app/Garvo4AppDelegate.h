// The application delegate: launch, pause, resume and end of the process, accelerometer readings and orientation
// changes, handed to the game.
#pragma once

#include "platform/IApplicationDelegate.h"

class CGame;
class EAGLView;
class ZOR;
class ZORSendInfo;
namespace platform
{
class CApplicationHost;
class CSurface;
} // namespace platform

class Garvo4AppDelegate : public platform::IApplicationDelegate
{
public:
    Garvo4AppDelegate(platform::CApplicationHost& application, EAGLView& glView);
    ~Garvo4AppDelegate() override;

    void applicationDidFinishLaunching() override;
    void applicationWillResignActive() override;
    void applicationDidBecomeActive() override;
    void applicationWillTerminate() override;
    void accelerometerDidAccelerate(double x, double y, double z) override;
    void didRotate() override;
    void applicationDidReceiveRemoteNotification() {}

    platform::CApplicationHost& application() { return m_application; }
    EAGLView& glView() { return m_glView; }

private:
    platform::CApplicationHost& m_application;
    EAGLView& m_glView;
};

// Process-wide state of the shell (main thread only).
extern Garvo4AppDelegate* appDelegatePtr;
extern platform::CApplicationHost* _application;
//! The application's window: the host's screen surface.
extern platform::CSurface* _window;
extern EAGLView* _glView;
extern bool isInitilized;
extern int g_currentOrientation;
extern CGame* m_pMyGame;
extern bool m_paused;
extern bool isZORRunning;
extern ZOR* zor;
extern ZORSendInfo* g_pZorSendInfo;
extern const char* g_versionNumber;
extern char devTokenStr[128];
