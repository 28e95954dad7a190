// Runs the real garvo4 program and reads the screenshots it writes, for the end-to-end tests.
#pragma once

#include "tools/content/CDemoMovies.h"

#include <gtest/gtest.h>

#include <png.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

struct SRun
{
    int exitCode = -1;
    std::string output; // standard output and error together
};

//! Runs garvo4 with the arguments; prefix goes before the program (environment, a wrapper).
inline SRun runProgram(const std::string& arguments, const std::string& prefix = "")
{
    SRun run;
    // Sound goes to SDL's dummy driver unless the caller picks one: the host's sound hardware is no part of a test.
    const std::string audio = std::getenv("SDL_AUDIODRIVER") ? "" : "SDL_AUDIODRIVER=dummy ";
    std::string command = audio + prefix + std::string(GARVO4_PROGRAM) + " " + arguments + " 2>&1";
    std::FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return run;
    std::array<char, 256> buffer;
    while (std::fgets(buffer.data(), buffer.size(), pipe))
        run.output += buffer.data();
    int status = pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

//! garvo4 running beside the test: its output goes to a file, the test acts meanwhile and may end it early with
//! SIGTERM, which the program takes as closing the window.
class CGameProcess
{
public:
    ~CGameProcess()
    {
        if (m_pid > 0)
        {
            ::kill(m_pid, SIGKILL);
            ::waitpid(m_pid, nullptr, 0);
        }
    }

    //! False when the process could not be made.
    bool start(const std::string& arguments, const std::filesystem::path& outputFile)
    {
        m_output = outputFile;
        const std::string audio = std::getenv("SDL_AUDIODRIVER") ? "" : "SDL_AUDIODRIVER=dummy ";
        // exec keeps one process: the signal reaches the program itself.
        const std::string command =
            "exec env " + audio + std::string(GARVO4_PROGRAM) + " " + arguments + " >" + outputFile.string() + " 2>&1";
        m_pid = ::fork();
        if (m_pid == 0)
        {
            ::execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
            ::_exit(127);
        }
        return m_pid > 0;
    }

    //! Whether it still runs (a finished process is collected here).
    bool running()
    {
        if (m_pid <= 0)
            return false;
        if (::waitpid(m_pid, &m_status, WNOHANG) != m_pid)
            return true;
        m_pid = -1;
        return false;
    }

    //! Asks it to end and waits (SIGKILL after `graceMs`); its exit code and output.
    SRun stop(int graceMs = 20000)
    {
        if (running())
        {
            ::kill(m_pid, SIGTERM);
            for (int waited = 0; running() && waited < graceMs; waited += 10)
                ::usleep(10000);
            if (running())
            {
                ::kill(m_pid, SIGKILL);
                ::waitpid(m_pid, &m_status, 0);
                m_pid = -1;
            }
        }
        SRun run;
        run.exitCode = WIFEXITED(m_status) ? WEXITSTATUS(m_status) : -1;
        std::ifstream in(m_output);
        run.output.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        return run;
    }

private:
    pid_t m_pid = -1;
    int m_status = -1;
    std::filesystem::path m_output;
};

struct SImage
{
    unsigned width = 0;
    unsigned height = 0;
    std::vector<uint8_t> rgba;

    uint32_t pixel(unsigned x, unsigned y) const
    {
        const uint8_t* p = &rgba[(y * width + x) * 4];
        return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3];
    }
};

//! Whether a screenshot pixel (0xRRGGBBAA) is within tolerance steps of a colour (0xAARRGGBB) in each channel (the
//! 16-bit view rounds colours by up to 8). Cheap enough to scan whole pictures with.
inline bool isNear(const SImage& image, unsigned x, unsigned y, uint32_t argb, int tolerance = 8)
{
    const uint32_t p = image.pixel(x, y);
    const int d[3] = {int(p >> 24) - int((argb >> 16) & 0xFF), int((p >> 16) & 0xFF) - int((argb >> 8) & 0xFF),
                      int((p >> 8) & 0xFF) - int(argb & 0xFF)};
    for (int c : d)
        if (c < -tolerance || c > tolerance)
            return false;
    return true;
}

//! Whether a screenshot pixel (0xRRGGBBAA) is a model's key colour in some light: the same direction of (r, g, b)
//! within 0.08, and not too dark to tell.
inline bool isKeyColour(uint32_t p, const std::array<uint8_t, 3>& key)
{
    const float c[3] = {float(p >> 24), float((p >> 16) & 0xFF), float((p >> 8) & 0xFF)};
    const float lc = std::sqrt(c[0] * c[0] + c[1] * c[1] + c[2] * c[2]);
    const float lk = std::sqrt(float(key[0] * key[0] + key[1] * key[1] + key[2] * key[2]));
    if (lc < 60.0f)
        return false;
    float d = 0.0f;
    for (int i = 0; i < 3; ++i)
    {
        const float e = c[i] / lc - float(key[i]) / lk;
        d += e * e;
    }
    return d < 0.08f * 0.08f;
}

//! The share of a picture's pixels (RGBA bytes) that are near black: no channel above 24 of 255.
inline double nearBlackShare(const std::vector<uint8_t>& rgba)
{
    size_t dark = 0;
    const size_t pixels = rgba.size() / 4;
    for (size_t i = 0; i < pixels; ++i)
        dark += rgba[i * 4] <= 24 && rgba[i * 4 + 1] <= 24 && rgba[i * 4 + 2] <= 24 ? 1 : 0;
    return pixels ? static_cast<double>(dark) / static_cast<double>(pixels) : 0.0;
}

//! isNear for assertions: a failure names the pixel and its colour.
inline ::testing::AssertionResult near(const SImage& image, unsigned x, unsigned y, uint32_t argb, int tolerance = 8)
{
    if (isNear(image, x, y, argb, tolerance))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << x << ", " << y << ") is " << std::hex << image.pixel(x, y);
}

//! Every run starts with the intro movie: its frames are presented, and counted, before the game's first frame.
constexpr int kIntroMovieFrames = content::CDemoMovies::kIntroSeconds * content::CDemoMovies::kFps;

//! The frame number a test's coded demo movie carries in black and white blocks along its top edge (the picture
//! fills the landscape window); -1 when a block is neither.
inline int movieFrameCode(const SImage& image)
{
    using content::CDemoMovies;
    const unsigned blockWidth = image.width * CDemoMovies::kCodeBlockWidth / CDemoMovies::kWidth;
    const unsigned y = image.height * CDemoMovies::kCodeBlockHeight / CDemoMovies::kHeight / 2;
    int code = 0;
    for (int bit = 0; bit < CDemoMovies::kCodeBits; ++bit)
    {
        const unsigned x = blockWidth * bit + blockWidth / 2;
        if (isNear(image, x, y, 0xFFFFFFFFu, 40))
            code = code * 2 + 1;
        else if (isNear(image, x, y, 0xFF000000u, 40))
            code = code * 2;
        else
            return -1;
    }
    return code;
}

//! A demo movie's flat colour as 0xAARRGGBB.
inline uint32_t movieColour(const uint8_t (&rgb)[3])
{
    return 0xFF000000u | (uint32_t(rgb[0]) << 16) | (uint32_t(rgb[1]) << 8) | rgb[2];
}

//! Where the intro's backdrop and its emblem's ring show in the 1024 x 768 picture (the movie fills it).
constexpr unsigned kIntroBackdropX = content::CDemoMovies::kBackdropX * 1024 / content::CDemoMovies::kWidth;
constexpr unsigned kIntroBackdropY = content::CDemoMovies::kBackdropY * 768 / content::CDemoMovies::kHeight;
constexpr unsigned kIntroRingX = content::CDemoMovies::kEmblemX * 1024 / content::CDemoMovies::kWidth;
constexpr unsigned kIntroRingY = (content::CDemoMovies::kEmblemY -
                                  (content::CDemoMovies::kEmblemRadius + content::CDemoMovies::kEmblemRingInner) / 2) *
                                 768 / content::CDemoMovies::kHeight;

inline bool readPng(const std::filesystem::path& path, SImage& image)
{
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&png, path.c_str()))
        return false;
    png.format = PNG_FORMAT_RGBA;
    image.width = png.width;
    image.height = png.height;
    image.rgba.resize(PNG_IMAGE_SIZE(png));
    return png_image_finish_read(&png, nullptr, image.rgba.data(), 0, nullptr) != 0;
}

//! The screenshots (frame_N.png) of a folder with their frame numbers, in frame order.
inline std::vector<std::pair<int, std::filesystem::path>> screenshotFiles(const std::filesystem::path& folder)
{
    std::vector<std::pair<int, std::filesystem::path>> shots;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
    {
        int frame = 0;
        if (std::sscanf(entry.path().filename().c_str(), "frame_%d.png", &frame) == 1)
            shots.emplace_back(frame, entry.path());
    }
    std::sort(shots.begin(), shots.end());
    return shots;
}

//! The settings file that the run saved in the Documents folder, whole (empty when it cannot be read).
inline std::vector<char> savedSettingsFile(const std::filesystem::path& documents)
{
    std::ifstream in(documents / "garvo4save.sav", std::ios::binary);
    return std::vector<char>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

//! The int32 at offset of the settings block that the run saved in the Documents folder (after the file's 4-byte
//! tag); INT32_MIN when the file is missing or short.
inline int32_t savedSettingInt(const std::filesystem::path& documents, int offset)
{
    const std::vector<char> bytes = savedSettingsFile(documents);
    int32_t value = INT32_MIN;
    if (offset >= 0 && bytes.size() >= static_cast<size_t>(offset) + 8)
        std::memcpy(&value, bytes.data() + 4 + offset, 4);
    return value;
}

//! The byte at offset of the settings block that the run saved, as savedSettingInt reads it; -1 when the file is
//! missing or short.
inline int savedSettingByte(const std::filesystem::path& documents, int offset)
{
    const std::vector<char> bytes = savedSettingsFile(documents);
    return offset >= 0 && bytes.size() > static_cast<size_t>(offset) + 4
               ? static_cast<unsigned char>(bytes[static_cast<size_t>(offset) + 4])
               : -1;
}

//! Sets the int32 at offset of the settings block in the Documents folder's settings file, as savedSettingInt reads
//! it; false when the file is missing or short.
inline bool setSavedSettingInt(const std::filesystem::path& documents, int offset, int32_t value)
{
    std::vector<char> bytes = savedSettingsFile(documents);
    if (offset < 0 || bytes.size() < static_cast<size_t>(offset) + 8)
        return false;
    std::memcpy(bytes.data() + 4 + offset, &value, 4);
    std::ofstream out(documents / "garvo4save.sav", std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

//! An empty folder of this process's own under the system's temporary folder, for one run's files.
inline std::filesystem::path freshRunFolder(const std::string& name)
{
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("garvo4_" + name + "_" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

//! A replay of tests/app/replays played as a new user runs it, from the documents folder given (empty for a first
//! start), saving into it; the run.
inline SRun playReplay(const std::filesystem::path& documents, const std::filesystem::path& bundle,
                       const std::string& replay)
{
    return runProgram("--headless --skip-story-movie --fixed-step 31 --documents " + documents.string() +
                      " --bundle " + bundle.string() + " --replay " + std::string(GARVO_SOURCE_DIR) +
                      "/tests/app/replays/" + replay);
}

//! The environment that sends a run's sound to SDL's "disk" driver, into path. On the virtual clock (--fixed-step)
//! the game keeps the capture in step with it, so the driver's own real-time wait between buffers is left out: it
//! would only slow the run. On the real clock the driver keeps that wait, which is all that paces it.
inline std::string diskAudioCapture(const std::filesystem::path& path, bool virtualClock = true)
{
    return std::string("SDL_AUDIODRIVER=disk ") + (virtualClock ? "SDL_DISKAUDIODELAY=0 " : "") +
           "SDL_DISKAUDIOFILE=" + path.string() + " ";
}

//! The interleaved 16-bit samples that SDL's "disk" audio driver wrote (empty when the file cannot be read).
inline std::vector<int16_t> readAudioCapture(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<int16_t> samples(bytes.size() / 2);
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] =
            static_cast<int16_t>(static_cast<uint8_t>(bytes[2 * i]) | (static_cast<uint8_t>(bytes[2 * i + 1]) << 8));
    return samples;
}

//! Whether the frames [begin, end) of a stereo capture hold only the intro movie's tone: frames silent in both
//! channels left out (on a loaded machine the movie's sound arrives late, in pieces with silence between them), the
//! left channel rises through zero once every period of the intro's frequency, nearly every period alike.
inline bool isIntroTone(const std::vector<int16_t>& samples, size_t begin, size_t end)
{
    const double period = 32000.0 / content::CDemoMovies::kIntroToneHz;
    size_t sounding = 0, lastRise = 0, rises = 0, alike = 0;
    int16_t previous = 0;
    for (size_t i = begin; i < end; ++i)
    {
        const int16_t left = samples[2 * i];
        if (left == 0 && samples[2 * i + 1] == 0)
            continue;
        if (sounding > 0 && previous < 0 && left >= 0)
        {
            if (rises > 0 && std::abs(static_cast<double>(sounding - lastRise) - period) <= 2.0)
                ++alike;
            lastRise = sounding;
            ++rises;
        }
        previous = left;
        ++sounding;
    }
    // Three whole periods at least, and nine in ten of them the intro's (its encoding blurs a few crossings).
    return rises >= 4 && alike * 10 >= (rises - 1) * 9;
}

//! Silences the intro movie's tone at the start of a stereo capture. Its pieces lie closer together than the half
//! second before the game's own sound, which follows.
inline void silenceIntroSound(std::vector<int16_t>& samples)
{
    const size_t frames = samples.size() / 2, apart = 16000;
    size_t at = 0;
    for (;;)
    {
        size_t begin = at;
        while (begin < frames && samples[2 * begin] == 0 && samples[2 * begin + 1] == 0)
            ++begin;
        size_t end = begin, silent = 0;
        while (end < frames && silent < apart)
        {
            silent = samples[2 * end] == 0 && samples[2 * end + 1] == 0 ? silent + 1 : 0;
            ++end;
        }
        end -= silent;
        if (begin >= frames || !isIntroTone(samples, begin, end))
            return;
        std::fill(samples.begin() + static_cast<long>(2 * begin), samples.begin() + static_cast<long>(2 * end), 0);
        at = end;
    }
}
