// The level stages' table: every band that sets a thing off has a size and names one of the stage's things, and every
// switch a stage places has its scripts, sending the door of its kind what the doors' stage sends it.
#include "tools/content/CDemoDoors.h"
#include "tools/content/CDemoLevelStages.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace
{

using content::CDemoDoors;
using content::CDemoLevelStages;

//! A switch kind, the door kind it opens, and its scripts' events and the values they send.
struct SSwitchKind
{
    int Switch, Door;
    std::vector<std::pair<int, int>> Scripts;
};
const SSwitchKind kSwitchKinds[] = {
    {114, 185, {{CDemoDoors::LEVER_PULLED, CDemoDoors::STONE_OPEN}}},
    {175,
     113,
     {{CDemoDoors::PLATE_PRESSED, CDemoDoors::PRISON_OPEN}, {CDemoDoors::PLATE_LET_GO, CDemoDoors::PRISON_CLOSE}}},
};

const SSwitchKind* SwitchKindOf(int type)
{
    for (const SSwitchKind& k : kSwitchKinds)
        if (k.Switch == type)
            return &k;
    return nullptr;
}

TEST(CDemoLevelStagesTest, EveryBandThatSetsAThingOffHasASizeAndNamesAThing)
{
    int bands = 0;
    for (const CDemoLevelStages::SStage& stage : CDemoLevelStages::stages())
        for (const CDemoLevelStages::SSetOff& band : stage.SetOffs)
        {
            SCOPED_TRACE("stage " + std::to_string(stage.Stage));
            EXPECT_GT(band.HalfX, 0);
            EXPECT_GT(band.HalfZ, 0);
            EXPECT_GE(band.Thing, 0);
            EXPECT_LT(band.Thing, static_cast<int>(stage.Things.size()));
            ++bands;
        }
    EXPECT_GT(bands, 0);
}

TEST(CDemoLevelStagesTest, EverySwitchPlacedSendsTheDoorOfItsKindWhatTheDoorsStageSends)
{
    int switches = 0;
    for (const CDemoLevelStages::SStage& stage : CDemoLevelStages::stages())
    {
        const int things = static_cast<int>(stage.Things.size());
        for (const CDemoLevelStages::SSwitchScript& s : stage.Switches)
        {
            SCOPED_TRACE("stage " + std::to_string(stage.Stage) + ", thing " + std::to_string(s.Switch));
            ASSERT_GE(s.Switch, 0);
            ASSERT_LT(s.Switch, things);
            ASSERT_GE(s.Door, 0);
            ASSERT_LT(s.Door, things);
            const SSwitchKind* kind = SwitchKindOf(stage.Things[s.Switch].Type);
            ASSERT_NE(kind, nullptr) << "a script of no switch";
            EXPECT_EQ(stage.Things[s.Door].Type, kind->Door);
        }
        for (int i = 0; i < things; ++i)
        {
            const SSwitchKind* kind = SwitchKindOf(stage.Things[i].Type);
            if (!kind)
                continue;
            ++switches;
            SCOPED_TRACE("stage " + std::to_string(stage.Stage) + ", thing " + std::to_string(i));
            for (const auto& [event, value] : kind->Scripts)
            {
                int found = 0;
                for (const CDemoLevelStages::SSwitchScript& s : stage.Switches)
                    if (s.Switch == i && s.Event == event)
                    {
                        ++found;
                        EXPECT_EQ(s.Value, value) << "event " << event;
                    }
                EXPECT_EQ(found, 1) << "event " << event;
            }
        }
    }
    EXPECT_GT(switches, 0);
}

} // namespace
