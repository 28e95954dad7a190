// garvo4: the process entry. Opens the screen, creates the view and the application delegate and runs the
// application until the window closes, the process is asked to end, or --frames game frames have run.
#include "app/EAGLView.h"
#include "app/GameEntry.h"
#include "app/Garvo4AppDelegate.h"

#include "game/flow/CGame.h"
#include "game/level/CGameObjectManager.h"

#include "platform/CApplicationHost.h"
#include "platform/COptions.h"
#include "platform/CPaths.h"
#include "platform/CPhotoLibrary.h"
#include "platform/CPngWriter.h"
#include "platform/music/CMediaLibrary.h"
#include "platform/music/CNotificationCenter.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

namespace
{

// Writes every Nth presented frame as a PNG file; the capture is armed before the frame that will be written.
class CScreenshots
{
public:
    CScreenshots(const platform::COptions& options, platform::CSurface& surface)
        : m_every(options.screenshotEvery), m_dir(options.screenshotDir), m_surface(surface)
    {
    }

    bool prepare(std::string& error)
    {
        if (m_every <= 0)
            return true;
        std::error_code ec;
        std::filesystem::create_directories(m_dir, ec);
        if (ec)
        {
            error = "cannot create the screenshot folder " + m_dir + ": " + ec.message();
            return false;
        }
        if (m_every == 1)
            m_surface.captureNextPresent();
        return true;
    }

    void framePresented(int64_t frame)
    {
        if (m_every <= 0)
            return;
        if (frame % m_every == 0)
            write(frame);
        if ((frame + 1) % m_every == 0)
            m_surface.captureNextPresent();
    }

    int written() const { return m_written; }
    bool failed() const { return m_failed; }
    const std::string& dir() const { return m_dir; }

private:
    void write(int64_t frame)
    {
        char name[64];
        std::snprintf(name, sizeof name, "frame_%06lld.png", static_cast<long long>(frame));
        std::string error;
        if (writePng(name, error))
            ++m_written;
        else
        {
            std::fprintf(stderr, "garvo4: %s\n", error.c_str());
            m_failed = true;
        }
    }

    bool writePng(const char* name, std::string& error)
    {
        return platform::CPngWriter::write(m_surface.lastCapture(), (std::filesystem::path(m_dir) / name).string(),
                                           error);
    }

    int m_every;
    std::string m_dir;
    platform::CSurface& m_surface;
    int m_written = 0;
    bool m_failed = false;
};

} // namespace

int main(int argc, char** argv)
{
    platform::COptions options;
    std::string error;
    if (!options.parse(argc, argv, error))
    {
        std::fprintf(stderr, "garvo4: %s\n", error.c_str());
        return 2;
    }
    if (options.help)
    {
        std::fputs(platform::COptions::usage(), stdout);
        return 0;
    }

    // A run on the fixed step replays the same way every time: each stage load restarts the draws and scene time.
    CGameObjectManager::SetReproducibleRun(options.fixedStepMs > 0);
    platform::CApplicationHost host(options);
    platform::CPhotoLibrary::setSource(options.photoFile);
    // A folder named on the command line must exist (logged when not); a missing default folder quietly means no
    // music library.
    const std::string musicDir = options.musicDir.empty() ? platform::CMediaLibrary::defaultFolder() : options.musicDir;
    std::error_code musicError;
    if (!options.musicDir.empty() || std::filesystem::is_directory(musicDir, musicError))
        platform::CMediaLibrary::setFolder(musicDir);
    if (!options.replayFile.empty())
    {
        std::vector<platform::SReplayEvent> events;
        if (!platform::CReplayScript::load(options.replayFile, events, error))
        {
            std::fprintf(stderr, "garvo4: %s\n", error.c_str());
            return 2;
        }
        host.setReplay(std::move(events));
    }
    // Without its archives the game would run a black window for ever.
    const std::string bundleDir = options.bundleDir.empty() ? platform::CPaths::defaultBundleDir() : options.bundleDir;
    if (!platform::CPaths::checkBundle(bundleDir, ".bar", error))
    {
        std::fprintf(stderr, "garvo4: %s\n", error.c_str());
        return 1;
    }
    if (!host.open(error))
    {
        std::fprintf(stderr, "garvo4: %s\n", error.c_str());
        return 1;
    }
    // The music library's and player's notifications reach their observers on this thread, between timers.
    platform::CNotificationCenter::defaultCenter().attachRunLoop(&host.runLoop());
    CScreenshots screenshots(options, host.surface());
    if (!screenshots.prepare(error))
    {
        std::fprintf(stderr, "garvo4: %s\n", error.c_str());
        return 1;
    }

    int64_t frames = 0;
    {
        EAGLView view(host.surface(), host.runLoop());
        if (!view.isValid())
        {
            std::fprintf(stderr, "garvo4: cannot create the view's OpenGL ES context\n");
            return 1;
        }
        Garvo4AppDelegate delegate(host, view);
        view.setFrameObserver([&](int64_t frame) {
            screenshots.framePresented(frame);
            if (options.frames > 0 && frame >= options.frames)
                host.stop();
        });
        host.run(delegate, view, [&view] { view.layoutSubviews(); });
        frames = view.gameFrames();
        GameRelease(); // the settings were saved when the application terminated
    }
    platform::CNotificationCenter::defaultCenter().attachRunLoop(nullptr);
    platform::CMediaLibrary::setFolder(std::string()); // stops watching the folder

    std::printf("garvo4: %lld frames", static_cast<long long>(frames));
    if (screenshots.written() > 0)
        std::printf(", %d screenshots in %s", screenshots.written(),
                    std::filesystem::absolute(screenshots.dir()).string().c_str());
    std::printf("\n");
    return screenshots.failed() ? 1 : 0;
}
