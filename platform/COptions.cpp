#include "platform/COptions.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace platform
{

namespace
{

// Reads a whole decimal number within [minValue, maxValue]; rejects signs, spaces and trailing text.
bool parseNumber(const char* text, int64_t minValue, int64_t maxValue, int64_t& out)
{
    if (!text || !*text || !(*text >= '0' && *text <= '9'))
        return false;
    errno = 0;
    char* end = nullptr;
    long long value = std::strtoll(text, &end, 10);
    if (errno != 0 || *end != '\0' || value < minValue || value > maxValue)
        return false;
    out = value;
    return true;
}

// The game changes its working folder to the bundle, so a path given relative to where the program was started
// must be made absolute before that happens.
std::string absolutePath(const std::string& path)
{
    if (path.empty())
        return path;
    std::error_code ec;
    std::filesystem::path absolute = std::filesystem::absolute(path, ec);
    return ec ? path : absolute.lexically_normal().string();
}

} // namespace

const char* COptions::usage()
{
    return "usage: garvo4 [options]\n"
           "  --help                  show this text\n"
           "  --headless              run without a window (offscreen OpenGL ES)\n"
           "  --frames N              stop after N game frames\n"
           "  --fixed-step MS         virtual clock: each timer tick advances time by MS milliseconds\n"
           "  --screenshot-every N    write a PNG screenshot every N game frames\n"
           "  --screenshot-dir DIR    folder for screenshots (default: screenshots)\n"
           "  --bundle DIR            the game's bundle folder (default: bundle beside the program)\n"
           "  --documents DIR         the save folder (default: $XDG_DATA_HOME/garvo4 or ~/.local/share/garvo4)\n"
           "  --replay FILE           feed the timed touches and keys of FILE as input\n"
           "  --photo FILE            the photo library's picture (PNG or JPEG; default: no photo library)\n"
           "  --skip-story-movie      end the story movie at its start, as its skip button does\n"
           "  --music DIR             the music library's folder (default: XDG_MUSIC_DIR, else ~/Music)\n"
           "  --machine TEXT          device model string (default iPad1,1)\n"
           "  --firmware TEXT         system version (default 3.2)\n"
           "  --country CODE          locale country code (default US)\n"
           "  --identifier TEXT       device identifier\n"
           "  --language CODE         preferred language (default: from LANG)\n";
}

bool COptions::parse(int argc, const char* const* argv, std::string& error)
{
    for (int i = 1; i < argc; ++i)
    {
        const std::string name = argv[i];
        const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
        auto needValue = [&]() {
            if (value)
                return true;
            error = "option " + name + " needs a value";
            return false;
        };
        auto number = [&](int64_t minValue, int64_t maxValue, int64_t& out) {
            if (!needValue())
                return false;
            if (!parseNumber(value, minValue, maxValue, out))
            {
                error = "option " + name + ": '" + value + "' is not a number from " + std::to_string(minValue) +
                        " to " + std::to_string(maxValue);
                return false;
            }
            ++i;
            return true;
        };
        auto text = [&](std::string& out) {
            if (!needValue())
                return false;
            if (!*value)
            {
                error = "option " + name + " needs a non-empty value";
                return false;
            }
            out = value;
            ++i;
            return true;
        };

        int64_t n = 0;
        if (name == "--help" || name == "-h")
            help = true;
        else if (name == "--headless")
            headless = true;
        else if (name == "--frames")
        {
            if (!number(1, INT64_MAX, n))
                return false;
            frames = n;
        }
        else if (name == "--fixed-step")
        {
            if (!number(1, 10000, n))
                return false;
            fixedStepMs = static_cast<int>(n);
        }
        else if (name == "--screenshot-every")
        {
            if (!number(1, 1000000, n))
                return false;
            screenshotEvery = static_cast<int>(n);
        }
        else if (name == "--screenshot-dir")
        {
            if (!text(screenshotDir))
                return false;
        }
        else if (name == "--bundle")
        {
            if (!text(bundleDir))
                return false;
        }
        else if (name == "--documents")
        {
            if (!text(documentsDir))
                return false;
        }
        else if (name == "--replay")
        {
            if (!text(replayFile))
                return false;
        }
        else if (name == "--photo")
        {
            if (!text(photoFile))
                return false;
        }
        else if (name == "--skip-story-movie")
            skipStoryMovie = true;
        else if (name == "--music")
        {
            if (!text(musicDir))
                return false;
        }
        else if (name == "--machine" || name == "--firmware" || name == "--country" || name == "--identifier" ||
                 name == "--language")
        {
            std::string& fact = name == "--machine"    ? machine
                                : name == "--firmware" ? firmware
                                : name == "--country"  ? country
                                : name == "--identifier" ? identifier
                                                         : language;
            if (!text(fact))
                return false;
        }
        else
        {
            error = "unknown option " + name + " (see --help)";
            return false;
        }
    }
    screenshotDir = absolutePath(screenshotDir);
    bundleDir = absolutePath(bundleDir);
    documentsDir = absolutePath(documentsDir);
    replayFile = absolutePath(replayFile);
    photoFile = absolutePath(photoFile);
    musicDir = absolutePath(musicDir);
    return true;
}

} // namespace platform
