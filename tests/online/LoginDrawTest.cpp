// The front object drawing the login screen on a headless Mesa context from the content builder's picture pack:
// the form's layers and buttons, and the error box over the dimmed form.
#include "online/CGLImage.h"
#include "online/CQMLive.h"
#include "online/CQMLiveASprite.h"
#include "online/CQMLiveFont.h"
#include "online/QMLiveMenu.h"
#include "online/QMLiveStateEdit.h"
#include "online/QMLiveStateLogin.h"
#include "tests/online/OnlineScreenFixture.h"
#include "tools/content/CDemoOnline.h"
#include "tools/content/COnlineFontWriter.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

namespace
{
using content::CDemoOnline;
using LoginDrawTest = OnlineScreenTest;
} // namespace

TEST_F(LoginDrawTest, LoginFormThenTheErrorBox)
{
    CQMLive client(nullptr, nullptr, nullptr, 0, nullptr, false);
    EXPECT_FALSE(client.Update());
    ASSERT_EQ(client.GetStateCount(), 1);
    auto* login = static_cast<QMLiveStateLogin*>(client.GetStateSlot(1));
    ASSERT_EQ(login->GetSubState(), QMLiveStateLogin::OSS_LOGIN);
    ASSERT_NE(login->GetLoginMenu(), nullptr);

    // Background, the two fields and the log-in button where the layout puts them.
    EXPECT_EQ(at(5, 5), rgb(CDemoOnline::kBackground));
    EXPECT_EQ(at(58 * 1024 / 480 + 20, 100 * 768 / 320), rgb(CDemoOnline::kField));
    EXPECT_EQ(at(58 * 1024 / 480 + 20, 160 * 768 / 320), rgb(CDemoOnline::kField));
    EXPECT_EQ(at(180 * 1024 / 480, 256 * 768 / 320), rgb(CDemoOnline::kButton));
    EXPECT_EQ(at(250 * 1024 / 480, 240 * 768 / 320), rgb(CDemoOnline::kBackground));

    // Logging in with empty fields shows error 46 in the box over the dimmed form.
    login->OnMenuItemClicked(256);
    EXPECT_EQ(login->GetSubState(), QMLiveStateLogin::OSS_MESSAGEBOX);
    EXPECT_EQ(login->GetErrorCode(), 46);
    client.Update();
    const uint32_t dimmed = at(5, 5);
    EXPECT_TRUE(near(dimmed, (rgb(CDemoOnline::kBackground) >> 1) & 0x7F7F7F, 2)) << std::hex << dimmed;
    EXPECT_EQ(at(512, 384), rgb(CDemoOnline::kDialog));
    // The box's text (white glyphs) lies in its lower part, its title near its top.
    EXPECT_GT(whitePixels(99 * 1024 / 480, 150 * 768 / 320, 280 * 1024 / 480, 60), 10);
    EXPECT_GT(whitePixels(139 * 1024 / 480, 99 * 768 / 320, 200, 40), 3);
    // The button outside the box is dimmed too.
    const uint32_t button = at(250 * 1024 / 480, 300 * 768 / 320);
    EXPECT_TRUE(near(button, (rgb(CDemoOnline::kButton) >> 1) & 0x7F7F7F, 2)) << std::hex << button;
}

TEST_F(LoginDrawTest, TextEntryFieldWithCaret)
{
    CQMLive client(nullptr, nullptr, nullptr, 0, nullptr, false);
    client.Update();
    auto* login = static_cast<QMLiveStateLogin*>(client.GetStateSlot(1));
    login->OnMenuItemClicked(259); // the user name field opens the text entry
    ASSERT_EQ(client.GetStateCount(), 2);
    auto* edit = static_cast<QMLiveStateEdit*>(client.GetCurState());
    ASSERT_EQ(edit->State(), 7);
    ASSERT_NE(edit->GetMenu(), nullptr);
    EXPECT_EQ(edit->GetMenu()->GetCount(), 2);
    client.Update();

    const SDL_Rect place = edit->GetController().GetPlace();
    // The white box over the background, the caret near its left end (nothing typed yet).
    EXPECT_EQ(at(place.x + place.w - 5, place.y + 3), 0xFFFFFFu);
    EXPECT_EQ(at(place.x - 3, place.y + 3), rgb(CDemoOnline::kBackground));
    const int caretX = (place.x + 8) * 480 / 1024 * 1024 / 480 + 2;
    EXPECT_EQ(at(caretX + 1, place.y + place.h / 2), 0u);
    EXPECT_EQ(at(caretX + 10, place.y + place.h / 2), 0xFFFFFFu);

    // Back pops the entry with the buffer untouched; the login form shows again.
    edit->OnMenuItemClicked(0);
    client.Update();
    EXPECT_EQ(client.GetStateCount(), 1);
    EXPECT_EQ(at(place.x + place.w - 5, place.y + 3), rgb(CDemoOnline::kBackground));
}

TEST_F(LoginDrawTest, FontsShareOneSheetWithEveryGlyph)
{
    CQMLive client(nullptr, nullptr, nullptr, 0, nullptr, false);
    client.Update();
    CQMLiveFont* first = client.GetFont(0);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetCharSpacing(), -2);
    EXPECT_EQ(client.GetFont(7)->GetCharSpacing(), -4);
    for (int i = 0; i < 14; ++i)
    {
        CQMLiveASprite* bank = client.GetFont(i)->GetSprite();
        ASSERT_NE(bank, nullptr);
        EXPECT_EQ(bank->GetFrameModuleCount(0), content::COnlineFontWriter::kGlyphs) << i;
        EXPECT_GT(bank->GetFrameModuleWidth(0, 'W' - 32), bank->GetFrameModuleWidth(0, 'i' - 32)) << i;
        EXPECT_EQ(bank->GetImage(), first->GetSprite()->GetImage()) << i;
    }
    EXPECT_FALSE(first->GetSprite()->GetImage()->IsNull());
    EXPECT_EQ(first->GetSprite()->GetImage()->GetWidth(), 1024);
}
