// The design file reader, the level objects and the level script, on files from the content builder.
#include "game/level/CGameObjectManager.h"

#include "game/flow/CCinematicManager.h"
#include "game/level/CGameObjectManager_Actor.h"
#include "game/level/CGameObjectManager_Area.h"
#include "game/level/CGameObjectManager_ActorsGroup.h"
#include "game/level/CGameObjectManager_String.h"
#include "game/level/CGameObjectManager_Trigger.h"
#include "game/level/CGameObjectManager_WayPoint.h"
#include "game/level/CGameObject_Application.h"
#include "tools/content/CDesignFileWriter.h"

#include <gtest/gtest.h>

#include <cstring>

using content::CDesignFileWriter;
using content::SDesignElement;

namespace
{
// Type 0 is the actor element. The one actor has no events, so its record is only the fixed 56
// bytes, and its z is given in scene terms: 500 here is stored as -500.
SDesignElement heroElement()
{
    SDesignElement e;
    e.Type = 0;
    content::SDesignActor hero;
    hero.Record.Type = 1;
    hero.Record.Pos[2] = 500;
    hero.Record.Active = 1;
    e.Actors.push_back(hero);
    return e;
}

// Type 7 is the application element. The pairs go straight into the record's own array, so a
// caller must pass no more of them than that array holds. The record keeps its full size however
// few are used.
SDesignElement applicationElement(std::vector<std::pair<int, int>> pairs)
{
    SDesignElement e;
    e.Type = 7;
    e.Application.PairCount = static_cast<int32_t>(pairs.size());
    for (size_t i = 0; i < pairs.size(); ++i)
    {
        e.Application.Pairs[i][0] = pairs[i].first;
        e.Application.Pairs[i][1] = pairs[i].second;
    }
    return e;
}

// An empty vector is a valid argument too: it hands over zero bytes, which LoadDesign has to
// refuse.
bool load(CGameObjectManager& manager, const std::vector<uint8_t>& bytes)
{
    return manager.LoadDesign(bytes.data(), static_cast<long>(bytes.size()), "test.lev");
}
} // namespace

// The 348 bytes are 8 of file header, 12 of element header, 56 of actor, 12 of element header
// again and 260 of application record. The offsets below follow from that sum: the first record
// starts at 8 + 12 = 20 and the second element at 20 + 56 = 76.
TEST(CDesignFileTest, MinimalStageIs348BytesAtHandWorkedOffsets)
{
    const std::vector<uint8_t> bytes = CDesignFileWriter::write({heroElement(), applicationElement({})});
    ASSERT_EQ(bytes.size(), 348u);
    // Copying the four bytes out avoids reading the byte buffer through an int pointer. The value
    // is taken in the machine's own byte order.
    auto at = [&](size_t o)
    {
        int32_t v;
        std::memcpy(&v, &bytes[o], 4);
        return v;
    };
    EXPECT_EQ(at(4), 2);          // elements
    EXPECT_EQ(at(8), 0);          // element type 0
    EXPECT_EQ(at(12), 1);         // one actor
    EXPECT_EQ(at(20 + 4), 1);     // actor type
    EXPECT_EQ(at(20 + 16), -500); // stored z
    EXPECT_EQ(at(76), 7);         // element 7 after the 56-byte actor
    CGameObjectManager manager;
    ASSERT_TRUE(load(manager, bytes));
    ASSERT_NE(manager.GetActorObject(0), nullptr);
    // The reader negates z again, so the stored -500 comes back as 500. A change of sign on one
    // side only would fail either here or at the stored value above.
    EXPECT_EQ(manager.GetActorObject(0)->m_Record.Pos[2], 500);
    EXPECT_EQ(manager.GetActorObject(1), nullptr);
    EXPECT_EQ(manager.GetActorObject(-1), nullptr);
    ASSERT_NE(manager.GetApplication(), nullptr);
    // With no pairs in the application record, no start script is named and the field stays at -1.
    EXPECT_EQ(manager.GetApplication()->m_nStartScript, -1);
}

// An element of type 8 has a count but no records behind it. If the reader stepped over five
// records because Count is 5, it would miss the actor element that follows directly.
TEST(CDesignFileTest, HeaderOnlyTypesAndZeroElements)
{
    CGameObjectManager manager;
    SDesignElement eight;
    eight.Type = 8;
    eight.Count = 5;
    std::vector<uint8_t> bytes = CDesignFileWriter::write({eight, heroElement()});
    ASSERT_TRUE(load(manager, bytes));
    EXPECT_NE(manager.GetActorObject(0), nullptr); // the actor element right after 12 bytes
    // The manager still holds the hero from the load before. A design of zero elements is valid
    // and replaces it, which leaves no actor list.
    EXPECT_TRUE(load(manager, CDesignFileWriter::write({})));
    EXPECT_EQ(manager.m_pActorObjects, nullptr);
}

TEST(CDesignFileTest, BadFilesAreRefusedWhole)
{
    const std::vector<uint8_t> good = CDesignFileWriter::write({heroElement(), applicationElement({})});
    CGameObjectManager manager;
    // Truncated anywhere.
    for (size_t cut : {size_t(0), size_t(7), size_t(19), size_t(40), good.size() - 1})
    {
        // The cuts end in different places: 0 is an empty file, 7 is inside the 8-byte file
        // header, 19 is one byte short of the first element header, 40 is inside the actor, and
        // the last lacks only the final byte of the application record.
        std::vector<uint8_t> bytes(good.begin(), good.begin() + static_cast<long>(cut));
        EXPECT_FALSE(load(manager, bytes)) << cut;
        // With the last cut, the actor element is complete before the reader runs out of bytes, so
        // a null list shows that nothing read before the failure is kept.
        EXPECT_EQ(manager.m_pActorObjects, nullptr);
    }
    // Negative count, an element twice, an event count beyond the file.
    SDesignElement negative = heroElement();
    negative.Count = -1;
    std::vector<uint8_t> bytes = CDesignFileWriter::write({negative});
    int32_t minusOne = -1;
    // Offset 12 is the first element's count. Writing it into the bytes makes sure the file holds
    // -1, whatever the writer does with Count.
    std::memcpy(&bytes[12], &minusOne, 4);
    EXPECT_FALSE(load(manager, bytes));
    EXPECT_FALSE(load(manager, CDesignFileWriter::write({heroElement(), heroElement()})));
    bytes = good;
    int32_t many = 1000000;
    // The actor starts at 20 and its event count lies 44 bytes in. Starting again from the good
    // bytes makes this count the only difference.
    std::memcpy(&bytes[20 + 44], &many, 4);
    EXPECT_FALSE(load(manager, bytes));
}

TEST(CDesignFileTest, WayPointChainNamesAndTriggerZ)
{
    SDesignElement points;
    points.Type = 2;
    for (int i = 0; i < 3; ++i)
    {
        content::SDesignWayPoint w;
        w.Record.ID = i;
        // The links run 0 to 1 to 2, and -1 ends the chain. Only the forward link is in the
        // record, so GetPreWayPoint has to answer from the links that point at a way point: 1 for
        // way point 2, none for 0.
        w.Record.Link = i < 2 ? i + 1 : -1;
        w.Record.Pos[2] = -500; // the file holds 500
        std::snprintf(w.Record.Name, sizeof w.Record.Name, "wp%d", i);
        w.Points.push_back({1, 2, 3, -4}); // the file holds 4
        points.WayPoints.push_back(w);
    }
    std::memset(points.WayPoints[2].Record.Name, 'x', 32); // no zero: ends at 31 characters
    SDesignElement triggers;
    triggers.Type = 3;
    _ExportDefine_Trigger t = {};
    t.Pos[2] = -500; // the file holds 500
    triggers.Triggers.push_back(t);
    CGameObjectManager manager;
    ASSERT_TRUE(load(manager, CDesignFileWriter::write({points, triggers})));
    CGameObjectManager_WayPoint* w = manager.m_pWayPoints;
    EXPECT_EQ(w->GetWayPointFromID(0)->m_Record.Pos[2], -500);
    EXPECT_EQ(w->GetWayPointFromID(0)->m_pPoints[0][3], -4);
    EXPECT_EQ(w->GetWayPointFromID(0)->GetPreWayPoint(), nullptr);
    EXPECT_EQ(w->GetWayPointFromID(2)->GetPreWayPoint(), w->GetWayPointFromID(1));
    EXPECT_EQ(w->GetWayPointFromID(1)->GetPreWayPoint(), w->GetWayPointFromID(0));
    EXPECT_EQ(w->GetWayPointFromName("wp1"), w->GetWayPointFromID(1));
    // Names are matched with their case.
    EXPECT_EQ(w->GetWayPointFromName("WP1"), nullptr);
    EXPECT_EQ(std::strlen(w->GetWayPointFromID(2)->m_Record.Name), 31u);
    EXPECT_EQ(manager.m_pTriggers->GetTriggerFromID(0)->m_Record.Pos[2], -500);
}

// The sizes a, b and c go to Size[0] to Size[2]. The offsets dx, dy and dz are measured from the
// trigger's position, not from the origin.
struct STriggerCase
{
    int shape, a, b, c;
    float dx, dy, dz;
    bool inside;
};

TEST(CGameObjectTriggerTest, ShapesTable)
{
    // Fractions matter at the edges: with size 10, shape 0 takes 10.9 but not 11.0, while shape 2
    // with size 7 takes 2.9 but not 3.0, as 7 / 2 is 3 in whole numbers. Shape 1 goes by distance:
    // 8, 8 gives 128 against 100, and 7, 7 gives 98. An unknown shape contains nothing. The last
    // two rows guard against overflow: 3e9 does not fit an int yet must count as inside, and 2e9
    // on two axes is about 2.83e9 away, beyond the size.
    const STriggerCase cases[] = {
        {0, 10, 0, 10, 10.9f, 0, 0, true},
        {0, 10, 0, 10, 11.0f, 0, 0, false},
        {0, 10, 0, 10, 0, 10000, 0, true},
        {2, 7, 7, 7, 2.9f, 0, 0, true},
        {2, 7, 7, 7, 3.0f, 0, 0, false},
        {1, 10, 0, 0, 8, 0, 8, false},
        {1, 10, 0, 0, 7, 0, 7, true},
        {3, 10, 0, 0, 0, 10, 0, true},
        {4, 10, 2, 0, 0, 3, 0, false},
        {9, 10, 10, 10, 0, 0, 0, false},
        {0, 2147483647, 0, 2147483647, 3e9f, 0, 0, true},
        {3, 2147483647, 0, 0, 2e9f, 0, 2e9f, false},
    };
    for (const STriggerCase& c : cases)
    {
        CGameObject_Trigger t;
        t.m_Record.Shape = c.shape;
        t.m_Record.Size[0] = c.a;
        t.m_Record.Size[1] = c.b;
        t.m_Record.Size[2] = c.c;
        // Placing the trigger away from zero makes a test that forgets to subtract the position
        // fail.
        t.m_Record.Pos[0] = 100;
        const irr::core::vector3df p(100 + c.dx, c.dy, c.dz);
        EXPECT_EQ(t.IsPointInTrigger(&p), c.inside) << c.shape << " " << c.dx;
    }
    CGameObject_Trigger t;
    t.m_Record.Size[0] = t.m_Record.Size[2] = 10;
    const irr::core::vector3df in(0, 0, 0), out(50, 0, 0);
    // Event 1 needs the first point inside and the second outside, event 2 the reverse. Two points
    // on the same side are no crossing.
    EXPECT_TRUE(t.IsActorEventTriggered(&in, &out, 1));
    EXPECT_FALSE(t.IsActorEventTriggered(&out, &out, 1));
    EXPECT_TRUE(t.IsActorEventTriggered(&out, &in, 2));
    // The points and event are those that fired above, so only the Disabled flag can stop it.
    t.m_Record.Disabled = 1;
    EXPECT_FALSE(t.IsActorEventTriggered(&in, &out, 1));
}

namespace
{
// A stage whose script 0 sets variables by an IF/ELSE on variable 0, run as the start script.
std::vector<uint8_t> scriptStage(std::vector<_ExportDefine_Script_Line> lines,
                                 std::vector<content::SDesignScript> more = {})
{
    SDesignElement scripts;
    scripts.Type = 10;
    content::SDesignScript s;
    s.Lines = std::move(lines);
    scripts.Scripts.push_back(s);
    for (auto& m : more)
        scripts.Scripts.push_back(m);
    // The application element is written before the scripts, so the reader meets the start
    // script's number before the script itself.
    return CDesignFileWriter::write({applicationElement({{11, 0}}), scripts});
}

// Operator 2 assigns the value to the variable at index. With operator 0 the index is a method
// instead, as in the lines below that run a script (4) or set a timer (6).
_ExportDefine_Script_Line setVar(int index, int value)
{
    return CDesignFileWriter::line(SCRIPT_LINE_ACTION, 7, 0, index, 2, {value});
}

// Operator 3 compares for equality, and kind chooses between the line types that take a condition,
// such as IF and AND.
_ExportDefine_Script_Line cond(int kind, int index, int op, int value)
{
    return CDesignFileWriter::line(kind, 7, 0, index, op, {value});
}
} // namespace

TEST(CLevelScriptTest, IfElseEndifRunsTheRightActions)
{
    for (int p : {3, 4})
    {
        CGameObjectManager manager;
        ASSERT_TRUE(load(manager, scriptStage({cond(SCRIPT_LINE_IF, 0, 3, 3), setVar(1, 1),
                                               CDesignFileWriter::line(SCRIPT_LINE_ELSE, 7, 0, 0, 0), setVar(2, 1),
                                               CDesignFileWriter::line(SCRIPT_LINE_ENDIF, 7, 0, 0, 0), setVar(3, 1)})));
        CGameObject_Application* app = manager.GetApplication();
        // The IF reads variable 0 during Start, so it must be set before. With 3 the first branch
        // runs, with 4 the ELSE branch, and the line after ENDIF runs both times.
        app->m_aVariables[0] = p;
        app->Start(0);
        EXPECT_EQ(app->m_aVariables[1], p == 3 ? 1 : 0);
        EXPECT_EQ(app->m_aVariables[2], p == 3 ? 0 : 1);
        EXPECT_EQ(app->m_aVariables[3], 1);
    }
}

// Variable 0 stays 0 throughout, so the comparisons with 99 and with 1 are both false. The
// condition counts as true before any IF, which is why the lone ELSE skips its first action.
TEST(CLevelScriptTest, ElseWithoutIfOperatorNineAndNestedScriptsKeepTheirCallersIf)
{
    content::SDesignScript inner;
    inner.ID = 1;
    inner.Lines = {CDesignFileWriter::line(SCRIPT_LINE_ENDIF, 7, 0, 0, 0)};
    CGameObjectManager manager;
    ASSERT_TRUE(load(manager, scriptStage({CDesignFileWriter::line(SCRIPT_LINE_ELSE, 7, 0, 0, 0), setVar(1, 1),
                                           cond(SCRIPT_LINE_AND, 0, 3, 99), setVar(2, 1),
                                           CDesignFileWriter::line(SCRIPT_LINE_ENDIF, 7, 0, 0, 0),
                                           cond(SCRIPT_LINE_IF, 0, 9, 0), setVar(3, 1), cond(SCRIPT_LINE_IF, 0, 3, 1),
                                           CDesignFileWriter::line(SCRIPT_LINE_ACTION, 7, 0, 4, 0, {1}), setVar(4, 1)},
                                          {inner})));
    CGameObject_Application* app = manager.GetApplication();
    app->Start(0);
    EXPECT_EQ(app->m_aVariables[1], 0); // ELSE alone: runs only while the condition is 0
    EXPECT_EQ(app->m_aVariables[2], 1); // AND made it 0
    EXPECT_EQ(app->m_aVariables[3], 1); // operator 9 is true
    EXPECT_EQ(app->m_aVariables[4], 0); // the IF stays closed over a script run from inside it
}

TEST(CLevelScriptTest, SelfRunningScriptIsCutAndTimersFire)
{
    content::SDesignScript timerScript;
    timerScript.ID = 1;
    timerScript.Lines = {setVar(5, 7)};
    CGameObjectManager manager;
    ASSERT_TRUE(
        load(manager, scriptStage({CDesignFileWriter::line(SCRIPT_LINE_ACTION, 7, 0, 6, 0, {1, 0})}, {timerScript})));
    CGameObject_Application* app = manager.GetApplication();
    app->Start(0);
    app->Update(); // the delay-0 timer's frame has passed: it fires now
    EXPECT_EQ(app->m_aVariables[5], 7);
    // A timer fires once and then gives up its slot.
    for (const auto& t : app->m_aTimers)
        EXPECT_EQ(t.Active, 0);

    CGameObjectManager loop;
    ASSERT_TRUE(load(loop, scriptStage({CDesignFileWriter::line(SCRIPT_LINE_ACTION, 7, 0, 4, 0, {0})})));
    loop.GetApplication()->Start(0); // returns: the chain is cut at 32
    EXPECT_EQ(loop.GetApplication()->GetMyProperty(300), 0);
    // There is no EXPECT on this write: the test shows only that an index below zero comes back
    // without harm to the run.
    loop.GetApplication()->SetMyProperty(-1, 5);
}

TEST(CLevelScriptTest, LevelEndSceneAndStageRange)
{
    // The object is used without a manager, so the scene request has to be kept in the object
    // itself until it is read.
    CGameObject_Application app;
    app.METHOD_LOADSCENE(4, 1, 1);
    EXPECT_EQ(app.GetReportRequest(), 1);
    EXPECT_EQ(app.GetLoadSceneStage(), 4);
    EXPECT_EQ(app.GetLoadSceneEntry(), 1);
    // Without this, the request for stage 4 would still stand and hide whether stage 40 was
    // refused.
    app.ClearReportRequest();
    app.METHOD_LOADSCENE(40, 1, 1);
    EXPECT_EQ(app.GetReportRequest(), 0);
}

TEST(CLevelMusicTest, StageMusicTable)
{
    EXPECT_EQ(CGameObjectManager::GetStageMusic(14), -1);
    EXPECT_EQ(CGameObjectManager::GetStageMusic(37), -1);
    EXPECT_EQ(CGameObjectManager::GetStageMusic(36), 309);
    EXPECT_EQ(CGameObjectManager::GetStageMusic(0), 295);
    EXPECT_EQ(CGameObjectManager::GetStageMusic(23), 304);
    // Each row is a stage and its music. Stage 32 has none although its neighbours do, and numbers
    // outside the table, -1 included, must also give -1.
    const int more[][2] = {{2, 319},  {3, 306},  {5, 310}, {7, 307}, {15, 302}, {30, 312},
                           {31, 404}, {35, 303}, {32, -1}, {40, -1}, {-1, -1}};
    for (const auto& m : more)
        EXPECT_EQ(CGameObjectManager::GetStageMusic(m[0]), m[1]) << m[0];
}

TEST(CLevelScriptTest, ScriptRunningItselfTwicePerRunEndsWithinTheRunBudget)
{
    // Each run of script 0 runs script 0 twice: without a budget this is 2^32 runs.
    const _ExportDefine_Script_Line again = CDesignFileWriter::line(SCRIPT_LINE_ACTION, 7, 0, 4, 0, {0});
    CGameObjectManager manager;
    ASSERT_TRUE(
        load(manager, scriptStage({again, again, CDesignFileWriter::line(SCRIPT_LINE_ACTION, 7, 0, 8, 2, {1})})));
    manager.GetApplication()->Start(0);
    // The value is set by the script's third line, so a refused run does not end its caller: at
    // least one run went on past both calls.
    EXPECT_EQ(manager.GetApplication()->GetMyProperty(8), 1);
}

TEST(CDesignFileTest, CinematicsAreCountedAndSteppedOver)
{
    // One cinematic {id, length, 1 thread}; thread {target, kind, 1 key}; key {tick, 1 command}; command {7, 2, a, b}.
    const std::vector<int32_t> ints = {5, 100, 1, 0, 2, 1, 10, 1, 7, 2, 11, 12};
    SDesignElement cinematics;
    cinematics.Type = 6;
    cinematics.Count = 1;
    // Each int is written lowest byte first. The cast to unsigned keeps the shift free of sign
    // bits.
    for (int32_t v : ints)
        for (int i = 0; i < 4; ++i)
            cinematics.Raw.push_back(static_cast<uint8_t>(static_cast<uint32_t>(v) >> (8 * i)));
    CCinematicManager manager;
    CGameObjectManager objects;
    objects.InitializeGameObjectManager(nullptr, &manager);
    ASSERT_TRUE(load(objects, CDesignFileWriter::write({cinematics, heroElement()})));
    EXPECT_EQ(manager.m_nCount, 1);
    // The hero is found only if the reader steps over exactly the 12 ints, 48 bytes, of the
    // cinematic.
    EXPECT_NE(objects.GetActorObject(0), nullptr);

    // An argument count beyond the file refuses it.
    cinematics.Raw[9 * 4] = 0xFF;
    // Int 9 is the command's argument count. Its bytes become FF 00 00 7F, which is 2130706687:
    // still positive, so a check for negative counts lets it pass, and four times as many bytes no
    // longer fit in 32 bits.
    cinematics.Raw[9 * 4 + 3] = 0x7F;
    EXPECT_FALSE(load(objects, CDesignFileWriter::write({cinematics, heroElement()})));
}

TEST(CDesignFileTest, RecordsWithIdsOutsideTheirElementOrTooManyMembersAreDropped)
{
    SDesignElement groups;
    groups.Type = 1;
    _ExportDefine_ActorsGroup g = {};
    g.ID = 1;
    groups.Groups.push_back(g); // id 1 of 3: kept
    g.ID = 1;
    // The differing member count tells the two records with id 1 apart: 0 after loading means the
    // first was kept.
    g.MemberCount = 2;
    groups.Groups.push_back(g); // repeated id: the first stays
    g.ID = 0;
    g.MemberCount = 33;
    groups.Groups.push_back(g); // too many members
    SDesignElement strings;
    strings.Type = 9;
    strings.Extra = 77;
    // Two strings allow the ids 0 and 1. Id 5 is dropped, so slot 1 stays empty and GetString(1)
    // gives null.
    strings.Strings = {{5, "outside"}, {0, "kept"}};
    SDesignElement app = applicationElement({});
    app.Application.PairCount = 33;
    CGameObjectManager manager;
    // Bad records are left out one by one and the load still succeeds, unlike a bad count or a
    // truncated file, which refuses the whole design.
    ASSERT_TRUE(load(manager, CDesignFileWriter::write({groups, strings, app})));
    EXPECT_EQ(manager.m_pActorsGroups->GetActorsGroupFromID(0), nullptr);
    ASSERT_NE(manager.m_pActorsGroups->GetActorsGroupFromID(1), nullptr);
    EXPECT_EQ(manager.m_pActorsGroups->GetActorsGroupFromID(1)->m_Record.MemberCount, 0);
    // The std::string makes this compare the text; two char pointers would be compared by address.
    EXPECT_EQ(manager.GetString(0), std::string("kept"));
    EXPECT_EQ(manager.GetString(1), nullptr);
    EXPECT_EQ(manager.m_pStrings->m_nExtra, 77);
    EXPECT_EQ(manager.GetApplication()->m_nStartScript, -1);
}

// The limit is tested on both sides: 1025 actors refuse the whole file instead of being clipped,
// and 1024 still load.
TEST(CDesignFileTest, MoreThan1024PlacedActorsAreRefused)
{
    SDesignElement actors;
    actors.Type = 0;
    actors.Actors.resize(1025);
    CGameObjectManager manager;
    EXPECT_FALSE(load(manager, CDesignFileWriter::write({actors})));
    EXPECT_EQ(manager.m_pActorObjects, nullptr);
    actors.Actors.resize(1024);
    EXPECT_TRUE(load(manager, CDesignFileWriter::write({actors})));
}

TEST(CDesignFileTest, AreasNegateTheirFourthAndSeventhIntsSceneObjectsNone)
{
    SDesignElement areas;
    areas.Type = 4;
    areas.Ints = {1, 2, 3, 4, 5, 6, 7}; // scene values: the file holds -4 and -7
    SDesignElement objects;
    objects.Type = 5;
    objects.Ints = {1, 2, 3, 4, 5, 6, 7, 8, 9};
    const std::vector<uint8_t> bytes = CDesignFileWriter::write({areas, objects});
    int32_t stored = 0;
    // The offset is 8 for the file header, 12 for the element header and 12 for the three ints
    // before the fourth.
    std::memcpy(&stored, &bytes[8 + 12 + 12], 4);
    EXPECT_EQ(stored, -4);
    CGameObjectManager manager;
    ASSERT_TRUE(load(manager, bytes));
    EXPECT_EQ(manager.m_pAreas->m_Records, (std::vector<int32_t>{1, 2, 3, 4, 5, 6, 7}));
    // Scene objects come back as given, so the sign change belongs to the areas alone and not to
    // int records in general.
    EXPECT_EQ(manager.m_pSceneObjects->m_Records, (std::vector<int32_t>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
}
