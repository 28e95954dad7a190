// The chat room screen drawn on Mesa: a message's colour prefix picks its text colour, a bad prefix shows the whole
// text in colour 0.
#include "online/CQMLive.h"
#include "online/QMLiveStateChat.h"
#include "online/QMXPlayerChat.h"
#include "online/QMXPlayerChatRoom.h"
#include "online/QMXPlayerUser.h"
#include "tests/online/ChatScreenSetup.h"
#include "tests/online/OnlineScreenFixture.h"

#include <cstdlib>
#include <cstring>

namespace
{
//! Pixels of the whole drawing within 3 of a colour (0xAARRGGBB).
int pixelsOf(const std::vector<unsigned char>& rgba, unsigned color)
{
    int count = 0;
    for (size_t i = 0; i + 3 < rgba.size(); i += 4)
        count += std::abs(rgba[i] - static_cast<int>((color >> 16) & 0xFF)) <= 3 &&
                 std::abs(rgba[i + 1] - static_cast<int>((color >> 8) & 0xFF)) <= 3 &&
                 std::abs(rgba[i + 2] - static_cast<int>(color & 0xFF)) <= 3;
    return count;
}

class ChatDrawTest : public OnlineScreenTest
{
};

TEST_F(ChatDrawTest, TheColourPrefixPicksTheTextColour)
{
    const struct
    {
        const char* text; // null: the opening notice alone
        bool colour3;
        bool moreColour0;
    } cases[] = {{nullptr, false, false}, {"\\3\\hello", true, false}, {"\\9\\xyz", false, true},
                 {"\\3hello", false, true}};
    int baseline = -1;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.text ? c.text : "none");
        CQMLive client(nullptr, nullptr, nullptr, 0, nullptr, false);
        client.Update(); // the login screen at the bottom
        SignInAsBob(client);
        QMLiveStateChat* chat = OpenChatAsBob(client, "1-bob");
        chat->OnChatRoomConfigResult("1-bob@", true);
        if (c.text)
            chat->OnChatRoomMessage(chat->GetCurRoom()->GetAddress(), "alice", c.text);
        client.Update();
        const std::vector<unsigned char> rgba = allPixels();
        const int c3 = pixelsOf(rgba, g_chatColor[3]);
        const int c0 = pixelsOf(rgba, g_chatColor[0]);
        if (!c.text)
        {
            baseline = c0;
            EXPECT_GT(c0, 0) << "the opening notice is drawn in colour 0";
        }
        EXPECT_EQ(c3 > 0, c.colour3) << c3;
        if (c.text)
        {
            EXPECT_EQ(c0 > baseline, c.moreColour0) << c0 << " against " << baseline;
        }
    }
}
} // namespace
