// Typing text through SDL's text input: the one input that is first responder receives SDL_TEXTINPUT under a byte
// limit, Backspace, Return and Ctrl+V from the clipboard; the platform's event pump hands those events here first.
#pragma once

#include <SDL.h>

#include <cstddef>
#include <functional>
#include <string>

namespace platform
{

class CTextInput
{
public:
    //! maxBytes: the most UTF-8 bytes the text may hold; multiLine: Return adds a line instead of accepting.
    CTextInput(size_t maxBytes, bool multiLine);
    ~CTextInput();

    CTextInput(const CTextInput&) = delete;
    CTextInput& operator=(const CTextInput&) = delete;

    //! Takes the keyboard: SDL_StartTextInput, the input's place on the window for the candidate list.
    void becomeFirstResponder(const SDL_Rect& rect);
    //! Gives the keyboard back (SDL_StopTextInput).
    void resignFirstResponder();
    bool isFirstResponder() const { return s_firstResponder == this; }

    //! True when the event was for the text (taken).
    bool handleEvent(const SDL_Event& event);
    //! Inserts text at the end unless the text and the insertion together exceed the limit; true when inserted.
    bool insert(const std::string& text);

    const std::string& text() const { return m_text; }
    void setText(const std::string& text) { m_text = text; }
    size_t maxBytes() const { return m_maxBytes; }
    //! Called when Return accepts a one-line text.
    std::function<void()> onReturn;

    //! The input that has the keyboard, or null.
    static CTextInput* firstResponder() { return s_firstResponder; }
    //! Offers an event to the first responder; true when it took it.
    static bool dispatch(const SDL_Event& event);
    //! The longest start of text (at most maxBytes) that is whole UTF-8: a character cut by the limit goes whole.
    static std::string validUtf8Prefix(const std::string& text, size_t maxBytes);

private:
    std::string m_text;
    size_t m_maxBytes;
    bool m_multiLine;
    static CTextInput* s_firstResponder;
};

} // namespace platform
