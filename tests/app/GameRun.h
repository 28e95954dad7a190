// Runs the real garvo4 program and reads the screenshots it writes, for the end-to-end tests.
#pragma once

#include <gtest/gtest.h>

#include <png.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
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
