// The profile screen against the stand-in web service: the save chain and its checks, the password page, the
// e-mail flag, the avatar picker with photo uploads and custom avatars, failed avatar downloads; and the photo
// library of --photo.
#include "engine/io/CWriteFile.h"
#include "engine/video/CImage.h"
#include "engine/video/CImageWriterJPG.h"
#include "online/CGLImage.h"
#include "online/CQMLiveMessageBox.h"
#include "online/QMLBase64.h"
#include "online/QMLPlatform.h"
#include "online/QMLiveMenu.h"
#include "online/QMLiveMenuItem.h"
#include "online/QMLiveUtil.h"
#include "online/QMLiveStateProfile.h"
#include "online/QMXPlayerUser.h"
#include "platform/CPhotoLibrary.h"
#include "platform/CPngWriter.h"
#include "platform/CSurface.h"
#include "tests/online/SocialScreensTest.h"

namespace
{
// Both arguments are pasted into the JSON unquoted, so avatars must be a complete JSON array and
// faults a complete JSON object. The single account fixes values the tests look for later: uid 77
// and the password secret turn up in the expected request texts.
std::string profileScenario(const std::string& avatars, const std::string& faults = "{}")
{
    return R"({
  "accounts": [{"name": "alice", "password": "secret", "uid": "77", "number": 1234,
                "email": "alice@example.test", "country": "DE", "avatar": "", "stamp": ""}],
  "avatars": )" +
           avatars + R"(,
  "faults": )" +
           faults + "}";
}

//! Stock avatar s1 and n custom avatars c1..cn.
std::string avatars(int custom)
{
    // Each entry is an id, a stamp and a number; the stock avatar alone has a stamp. avatars(2)
    // gives s1, c1, c2, so custom avatar cN sits at list index N.
    std::string list = R"([["s1", "2010-01-01 00:00:00", 0])";
    for (int i = 1; i <= custom; ++i)
        list += ", [\"c" + std::to_string(i) + "\", \"\", 0]";
    return list + "]";
}

//! Width and height of PNG bytes (0 and 0 when they are no PNG).
std::pair<int, int> pngSize(const std::vector<unsigned char>& png)
{
    // A PNG starts with an 8-byte signature, then the header chunk's length and type (4 bytes
    // each), then width and height (4 bytes each). That makes 24 bytes, and testing the size first
    // keeps the compare and both reads inside the vector.
    if (png.size() < 24 || std::memcmp(png.data(), "\x89PNG\r\n\x1a\n", 8) != 0)
        return {0, 0};
    // PNG numbers are stored high byte first: the bytes 0, 0, 0, 64 give 64.
    auto word = [&](size_t at) { return png[at] << 24 | png[at + 1] << 16 | png[at + 2] << 8 | png[at + 3]; };
    return {word(16), word(20)};
}

//! A width x height picture in two colours, written as PNG or JPEG.
void writePicture(const std::string& path, int width, int height, bool jpeg)
{
    if (!jpeg)
    {
        platform::SPicture picture;
        picture.width = width;
        picture.height = height;
        // Four bytes of 0xFF per pixel make an opaque white picture. The loop below steps 8 bytes,
        // which is two pixels, and lowers the red of every second one. A 1 x 1 picture has 4
        // bytes, so only index 0 is touched.
        picture.rgba.assign(static_cast<size_t>(width) * height * 4, 0xFF);
        for (size_t i = 0; i < picture.rgba.size(); i += 8)
            picture.rgba[i] = 0x20;
        std::string error;
        // A failed ASSERT returns from this helper and not from the calling test, and it compiles
        // only in a function that returns void.
        ASSERT_TRUE(platform::CPngWriter::write(picture, path, error)) << error;
        return;
    }
    irr::video::CImage image(irr::video::ECF_A8R8G8B8, irr::core::dimension2d<irr::s32>(width, height));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, irr::video::SColor(255, 200, x % 2 ? 40 : 220, 60));
    irr::io::IWriteFile* file = irr::io::CWriteFile::create(path.c_str(), false);
    ASSERT_NE(file, nullptr);
    EXPECT_TRUE(irr::video::CImageWriterJPG().writeImage(file, &image, 90));
    // Gives up the reference that create handed out, which closes the file, so the complete JPEG
    // is on disk before a photo library reads it.
    file->drop();
}

// The photo callback is a plain function without a context argument, so its calls are counted in a
// variable at file level. A test sets it to 0 before it counts.
int picked = 0;
void onPicked()
{
    ++picked;
}

// Drives the profile screen through touches at screen positions. openProfile must come first: it
// sets m_screen, which the other helpers dereference, and the request count from which sinceOpened
// starts.
class ProfileScreenTest : public SocialScreensTest
{
protected:
    void TearDown() override
    {
        // The photo source and the picture variables are global and outlive the test, so they are
        // reset here; otherwise the next test would start with this one's photo.
        platform::CPhotoLibrary::setSource("");
        // The photo buffer was allocated with new[] and belongs to whoever takes it. Deleting a
        // null pointer does nothing, and clearing the pointer afterwards keeps the next TearDown
        // from freeing it twice.
        delete[] pPicBuf;
        pPicBuf = nullptr;
        iPicLength = 0;
        isAvatarChanged = false;
        SocialScreensTest::TearDown();
    }
    void openProfile()
    {
        top<QMLiveState>()->OnMenuItemClicked(1028);
        // The screen change takes some frames. The cast below is right only once state 1 is on
        // top.
        ASSERT_TRUE(frames([this] { return topState() == 1; }));
        m_screen = top<QMLiveStateProfile>();
        // Taken last, so that requests sent by the login and by opening the screen are not
        // counted.
        m_opened = functions().size();
    }
    //! Requests since the screen opened.
    std::vector<int> sinceOpened() { return functionsSince(m_opened); }
    void pressRect(const qmlive::_TouchRect& r) { press(r.x + r.w / 2, r.y + r.h / 2); }
    void pressMain(int id) { pressRect(m_screen->GetMainMenu()->GetItemById(id)->GetRect()); }
    // Item 1 of the state menu is the go button: it saves on the main page and keeps the selection
    // in the avatar picker.
    void pressGo() { pressRect(m_screen->GetStateMenu()->GetItem(1)->GetRect()); }
    //! The avatar picker, its list and downloads answered, or its first download left unanswered by a silent service.
    void openAvatars(bool silentDownloads = false)
    {
        pressMain(2560);
        // A silent service leaves the first download (function 101) open, so this branch waits for
        // that one request instead of for its answer.
        if (silentDownloads)
            settleSilent(101, 1);
        else
            settle();
        ASSERT_EQ(m_screen->GetSubState(), 2);
    }
    //! A tap on the avatar picker's item (item 0 is the photo entry).
    void tapItem(int item) { stroke(60 + (item / 2) * 76 + 20 * (item / 10) + 28, 101 + 66 * (item % 2) + 28); }

    // Borrowed from the state on top of the stack; the fixture does not delete it. It is set anew
    // each time openProfile runs.
    QMLiveStateProfile* m_screen = nullptr;
    size_t m_opened = 0;
};
} // namespace

// With no field touched, go skips the rename (14), the password (50), the avatar (71) and the
// e-mail (82), asks for the user info (81) and returns to state 3.
TEST_F(ProfileScreenTest, SavingWithNothingChangedAsksOnlyForTheUserInfo)
{
    ASSERT_NO_FATAL_FAILURE(startLoggedIn(profileScenario(avatars(2))));
    ASSERT_NO_FATAL_FAILURE(openProfile());
    pressGo();
    ASSERT_TRUE(frames([this] { return topState() == 3; }));
    // Only the user info; what follows is the main menu's own refresh on its return.
    const std::vector<int> sent = sinceOpened();
    // Must stop the test when nothing was sent, because the next line reads the first element.
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent[0], 81);
    for (int function : {14, 50, 71, 82})
        EXPECT_EQ(std::count(sent.begin(), sent.end(), function), 0) << function;
}

// Changes three things at once and checks that one press of go sends them as a fixed chain, then
// that the stored login, the terms record and the avatar image have followed.
TEST_F(ProfileScreenTest, SavingANewNameEmailAndAvatarRunsTheChainAndRenewsTheChatLogin)
{
    ASSERT_NO_FATAL_FAILURE(startLoggedIn(profileScenario(avatars(3))));
    // The terms record is filed under the user name. It has to exist before the rename, or there
    // would be nothing to carry over to alice2.
    writeDoc("gctime_alice", {'V', '7', 0});
    ASSERT_NO_FATAL_FAILURE(openProfile());
    ASSERT_NO_FATAL_FAILURE(openAvatars());
    // One request for the list (103), then one download (101) for each of its four entries: s1,
    // c1, c2 and c3.
    EXPECT_EQ(sinceOpened(), (std::vector<int>{103, 101, 101, 101, 101}));
    EXPECT_EQ(requestsOf(101)[0], "|d|s1|") << "a stock avatar is asked for by the id before its stamp";

    // Avatar c1 (list entry 1, item 2) flies to the preview; go keeps it.
    tapItem(2);
    // Tapping an avatar starts a flight to the preview, and flyingItem is negative again when it
    // ends. The selection is read after that.
    ASSERT_TRUE(frames([this] { return m_screen->GetGrid().flyingItem < 0; }));
    // The selection counts picker items, where item 0 is the photo entry, while GetAvatarIndex
    // counts list entries. That is why c1 is 2 here and 1 further down.
    EXPECT_EQ(m_screen->GetGrid().selection, 2);
    EXPECT_EQ(m_screen->GetSelectionId(), "c1");
    pressGo();
    // The first go only leaves the picker for the main page. Nothing is saved until go is pressed
    // there.
    ASSERT_EQ(m_screen->GetSubState(), 1);
    EXPECT_EQ(m_screen->GetAvatarIndex(), 1);
    // The main page shows the chosen avatar at (23, 28) in 92 x 92: c1's colour (148 * 67, 148 * 151, 148 * 31).
    EXPECT_EQ(at(23 * 1024 / 480 + 98, 28 * 768 / 320 + 98), 0xBC4CECu);

    std::strcpy(m_screen->GetUserNameField(), "alice2");
    std::strcpy(m_screen->GetEmailField(), "new@example.test");
    // Everything sent so far, picker traffic included, is cut off by this count, so the comparison
    // begins with the first request of the save.
    const size_t before = functions().size();
    pressGo();
    ASSERT_TRUE(frames([this] { return topState() == 3; }));
    std::vector<std::string> sent = texts();
    sent.erase(sent.begin(), sent.begin() + static_cast<std::ptrdiff_t>(before));
    // The chain; the main menu's own refresh on its return may already follow it.
    if (sent.size() > 4)
        sent.resize(4);
    // The rename goes first and still logs in with the old name, giving the new one in nu. The
    // later steps identify the account by uid 77. The user info comes last, after all the changes.
    EXPECT_EQ(sent, (std::vector<std::string>{
                        "f|14|i|1042|u|alice|p|secret|nu|alice2|o|1|",
                        "f|82|i|1042|u|77|email|new@example.test|email_flag|0|country|DE|",
                        "f|71|i|1042|u|77|d|c1|",
                        "f|81|i|1042|u|77|",
                    }));
    EXPECT_STREQ(QMLiveState::m_gl_user->getUserName(), "alice2");
    char name[16] = {};
    char password[16] = {};
    int stamp = 0;
    // The login kept on the device must take the new name and keep the password, or the next
    // automatic login would use a name the service no longer knows.
    ASSERT_EQ(CQMLive::ReadUserInfo(name, sizeof name, password, sizeof password, &stamp), 1);
    EXPECT_STREQ(name, "alice2");
    EXPECT_STREQ(password, "secret");
    // The accepted terms follow the name; the old record keeps its first byte.
    EXPECT_EQ(readDoc("gctime_alice2"), (std::vector<unsigned char>{'V', '7', 0}));
    EXPECT_EQ(readDoc("gctime_alice"), (std::vector<unsigned char>{'V'}));
    ASSERT_NE(g_pAvatarImage, nullptr);
    EXPECT_EQ(g_pAvatarImage->compare(0, 4, "\x89PNG"), 0);
}

// Each bad input must open a message box with its own text, and no request may leave the screen in
// any of the cases.
TEST_F(ProfileScreenTest, TheMainPageIsCheckedBeforeAnythingIsSent)
{
    ASSERT_NO_FATAL_FAILURE(startLoggedIn(profileScenario(avatars(1))));
    ASSERT_NO_FATAL_FAILURE(openProfile());
    // The rows also pin the order of the checks: with both fields empty the answer is 46, the
    // missing name, and not 54, the missing e-mail. The characters of the name are judged with a
    // valid e-mail in place.
    const struct
    {
        const char* name;
        const char* email;
        int code;
    } cases[] = {{"", "", 46},         {"", "a@b", 46},      {"bob", "", 54},
                 {"bob", "a b@c", 55}, {"b b", "a@b", 1003}, {"bob!", "a@b", 1003}};
    for (const auto& c : cases)
    {
        std::strcpy(m_screen->GetUserNameField(), c.name);
        std::strcpy(m_screen->GetEmailField(), c.email);
        pressGo();
        EXPECT_EQ(m_screen->GetSubState(), 8) << c.name << " / " << c.email;
        EXPECT_STREQ(m_screen->GetMessageBox()->GetText(), QMLiveState::GetErrorString(c.code)) << c.code;
        // A tap closes the box. Without it the next round would press go while the box is still
        // open.
        stroke(240, 160);
        EXPECT_EQ(m_screen->GetSubState(), 1);
    }
    EXPECT_TRUE(sinceOpened().empty());
}

TEST_F(ProfileScreenTest, AFailureWhileABoxShowsKeepsThePageUnderIt)
{
    ASSERT_NO_FATAL_FAILURE(startLoggedIn(profileScenario(avatars(1))));
    ASSERT_NO_FATAL_FAILURE(openProfile());
    // An empty name is the quickest way to get a box without sending a request.
    m_screen->GetUserNameField()[0] = 0;
    pressGo();
    ASSERT_EQ(m_screen->GetSubState(), 8);
    // A late failure arrives while the box shows: its box replaces the first and closes to the main page.
    m_screen->OnRequestFailure(82, 5);
    EXPECT_EQ(m_screen->GetSubState(), 8);
    // The page to return to must stay 1. Had the second box stored the sub-state it found, 8,
    // closing it would lead back to a box instead of the main page.
    EXPECT_EQ(m_screen->GetPreviousSubState(), 1);
    EXPECT_STREQ(m_screen->GetMessageBox()->GetText(), QMLiveState::GetErrorString(5));
    stroke(240, 160);
    EXPECT_EQ(m_screen->GetSubState(), 1);
}

// Goes through the checks of the password page in one session and ends with the one change that is
// really sent.
TEST_F(ProfileScreenTest, ThePasswordPage)
{
    ASSERT_NO_FATAL_FAILURE(startLoggedIn(profileScenario(avatars(1))));
    ASSERT_NO_FATAL_FAILURE(openProfile());
    // The order matters: the last row changes the password, after which secret would no longer
    // pass as the old one. In the row before it, the new password equals the old, so the success
    // text appears although nothing is sent.
    const struct
    {
        const char* old;
        const char* fresh;
        const char* repeated;
        const char* text;
        bool sent;
    } cases[] = {
        {"", "x", "x", QMLiveState::GetErrorString(1001), false},
        {"wrong", "x", "x", text(144), false},
        {"secret", "", "", QMLiveState::GetErrorString(1002), false},
        {"secret", "a b", "a b", QMLiveState::GetErrorString(1003), false},
        {"secret", "abc", "abd", QMLiveState::GetErrorString(1000), false},
        {"secret", "secret", "secret", text(193), false},
        {"secret", "newpw1", "newpw1", text(193), true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::string(c.old) + " " + c.fresh + " " + c.repeated);
        // A rejected input returns to the password page when its box closes, so the menu entry is
        // pressed only if that page is not already showing.
        if (m_screen->GetSubState() != 4)
            pressMain(2564);
        ASSERT_EQ(m_screen->GetSubState(), 4);
        std::strcpy(m_screen->GetOldPasswordField(), c.old);
        std::strcpy(m_screen->GetNewPasswordField(), c.fresh);
        std::strcpy(m_screen->GetRepeatedPasswordField(), c.repeated);
        const size_t before = sinceOpened().size();
        // Submits the page with a press at (424, 296). settle then lets the answer of a sent
        // request arrive before the box is examined.
        press(368 + 56, 277 + 19);
        settle();
        ASSERT_EQ(m_screen->GetSubState(), 8);
        EXPECT_STREQ(m_screen->GetMessageBox()->GetText(), c.text);
        EXPECT_EQ(sinceOpened().size() - before, c.sent ? 1u : 0u);
        stroke(240, 160);
    }
    const std::vector<std::string> sent = texts();
    // The request carries the old password in p and the new one twice, in np and vp. The whole log
    // is searched because the place of this request in it does not matter.
    EXPECT_NE(std::find(sent.begin(), sent.end(), "f|50|i|1042|u|alice|p|secret|np|newpw1|vp|newpw1|"), sent.end());
    EXPECT_STREQ(QMLiveState::m_gl_user->getPassword(), "newpw1");
    EXPECT_EQ(m_screen->GetSubState(), 1);
    EXPECT_TRUE(m_screen->GetStateMenu()->GetItem(1)->IsVisible());
}

TEST_F(ProfileScreenTest, TheEmailFlagNeedsAnEmail)
{
    ASSERT_NO_FATAL_FAILURE(startLoggedIn(profileScenario(avatars(1))));
    ASSERT_NO_FATAL_FAILURE(openProfile());
    // The steps build on each other. Without an e-mail a press leaves the flag off; with one,
    // presses switch it on, off and on. The last step presses nothing: emptying the field is
    // enough to clear the flag within a frame.
    const struct
    {
        const char* email;
        bool press;
        bool flag;
    } steps[] = {{"", true, false}, {"a@b", true, true}, {"a@b", true, false}, {"a@b", true, true}, {"", false, false}};
    for (const auto& s : steps)
    {
        std::strcpy(m_screen->GetEmailField(), s.email);
        if (s.press)
            pressMain(2565);
        else
            frame();
        EXPECT_EQ(m_screen->GetEmailFlag(), s.flag) << s.email;
    }
}

// With ten custom avatars a new photo has to replace one, after a question. With nine it is
// uploaded straight away.
TEST_F(ProfileScreenTest, APhotoWithTenCustomAvatarsReplacesOne)
{
    // The source is 100 x 40, so a result of 64 x 64 proves that the photo was scaled and not just
    // passed through.
    writePicture((documents() / "photo.png").string(), 100, 40, false);
    platform::CPhotoLibrary::setSource((documents() / "photo.png").string());
    // In the expected requests 102 deletes an avatar, 71 uploads the photo, 103 reads the list
    // again and 101 downloads an avatar. A refused question sends none of them.
    const struct
    {
        int custom;
        const char* answer; // "accept", "refuse" or "" (no question)
        std::vector<int> requests;
        int subState;
    } cases[] = {
        {10, "accept", {102, 71, 103, 101}, 2},
        {10, "refuse", {}, 2},
        {9, "", {71, 103, 101}, 2},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.custom) + " " + c.answer);
        // Each case downloads its avatars afresh (the stand-in names a new avatar the same in every case).
        for (const auto& entry : std::filesystem::directory_iterator(documents()))
            if (entry.path().extension() == ".png" && entry.path().filename() != "photo.png")
                std::filesystem::remove(entry.path());
        ASSERT_NO_FATAL_FAILURE(startLoggedIn(profileScenario(avatars(c.custom))));
        ASSERT_NO_FATAL_FAILURE(openProfile());
        ASSERT_NO_FATAL_FAILURE(openAvatars());
        const size_t before = functions().size();
        // Item 0 lies at x = 60 + 28 = 88 and y = 101 + 28 = 129.
        tapItem(0);
        frame();
        // Must hold before the next line builds a vector from this pointer and its length.
        ASSERT_NE(pPicBuf, nullptr);
        EXPECT_EQ(pngSize(std::vector<unsigned char>(pPicBuf, pPicBuf + iPicLength)), std::make_pair(64, 64));
        if (*c.answer)
        {
            ASSERT_EQ(m_screen->GetSubState(), 5);
            EXPECT_STREQ(m_screen->GetMessageBox()->GetText(), text(217));
            // The two rectangles are the answers of the question box. pressRect aims at their
            // centres: (307, 189) accepts and (172, 189) refuses.
            pressRect(std::strcmp(c.answer, "accept") == 0 ? qmlive::_TouchRect{276, 167, 63, 45}
                                                           : qmlive::_TouchRect{141, 167, 63, 45});
            if (std::strcmp(c.answer, "accept") == 0)
            {
                ASSERT_EQ(m_screen->GetSubState(), 6);
                // The first custom avatar of the replacement grid.
                EXPECT_EQ(m_screen->ReplacementEntry(0), 1);
                // Taps the first cell of the replacement grid. That grid leaves out the stock
                // avatar, so the cell holds list entry 1, which is c1, the avatar the delete
                // request must name.
                stroke(60 + 28, 100 + 28);
            }
        }
        else
        {
            ASSERT_EQ(m_screen->GetSubState(), 8);
            EXPECT_STREQ(m_screen->GetMessageBox()->GetText(), (std::string("\n") + text(213)).c_str());
            // Closes the notice about the photo, so that the sub-state can return to the picker.
            stroke(240, 160);
        }
        settle();
        // One 101 at the end is enough: the other avatars were cached when the picker opened, and
        // only the uploaded one is new.
        EXPECT_EQ(functionsSince(before), c.requests);
        EXPECT_EQ(m_screen->GetSubState(), c.subState);
        // Both uploads end with 11 entries, s1 and ten custom avatars: 10 + 1 after a replacement,
        // since one was deleted, and 9 + 2 after a plain addition.
        if (!c.requests.empty())
        {
            if (c.requests[0] == 102)
            {
                EXPECT_EQ(requestsOf(102).back(), "|d|c1|");
            }
            const std::string upload = requestsOf(71).back();
            ASSERT_EQ(upload.compare(0, 4, "|d|\""), 0) << upload;
            char* bytes = nullptr;
            int size = 0;
            // Cuts the four leading characters and the closing bar. An upload of 9 characters such
            // as |d|"QUJD| leaves substr(4, 4), which is QUJD.
            const std::string b64 = upload.substr(4, upload.size() - 5);
            // The decoder allocates the output and sets both bytes and size; the caller frees it
            // with delete[].
            qmlive::base64_decode(b64.c_str(), static_cast<int>(b64.size()), bytes, size);
            EXPECT_EQ(pngSize(std::vector<unsigned char>(bytes, bytes + size)), std::make_pair(64, 64));
            delete[] bytes;
            // The new custom avatar is in the list again, the replaced one gone.
            EXPECT_EQ(m_screen->GetAvatarCount(), c.custom + (c.requests[0] == 102 ? 1 : 2));
        }
        else
        {
            EXPECT_EQ(pPicBuf, nullptr) << "a refused photo is dropped";
        }
    }
}

TEST_F(ProfileScreenTest, ThePhotoEntrySharesTheFirstPage)
{
    // 9 avatars fill one page, 10 need two (items 0 to 10).
    for (const auto& c : {std::make_pair(8, 1), std::make_pair(9, 2)})
    {
        ASSERT_NO_FATAL_FAILURE(startLoggedIn(profileScenario(avatars(c.first))));
        ASSERT_NO_FATAL_FAILURE(openProfile());
        ASSERT_NO_FATAL_FAILURE(openAvatars());
        // The two extra items are the stock avatar and the photo entry.
        EXPECT_EQ(m_screen->GetGrid().items, c.first + 2);
        // A page holds ten items in five columns of two. Eight custom avatars make 10 items and
        // one page; nine make 11 and need a second.
        EXPECT_EQ(m_screen->GetGrid().pages, c.second) << c.first + 1 << " avatars";
    }
}

TEST_F(ProfileScreenTest, StockAndCurrentAvatarsCannotBeDeleted)
{
    ASSERT_NO_FATAL_FAILURE(startLoggedIn(profileScenario(avatars(2))));
    ASSERT_NO_FATAL_FAILURE(openProfile());
    ASSERT_NO_FATAL_FAILURE(openAvatars());
    // A long press turns delete mode on.
    touch(88 + 76, 129, true);
    // The finger rests at (164, 129), the spot that tapItem(2) hits: 60 + 76 + 28 and 101 + 28. It
    // has to stay down through these frames, because a short tap would select the avatar.
    frame(22);
    touch(88 + 76, 129, false);
    ASSERT_TRUE(m_screen->GetGrid().deleteMode);
    // In delete mode a tap on a stock avatar is ignored: no question appears and the picker stays.
    tapItem(1); // s1: a stock avatar
    EXPECT_EQ(m_screen->GetSubState(), 2);
    tapItem(2); // c1
    ASSERT_EQ(m_screen->GetSubState(), 5);
    EXPECT_STREQ(m_screen->GetMessageBox()->GetText(), text(216));
    const size_t before = functions().size();
    pressRect(qmlive::_TouchRect{276, 167, 63, 45});
    settle();
    // The list is read again after the deletion, but nothing is downloaded, since the pictures of
    // s1 and c2 are already there.
    EXPECT_EQ(functionsSince(before), (std::vector<int>{102, 103}));
    EXPECT_EQ(m_screen->GetAvatarCount(), 2);
}

TEST_F(ProfileScreenTest, FailedAvatarDownloadsAreNotAskedForEver)
{
    // When the service answers with an error, each of the three avatars is asked for once. When it
    // stays silent, s1 is asked for, times out and is asked for again, which makes 2 requests, and
    // no picture is settled yet.
    const struct
    {
        const char* faults;
        size_t requests;
        bool empty;
    } cases[] = {{R"({"101": {"error": 5}})", 3, true}, {R"({"101": {"silent": true}})", 2, false}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.faults);
        ASSERT_NO_FATAL_FAILURE(startLoggedIn(profileScenario(avatars(2), c.faults)));
        ASSERT_NO_FATAL_FAILURE(openProfile());
        ASSERT_NO_FATAL_FAILURE(openAvatars(!c.empty));
        if (!c.empty)
        {
            // Moves the test clock past the request time-out without waiting in real time.
            m_clock.clock().advance(18001);
            settleSilent(101, 2);
            // A time-out asks for the same avatar again.
            EXPECT_EQ(requestsOf(101), (std::vector<std::string>{"|d|s1|", "|d|s1|"}));
        }
        EXPECT_EQ(requestsOf(101).size(), c.requests);
        EXPECT_EQ(m_screen->GetSubState(), 2) << "no box for a failed download";
        // Runs for the error case alone. A picture that exists but is null marks a failed entry as
        // done, and that is what stops further requests for it.
        for (int i = 0; i < m_screen->GetAvatarCount() && c.empty; ++i)
        {
            ASSERT_NE(m_screen->GetAvatarPicture(i), nullptr);
            EXPECT_TRUE(m_screen->GetAvatarPicture(i)->IsNull());
        }
    }
}

TEST_F(OnlineFolderTest, PhotoLibraryDeliversA64By64Png)
{
    // available is the return value, which says that the library could be opened; delivered says
    // whether the callback ran. The garbage and missing files show the difference: the library
    // opens, but no picture comes.
    const struct
    {
        const char* file;
        int width, height;
        bool jpeg;
        bool garbage;
        bool available;
        bool delivered;
    } cases[] = {
        {"", 0, 0, false, false, false, false},          {"wide.png", 100, 40, false, false, true, true},
        {"big.jpg", 300, 200, true, false, true, true},  {"tiny.png", 1, 1, false, false, true, true},
        {"garbage.png", 0, 0, false, true, true, false}, {"missing.png", 0, 0, false, false, true, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.file);
        // An empty name must stay an empty path; joined to the folder it would name the folder
        // itself.
        const std::string path = *c.file ? (documents() / c.file).string() : "";
        if (c.width > 0)
            writePicture(path, c.width, c.height, c.jpeg);
        if (c.garbage)
            writeDoc(c.file, {'n', 'o', 't', ' ', 'a', ' ', 'p', 'i', 'c'});
        platform::CPhotoLibrary::setSource(path);
        // Has to start as null, because the cases without a delivery check that it was left alone.
        unsigned char* buffer = nullptr;
        int length = 0;
        picked = 0;
        EXPECT_EQ(ShowPhotoLibrary(&buffer, &length, onPicked), c.available);
        EXPECT_EQ(picked, c.delivered ? 1 : 0);
        if (c.delivered)
            EXPECT_EQ(pngSize(std::vector<unsigned char>(buffer, buffer + length)), std::make_pair(64, 64));
        else
            EXPECT_EQ(buffer, nullptr);
        delete[] buffer;
    }
    // This test does not use the profile fixture, whose TearDown resets the source, so it has to
    // do that itself.
    platform::CPhotoLibrary::setSource("");
}

TEST_F(OnlineFolderTest, PhotoPickerScalesAndEncodesAndAnEndWithoutAPictureDeliversNothing)
{
    platform::CPhotoLibrary::setSource("");
    // Without a source the picker does not start and reports false.
    EXPECT_FALSE(QMLiveUtil::startPhotoLibraryPiker(nullptr));

    irr::video::CImage picture(irr::video::ECF_A8R8G8B8, irr::core::dimension2d<irr::s32>(4, 2));
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x)
            picture.setPixel(x, y, x < 2 ? irr::video::SColor(255, 200, 0, 0) : irr::video::SColor(255, 0, 0, 100));
    // Halving 4 x 2 to 2 x 1 turns each 2 x 2 block into one pixel. Each block has a single
    // colour, so the expected values are exact.
    const platform::SPicture small = QMLiveUtil::ResizeImage(&picture, 2, 1);
    ASSERT_EQ(small.rgba.size(), 8u);
    EXPECT_EQ(small.rgba[0], 200);
    // Four bytes per pixel: index 6 is byte 2, the blue one, of the second pixel.
    EXPECT_EQ(small.rgba[6], 100);
    unsigned char* buffer = nullptr;
    int length = 0;
    ASSERT_TRUE(QMLiveUtil::UIImageToPNGBuffer(small, &buffer, &length));
    EXPECT_EQ(pngSize(std::vector<unsigned char>(buffer, buffer + length)), std::make_pair(2, 1));
    delete[] buffer;

    // A picker ended without a picture calls nobody and a later end finds no buffer waiting.
    buffer = nullptr;
    picked = 0;
    platform::CPhotoLibrary::setSource((documents() / "none.png").string());
    // The file does not exist, so the call succeeds but delivers nothing.
    EXPECT_TRUE(ShowPhotoLibrary(&buffer, &length, onPicked));
    MyEndPhotoLibrary();
    // Offers a real picture after the picker has ended. Neither the callback nor the caller's
    // buffer may be reached any more.
    EndPhotoLibrary(&picture);
    EXPECT_EQ(picked, 0);
    EXPECT_EQ(buffer, nullptr);
    platform::CPhotoLibrary::setSource("");
}

TEST_F(ProfileScreenTest, AQuickFlingTurnsThePageASlowDragOnlyPastHalfTheWidth)
{
    ASSERT_NO_FATAL_FAILURE(startLoggedIn(profileScenario(avatars(10))));
    ASSERT_NO_FATAL_FAILURE(openProfile());
    ASSERT_NO_FATAL_FAILURE(openAvatars());
    ASSERT_EQ(m_screen->GetGrid().pages, 2);
    // still is the number of extra touches at the end point before the finger lifts; with 3 the
    // movement has died down, with 0 it counts as a fling. Each row starts on the page the row
    // before left: 0, 0, 1, 1, 0.
    const struct
    {
        const char* what;
        int from, to;
        int still;
        int page;
    } drags[] = {
        {"slow drag of 50 to the left", 300, 250, 3, 0},          {"fling of 50 to the left", 300, 250, 0, 1},
        {"slow drag of 170 to the right", 100, 270, 3, 1},        {"slow drag of 190 to the right", 100, 290, 3, 0},
        {"fling to the right on the first page", 100, 150, 0, 0},
    };
    for (const auto& d : drags)
    {
        // Both ends of the drag are touched at the same height, so the movement is purely
        // horizontal.
        touch(d.from, 150, true);
        touch(d.to, 150, true);
        touch(d.to, 150, true);
        for (int i = 0; i < d.still; ++i)
            touch(d.to, 150, true);
        touch(d.to, 150, false);
        EXPECT_EQ(m_screen->GetGrid().page, d.page) << d.what;
        // Waits until the grid has glided into place, 400 units per page, so page 1 rests at -400.
        // A drag begun earlier would start from a moving grid.
        ASSERT_TRUE(frames([this] { return m_screen->GetGrid().offset == -m_screen->GetGrid().page * 400; })) << d.what;
    }
}
