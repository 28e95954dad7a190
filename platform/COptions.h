// Command-line options of the garvo4 program.
#pragma once

#include <cstdint>
#include <string>

namespace platform
{

class COptions
{
public:
    bool help = false;
    bool headless = false;
    int64_t frames = -1;          //!< stop after this many game frames; -1 runs until the window closes
    int fixedStepMs = 0;          //!< 0: real clock; otherwise a virtual clock advancing this much a tick
    int screenshotEvery = 0;      //!< write a screenshot every N game frames; 0 writes none
    // Folders given on the command line are made absolute against the starting folder when parsed.
    std::string screenshotDir = "screenshots";
    std::string bundleDir;        //!< empty: the default of CPaths
    std::string documentsDir;     //!< empty: the default of CPaths
    std::string replayFile;       //!< empty: no replay
    std::string photoFile;        //!< the photo library's one picture; empty: no photo library
    bool skipStoryMovie = false;  //!< the story movie ends at its start, as its skip button ends it
    std::string musicDir;         //!< the music library's folder; empty: the user's music folder
    // Device facts; empty keeps the host's default.
    std::string machine;
    std::string firmware;
    std::string country;
    std::string identifier;
    std::string language;

    //! Parses argv; on a bad option or value returns false and sets error to a one-line message.
    bool parse(int argc, const char* const* argv, std::string& error);

    //! The --help text.
    static const char* usage();
};

} // namespace platform
