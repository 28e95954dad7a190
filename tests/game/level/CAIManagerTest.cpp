// The level driver's frame-mode switch and the life of its level managers.
#include "game/level/CAIManager.h"
#include "game/level/CGameObjectManager.h"
#include "game/level/IAIManagerHost.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace
{
// Keeps each call's value in order, so comparing a whole vector checks both the values and how
// often the host was told.
class CFakeHost : public IAIManagerHost
{
public:
    void SetFramePeriod(int ms) override { periods.push_back(ms); }
    void SetDeviceFrameClass(int frameClass) override { classes.push_back(frameClass); }

    std::vector<int> periods;
    std::vector<int> classes;
};

struct SModeCase
{
    int mode;
    int period; // -1: the host is not told
    int frameClass;
};

// The last two rows are modes without a known rate. They carry -1 because the host must hear
// nothing about them.
const SModeCase MODE_CASES[] = {
    {AI_FPS_MODE_30HZ, 30, 2},
    {AI_FPS_MODE_15HZ, 60, 1},
    {2, -1, -1},
    {-1, -1, -1},
};
} // namespace

TEST(CAIManagerServiceTest, ConstructionSelectsThirtyMillisecondFrames)
{
    CFakeHost host;
    CAIManager driver(&host);
    EXPECT_EQ(driver.GetAIFPSMode(), 1);
    EXPECT_EQ(host.periods, std::vector<int>{30});
    EXPECT_EQ(host.classes, std::vector<int>{2});
    EXPECT_EQ(driver.GetGameObjectManager(), nullptr);
    EXPECT_EQ(driver.GetActorsManager(), nullptr);

    // The sessions read the mode as the object's first 32-bit field.
    int firstField = 0;
    // Copying the bytes reads the field without a cast between unrelated types. Any member, or a
    // vtable pointer, placed ahead of the mode would break this layout.
    std::memcpy(&firstField, &driver, sizeof(firstField));
    EXPECT_EQ(firstField, 1);
}

TEST(CAIManagerServiceTest, ModeSetsPeriodAndFrameClassOnlyForKnownModes)
{
    for (const SModeCase& c : MODE_CASES)
    {
        CFakeHost host;
        CAIManager driver(&host);
        // The constructor has already reported 30 and 2. Dropping those entries leaves only what
        // SetAIFPSMode sends.
        host.periods.clear();
        host.classes.clear();
        driver.SetAIFPSMode(c.mode);
        // An unknown mode is still stored, although the host is not told about it.
        EXPECT_EQ(driver.GetAIFPSMode(), c.mode) << c.mode;
        if (c.period < 0)
        {
            EXPECT_TRUE(host.periods.empty()) << c.mode;
            EXPECT_TRUE(host.classes.empty()) << c.mode;
        }
        else
        {
            EXPECT_EQ(host.periods, std::vector<int>{c.period}) << c.mode;
            EXPECT_EQ(host.classes, std::vector<int>{c.frameClass}) << c.mode;
        }
    }
}

TEST(CAIManagerServiceTest, WorksWithoutAHost)
{
    CAIManager driver(nullptr);
    driver.SetAIFPSMode(AI_FPS_MODE_15HZ);
    EXPECT_EQ(driver.GetAIFPSMode(), 0);
    // No managers have been created here, and both load calls must still return 0.
    EXPECT_EQ(driver.StartLoad(3, 1), 0);
    EXPECT_EQ(driver.UpdateLoadByStep(), 0);
}

TEST(CAIManagerServiceTest, InitialisationCreatesTheManagersOnceAndLoadsCompleteAtOnce)
{
    CFakeHost host;
    CAIManager driver(&host);
    EXPECT_EQ(driver.InitializeAIManagerByStep(), 0);
    ASSERT_NE(driver.GetGameObjectManager(), nullptr);
    EXPECT_NE(driver.GetGameCamera(), nullptr);
    EXPECT_NE(driver.GetBackGround(), nullptr);
    EXPECT_NE(driver.GetActorsManager(), nullptr);
    EXPECT_NE(driver.GetCinematicManager(), nullptr);

    // No design file to open: the load fails, and keeps failing without retrying, until the next StartLoad.
    EXPECT_EQ(driver.StartLoad(7, 2), 0);
    // StartLoad records the stage and the entry before any step runs, so they can be read even
    // though the load then fails.
    EXPECT_EQ(driver.GetGameObjectManager()->m_nLoadStage, 7);
    EXPECT_EQ(driver.GetGameObjectManager()->GetCurrentEntry(), 2);
    // The literal is unsigned with its top bit set, while the step returns an int. The cast turns
    // it into the negative value -2147467259 for the comparison.
    EXPECT_EQ(driver.UpdateLoadByStep(), static_cast<int>(0x80004005u));
    EXPECT_EQ(driver.UpdateLoadByStep(), static_cast<int>(0x80004005u));
    // The failed attempts must not advance the step.
    EXPECT_EQ(driver.GetGameObjectManager()->m_nLoadStep, 0);
    EXPECT_EQ(driver.GetGameObjectManager()->GetApplication(), nullptr);

    // A second initialisation replaces the managers without leaking them (checked under the leak sanitizer).
    EXPECT_EQ(driver.InitializeAIManagerByStep(), 0);
    EXPECT_EQ(driver.GetGameObjectManager()->GetApplication(), nullptr);
    driver.SetAIFPSMode(AI_FPS_MODE_15HZ); // reaches the managers' frame-mode hooks
    // Releasing also sets the getters back to null, so no caller is left with a pointer to a
    // destroyed manager.
    driver.ReleaseAIManager();
    EXPECT_EQ(driver.GetGameObjectManager(), nullptr);
    EXPECT_EQ(driver.GetCinematicManager(), nullptr);
}
