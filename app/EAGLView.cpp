/*
 * Runs the application's frames on one OpenGL ES view. A one-shot timer calls drawView, which
 * creates the game on its first working tick, gives the tick to a requested or playing movie, and
 * otherwise runs a game frame once the frame period has passed. In a game frame handOverWork first
 * serves the catalog, the online client or a link request, then GameLoop runs and the picture is
 * presented, unless the catalog is running and presents for itself. Touches are routed by the same
 * state. isInitilized, zor and the movie state are shared with the application delegate's code.
 */
#include "app/EAGLView.h"

#include "app/GameEntry.h"
#include "app/MoreGarvoDelegate.h"
#include "app/TwitterUtilityDelegate.h"
#include "app/Garvo4AppDelegate.h"
#include "app/ShareLink.h"
#include "app/VideoSubtitles.h"

#include "catalog/ZOR.h"
#include "online/CQMLive.h"

#include "game/audio/VazSoundManager.h"
#include "game/flow/CGame.h"
#include "game/flow/CGameMoreGarvo.h"
#include "game/flow/CGameTwitter.h"
#include "game/flow/CHQGameWndSession.h"
#include "game/flow/MoviePlayer.h"
#include "game/input/CMouseEventManager.h"
#include "game/sprite/StringManager.h"
#include "game/system/CDevice.h"
#include "game/system/TTimer.h"

#include "platform/CApplicationHost.h"
#include "platform/CLandscapeMapping.h"
#include "platform/CSurface.h"
#include "platform/SFramebufferFunctions.h"
#include "platform/Utf8.h"
#include "platform/views/CViewApplication.h"
#include "platform/views/CViewCompositor.h"
#include "platform/views/CViewWindow.h"

#include <GLES/glext.h>

#include <cstdio>
#include <cstring>
#include <cwchar>

// Does not own the view: the constructor sets it and the destructor clears it if it still names
// that view, so SetSubtitles can reach the view from plain C and does nothing once it is gone.
EAGLView* g_sharedInstanceUIView = nullptr;
bool g_isPlayingUserMusic = false;
// Indexed by the game's language, masked to 0..7 by the caller. Language 1 becomes 3, 2 stays 2, 3
// becomes 4, and 5 to 7 share value 0 with language 0.
const int QMLIVE_LANG[8] = {0, 3, 2, 4, 5, 0, 0, 0};

namespace
{
using platform::framebufferOES;

// Milliseconds in 32 bits, which wrap after about 49.7 days. Compare two readings by their
// difference, as drawView does, not by which is larger.
uint32_t realTime()
{
    return platform::getSystemClock().nowMs();
}

//! The text as UTF-8; false for a value no character has (a lone surrogate, beyond U+10FFFF). The string packs
//! widen UTF-16 units, so a surrogate pair is one character.
bool utf8FromWide(const wchar_t* text, std::string& out)
{
    // On a false return, out holds the characters converted before the bad unit, so the caller
    // must drop it.
    out.clear();
    for (const wchar_t* p = text; *p; ++p)
    {
        uint32_t code = static_cast<uint32_t>(*p);
        // Reading p[1] stays inside the text because the terminator follows the last unit. For the
        // pair D83D DE00 the sum is 0x10000 + (0x3D << 10) + 0x200 = 0x1F600, and ++p steps over
        // the second half so that the loop does not meet it as a lone surrogate.
        if (code >= 0xD800 && code <= 0xDBFF && p[1] >= 0xDC00 && p[1] <= 0xDFFF)
            code = 0x10000 + ((code - 0xD800) << 10) + (static_cast<uint32_t>(*++p) - 0xDC00);
        else if ((code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF)
            return false;
        platform::AppendUtf8(out, code);
    }
    return true;
}

// Falls back to language 0 while there is no game or no string manager, so callers can use the
// result as it is.
int currentLanguage()
{
    CGame* game = CGame::GetGame();
    return game && game->GetStringManager() ? game->GetStringManager()->GetLanguage() : 0;
}
} // namespace

// When no context can be made or made current, m_context stays null. isValid() then reports false,
// and layoutSubviews returns before touching GL, so no timer is started from there.
EAGLView::EAGLView(platform::CSurface& surface, platform::CRunLoop& runLoop) : m_surface(surface), m_runLoop(runLoop)
{
    g_sharedInstanceUIView = this;
    m_context = std::make_unique<platform::CGLContext>(surface);
    if (!m_context->isValid() || !m_context->makeCurrent())
    {
        m_context.reset();
        return;
    }
    // The game itself is not made here: Init does that on a frame tick, and until then touches and
    // the application's lifecycle calls are ignored.
    isInitilized = false;
    startMovie(1, 0); // the intro
}

// Takes things down in dependency order: the timer first, because its callback captures this view,
// then the GL objects while their context still exists, then each hook and global that holds a
// pointer to the view.
EAGLView::~EAGLView()
{
    stopAnimation();
    // GL names can be deleted only through a current context. If it cannot be made current, the
    // deletions are skipped.
    if (m_context && m_context->makeCurrent())
    {
        if (m_compositor)
            m_compositor->releaseTextures();
        destroyFramebuffer();
    }
    // The context is detached from the surface before it is destroyed, and only if it is the
    // current one.
    if (m_context && m_context->isCurrent())
        platform::CGLContext::clearCurrent(m_surface);
    m_context.reset();
    if (m_subtitles)
        platform::CViewWindow::shared().removeRoot(m_subtitles.get());
    // The catalog's hooks point at this view.
    platform::CViewApplication::shared().onStatusBarOrientationChanged = nullptr;
    platform::CViewWindow::shared().glView()->onTouch = nullptr;
    // A link request still running ends with the view (its worker is waited for).
    delete g_pTwDelegate;
    g_pTwDelegate = nullptr;
    delete g_pMoreGarvoDelegate;
    g_pMoreGarvoDelegate = nullptr;
    if (g_sharedInstanceUIView == this)
        g_sharedInstanceUIView = nullptr;
    // Init gave the game a raw pointer to this view, which the game may outlive, so it is
    // withdrawn here.
    if (CGame* game = CGame::GetGame())
        game->SetPictureKeeper(nullptr, nullptr);
}

// Static, because the game keeps a plain function pointer and hands the view back as void*. The
// picture goes into the renderbuffer that exists now, which layoutSubviews may have made anew
// since the picture was kept.
bool EAGLView::putBackLastPicture(void* view)
{
    auto* self = static_cast<EAGLView*>(view);
    return self->m_surface.restorePicture(self->m_viewRenderbuffer);
}

// Rebuilds the buffers for the surface's present size and draws at once. The very first call only
// starts the timer, since drawView treats it as the first frame. On later calls drawView's new
// timer replaces the pending one, so there is still a single chain of ticks.
void EAGLView::layoutSubviews()
{
    if (!m_context)
        return;
    m_context->makeCurrent();
    destroyFramebuffer();
    createFramebuffer();
    drawView();
}

// Builds the framebuffer from a colour buffer backed by the surface and a depth buffer of the same
// size. Needs the context current and any earlier buffers destroyed, because the three names are
// overwritten. False means the framebuffer is incomplete; the names stay set for
// destroyFramebuffer.
bool EAGLView::createFramebuffer()
{
    platform::SFramebufferFunctions& fbo = framebufferOES();
    fbo.genFramebuffers(1, &m_viewFramebuffer);
    fbo.genRenderbuffers(1, &m_viewRenderbuffer);
    fbo.bindFramebuffer(GL_FRAMEBUFFER_OES, m_viewFramebuffer);
    fbo.bindRenderbuffer(GL_RENDERBUFFER_OES, m_viewRenderbuffer);
    m_context->renderbufferStorageFromLayer();
    fbo.framebufferRenderbuffer(GL_FRAMEBUFFER_OES, GL_COLOR_ATTACHMENT0_OES, GL_RENDERBUFFER_OES, m_viewRenderbuffer);
    // The size is read back from the colour buffer because the surface decides it. The depth
    // buffer below must match it, or the framebuffer is not complete.
    fbo.getRenderbufferParameteriv(GL_RENDERBUFFER_OES, GL_RENDERBUFFER_WIDTH_OES, &m_backingWidth);
    fbo.getRenderbufferParameteriv(GL_RENDERBUFFER_OES, GL_RENDERBUFFER_HEIGHT_OES, &m_backingHeight);
    glClearColor(0.f, 0.f, 0.f, 0.f);
    fbo.genRenderbuffers(1, &m_depthRenderbuffer);
    fbo.bindRenderbuffer(GL_RENDERBUFFER_OES, m_depthRenderbuffer);
    fbo.renderbufferStorage(GL_RENDERBUFFER_OES, GL_DEPTH_COMPONENT16_OES, m_backingWidth, m_backingHeight);
    fbo.framebufferRenderbuffer(GL_FRAMEBUFFER_OES, GL_DEPTH_ATTACHMENT_OES, GL_RENDERBUFFER_OES, m_depthRenderbuffer);
    GLenum status = fbo.checkFramebufferStatus(GL_FRAMEBUFFER_OES);
    if (status != GL_FRAMEBUFFER_COMPLETE_OES)
    {
        std::fprintf(stderr, "failed to make complete framebuffer object %x\n", status);
        return false;
    }
    return true;
}

// Can be called before any buffer exists, as the first layoutSubviews does: GL ignores a delete of
// name 0. Resetting the names to 0 makes a repeated call harmless too.
void EAGLView::destroyFramebuffer()
{
    platform::SFramebufferFunctions& fbo = framebufferOES();
    if (!fbo.loaded())
        return;
    fbo.deleteFramebuffers(1, &m_viewFramebuffer);
    m_viewFramebuffer = 0;
    fbo.deleteRenderbuffers(1, &m_viewRenderbuffer);
    m_viewRenderbuffer = 0;
    if (m_depthRenderbuffer)
    {
        fbo.deleteRenderbuffers(1, &m_depthRenderbuffer);
        m_depthRenderbuffer = 0;
    }
}

// Schedules one tick, kTimerIntervalMs from now. The timer does not repeat; drawView asks for the
// next one when its work is done, so a slow frame delays the next tick and ticks do not pile up.
void EAGLView::startAnimation()
{
    setAnimationTimer(m_runLoop.schedule(kTimerIntervalMs, false, [this] {
        // Cleared before drawView runs: otherwise the startAnimation at its end would cancel an id
        // that has already fired.
        m_animationTimer = 0; // a one-shot timer is used up once it fires
        drawView();
    }));
}

void EAGLView::stopAnimation()
{
    setAnimationTimer(0);
}

// The one place that changes the pending timer. Cancelling the old one first keeps at most one
// pending, however often startAnimation is called; 0 stands for none.
void EAGLView::setAnimationTimer(platform::CRunLoop::TimerId timer)
{
    if (m_animationTimer)
        m_runLoop.cancel(m_animationTimer);
    m_animationTimer = timer;
}

void EAGLView::setAnimationInterval(double seconds)
{
    m_animationInterval = seconds;
    // A pending timer is scheduled anew, so its wait begins again from now. With none pending
    // nothing is started, which lets a stopped view take a new interval and stay stopped.
    if (m_animationTimer)
    {
        stopAnimation();
        startAnimation();
    }
}

void EAGLView::presentRenderbuffer(bool keep)
{
    // createFramebuffer leaves the depth buffer bound, so the colour buffer has to be bound again
    // before it is shown.
    framebufferOES().bindRenderbuffer(GL_RENDERBUFFER_OES, m_viewRenderbuffer);
    m_context->presentRenderbuffer(keep);
}

// One tick. It ends by scheduling the next one unless the run loop has stopped, whether a movie, a
// game frame or nothing at all took the tick.
void EAGLView::drawView()
{
    // The first call comes from layoutSubviews and only starts the timer, so the game is created
    // from a later tick and not in the middle of the layout.
    if (isFirstFrame)
    {
        isFirstFrame = false;
        startAnimation();
        return;
    }
    TTimer::End("ot");
    TTimer::Begin("all");
    start_time = realTime();
    Init();
    if (!checkMoviePlay())
    {
        CGame* game = CGame::GetGame();
        const int period = game ? game->GetFramePeriod() : 0;
        // The unsigned difference read as signed survives the clock's wrap: from 0xFFFFFFF0 to
        // 0x00000010 it is 32 ms. The comparison is strict, so with a period of 33 a tick at 33 ms
        // waits and one at 34 ms runs the frame.
        if (static_cast<int32_t>(start_time - end_time) > period)
        {
            // The period runs from one frame's start to the next one's start, so the time spent in
            // the frame counts towards it.
            end_time = start_time;
            // Read before the hand-over and the game loop, since both can end the state. The
            // picture is chosen by the state in which the frame began.
            const int handedOver = game ? game->GetState() : 0;
            handOverWork();
            GameLoop();
            ++m_gameFrames;
            // Tested after handOverWork. While the catalog runs, that method has shown the frame
            // already, or nothing on the tick that creates the catalog. On the tick that leaves it
            // the flag is clear again and the game presents here.
            if (!isZORRunning)
            {
                CGame* drawnBy = CGame::GetGame();
                // The links' hand-overs, and the frame that leaves the catalog, draw nothing of the game's: the
                // link's spinner or alert stands over the game's last picture.
                if (drawnBy && (handedOver == GAMESTATE_ZOR || handedOver == GAMESTATE_TWITTER ||
                                handedOver == GAMESTATE_MOREGARVO))
                    drawnBy->KeepLastPicture();
                presentGameFrame(!drawnBy || drawnBy->IsFramePictureDrawn());
            }
            if (m_frameObserver)
                m_frameObserver(m_gameFrames);
        }
        TTimer::End("all");
        TTimer::Begin("ot");
    }
    if (!m_runLoop.stopped())
        startAnimation();
}

// Turns on the fixed set of arrays and enables the game draws with, after the catalog has gone.
// The online client's way back differs: it restores the state captured before the client started.
void EAGLView::restoreEngineGLState()
{
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnable(GL_TEXTURE_2D);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_LIGHTING);
    glEnableClientState(GL_COLOR_ARRAY);
    glEnableClientState(GL_NORMAL_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
}

// Serves whatever has borrowed the screen, chosen by the game's state. For the catalog and the
// online client, the end is reported by marking the state's session done, which lets the game's
// flow move on.
void EAGLView::handOverWork()
{
    CGame* game = CGame::GetGame();
    const int state = game ? game->GetState() : 0;

    // In other states the framebuffer is bound and cleared here for the drawing GameLoop does
    // next. The catalog and the client keep the picture already in the buffer.
    if (state != GAMESTATE_ZOR && state != GAMESTATE_QMLIVE)
    {
        m_context->makeCurrent();
        framebufferOES().bindFramebuffer(GL_FRAMEBUFFER_OES, m_viewFramebuffer);
        glClear(GL_COLOR_BUFFER_BIT);
    }

    switch (state)
    {
    case GAMESTATE_ZOR:
        if (!isZORRunning)
        {
            int language = currentLanguage();
            // The catalog numbers its languages differently: 5 and 7 become 0, 6 becomes 5, and 0
            // to 4 pass unchanged. The else keeps a 6 that has turned into 5 from then being sent
            // on to 0.
            if (language == 5 || language == 7)
                language = 0;
            else if (language == 6)
                language = 5;
            // This tick only creates the catalog; painting begins with the next one, which finds
            // the flag set.
            isZORRunning = true;
            platform::CViewApplication& application = platform::CViewApplication::shared();
            // The hook of an earlier catalog run is taken off first, so that giving the
            // application the surface's own orientation cannot come back to the surface as a
            // change.
            application.onStatusBarOrientationChanged = nullptr;
            application.setStatusBarOrientation(m_surface.orientation());
            application.onStatusBarOrientationChanged = [this](int orientation)
            { m_surface.setOrientation(orientation); };
            platform::CViewWindow& window = platform::CViewWindow::shared();
            window.glView()->onTouch = [this](const platform::STouch& touch) { processZORTouch(touch); };
            zor = new ZOR(&application, &window, window.glView().get(), language);
        }
        else
        {
            platform::CViewWindow::shared().tick();
            // Asked before paintZOR, which can finish the catalog. It tells presentCatalogFrame
            // whether the GL picture in the buffer is new.
            const bool drawn = zor && zor->MustRender();
            if (paintZOR())
            {
                // The catalog is deleted before the game's GL state is set, so nothing it does
                // while ending can disturb that state. The compositor's textures go as well; they
                // are made again when something is next composed.
                releaseZOR();
                if (m_compositor)
                    m_compositor->releaseTextures();
                restoreEngineGLState();
                if (CHQGameWndSession* session = game->GetSession(GAMESTATE_ZOR))
                    session->MarkDone();
            }
            else
                presentCatalogFrame(drawn);
        }
        break;
    case GAMESTATE_TWITTER:
        // Starts the request once: while its delegate exists, later ticks only run the window. The
        // other link's case below works the same way.
        if (g_bTouchTwitter && !g_pTwDelegate)
        {
            TwitterInitialize();
            TouchTwitter();
        }
        else
            platform::CViewWindow::shared().tick(); // a finished request reaches its delegate between frames
        break;
    case GAMESTATE_QMLIVE:
        // Creates the client on the first tick of the state and goes straight on to its first
        // Update in the same tick.
        if (!m_pQMLive)
        {
            // What the engine driver's shadows believe GL holds; the client's drawing changes it.
            m_qmliveGLState.capture();
            glMatrixMode(GL_TEXTURE);
            glLoadIdentity();
            glMatrixMode(GL_MODELVIEW);
            glDisableClientState(GL_COLOR_ARRAY);
            // The mask keeps the table index within 0..7 whatever language number the game
            // reports.
            m_pQMLive =
                new CQMLive(_application, _window, this, QMLIVE_LANG[currentLanguage() & 7], devTokenStr, false);
            m_pQMLive->SetOrientation(game->GetOrientationState() > 1 ? 1 : 0);
            m_pQMLive->SetInviteToPlay(false);
        }
        // A true result means the client has finished. Deleting it and clearing the pointer also
        // sends touches back to the game, since touchesChanged tests the same pointer.
        if (m_pQMLive && m_pQMLive->Update())
        {
            delete m_pQMLive;
            m_pQMLive = nullptr;
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            // The client leaves its own model-view matrix pushed.
            GLint depth = 0;
            glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &depth);
            // Popping the last matrix on the stack is a GL error, so a depth of 1 is left alone.
            if (depth > 1)
                glPopMatrix();
            // Projection and model-view are reset to identity, ending in model-view mode, before
            // the captured state is put back and the session is marked done.
            glMatrixMode(GL_PROJECTION);
            glLoadIdentity();
            glMatrixMode(GL_MODELVIEW);
            glLoadIdentity();
            // Bound texture, texture environment, blending and the enables go back to what the driver last set, so
            // its shadows are true again and the front end draws right away.
            m_qmliveGLState.restore();
            if (CHQGameWndSession* session = game->GetSession(GAMESTATE_QMLIVE))
                session->MarkDone();
        }
        break;
    case GAMESTATE_MOREGARVO:
        if (g_bTouchMoreGarvo && !g_pMoreGarvoDelegate)
        {
            MoreGarvoInitialize();
            TouchMoreGarvo();
        }
        else
            platform::CViewWindow::shared().tick();
        break;
    default:
        break;
    }
}

// Shows a game frame in one of two ways: with an alert or indicator composed over it, or plain.
// Only a picture the game has drawn itself is kept; keeping a composed one would bake the alert
// into the frames that are redrawn from it.
void EAGLView::presentGameFrame(bool drawn)
{
    platform::CViewWindow& window = platform::CViewWindow::shared();
    if (window.frontAlert() || window.overlaysGLPicture())
    {
        // A link's activity indicator or alert stands over the game's picture, upright in the player's landscape.
        // The picture is kept without it, for the frames that keep the last picture under the alert.
        if (drawn)
            m_surface.keepPicture(m_viewRenderbuffer);
        if (!m_compositor)
            m_compositor = std::make_unique<platform::CViewCompositor>();
        m_compositor->compose(window, m_surface.orientation());
        m_composedAlert = true;
        presentRenderbuffer(false);
        return;
    }
    // The first plain frame after an alert frees the compositor's textures. The flag spares later
    // frames the call.
    if (m_composedAlert && m_compositor)
    {
        m_compositor->releaseTextures();
        m_composedAlert = false;
    }
    presentRenderbuffer(drawn);
}

// Shows the catalog after a paint that did not end it. With no pages open it presents only new
// pictures; with pages open it rebuilds the whole frame from the captured GL picture, because the
// pages can change while the catalog draws nothing.
void EAGLView::presentCatalogFrame(bool drawn)
{
    // The pages close behind a black cover: their last picture stays on screen instead until the game is back.
    if (zor && zor->getState() == ZOR_STATE_CLOSING && m_surface.presentAgain())
        return;
    // The catalog's pictures are not the game's: the game keeps its own last picture for when it comes back.
    platform::CViewWindow& window = platform::CViewWindow::shared();
    if (!window.holdsViews())
    {
        if (drawn)
            presentRenderbuffer(false);
        return;
    }
    // The pages go over the GL view's last picture, every frame, whether the catalog drew or not.
    if (!m_compositor)
        m_compositor = std::make_unique<platform::CViewCompositor>();
    // The capture must come before the clear below, which wipes the picture from the buffer.
    if (drawn)
        m_compositor->capturePicture();
    // The clear colour is GL state shared with the other drawing, so the opaque black used here is
    // swapped in for one clear and the former value put back.
    GLfloat clear[4] = {};
    glGetFloatv(GL_COLOR_CLEAR_VALUE, clear);
    glClearColor(0.f, 0.f, 0.f, 1.f);
    glClear(GL_COLOR_BUFFER_BIT);
    glClearColor(clear[0], clear[1], clear[2], clear[3]);
    m_compositor->compose(window);
    presentRenderbuffer(false);
}

// Creates the game on the first tick that reaches it and does nothing afterwards. GameRelease
// clears the flag, so a tick after that would build a new game.
void EAGLView::Init()
{
    if (isInitilized)
        return;
    isInitilized = true;
    GameStart();
    if (CGame* game = CGame::GetGame())
        game->SetPictureKeeper(&EAGLView::putBackLastPicture, this);
    m_pQMLive = nullptr;
    InitDevice();
    // With both times equal no period has passed yet, so the first game frame waits for a full
    // one.
    start_time = end_time = realTime();
}

// Copies the platform's facts about the device into the game's device object. Without a host the
// facts are default ones; without a device nothing happens.
void EAGLView::InitDevice()
{
    CGame* game = CGame::GetGame();
    CDevice* device = game ? game->GetDevice() : nullptr;
    platform::CApplicationHost* host = platform::CApplicationHost::shared();
    if (!device)
        return;
    platform::SDeviceFacts facts = host ? host->deviceFacts() : platform::SDeviceFacts();
    // Each fact goes through a 255-byte buffer, as the device facts keep them.
    auto text = [](const std::string& value, char (&buffer)[255]) {
        // A longer value is cut to 254 bytes and its terminator. All the calls below share one
        // buffer, so each setter has to take its own copy before the next call overwrites it.
        std::snprintf(buffer, sizeof buffer, "%s", value.c_str());
        return buffer;
    };
    char buffer[255];
    device->SetFirmware(text(facts.firmware, buffer));
    device->SetPlatform(text(facts.machine, buffer));
    device->SetLocaleIdentifier(text(facts.country, buffer));
    device->SetUUID(text(facts.identifier, buffer));
    device->SetLanguage(text(facts.language, buffer));
}

// Carries a movie from request (1) through playing (2) to none (0). True means the movie has used
// this tick and no game frame may run. The tick on which a movie ends still returns true, so the
// game starts again on the next one.
bool EAGLView::checkMoviePlay()
{
    CGame* game = CGame::GetGame();
    VazSoundManager* music = game ? game->GetVazSoundManager() : nullptr;
    if (m_nMoviePlayState == 1)
    {
        // These black pictures are no frames: a screenshot asked for the next frame waits for it.
        const bool capture = m_surface.capturePending();
        for (int i = 0; i < 2; ++i)
        {
            m_context->makeCurrent();
            framebufferOES().bindFramebuffer(GL_FRAMEBUFFER_OES, m_viewFramebuffer);
            glClearColor(0.f, 0.f, 0.f, 1.f);
            glClear(GL_COLOR_BUFFER_BIT);
            presentRenderbuffer(false);
        }
        if (capture)
            m_surface.captureNextPresent();
        if (game)
        {
            if (music && music->Ipod_IsPlaying())
            {
                g_isPlayingUserMusic = true;
                music->Ipod_Pause();
            }
            // The game stays paused for the whole movie. The resume below is the matching one, so
            // returning from the background during a movie must not resume the game itself.
            GamePause();
        }
        m_nMoviePlayState = 2;
        LoadMovie(getMovieName(m_nCurMovieId), movieHasControl(m_nCurMovieId));
        PlayMovie();
        if (movieHasControl(m_nCurMovieId))
        {
            // Only movies with controls get the overlay. It becomes a window root so that it is
            // drawn, ticked and touched there, and it must be removed as a root before the pointer
            // is dropped.
            m_subtitles = substView::create();
            platform::CViewWindow::shared().addRoot(m_subtitles);
            VideoSubtitles_StartSubtitles();
            platform::CApplicationHost* host = platform::CApplicationHost::shared();
            if (host && host->options().skipStoryMovie)
                m_subtitles->SkipButtonTapped();
        }
        else
        {
            m_subtitles = nullptr;
        }
        return true;
    }
    if (m_nMoviePlayState == 2)
    {
        if (m_nMovieUIType == 2)
            VideoSubtitles_Tick();
        if (m_subtitles)
            platform::CViewWindow::shared().tick(); // the buttons' fade timer
        // Drawn before the end is tested, so a last picture that is due still reaches the screen.
        presentMovieFrame();
        if (IsMoviePlaying())
            return true;
        if (game)
            GameResume();
        if (m_subtitles)
        {
            platform::CViewWindow::shared().removeRoot(m_subtitles.get());
            m_subtitles = nullptr;
        }
        if (m_nCurMovieId != 1)
        {
            if (g_isPlayingUserMusic && music)
                music->Ipod_Play();
            StopMovie();
        }
        m_nMoviePlayState = 0;
        return true;
    }
    return false;
}

// Leaves the screen alone when no movie page is up or the player has no new picture. Only pictures
// actually shown raise the frame count, so ticks faster than the movie do not inflate it.
void EAGLView::presentMovieFrame()
{
    platform::CMoviePlayerViewController* page = platform::CMoviePlayerViewController::presented();
    platform::CMoviePlayerController* player = page ? page->moviePlayer() : nullptr;
    if (!player || !player->update())
        return;
    m_context->makeCurrent();
    framebufferOES().bindFramebuffer(GL_FRAMEBUFFER_OES, m_viewFramebuffer);
    player->draw(m_surface.orientation());
    platform::CViewWindow& window = platform::CViewWindow::shared();
    if (window.holdsViews())
    {
        // The overlay's views stand in the portrait view as they are laid out.
        if (!m_compositor)
            m_compositor = std::make_unique<platform::CViewCompositor>();
        m_compositor->compose(window);
    }
    presentRenderbuffer(false);
    ++m_gameFrames;
    if (m_frameObserver)
        m_frameObserver(m_gameFrames);
}

void EAGLView::touchesBegan(const std::vector<platform::STouch>& allTouches)
{
    touchesChanged(allTouches);
}

void EAGLView::touchesMoved(const std::vector<platform::STouch>& allTouches)
{
    touchesChanged(allTouches);
}

void EAGLView::touchesEnded(const std::vector<platform::STouch>& allTouches)
{
    touchesChanged(allTouches);
}

void EAGLView::touchesCancelled(const std::vector<platform::STouch>& allTouches)
{
    touchesChanged(allTouches);
}

// Each phase comes here, because a touch carries its own phase. One receiver gets each touch,
// tried in this order: movie overlay, online client, modal alert, catalog pages, catalog, game.
void EAGLView::touchesChanged(const std::vector<platform::STouch>& allTouches)
{
    if (!isInitilized)
        return;
    CGame* game = CGame::GetGame();
    if (!game)
        return;
    if (m_nMoviePlayState != 0)
    {
        // A movie owns the screen: its overlay hears the touches (portrait view points, as it is laid out), the
        // game never does.
        if (m_subtitles)
            platform::CViewWindow::shared().sendTouches(allTouches);
        return;
    }
    for (const platform::STouch& touch : allTouches)
    {
        const float x = touch.location.x;
        const float y = touch.location.y;
        const irr::core::dimension2d<int> screen = GetScreenSize();
        // Turns portrait view points into the game's landscape. On a 480 by 320 screen the touch
        // (110, 80) gives X = 480 - 80 = 400 and Y = 110 - 10 = 100; with the flip flag set it
        // becomes (80, 220).
        int X = static_cast<int>(screen.Width - y);
        int Y = static_cast<int>(x - 10);
        if (game->GetFlipFlag() == 1)
        {
            X = screen.Width - X;
            Y = screen.Height - Y;
        }
        const bool down = touch.phase != platform::ETouchPhase::Ended &&
                          touch.phase != platform::ETouchPhase::Cancelled;
        if (m_pQMLive)
        {
            // The client gets the untouched portrait point and a plain down flag, which is false
            // for an ended or cancelled touch.
            m_pQMLive->handleTouch(x, y, down);
        }
        else if (!zor && platform::CViewWindow::shared().frontAlert())
        {
            // The alert is modal and laid out in the landscape window: only its button hears the touch.
            platform::STouch turned = touch;
            turned.location = platform::CLandscapeMapping::windowFromView(m_surface.orientation(), touch.location);
            turned.previousLocation =
                platform::CLandscapeMapping::windowFromView(m_surface.orientation(), touch.previousLocation);
            platform::CViewWindow::shared().sendTouches({turned});
        }
        else if (zor && platform::CViewWindow::shared().holdsViews())
        {
            // The pages take the touches; those on the GL view come back to processZORTouch.
            platform::CViewWindow::shared().sendTouches({touch});
        }
        else if (zor)
        {
            processZORTouch(touch);
        }
        else if (CMouseEventManager* events = game->GetMouseEventManager())
        {
            // The touch's identity is what the queue matches its events by.
            void* id = reinterpret_cast<void*>(static_cast<uintptr_t>(touch.id));
            switch (touch.phase)
            {
            case platform::ETouchPhase::Began:
                events->PadTouchEvent(X, Y, id);
                break;
            case platform::ETouchPhase::Moved:
            case platform::ETouchPhase::Stationary:
                // A stationary finger is reported as a move to the same place.
                events->PadMoveEvent(X, Y, id);
                break;
            case platform::ETouchPhase::Ended:
                events->PadUntouchEvent(X, Y, id);
                break;
            case platform::ETouchPhase::Cancelled:
                events->PadCancelEvent(X, Y, id);
                break;
            }
        }
    }
}

void EAGLView::processZORTouch(const platform::STouch& touch)
{
    // The GL view's touch hook stays set after the catalog has been released, so a late touch can
    // arrive with no catalog to take it.
    if (!zor)
        return;
    Touch t;
    t.phase = static_cast<int>(touch.phase);
    t.prevX = touch.previousLocation.x;
    t.prevY = touch.previousLocation.y;
    t.x = touch.location.x;
    t.y = touch.location.y;
    t.tapCount = touch.tapCount;
    zor->handleTouch(t);
}

void EAGLView::setSubstText(const std::string& text)
{
    // Text that arrives while no movie overlay exists is dropped, not stored for a later one.
    if (m_subtitles)
        m_subtitles->SetSubstText(text, m_substAlpha);
}

void EAGLView::setSubstAlpha(float)
{
    // The argument is ignored: subtitles are shown at full alpha whatever the caller asks for.
    m_substAlpha = 1.0f;
}

void SetSubtitles(const wchar_t* text, float alpha)
{
    if (!g_sharedInstanceUIView || !text)
        return;
    std::string utf8;
    // Text that cannot be converted is dropped whole, and the overlay keeps the line it shows.
    if (!utf8FromWide(text, utf8))
        return;
    // Alpha goes first, because setSubstText passes the stored value on together with the text.
    g_sharedInstanceUIView->setSubstAlpha(alpha);
    g_sharedInstanceUIView->setSubstText(utf8);
}
