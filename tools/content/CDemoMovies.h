// The bundle's two movies, loose beside the archives: the intro "logo.mov" and the story movie "garvo4.m4v", Ogg
// files of a Theora picture and a Vorbis sound whatever their names say. Each movie has a backdrop of its own colour
// and one steady tone, so that a probe of a screenshot or of a sound capture tells which movie is showing; the intro
// shows the game's emblem on its backdrop. The variants that tests make may also write each frame's number along the
// top edge in black and white blocks, to tell which frame is showing; the bundle's movies carry no such mark.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace content
{

class CDemoMovies
{
public:
    static constexpr int kWidth = 320;
    static constexpr int kHeight = 240;
    static constexpr int kFps = 15;
    static constexpr int kSampleRate = 32000;
    //! The frame code of the tests' variants: the frame number's bits, most significant first, left to right along
    //! the top edge, white 1, black 0.
    static constexpr int kCodeBits = 16;
    static constexpr int kCodeBlockWidth = 20;
    static constexpr int kCodeBlockHeight = 16;

    static constexpr int kIntroSeconds = 2;
    static constexpr int kStorySeconds = 8;
    //! The story movie the subtitle tests play: long enough for every line of the subtitle table.
    static constexpr int kLongStorySeconds = 78;
    static constexpr uint8_t kIntroColour[3] = {28, 40, 96};
    static constexpr uint8_t kStoryColour[3] = {40, 200, 230};
    static constexpr int kIntroToneHz = 660;
    static constexpr int kStoryToneHz = 440;

    //! The intro's emblem: a gold ring round a disc with the game's name, its middle at the frame's (kEmblemX,
    //! kEmblemY), the ring between kEmblemRingInner and kEmblemRadius from it.
    static constexpr int kEmblemX = 160;
    static constexpr int kEmblemY = 112;
    static constexpr int kEmblemRadius = 66;
    static constexpr int kEmblemRingInner = 56;
    static constexpr uint8_t kEmblemRing[3] = {240, 192, 32};
    //! A point of the frame where the backdrop shows, below the emblem.
    static constexpr int kBackdropX = 160;
    static constexpr int kBackdropY = 212;

    static constexpr const char* kIntroFile = "logo.mov";
    static constexpr const char* kStoryFile = "garvo4.m4v";

    //! The movies, without the frame code unless asked for.
    static std::vector<uint8_t> intro(bool frameCode = false);
    static std::vector<uint8_t> story(int seconds = kStorySeconds, bool frameCode = false);
    //! A movie of the given colour and tone (tests make their own variants), with the intro's emblem or without, with
    //! the frame code or without.
    static std::vector<uint8_t> build(const uint8_t colour[3], int toneHz, int seconds, bool emblem = false,
                                      bool frameCode = false);

    //! Writes both movies into outDir; false with a reason in error.
    static bool writeTo(const std::string& outDir, std::string* error);
};

} // namespace content
