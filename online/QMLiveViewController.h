// The text input of the text-entry screen over the platform's keyboard: it edits a copy of the caller's buffer and
// writes it back, as whole UTF-8 within the byte limit, only when the text is accepted.
#pragma once

#include "platform/CTextInput.h"

class QMLiveViewController
{
public:
    //! text: the caller's buffer (at least maxLength + 1 bytes); width and middle in view points.
    QMLiveViewController(char* text, int maxLength, bool isView, bool isPwd, int width, int middle);

    //! Places the input for the current landscape side and gives it the keyboard.
    void myInit();
    //! Places it again after the device turned.
    void onRotateDevice();
    //! Accepts: the caller's buffer gets the text.
    void clickOK();
    //! Cancels: the caller's buffer stays as it was.
    void clickBack();
    //! Takes the input away.
    void endInput();

    const std::string& GetText() const { return m_input.text(); }
    bool IsPassword() const { return m_isPwd; }
    bool IsMultiLine() const { return m_isView; }
    platform::CTextInput& GetInput() { return m_input; }
    //! Where the input lies on the window (landscape pixels): x, y, width, height.
    SDL_Rect GetPlace() const;

private:
    char* m_text;
    int m_maxlen;
    bool m_isView;
    bool m_isPwd;
    int m_width;
    int m_middle;
    platform::CTextInput m_input;
};
