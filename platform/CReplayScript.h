// Timed input for reproducible runs (--replay FILE): touches, keys and quitting, read from a text file and fed
// through the same SDL event handler as real input when the run loop's clock reaches each event's time.
//
// One event a line, '#' starts a comment line, blank lines are skipped:
//   MS down|move|up ID X Y    a finger (ID >= 0) at pixel (X, Y) of the 1024 x 768 landscape picture
//   MS key NAME down|up       a key, NAME as SDL names it ("Left", "O", "Space" ...)
//   MS text TEXT              typed text: everything after one space, kept as it is (inner and trailing blanks
//                             too), 1 to 31 bytes of UTF-8, delivered as one text-input event
//   MS quit                   ends the run like closing the window
// MS is milliseconds of the run loop's clock (virtual under --fixed-step) and never decreases.
#pragma once

#include <SDL2/SDL.h>

#include <cstdint>
#include <string>
#include <vector>

namespace platform
{

class CInput;
class IClock;

struct SReplayEvent
{
    enum EKind
    {
        Down,
        Move,
        Up,
        Key,
        Text,
        Quit,
    };
    uint32_t ms = 0;
    EKind kind = Quit;
    int64_t id = 0;
    int x = 0;
    int y = 0;
    SDL_Keycode key = SDLK_UNKNOWN;
    bool keyDown = false;
    std::string text;
    int line = 0;
};

class CReplayScript
{
public:
    static constexpr int kPictureWidth = 1024;
    static constexpr int kPictureHeight = 768;
    //! The most bytes one text line holds (a text-input event's buffer less its terminating zero).
    static constexpr size_t kMaxTextBytes = SDL_TEXTINPUTEVENT_TEXT_SIZE - 1;

    //! Parses a whole script; on a bad line returns false with "NAME:LINE: reason" in error and no events.
    static bool parse(const std::string& text, const std::string& name, std::vector<SReplayEvent>& out,
                      std::string& error);
    //! Reads and parses a file.
    static bool load(const std::string& path, std::vector<SReplayEvent>& out, std::string& error);
    //! The SDL event of a replay event.
    static SDL_Event toSdlEvent(const SReplayEvent& event);
    //! The line of a replay event as parse reads it back, without its newline (a program that records touches
    //! writes its script with it).
    static std::string format(const SReplayEvent& event);

    explicit CReplayScript(std::vector<SReplayEvent> events) : m_events(std::move(events)) {}

    //! Hands every event due by nowMs to the input handler, in file order.
    void deliver(uint32_t nowMs, CInput& input);
    //! The same, to any handler (tests).
    template <class F> void deliverTo(uint32_t nowMs, F&& handle)
    {
        while (m_next < m_events.size() && m_events[m_next].ms <= nowMs)
            handle(toSdlEvent(m_events[m_next++]));
    }
    bool finished() const { return m_next >= m_events.size(); }
    size_t delivered() const { return m_next; }

private:
    std::vector<SReplayEvent> m_events;
    size_t m_next = 0;
};

} // namespace platform
