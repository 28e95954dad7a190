// The HUD's state without pixels: the hint table and boxes, toasts and their timing, the troll game, counters and
// the setters.
#include "tests/game/hud/HUDFixture.h"

#include "game/sprite/ASpriteInstance.h"

#include "engine/scene/ISceneNode.h"

namespace
{
// Toasts, hint boxes and the achievement pop-up advance here through renderFrame(), the coin
// counter through Update(), and the troll game's full run needs both, so a new test has to drive
// the call that moves the state it checks.
class HUDTest : public HUDFixture
{
protected:
    //! Renders until the toast ends; returns the frames it lasted (at most limit).
    int toastFrames(int limit)
    {
        // Zero means no toast was up. A result equal to the limit normally means the toast had not
        // ended, so callers pass a limit far above the count they expect: an endless toast then
        // fails the comparison instead of hanging the test.
        int frames = 0;
        while (hud().m_bHintText && frames < limit)
        {
            renderFrame();
            ++frames;
        }
        return frames;
    }
};

//! A scene node that only records being shown or hidden.
class CFlagNode : public irr::scene::ISceneNode
{
public:
    CFlagNode() : irr::scene::ISceneNode(nullptr, nullptr) {}
    void render(void*) override {}
    // Returned by reference, so the box has to be a member that lives as long as the node.
    const irr::core::aabbox3d<irr::f32>& getBoundingBox() const override { return m_Box; }
    irr::core::aabbox3d<irr::f32> m_Box;
};
} // namespace

TEST(HUDHintTable, TypesMapToTheirPackFourStrings)
{
    struct SCase
    {
        int type, id;
    };
    // An id holds its pack above the low ten bits and its index in them: 0x1000 + 30 is pack 4,
    // entry 30. The offsets do not follow the order of the types (12 gives 37, 21 gives 44), and
    // -1 stands for a type without a string.
    const SCase cases[] = {
        {6, 0x1000 + 30},  {12, 0x1000 + 37}, {16, 0x1000 + 47}, {18, 0x1000 + 51}, {21, 0x1000 + 44},
        {31, 0x1000 + 21}, {36, 0x1000 + 33}, {37, 0x1000 + 35}, {39, 0x1000 + 54}, {41, 0x1000 + 34},
        {43, 0x1000 + 17}, {44, 0x1000 + 32}, {5, -1},           {40, -1},          {45, -1},
        {-1, -1},          {1000, -1},
    };
    for (const SCase& c : cases)
        EXPECT_EQ(HUD::GetHintStringId(c.type), c.id) << c.type;
}

TEST_F(HUDTest, TypeFortyShowsNothing)
{
    hud().Init();
    hud().SetTextOutActive(true, 40, 1, 2, 0);
    EXPECT_EQ(hud().m_nHintString, -1);
    EXPECT_FALSE(hud().m_bHintAnimation);
    EXPECT_FALSE(hud().m_bHintText);
}

TEST_F(HUDTest, BoxStyleAndSizeFollowTypeAndLineCount)
{
    struct SCase
    {
        int type;
        int words;
        bool big;
        int anim;
    };
    // Fourteen words wrap to about seven lines, one word to a single line. Types 12 and 21 expect
    // animation 5 for the big box, 13 and 17 expect 23 for the small one; type 20 expects 21 when
    // big, and 18, 19 and 31 expect 25 when small. Row 31 is given fourteen words too, yet expects
    // the small box.
    const SCase cases[] = {
        {12, 14, true, 5},  {13, 1, false, 23},  {21, 14, true, 5},  {20, 14, true, 21},
        {19, 1, false, 25}, {31, 14, false, 25}, {17, 1, false, 23}, {18, 1, false, 25},
    };
    std::map<int, std::string> texts;
    // Texts are keyed by string id, so if two rows' types shared an id, the later row's text would
    // replace the earlier one.
    for (const SCase& c : cases)
        texts[HUD::GetHintStringId(c.type)] = words(c.words);
    setStrings(texts);
    hud().Init();
    for (const SCase& c : cases)
    {
        // The previous row's hint is still open here, so each call must restyle the box and set
        // the scroll back to 88 by itself, before a frame is drawn.
        hud().SetTextOutActive(true, c.type, -1, -1, 0);
        EXPECT_EQ(hud().m_bHintBig, c.big) << c.type << " " << c.words;
        EXPECT_EQ(hud().m_pHintBox->GetAnim(), c.anim) << c.type << " " << c.words;
        EXPECT_TRUE(hud().m_bHintAnimation);
        EXPECT_EQ(hud().m_nHintScroll, 88);
    }
}

TEST_F(HUDTest, HintSixteenIsFollowedByThirtySevenWhenItClosesByTime)
{
    setStrings({{HUD::GetHintStringId(16), "Spin"}, {HUD::GetHintStringId(37), "Now jump"}});
    hud().Init();
    hud().SetTextOutActive(true, 16, -1, -1, 0);
    // A small box lasts twice 60 frames.
    for (int i = 0; i < 120; ++i)
        renderFrame();
    EXPECT_EQ(hud().m_nHintType, 16);
    // Frame 121 closes hint 16 and opens 37 within the same call, so no frame passes between the
    // two.
    renderFrame();
    EXPECT_EQ(hud().m_nHintType, 37);
    EXPECT_TRUE(hud().m_bHintAnimation);
    EXPECT_EQ(hud().m_nHintString, 0x1000 + 35);
}

TEST_F(HUDTest, BoxedToastLastsSixSecondsInEitherFrameMode)
{
    setStrings({{HUD::GetHintStringId(42), "Well done"}});
    hud().Init();
    hud().SetTextOutActive(true, 42, -1, -1, 0);
    EXPECT_EQ(toastFrames(1000), 150);
    // The first toast ran in the 30 Hz mode chosen by SetUp(). The mode changes before the second
    // toast is raised, and the expected length drops from 150 frames to 90.
    m_pGame->GetAIManager()->SetAIFPSMode(AI_FPS_MODE_15HZ);
    hud().SetTextOutActive(true, 42, -1, -1, 0);
    EXPECT_EQ(toastFrames(1000), 90);
    // No frame is drawn between these two calls, so only the call with type -1 can have ended the
    // toast.
    hud().SetTextOutActive(true, 42, -1, -1, 0);
    hud().SetTextOutActive(true, -1, -1, -1, 0);
    EXPECT_FALSE(hud().m_bHintText) << "type -1 ends the toast";
}

TEST_F(HUDTest, FallingToastBouncesSettlesBlinksAndEnds)
{
    setStrings({{HUD::GetHintStringId(41), "Ready"}});
    hud().Init();
    hud().SetTextOutActive(false, 41, -1, -1, 0);
    float lowest = -1000.f;
    int bounces = 0;
    bool wasFalling = true;
    int frames = 0;
    while (hud().m_bHintText && !hud().m_bBlinking && frames < 500)
    {
        renderFrame();
        ++frames;
        // Screen y grows downwards, so the largest value is the lowest point reached.
        lowest = std::max(lowest, hud().m_fToastY);
        // Counts each change from falling to not falling: true, true, false, true, false gives 2.
        if (wasFalling && !hud().m_bFalling)
            ++bounces;
        wasFalling = hud().m_bFalling;
    }
    ASSERT_TRUE(hud().m_bBlinking);
    EXPECT_LE(lowest, 170.f) << "the line never goes below where it lands";
    EXPECT_GE(bounces, 3);
    // 40 frames of blinking, then the toast ends.
    frames = 0;
    // The frame that switched blinking on was counted by the loop above, so 41 is the 40 blinking
    // frames plus the one that ends the toast.
    while (hud().m_bHintText && frames < 100)
    {
        renderFrame();
        ++frames;
    }
    EXPECT_EQ(frames, 41);
}

TEST_F(HUDTest, CoinCounterShowsForSeventyFrames)
{
    hud().Init();
    // These updates come first to show that the seventy are counted from SetBonusActive(): a count
    // begun at Init() would run out during the 69 below.
    for (int i = 0; i < 30; ++i)
        hud().Update();
    hud().SetBonusActive(true);
    for (int i = 0; i < 69; ++i)
        hud().Update();
    EXPECT_TRUE(hud().m_bBonusShown);
    hud().Update();
    EXPECT_FALSE(hud().m_bBonusShown);
}

TEST_F(HUDTest, TrollGameWonWithExactlyOneHundredFiftyRunsItsScript)
{
    // The hero owns its dizzy node (one reference, dropped when the hero goes).
    CFlagNode* dizzy = new CFlagNode;
    m_Hero.m_pDizzyNode = dizzy;
    hud().Init();
    hud().SetTrollGameActive(5);
    // 6 s of waiting, then the ready-go, then the countdown once the ready-go is over.
    for (int i = 0; i < 200; ++i)
    {
        // At the fixture's frame time of 30, two hundred rounds add up to 6000 ms, the whole wait.
        hud().Update();
        renderFrame();
    }
    EXPECT_TRUE(m_Play.m_bReadyGo);
    EXPECT_FALSE(hud().m_bTrollRunning);
    // The test ends the ready-go by hand; the next drawn frame, without an Update(), starts the
    // game.
    m_Play.m_bReadyGo = 0;
    renderFrame();
    ASSERT_TRUE(hud().m_bTrollRunning);
    EXPECT_TRUE(m_Play.m_bTrollHint);
    // 150 is the lowest winning score: the losing test below uses 149.
    hud().m_nTrollScore = 150;
    // With a frame time of 1000, a hundred updates use up the countdown. The gauge already reads 0
    // after 99, while the game is still active, and the next update decides it.
    m_Play.m_fFrameTime = 1000.f;
    for (int i = 0; i < 99; ++i)
        hud().Update();
    EXPECT_TRUE(hud().m_bTrollActive);
    EXPECT_EQ(hud().m_nTrollGauge, 0);
    hud().Update();
    EXPECT_FALSE(hud().m_bTrollActive);
    EXPECT_FALSE(m_Play.m_bTrollHint);
    EXPECT_FALSE(dizzy->isVisible());
}

TEST_F(HUDTest, TrollGameLostStartsOverWithAToast)
{
    hud().Init();
    hud().SetTrollGameActive(5);
    // Set directly to skip the wait and the ready-go, so the countdown starts with the first
    // update.
    hud().m_bTrollRunning = true;
    hud().m_nTrollScore = 149;
    m_Play.m_bTrollHint = true;
    m_Play.m_fFrameTime = 1000.f;
    for (int i = 0; i < 100; ++i)
        hud().Update();
    EXPECT_TRUE(hud().m_bTrollActive);
    // Still active but no longer running: a lost game goes back to its start with a full gauge and
    // no score.
    EXPECT_FALSE(hud().m_bTrollRunning);
    EXPECT_EQ(hud().m_nTrollGauge, 100);
    EXPECT_EQ(hud().m_nTrollScore, 0);
    EXPECT_FALSE(m_Play.m_bTrollHint);
    EXPECT_TRUE(hud().m_bHintText);
    EXPECT_EQ(hud().m_nHint, 44);
    EXPECT_FALSE(hud().m_bToastBoxed);
    // No countdown while the session is paused.
    m_Play.SetPaused(true);
    // The frame time is still 1000, so an update that counted would show. Exact comparison of the
    // floats is right because the value must stay untouched.
    const float before = hud().m_fTrollTime;
    hud().Update();
    EXPECT_EQ(hud().m_fTrollTime, before);
}

TEST_F(HUDTest, CountingTaskTargetsAndReset)
{
    hud().Init();
    hud().SetScaleCountActive(7);
    EXPECT_EQ(m_Objects.m_bCounterShown, 1);
    EXPECT_EQ(hud().m_nScaleTarget, 7);
    hud().SetScaleCountActive(-1);
    EXPECT_EQ(m_Objects.m_bCounterShown, 0);
    EXPECT_EQ(hud().m_nScaleTarget, 0);
    // Another negative value, to show that -1 is not the only one that hides the counter.
    hud().SetScaleCountActive(-50);
    EXPECT_EQ(m_Objects.m_bCounterShown, 0);

    hud().m_bLetter[0] = hud().m_bLetter[2] = true;
    hud().SetTrollGameActive(3);
    // Raised by hand so that Reset() has a flag to clear in the session as well as in the HUD.
    m_Play.m_bTrollHint = true;
    hud().Reset();
    EXPECT_FALSE(hud().m_bLetter[0] || hud().m_bLetter[1] || hud().m_bLetter[2]);
    EXPECT_FALSE(hud().m_bTrollActive);
    EXPECT_EQ(hud().m_nTrollGauge, 0);
    EXPECT_FALSE(m_Play.m_bTrollHint);
}

TEST_F(HUDTest, GiftCheckShowsTheMissingGiftsHint)
{
    hud().Init();
    // A hint of type 20 with first value 3 is already up, so the check has to replace an open hint
    // with type 32; the first value must read 3 afterwards.
    hud().SetTextOutActive(true, 20, 3, 0, 0);
    hud().CheckGiftEat(4, 0, 0);
    EXPECT_EQ(hud().m_nHintType, 32);
    EXPECT_EQ(hud().m_nHintValue1, 3);
}

TEST_F(HUDTest, MusicControlsFollowTheFirmwaresMajorVersion)
{
    struct SCase
    {
        const char* firmware;
        bool controls;
    };
    const SCase cases[] = {{"2.1", false}, {"3.0", true}, {"4.2.1", true}, {"", false}, {"x9", false}};
    for (const SCase& c : cases)
    {
        // Cleared for each row, so a true can only come from this row's Init(), which must run
        // after SetFirmware() to see the new version.
        m_pGame->m_bMusicControls = false;
        m_pGame->GetDevice()->SetFirmware(c.firmware);
        hud().Init();
        EXPECT_EQ(m_pGame->m_bMusicControls, c.controls) << c.firmware;
    }
}

TEST_F(HUDTest, AchievementPopUpOpensStaysAndCloses)
{
    // Both ids lie in pack 22: 0x5800 is 22 * 1024, so the texts are its entries 3 and 28.
    setStrings({{0x5800 + 3, "Collector"}, {0x581C, "Achievement"}});
    hud().Init();
    hud().SetShowAchievementDialog(0x5800 + 3, 2);
    // The count runs on through all three loops, so the 102 below covers the opening and the stay
    // together, and the limits 50, 200 and 300 are totals that only stop a pop-up that hangs.
    int frames = 0;
    while (hud().m_bAchieveOpening && frames < 50)
    {
        renderFrame();
        ++frames;
    }
    EXPECT_FALSE(hud().m_bAchieveOpening);
    EXPECT_EQ(hud().m_pAchieveBox->GetAnim(), 20);
    while (!hud().m_bAchieveClosing && frames < 200)
    {
        renderFrame();
        ++frames;
    }
    EXPECT_EQ(frames, 102);
    while (hud().m_bAchieveShown && frames < 300)
    {
        renderFrame();
        ++frames;
    }
    EXPECT_FALSE(hud().m_bAchieveShown);
    EXPECT_EQ(hud().m_pAchieveBox->GetAnim(), 6);
}
