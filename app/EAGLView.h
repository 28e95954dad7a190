// The only view of the application: the OpenGL ES surface with its framebuffer, the frame timer that runs the game
// frames, and the hand-over of touches to the game, the online client or the catalog.
#pragma once

#include "platform/CGLContext.h"
#include "platform/CGLStateSnapshot.h"
#include "platform/CRunLoop.h"
#include "platform/ITouchResponder.h"

#include <GLES/gl.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class Garvo4AppDelegate;
class substView;
class CQMLive;

namespace platform
{
class CViewCompositor;
}

class EAGLView : public platform::ITouchResponder
{
public:
    //! The frame timer's fixed interval.
    static constexpr uint32_t kTimerIntervalMs = 9;

    //! Creation: makes the context current and requests the intro movie. isValid() is false when no context could
    //! be made.
    EAGLView(platform::CSurface& surface, platform::CRunLoop& runLoop);
    ~EAGLView() override;

    bool isValid() const { return m_context && m_context->isValid(); }

    void layoutSubviews();
    bool createFramebuffer();
    void destroyFramebuffer();

    void startAnimation();
    void stopAnimation();
    void setAnimationTimer(platform::CRunLoop::TimerId timer);
    platform::CRunLoop::TimerId animationTimer() const { return m_animationTimer; }
    void setAnimationInterval(double seconds);
    double animationInterval() const { return m_animationInterval; }

    //! The frame tick.
    void drawView();
    void Init();
    void InitDevice();
    bool checkMoviePlay();
    //! Draws and presents the playing movie's picture when a new one is due, with the window's views (the movie's
    //! overlay) over it; such a frame counts like a game frame.
    void presentMovieFrame();

    void touchesBegan(const std::vector<platform::STouch>& allTouches) override;
    void touchesMoved(const std::vector<platform::STouch>& allTouches) override;
    void touchesEnded(const std::vector<platform::STouch>& allTouches) override;
    void touchesCancelled(const std::vector<platform::STouch>& allTouches) override;
    void touchesChanged(const std::vector<platform::STouch>& allTouches);
    void processZORTouch(const platform::STouch& touch);
    //! Shows a catalog frame: the pages composed over the GL picture (drawn tells whether the catalog drew one).
    void presentCatalogFrame(bool drawn);

    void setSubstText(const std::string& text);
    void setSubstAlpha(float alpha);

    void setDelegate(Garvo4AppDelegate* delegate) { m_delegate = delegate; }
    platform::CGLContext* context() { return m_context.get(); }
    GLint backingWidth() const { return m_backingWidth; }
    GLint backingHeight() const { return m_backingHeight; }
    std::shared_ptr<substView> m_subtitles;
    CQMLive* m_pQMLive = nullptr;
    platform::CGLStateSnapshot m_qmliveGLState;

    //! Shows the colour renderbuffer; keep as platform::CSurface::present (false for pictures not the game's own).
    void presentRenderbuffer(bool keep = true);
    //! Shows a game frame, with the window's alert over it while one is up; drawn tells whether the game drew a
    //! picture of its own (else it drew over its kept last picture).
    void presentGameFrame(bool drawn = true);

    //! Frames presented so far, the game's and the movies' (the program's --frames and screenshots count them).
    int64_t gameFrames() const { return m_gameFrames; }
    //! Called after each game frame's present.
    void setFrameObserver(std::function<void(int64_t frame)> observer) { m_frameObserver = std::move(observer); }

private:
    //! CGame's picture keeper: puts the last kept picture back into the view's renderbuffer.
    static bool putBackLastPicture(void* view);
    void handOverWork();
    void restoreEngineGLState();

    platform::CSurface& m_surface;
    platform::CRunLoop& m_runLoop;
    std::unique_ptr<platform::CGLContext> m_context;
    Garvo4AppDelegate* m_delegate = nullptr;

    GLuint m_viewFramebuffer = 0;
    GLuint m_viewRenderbuffer = 0;
    GLuint m_depthRenderbuffer = 0;
    GLint m_backingWidth = 0;
    GLint m_backingHeight = 0;

    platform::CRunLoop::TimerId m_animationTimer = 0;
    double m_animationInterval = 0.0;
    uint32_t start_time = 0;
    uint32_t end_time = 0;
    float m_substAlpha = 1.f;
    bool isFirstFrame = true;
    bool m_composedAlert = false;

    int64_t m_gameFrames = 0;
    std::unique_ptr<platform::CViewCompositor> m_compositor;
    std::function<void(int64_t)> m_frameObserver;
};

//! The view, for the subtitle entry point.
extern EAGLView* g_sharedInstanceUIView;

//! The user's own music was playing when a movie started (nothing clears it).
extern bool g_isPlayingUserMusic;

//! The game's language index (0 English .. 7 Chinese) to the online client's.
extern const int QMLIVE_LANG[8];

extern "C" void SetSubtitles(const wchar_t* text, float alpha);
