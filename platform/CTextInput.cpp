// SDL text input for the online client's text entry.
#include "platform/CTextInput.h"

namespace platform
{

CTextInput* CTextInput::s_firstResponder = nullptr;

CTextInput::CTextInput(size_t maxBytes, bool multiLine) : m_maxBytes(maxBytes), m_multiLine(multiLine)
{
}

CTextInput::~CTextInput()
{
    resignFirstResponder();
}

void CTextInput::becomeFirstResponder(const SDL_Rect& rect)
{
    if (s_firstResponder && s_firstResponder != this)
        s_firstResponder->resignFirstResponder();
    s_firstResponder = this;
    SDL_Rect place = rect;
    SDL_SetTextInputRect(&place);
    SDL_StartTextInput();
}

void CTextInput::resignFirstResponder()
{
    if (s_firstResponder != this)
        return;
    s_firstResponder = nullptr;
    SDL_StopTextInput();
}

bool CTextInput::insert(const std::string& text)
{
    // Deletions never come here; an insertion must fit beside the whole current text.
    if (text.empty() || m_text.size() + text.size() > m_maxBytes)
        return false;
    m_text += text;
    return true;
}

bool CTextInput::handleEvent(const SDL_Event& event)
{
    if (event.type == SDL_TEXTINPUT)
    {
        insert(event.text.text);
        return true;
    }
    if (event.type != SDL_KEYDOWN)
        return event.type == SDL_KEYUP || event.type == SDL_TEXTEDITING;
    const SDL_Keycode key = event.key.keysym.sym;
    if (key == SDLK_BACKSPACE)
    {
        // One character: its continuation bytes and its first byte.
        while (!m_text.empty() && (static_cast<unsigned char>(m_text.back()) & 0xC0) == 0x80)
            m_text.pop_back();
        if (!m_text.empty())
            m_text.pop_back();
    }
    else if (key == SDLK_RETURN || key == SDLK_KP_ENTER)
    {
        if (m_multiLine)
            insert("\n");
        else if (onReturn)
            onReturn();
    }
    else if (key == SDLK_v && (event.key.keysym.mod & KMOD_CTRL))
    {
        char* clipboard = SDL_GetClipboardText();
        if (clipboard)
        {
            insert(clipboard);
            SDL_free(clipboard);
        }
    }
    return true;
}

bool CTextInput::dispatch(const SDL_Event& event)
{
    return s_firstResponder && s_firstResponder->handleEvent(event);
}

std::string CTextInput::validUtf8Prefix(const std::string& text, size_t maxBytes)
{
    std::string out = text.substr(0, maxBytes);
    // Walk the characters; the first one that is incomplete or malformed ends the text.
    size_t i = 0, valid = 0;
    while (i < out.size())
    {
        const unsigned char c = static_cast<unsigned char>(out[i]);
        const size_t length = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        if (length == 0 || i + length > out.size())
            break;
        bool ok = true;
        for (size_t k = 1; k < length; ++k)
            ok = ok && (static_cast<unsigned char>(out[i + k]) & 0xC0) == 0x80;
        if (!ok)
            break;
        i += length;
        valid = i;
    }
    out.resize(valid);
    return out;
}

} // namespace platform
