// garvo4: opens the screen, runs the frame timer and draws each game frame into the portrait view.
#include "platform/CGLContext.h"
#include "platform/CInput.h"
#include "platform/COptions.h"
#include "platform/CPaths.h"
#include "platform/CPngWriter.h"
#include "platform/CRunLoop.h"
#include "platform/CSurface.h"
#include "platform/CVirtualClock.h"
#include "platform/SFramebufferFunctions.h"

#include <GLES/glext.h>

#include <cstdio>
#include <filesystem>
#include <memory>

namespace
{

using namespace platform;

constexpr uint32_t kTickMs = 9;       // the one-shot frame timer, re-armed after each tick
constexpr uint32_t kFramePeriodMs = 30;
constexpr int kMarkerSize = 64;       // a square in the view's top-left corner shows which way the view is turned

class CApplication : public IEventListener
{
public:
    CApplication(const COptions& options, CRunLoop& loop, CSurface& surface)
        : m_options(options), m_loop(loop), m_surface(surface), m_input(surface, *this)
    {
    }

    bool start(std::string& error)
    {
        m_context = std::make_unique<CGLContext>(m_surface);
        if (!m_context->isValid() || !m_context->makeCurrent())
        {
            error = "cannot create the view's OpenGL ES context";
            return false;
        }
        SFramebufferFunctions& fbo = framebufferOES();
        fbo.genFramebuffers(1, &m_framebuffer);
        fbo.genRenderbuffers(1, &m_colour);
        fbo.bindFramebuffer(GL_FRAMEBUFFER_OES, m_framebuffer);
        fbo.bindRenderbuffer(GL_RENDERBUFFER_OES, m_colour);
        m_context->renderbufferStorageFromLayer();
        fbo.framebufferRenderbuffer(GL_FRAMEBUFFER_OES, GL_COLOR_ATTACHMENT0_OES, GL_RENDERBUFFER_OES, m_colour);
        fbo.genRenderbuffers(1, &m_depth);
        fbo.bindRenderbuffer(GL_RENDERBUFFER_OES, m_depth);
        fbo.renderbufferStorage(GL_RENDERBUFFER_OES, GL_DEPTH_COMPONENT16_OES, CLandscapeMapping::kViewWidth,
                                CLandscapeMapping::kViewHeight);
        fbo.framebufferRenderbuffer(GL_FRAMEBUFFER_OES, GL_DEPTH_ATTACHMENT_OES, GL_RENDERBUFFER_OES, m_depth);
        GLenum status = fbo.checkFramebufferStatus(GL_FRAMEBUFFER_OES);
        if (status != GL_FRAMEBUFFER_COMPLETE_OES)
        {
            char text[64];
            std::snprintf(text, sizeof text, "failed to make complete framebuffer object %x", status);
            error = text;
            return false;
        }
        if (m_options.screenshotEvery > 0)
        {
            std::error_code ec;
            std::filesystem::create_directories(m_options.screenshotDir, ec);
            if (ec)
            {
                error = "cannot create the screenshot folder " + m_options.screenshotDir + ": " + ec.message();
                return false;
            }
        }
        m_loop.setEventPump([this](uint32_t maxWaitMs) { m_input.pump(maxWaitMs); });
        m_loop.schedule(CInput::kAccelerometerIntervalMs, true, [this] { m_input.sampleAccelerometer(); });
        m_lastFrame = m_loop.clock().nowMs();
        armTimer();
        return true;
    }

    void stop()
    {
        if (!m_context)
            return;
        m_context->makeCurrent();
        SFramebufferFunctions& fbo = framebufferOES();
        fbo.deleteFramebuffers(1, &m_framebuffer);
        fbo.deleteRenderbuffers(1, &m_colour);
        fbo.deleteRenderbuffers(1, &m_depth);
        m_context.reset();
    }

    int64_t frames() const { return m_frames; }
    int screenshots() const { return m_screenshots; }
    bool failed() const { return m_failed; }

    // IEventListener
    void onTouches(const std::vector<STouch>&) override {}
    void onAcceleration(double, double, double) override {}
    void onOrientationChanged(int) override {}
    void onActiveChanged(bool active) override
    {
        // No frame runs while the window is in the background.
        if (active && !m_loop.isScheduled(m_timer))
            armTimer();
        else if (!active)
            m_loop.cancel(m_timer);
    }
    void onQuit() override { m_loop.stop(); }

private:
    void armTimer()
    {
        m_timer = m_loop.schedule(kTickMs, false, [this] { tick(); });
    }

    void tick()
    {
        uint32_t now = m_loop.clock().nowMs();
        if (static_cast<int32_t>(now - m_lastFrame) > static_cast<int32_t>(kFramePeriodMs))
        {
            m_lastFrame = now;
            frame();
        }
        if (!m_loop.stopped())
            armTimer();
    }

    void frame()
    {
        m_context->makeCurrent();
        framebufferOES().bindFramebuffer(GL_FRAMEBUFFER_OES, m_framebuffer);
        glViewport(0, 0, CLandscapeMapping::kViewWidth, CLandscapeMapping::kViewHeight);
        glDisable(GL_SCISSOR_TEST);
        glClearColor(0.125f, 0.25f, 0.5f, 1.f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glEnable(GL_SCISSOR_TEST);
        glScissor(0, CLandscapeMapping::kViewHeight - kMarkerSize, kMarkerSize, kMarkerSize);
        glClearColor(1.f, 0.5f, 0.f, 1.f);
        glClear(GL_COLOR_BUFFER_BIT);
        glDisable(GL_SCISSOR_TEST);

        ++m_frames;
        bool shoot = m_options.screenshotEvery > 0 && m_frames % m_options.screenshotEvery == 0;
        if (shoot)
            m_surface.captureNextPresent();
        framebufferOES().bindRenderbuffer(GL_RENDERBUFFER_OES, m_colour);
        if (!m_context->presentRenderbuffer())
            std::fprintf(stderr, "garvo4: present failed\n");
        if (shoot)
            writeScreenshot();
        if (m_options.frames > 0 && m_frames >= m_options.frames)
            m_loop.stop();
    }

    void writeScreenshot()
    {
        char name[64];
        std::snprintf(name, sizeof name, "frame_%06lld.png", static_cast<long long>(m_frames));
        std::string path = (std::filesystem::path(m_options.screenshotDir) / name).string();
        std::string error;
        if (CPngWriter::write(m_surface.lastCapture(), path, error))
            ++m_screenshots;
        else
        {
            std::fprintf(stderr, "garvo4: %s\n", error.c_str());
            m_failed = true;
        }
    }

    const COptions& m_options;
    CRunLoop& m_loop;
    CSurface& m_surface;
    CInput m_input;
    std::unique_ptr<CGLContext> m_context;
    GLuint m_framebuffer = 0, m_colour = 0, m_depth = 0;
    CRunLoop::TimerId m_timer = 0;
    uint32_t m_lastFrame = 0;
    int64_t m_frames = 0;
    int m_screenshots = 0;
    bool m_failed = false;
};

} // namespace

int main(int argc, char** argv)
{
    COptions options;
    std::string error;
    if (!options.parse(argc, argv, error))
    {
        std::fprintf(stderr, "garvo4: %s\n", error.c_str());
        return 2;
    }
    if (options.help)
    {
        std::fputs(COptions::usage(), stdout);
        return 0;
    }
    CPaths paths;
    if (!paths.resolve(options.bundleDir, options.documentsDir, error))
    {
        std::fprintf(stderr, "garvo4: %s\n", error.c_str());
        return 1;
    }

    std::unique_ptr<CVirtualClock> virtualClock;
    if (options.fixedStepMs > 0)
    {
        virtualClock = std::make_unique<CVirtualClock>(options.fixedStepMs);
        setSystemClock(virtualClock.get());
    }

    CSurface surface;
    if (!surface.open(options.headless, error))
    {
        std::fprintf(stderr, "garvo4: %s\n", error.c_str());
        return 1;
    }
    CRunLoop loop(getSystemClock());
    CApplication app(options, loop, surface);
    if (!app.start(error))
    {
        std::fprintf(stderr, "garvo4: %s\n", error.c_str());
        return 1;
    }
    loop.run();
    app.stop();
    surface.close();
    setSystemClock(nullptr);

    std::printf("garvo4: %lld frames", static_cast<long long>(app.frames()));
    if (app.screenshots() > 0)
        std::printf(", %d screenshots in %s", app.screenshots(),
                    std::filesystem::absolute(options.screenshotDir).string().c_str());
    std::printf("\n");
    return app.failed() ? 1 : 0;
}
