// The screen: an SDL window of 1024 x 768 with OpenGL ES 1.1, or the same on SDL's offscreen driver (EGL on Mesa)
// when running headless. The game draws into a portrait 768 x 1024 renderbuffer of its own context; presenting copies
// it, turned to the current landscape orientation, into the window through a second context that shares its objects,
// so that presenting never disturbs the game's GL state.
#pragma once

#include "platform/CLandscapeMapping.h"

#include <SDL2/SDL.h>
#include <GLES/gl.h>

#include <cstdint>
#include <string>
#include <vector>

namespace platform
{

//! A picture as the player sees it: RGBA bytes, rows from the top.
struct SPicture
{
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;

    //! The pixel at (x, y), top-left origin, as 0xRRGGBBAA.
    uint32_t pixel(int x, int y) const;
};

class CSurface
{
public:
    CSurface() = default;
    ~CSurface();
    CSurface(const CSurface&) = delete;
    CSurface& operator=(const CSurface&) = delete;

    //! Opens the window (or the offscreen surface when headless is true or no display can be opened; one log line
    //! says so). False with a message when no OpenGL ES 1.1 surface can be made at all.
    bool open(bool headless, std::string& error);
    void close();

    bool isOpen() const { return m_window != nullptr; }
    bool isHeadless() const { return m_headless; }
    SDL_Window* window() const { return m_window; }

    //! A new OpenGL ES 1.1 context sharing objects with the presenting one; null on failure.
    SDL_GLContext createContext();
    void destroyContext(SDL_GLContext context);

    //! Picture orientation: CLandscapeMapping::kLandscapeLeft (the default), kLandscapeRight, or kPortrait (the
    //! status bar's upright pages).
    int orientation() const { return m_orientation; }
    void setOrientation(int orientation);

    //! Shows a portrait renderbuffer of the current context in the window. Keeps a copy of the shown picture when a
    //! capture was asked for. With keep, the shown picture becomes the kept one (see restorePicture); without, the kept
    //! picture stays as it was (a picture that is not the game's own, or one drawn over the kept one). Restores the
    //! caller's current context.
    bool present(GLuint renderbuffer, bool keep = true);
    //! Shows the last presented picture again, kept or not (a frame without a picture of its own); false before any.
    bool presentAgain();
    //! Keeps the renderbuffer's picture without showing it: the game's own picture before something is drawn over it.
    bool keepPicture(GLuint renderbuffer);
    //! Puts the kept picture back into the renderbuffer, so that a frame draws over the last picture rather than a
    //! cleared screen; false before any picture was kept.
    bool restorePicture(GLuint renderbuffer);

    void captureNextPresent() { m_captureNext = true; }
    //! True while a capture waits for the next present.
    bool capturePending() const { return m_captureNext; }
    //! The picture of the last present that captured (empty before any).
    const SPicture& lastCapture() const { return m_capture; }

private:
    bool createPresenter(std::string& error);
    bool attachRenderbuffer(GLuint renderbuffer);
    void drawTurned();
    //! Copies the renderbuffer into a texture of the presenter (its context current); false when it cannot be read.
    bool copyRenderbuffer(GLuint renderbuffer, GLuint texture);
    //! Draws a texture of the presenter into the window, captures it when asked, and swaps.
    bool show(GLuint texture);

    SDL_Window* m_window = nullptr;
    SDL_GLContext m_presentContext = nullptr;
    bool m_headless = false;
    int m_orientation = CLandscapeMapping::kLandscapeLeft;

    GLuint m_readFramebuffer = 0;
    GLuint m_texture = 0; // the kept picture
    GLuint m_shownTexture = 0; // a picture shown without being kept
    GLuint m_lastShown = 0; // which of the two was shown last

    bool m_holdsPicture = false;
    bool m_captureNext = false;
    SPicture m_capture;
};

} // namespace platform
