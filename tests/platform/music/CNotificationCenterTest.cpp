// The notification centre: observers by name and object, delivery only on the delivering (main) thread, in post
// order, through the run loop when one is attached.
#include "platform/music/CNotificationCenter.h"

#include "platform/CRunLoop.h"
#include "platform/CVirtualClock.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

using platform::CNotificationCenter;
using platform::SNotification;

namespace
{
struct SRecord
{
    std::string who;
    std::string name;
    const void* object;
    std::thread::id thread;
};

class NotificationCenterTest : public ::testing::Test
{
protected:
    void observe(const void* observer, const std::string& who, const std::string& name, const void* object)
    {
        m_center.addObserver(observer, name, object, [this, who](const SNotification& n) {
            m_records.push_back({who, n.name, n.object, std::this_thread::get_id()});
        });
    }
    std::vector<std::string> whoGot() const
    {
        std::vector<std::string> who;
        for (const SRecord& r : m_records)
            who.push_back(r.who + ":" + r.name);
        return who;
    }

    CNotificationCenter m_center;
    std::vector<SRecord> m_records;
    int m_a = 0, m_b = 0, m_sender = 0, m_otherSender = 0;
};
} // namespace

TEST_F(NotificationCenterTest, ObserversGetTheirNameFromTheirObjectInPostOrder)
{
    observe(&m_a, "a", "state", nullptr);       // any sender
    observe(&m_b, "b", "state", &m_sender);     // only m_sender's
    observe(&m_b, "b", "song", nullptr);
    m_center.postNotification("state", &m_otherSender);
    m_center.postNotification("song", &m_sender);
    m_center.postNotification("state", &m_sender);
    m_center.postNotification("library", &m_sender); // nobody observes it
    EXPECT_TRUE(m_records.empty()) << "posting never calls an observer";
    EXPECT_EQ(m_center.deliverPending(), 4u);
    EXPECT_EQ(whoGot(), (std::vector<std::string>{"a:state", "b:song", "a:state", "b:state"}));
    EXPECT_EQ(m_records[1].object, &m_sender);
    EXPECT_EQ(m_center.deliverPending(), 0u);
}

TEST_F(NotificationCenterTest, RemovalByNameByObjectAndWhole)
{
    observe(&m_a, "a", "state", nullptr);
    observe(&m_a, "a", "song", nullptr);
    observe(&m_b, "b", "state", &m_sender);
    observe(&m_b, "b", "song", nullptr);
    m_center.removeObserver(&m_a, "song");
    m_center.removeObserver(&m_b, "state", &m_otherSender); // not how b registered: stays
    m_center.postNotification("state", &m_sender);
    m_center.postNotification("song", &m_sender);
    m_center.deliverPending();
    EXPECT_EQ(whoGot(), (std::vector<std::string>{"a:state", "b:state", "b:song"}));
    m_records.clear();
    m_center.removeObserver(&m_b);
    m_center.postNotification("state", &m_sender);
    m_center.postNotification("song", &m_sender);
    m_center.deliverPending();
    EXPECT_EQ(whoGot(), (std::vector<std::string>{"a:state"}));
}

TEST_F(NotificationCenterTest, AnObserverRemovedByAnEarlierHandlerIsNotCalled)
{
    m_center.addObserver(&m_a, "state", nullptr, [this](const SNotification&) {
        m_records.push_back({"a", "state", nullptr, {}});
        m_center.removeObserver(&m_b);
        // Posting from a handler queues for the next delivery.
        m_center.postNotification("again");
    });
    observe(&m_b, "b", "state", nullptr);
    observe(&m_b, "b", "again", nullptr);
    m_center.postNotification("state");
    EXPECT_EQ(m_center.deliverPending(), 1u);
    EXPECT_EQ(whoGot(), (std::vector<std::string>{"a:state"}));
    EXPECT_EQ(m_center.deliverPending(), 1u);
    EXPECT_EQ(whoGot(), (std::vector<std::string>{"a:state"}));
}

TEST_F(NotificationCenterTest, PostsFromOtherThreadsReachObserversOnTheDeliveringThreadOnly)
{
    observe(&m_a, "a", "state", nullptr);
    constexpr int kThreads = 4;
    constexpr int kPosts = 250;
    std::vector<std::thread> posters;
    for (int t = 0; t < kThreads; ++t)
        posters.emplace_back([this] {
            for (int i = 0; i < kPosts; ++i)
                m_center.postNotification("state");
        });
    // Deliver while they post: every notification arrives once, all on this thread.
    size_t delivered = 0;
    while (delivered < kThreads * kPosts)
    {
        if (m_center.waitForPending(10000))
            delivered += m_center.deliverPending();
        else
            break;
    }
    for (std::thread& t : posters)
        t.join();
    delivered += m_center.deliverPending();
    EXPECT_EQ(delivered, static_cast<size_t>(kThreads * kPosts));
    ASSERT_EQ(m_records.size(), static_cast<size_t>(kThreads * kPosts));
    for (const SRecord& r : m_records)
        ASSERT_EQ(r.thread, std::this_thread::get_id());
}

TEST_F(NotificationCenterTest, AnAttachedRunLoopDeliversOnItsNextTurn)
{
    platform::CVirtualClock clock(10);
    platform::CRunLoop loop(clock);
    observe(&m_a, "a", "state", nullptr);
    m_center.postNotification("state"); // queued before the loop was attached: delivered too
    m_center.attachRunLoop(&loop);
    std::thread poster([this] { m_center.postNotification("state", &m_sender); });
    poster.join();
    EXPECT_TRUE(m_records.empty());
    loop.schedule(10, false, [&] { loop.stop(); });
    loop.run();
    ASSERT_EQ(whoGot(), (std::vector<std::string>{"a:state", "a:state"}));
    EXPECT_EQ(m_records[1].object, &m_sender);
    m_center.attachRunLoop(nullptr);
    m_center.postNotification("state");
    loop.runPosted();
    EXPECT_EQ(m_records.size(), 2u) << "a detached loop delivers nothing";
    EXPECT_EQ(m_center.deliverPending(), 1u);
}

TEST_F(NotificationCenterTest, WaitForPendingTimesOutWhenNothingIsPosted)
{
    EXPECT_FALSE(m_center.waitForPending(0));
    m_center.postNotification("state");
    EXPECT_TRUE(m_center.waitForPending(0));
    m_center.reset();
    EXPECT_FALSE(m_center.waitForPending(0));
}
