// The avatar list both list screens share: one download at a time in list order, time-outs asked again, replies for
// entries the list no longer holds, and the second look into the cache.
#include "online/CGLImage.h"
#include "online/QMLBase64.h"
#include "online/QMLiveAvatarList.h"
#include "online/QMLiveState.h"
#include "online/QMXPlayerUser.h"
#include "online/SSEncDec.h"
#include "platform/CPngWriter.h"
#include "platform/CSurface.h"
#include "tests/online/OnlineFixture.h"
#include "tests/online/OnlineGLFixture.h"

#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace
{
// The avatar list asks for its ids through a plain function pointer, so they live at file level,
// where a test can swap them while a download is out.
std::vector<std::string> g_avatarListIds;

const char* avatarListIdOf(int i)
{
    // Null means past the end, which differs from an empty id of an entry that exists. The index
    // must not be negative. The pointer is valid until the vector changes.
    return i < static_cast<int>(g_avatarListIds.size()) ? g_avatarListIds[static_cast<size_t>(i)].c_str() : nullptr;
}

class AvatarListTest : public OnlineGLFixtureOn<OnlineFolderTest>
{
protected:
    void SetUp() override
    {
        OnlineGLFixtureOn<OnlineFolderTest>::SetUp();
        // A failed ASSERT in the base SetUp returns only from that function, so without this check
        // the setup would go on with a broken fixture.
        if (HasFatalFailure())
            return;
        // No web service: requests are built and wait, so the last one built tells what was asked.
        std::ofstream(std::string(g_qmlResourcePath) + "oconf.bar") << "QGI: 1\n";
        // The global pointer only borrows the user, which m_user owns. It must be free beforehand,
        // as TearDown sets it to null and does not restore an earlier value.
        ASSERT_EQ(QMLiveState::m_gl_user, nullptr);
        m_user = std::make_unique<qmlive::QMXPlayerUser>();
        QMLiveState::m_gl_user = m_user.get();
        g_avatarListIds = {"c1", "", "c3"};
    }
    void TearDown() override
    {
        // Cleared before the user is destroyed, so that the global does not point to a deleted
        // object.
        QMLiveState::m_gl_user = nullptr;
        m_user.reset();
        OnlineGLFixtureOn<OnlineFolderTest>::TearDown();
    }

    //! The avatar id of the last request if it was a download, else "(other)".
    std::string lastDownload() const
    {
        const std::string& body = m_user->GetLastRequestBody();
        if (body.compare(0, 2, "b=") != 0)
            return "(none)";
        int length = 0;
        // The decoded text is an array the caller must free, hence the char[] form of unique_ptr.
        // A null result becomes an empty request and ends as "(other)".
        std::unique_ptr<char[]> text(qmlive::SSEncDec_Blob2String(body.c_str() + 2, &length));
        const std::string request = text ? std::string(text.get(), static_cast<size_t>(length)) : "";
        const size_t at = request.find("|d|");
        // rfind with position 0 tests whether the text starts with the download's function number.
        if (request.rfind("f|101|", 0) != 0 || at == std::string::npos)
            return "(other)";
        // The id runs from behind |d| to the next bar, or to the end of the text if there is none:
        // |d|c1| gives c1.
        const size_t end = request.find('|', at + 3);
        return request.substr(at + 3, end == std::string::npos ? std::string::npos : end - at - 3);
    }
    //! A request that is no download, so that a step which asks for nothing leaves it standing.
    void markNoDownload() { m_user->sendGetUserInfo(nullptr); }

    static std::vector<uint8_t> png()
    {
        platform::SPicture picture;
        picture.width = picture.height = 2;
        // 2 x 2 pixels of four bytes each make 16.
        picture.rgba.assign(16, 0xC0);
        std::vector<uint8_t> bytes;
        EXPECT_TRUE(platform::CPngWriter::encode(picture, bytes));
        return bytes;
    }

    std::unique_ptr<qmlive::QMXPlayerUser> m_user;
};
} // namespace

TEST_F(AvatarListTest, OneDownloadAtATimeInListOrder)
{
    QMLiveAvatarList list(avatarListIdOf, false);
    EXPECT_EQ(list.DownloadIndex(), -1);
    list.LoadFromLocal(3);
    ASSERT_EQ(list.Count(), 3);
    // Null means that the entry still lacks a picture and will be downloaded.
    EXPECT_EQ(list.Get(0), nullptr);
    ASSERT_NE(list.Get(1), nullptr) << "an empty id is the default picture at once";
    EXPECT_TRUE(list.Get(1)->IsNull());

    list.RequestNext();
    EXPECT_EQ(lastDownload(), "c1");
    EXPECT_EQ(list.DownloadIndex(), 0);

    const std::vector<uint8_t> bytes = png();
    // The service's reply is a quotation mark followed by the picture in base64, with no closing
    // mark.
    const std::string reply = "\"" + qmlive::base64_encode(bytes.data(), bytes.size());
    list.OnDownloaded(reply.c_str(), static_cast<int>(reply.size()));
    ASSERT_NE(list.Get(0), nullptr);
    EXPECT_FALSE(list.Get(0)->IsNull());
    EXPECT_EQ(readDoc("c1.png"), std::vector<unsigned char>(bytes.begin(), bytes.end()));
    EXPECT_EQ(lastDownload(), "c3") << "the next missing entry follows the reply";
    // Entry 1 is passed over, because its empty id already gave it the default picture.
    EXPECT_EQ(list.DownloadIndex(), 2);

    // An empty reply settles the entry with the default picture, so it is not asked for again.
    list.OnDownloaded("", 0);
    ASSERT_NE(list.Get(2), nullptr);
    EXPECT_TRUE(list.Get(2)->IsNull());
    markNoDownload();
    list.RequestNext();
    EXPECT_EQ(lastDownload(), "(other)") << "nothing is missing";
    EXPECT_EQ(list.Get(-1), nullptr);
    EXPECT_EQ(list.Get(3), nullptr);
}

TEST_F(AvatarListTest, OnlyATimeOutAsksForTheSameAvatarAgain)
{
    // Code 41 is the time-out: the entry stays missing and c1 is requested again. The other codes
    // give it the default picture and the list moves on to c3.
    const struct
    {
        int code;
        bool stillMissing;
        const char* next;
    } cases[] = {{41, true, "c1"}, {5, false, "c3"}, {0, false, "c3"}};
    for (const auto& c : cases)
    {
        QMLiveAvatarList list(avatarListIdOf, false);
        list.LoadFromLocal(3);
        list.RequestNext();
        list.OnDownloadFailed(c.code);
        EXPECT_EQ(list.Get(0) == nullptr, c.stillMissing) << c.code;
        if (!c.stillMissing && list.Get(0))
        {
            EXPECT_TRUE(list.Get(0)->IsNull()) << c.code;
        }
        EXPECT_EQ(lastDownload(), c.next) << c.code;
    }
}

TEST_F(AvatarListTest, AReplyForAnEntryTheListNoLongerHoldsIsDropped)
{
    QMLiveAvatarList list(avatarListIdOf, false);
    list.LoadFromLocal(3);
    list.OnDownloaded("", 0); // a reply before any request
    // The early reply must not settle entry 0, as no download was out; it only gets the first
    // request going.
    EXPECT_EQ(lastDownload(), "c1");
    list.OnDownloaded("", 0);
    EXPECT_EQ(list.DownloadIndex(), 2);
    // The list is read anew, shorter, while entry 2's download is out.
    g_avatarListIds = {"c9"};
    list.LoadFromLocal(1);
    // This reply belongs to index 2 of the old list, but the new one has a single entry. It is
    // dropped, and the download of c9 starts.
    list.OnDownloaded("", 0);
    EXPECT_EQ(list.Count(), 1);
    EXPECT_EQ(lastDownload(), "c9");
    EXPECT_EQ(list.DownloadIndex(), 0);
    list.OnDownloadFailed(5);
    ASSERT_NE(list.Get(0), nullptr);
    // A negative count gives an empty list, and a late failure then asks for nothing.
    list.LoadFromLocal(-4);
    EXPECT_EQ(list.Count(), 0);
    markNoDownload();
    list.OnDownloadFailed(5);
    EXPECT_EQ(lastDownload(), "(other)");
}

TEST_F(AvatarListTest, TheCacheIsAskedAgainOnlyWhenWanted)
{
    for (const bool again : {false, true})
    {
        // The round before wrote this file; left in place, it would fill entry 0 as soon as the
        // list is read.
        std::filesystem::remove(documents() / "c1.png");
        QMLiveAvatarList list(avatarListIdOf, again);
        list.LoadFromLocal(3);
        EXPECT_EQ(list.Get(0), nullptr);
        // Another screen cached c1 since the list was read.
        const std::vector<uint8_t> bytes = png();
        writeDoc("c1.png", std::vector<unsigned char>(bytes.begin(), bytes.end()));
        list.RequestNext();
        // With the second look, c1 comes from the file and c3 is the first request. Without it, c1
        // is requested although the file is there.
        EXPECT_EQ(list.Get(0) != nullptr, again);
        EXPECT_EQ(lastDownload(), again ? "c3" : "c1");
    }
}
