// Cost of showing one 768 x 1024 portrait frame turned to landscape, with and without a screenshot, on the
// headless OpenGL ES surface (llvmpipe on the build machines).
#include "platform/CGLContext.h"
#include "platform/CPngWriter.h"
#include "platform/CSurface.h"
#include "platform/SFramebufferFunctions.h"

#include <benchmark/benchmark.h>

#include <GLES/glext.h>

#include <cstdio>
#include <filesystem>

using namespace platform;

namespace
{

// Draws a plain cleared frame into an offscreen renderbuffer and times handing it to the surface:
// alone, with a capture, and with the capture written as a PNG. One view, opened on first use,
// serves all three cases, so setup stays outside the timed loops.
struct SView
{
    CSurface surface;
    std::unique_ptr<CGLContext> context;
    GLuint framebuffer = 0, colour = 0;

    bool open()
    {
        std::string error;
        if (!surface.open(true, error))
            return false;
        context = std::make_unique<CGLContext>(surface);
        if (!context->makeCurrent())
            return false;
        SFramebufferFunctions& fbo = framebufferOES();
        fbo.genFramebuffers(1, &framebuffer);
        fbo.genRenderbuffers(1, &colour);
        fbo.bindFramebuffer(GL_FRAMEBUFFER_OES, framebuffer);
        fbo.bindRenderbuffer(GL_RENDERBUFFER_OES, colour);
        // Works on the renderbuffer bound just above; the storage has to exist before the
        // attachment is checked for completeness.
        context->renderbufferStorageFromLayer();
        fbo.framebufferRenderbuffer(GL_FRAMEBUFFER_OES, GL_COLOR_ATTACHMENT0_OES, GL_RENDERBUFFER_OES, colour);
        return fbo.checkFramebufferStatus(GL_FRAMEBUFFER_OES) == GL_FRAMEBUFFER_COMPLETE_OES;
    }

    void draw(int frame)
    {
        // The red level steps through sevenths, so consecutive frames differ: frame 8 gives 1 / 7,
        // frame 9 gives 2 / 7.
        glClearColor((frame % 7) / 7.f, 0.3f, 0.6f, 1.f);
        glClear(GL_COLOR_BUFFER_BIT);
    }
};

SView& view()
{
    static SView s_view;
    static bool s_open = s_view.open();
    (void)s_open;
    return s_view;
}

void BM_Present(benchmark::State& state)
{
    SView& v = view();
    int frame = 0;
    for (auto _ : state)
    {
        v.draw(frame++);
        if (!v.context->presentRenderbuffer())
            state.SkipWithError("present failed");
    }
}
BENCHMARK(BM_Present)->Unit(benchmark::kMillisecond);

void BM_PresentAndCapture(benchmark::State& state)
{
    SView& v = view();
    int frame = 0;
    for (auto _ : state)
    {
        v.draw(frame++);
        // The request covers the next present only, so it is repeated each frame and has to come
        // before the present.
        v.surface.captureNextPresent();
        v.context->presentRenderbuffer();
        benchmark::DoNotOptimize(v.surface.lastCapture().rgba.data());
    }
}
BENCHMARK(BM_PresentAndCapture)->Unit(benchmark::kMillisecond);

void BM_PresentAndScreenshotFile(benchmark::State& state)
{
    SView& v = view();
    std::string path = (std::filesystem::temp_directory_path() / "garvo4_bench_screenshot.png").string();
    std::string error;
    int frame = 0;
    for (auto _ : state)
    {
        v.draw(frame++);
        v.surface.captureNextPresent();
        v.context->presentRenderbuffer();
        // Encoding and disk writing are inside the timed loop on purpose; each iteration
        // overwrites the same file, which is removed after the loop.
        if (!CPngWriter::write(v.surface.lastCapture(), path, error))
            state.SkipWithError(error.c_str());
    }
    std::remove(path.c_str());
}
BENCHMARK(BM_PresentAndScreenshotFile)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
