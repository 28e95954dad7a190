/*
 * Checks text entry from single key events up to the caller's buffer. Events are built by hand and
 * given straight to CTextInput::dispatch, which passes them to the current first responder. The
 * controller edits a text of its own and copies it to the buffer on acceptance, while
 * QMLiveStateEdit adds leaving by back or Return. SDL's dummy video driver stands in for a
 * display.
 */
#include "online/CQMLive.h"
#include "online/QMLiveStateEdit.h"
#include "online/QMLiveViewController.h"
#include "platform/CTextInput.h"
#include "tests/online/OnlineFixture.h"

#include <SDL.h>

#include <cstring>
#include <memory>
#include <string>

using platform::CTextInput;

namespace
{
// The zeroed event and the shortened copy keep the text terminated; a longer text would be cut.
SDL_Event typed(const char* text)
{
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    std::strncpy(e.text.text, text, sizeof e.text.text - 1);
    return e;
}

SDL_Event key(SDL_Keycode sym, Uint16 mod = 0)
{
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = sym;
    e.key.keysym.mod = mod;
    return e;
}

class TextEntryTest : public OnlineFolderTest
{
protected:
    void SetUp() override
    {
        OnlineFolderTest::SetUp();
        // The driver is chosen when the video subsystem starts, so the variable must be set before
        // that. SDL's clipboard, used by the paste test, needs the subsystem too.
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    }
    void TearDown() override
    {
        // Taken down in reverse order: the client goes while SDL video still runs.
        m_live.reset();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        OnlineFolderTest::TearDown();
    }
    char m_token[128] = {};
    std::unique_ptr<CQMLive> m_live;
};
} // namespace

// The limit counts bytes, not characters, and an insertion that would pass it is refused whole
// instead of being cut.
TEST_F(TextEntryTest, LimitCountsTheWholeTextAndDeletingAlwaysWorks)
{
    CTextInput input(16, false);
    SDL_Rect place{0, 0, 100, 20};
    input.becomeFirstResponder(place);
    EXPECT_TRUE(CTextInput::dispatch(typed("0123456789abcdef")));
    EXPECT_EQ(input.text(), "0123456789abcdef");
    CTextInput::dispatch(typed("x"));
    EXPECT_EQ(input.text(), "0123456789abcdef");
    CTextInput::dispatch(key(SDLK_BACKSPACE));
    // This is one character but two bytes: 15 + 2 = 17 is over the limit of 16, while the "!"
    // after it gives exactly 16.
    CTextInput::dispatch(typed("\xc3\xa9"));
    EXPECT_EQ(input.text(), "0123456789abcde");
    CTextInput::dispatch(typed("!"));
    EXPECT_EQ(input.text(), "0123456789abcde!");

    // A pasted text that does not fit beside the whole text is refused.
    input.setText("short");
    // Five bytes are present, so pasting 12 would make 17 and is refused; pasting 5 makes 10 and
    // fits.
    SDL_SetClipboardText("0123456789ab");
    CTextInput::dispatch(key(SDLK_v, KMOD_LCTRL));
    EXPECT_EQ(input.text(), "short");
    SDL_SetClipboardText("12345");
    CTextInput::dispatch(key(SDLK_v, KMOD_LCTRL));
    EXPECT_EQ(input.text(), "short12345");

    // Backspace takes a whole character.
    input.setText("a\xc3\xa9");
    CTextInput::dispatch(key(SDLK_BACKSPACE));
    EXPECT_EQ(input.text(), "a");
    input.resignFirstResponder();
    // Without a first responder, dispatch answers false and the text stays as it was.
    EXPECT_FALSE(CTextInput::dispatch(typed("z")));
    EXPECT_EQ(input.text(), "a");
}

TEST_F(TextEntryTest, AcceptedTextIsWholeUtf8WithinTheLimit)
{
    char buffer[17] = "before";
    QMLiveViewController controller(buffer, 16, false, false, 597, 512);
    controller.myInit();
    // These are 17 bytes, and a cut at 16 would split the last character, so it is dropped whole
    // and 15 bytes remain.
    controller.GetInput().setText("abcdefghijklmno\xc3\xa9");
    controller.clickOK();
    EXPECT_STREQ(buffer, "abcdefghijklmno");
    // The last character takes three bytes, so a limit of 4 ends inside it and 5 just holds it.
    EXPECT_EQ(CTextInput::validUtf8Prefix("ab\xe2\x82\xac", 4), "ab");
    EXPECT_EQ(CTextInput::validUtf8Prefix("ab\xe2\x82\xac", 5), "ab\xe2\x82\xac");
    // The prefix ends at the invalid byte, even though a valid letter follows. The literal is
    // split because "\xffb" would be read as one escape.
    EXPECT_EQ(CTextInput::validUtf8Prefix("a\xff"
                                          "b",
                                          3),
              "a");
}

TEST_F(TextEntryTest, BackLeavesTheBufferAsItWasAndReturnAccepts)
{
    m_live = std::make_unique<CQMLive>(nullptr, nullptr, nullptr, 0, m_token, false);
    char buffer[16] = "kept";
    auto* edit = new QMLiveStateEdit(m_live.get(), "Name", buffer, false, 15, false);
    m_live->PushQMLiveState(edit);
    ASSERT_TRUE(edit->GetController().GetInput().isFirstResponder());
    // The typed letters reach the input's own text; back drops that text and gives up the first
    // responder.
    CTextInput::dispatch(typed("zz"));
    edit->OnMenuItemClicked(0);
    EXPECT_STREQ(buffer, "kept");
    EXPECT_EQ(m_live->GetCurState(), nullptr);
    EXPECT_EQ(CTextInput::firstResponder(), nullptr);

    // This entry starts from the buffer's "kept": Backspace leaves "kep", the typed letters make
    // "kepAl", and Return stores it and removes the state.
    auto* again = new QMLiveStateEdit(m_live.get(), "Name", buffer, true, 15, false);
    m_live->PushQMLiveState(again);
    CTextInput::dispatch(key(SDLK_BACKSPACE));
    CTextInput::dispatch(typed("Al"));
    CTextInput::dispatch(key(SDLK_RETURN));
    EXPECT_STREQ(buffer, "kepAl");
    EXPECT_EQ(m_live->GetStateCount(), 0);
    EXPECT_TRUE(again->GetController().IsPassword());
}

TEST_F(TextEntryTest, MultiLineReturnAddsALine)
{
    char buffer[128] = "";
    // The third argument turns on multi-line entry, where Return inserts a newline, so acceptance
    // needs clickOK. The limit of 127 leaves one byte of the buffer for the terminator.
    QMLiveViewController controller(buffer, 127, true, false, 597, 512);
    controller.myInit();
    CTextInput::dispatch(typed("one"));
    CTextInput::dispatch(key(SDLK_RETURN));
    CTextInput::dispatch(typed("two"));
    controller.clickOK();
    EXPECT_STREQ(buffer, "one\ntwo");
}
