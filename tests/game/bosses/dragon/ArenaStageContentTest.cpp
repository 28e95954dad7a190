// The dragon's content-built arenas (stages 20 and 21) through the level world: the ground where the fight needs it,
// the records as the dragon, the carried hero, the pillars, the stones, the ally and the shackles read them, the
// dragon's ring closing on itself, the camera's route, and the scripts of the dragon's event keys and of stage 21's
// start doing what the fight asks of them.
#include "tests/game/bosses/dragon/ArenaStage.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <vector>

namespace
{

using content::CDemoDragonArena;
using irr::core::vector3df;

using SArenaStage = arena_stage::CArenaStage;

using SArenaLine = boss_arena::SScriptLine;

} // namespace

TEST(ArenaStageContentTest, BothArenasLoadWithTheCarriedHeroOnLevelGroundEverywhereTheFightGoes)
{
    for (int stage : {CDemoDragonArena::AIR_STAGE, CDemoDragonArena::GROUND_STAGE})
    {
        SCOPED_TRACE(stage);
        SArenaStage s(stage);
        ASSERT_TRUE(s.m_bLoaded);
        EXPECT_EQ(s.hero->m_nType, 193);
        // Ground at 0 at the middle, under the ring's every point, the pillars and the stones, and at the ground
        // stage's respawn point (0, 0, 3590) where the carried hero comes back.
        std::vector<vector3df> places = {{0, 0, 0}, {0, 0, 3590}, {-4400, 0, -4400}, {4400, 0, 4400}};
        for (int k = 0; k < CDemoDragonArena::RING_COUNT; ++k)
            places.push_back(s.WayPoint(CDemoDragonArena::RING_FIRST + k)->GetPosition());
        for (int id = CDemoDragonArena::FIRST_PILLAR_ID; id < CDemoDragonArena::ALLY_ID; ++id)
        {
            const _ExportDefine_Actor* r = s.Record(id);
            ASSERT_NE(r, nullptr) << id;
            places.push_back(vector3df(static_cast<float>(r->Pos[0]), 0, static_cast<float>(r->Pos[2])));
        }
        for (const vector3df& p : places)
            EXPECT_FLOAT_EQ(s.Ground(p.X, p.Z), 0.0f) << p.X << " " << p.Z;
        // The hero stands on it where the design puts him: the air stage's near side, or the respawn point.
        const vector3df heroAt = stage == CDemoDragonArena::AIR_STAGE ? vector3df(0, 0, -1600) : vector3df(0, 0, 3590);
        EXPECT_EQ(s.hero->m_vPos, heroAt);
    }
}

TEST(ArenaStageContentTest, TheRecordsAreAsTheDragonItsRingAndItsHelpersReadThem)
{
    for (int stage : {CDemoDragonArena::AIR_STAGE, CDemoDragonArena::GROUND_STAGE})
    {
        SCOPED_TRACE(stage);
        const bool air = stage == CDemoDragonArena::AIR_STAGE;
        SArenaStage s(stage);
        ASSERT_TRUE(s.m_bLoaded);
        // The dragon: in the air over the far side or standing in the middle, small hit points (start, air, ground
        // of the first stage, second stage), on the ring's first way point, keys 8 to 14 each naming a script.
        const _ExportDefine_Actor* dragon = s.Record(CDemoDragonArena::DRAGON_ID);
        ASSERT_NE(dragon, nullptr);
        EXPECT_EQ(dragon->Type, 198);
        EXPECT_EQ(std::vector<int>(dragon->Pos, dragon->Pos + 3),
                  air ? (std::vector<int>{0, 900, 2400}) : (std::vector<int>{0, 0, 0}));
        EXPECT_EQ(s.Properties(CDemoDragonArena::DRAGON_ID), (std::vector<int>{100, 100, 30, 30}));
        EXPECT_EQ(dragon->WayPoint[0], CDemoDragonArena::RING_FIRST);
        std::set<int> scripts;
        for (int key = 8; key <= 14; ++key)
        {
            const int id = s.KeyScript(key);
            EXPECT_NE(s.m_AI.GetGameObjectManager()->GetScript(id), nullptr) << key;
            scripts.insert(id);
        }
        EXPECT_EQ(scripts.size(), 7u) << "a script of its own for each key";

        // The ring as the dragon reads it: from its way point along the links until the first comes round again:
        // eight points, 3000 from the middle on the ground, 45 degrees apart (2 x 3000 x sin(22.5) = 2296 between
        // neighbours), and the eighth links back to the first.
        std::vector<vector3df> ring;
        std::set<int> seen;
        const CGameObject_WayPoint* w = s.WayPoint(dragon->WayPoint[0]);
        for (; w && seen.insert(w->m_Record.ID).second; w = w->GetLinkWayPoint())
            ring.push_back(w->GetPosition());
        ASSERT_NE(w, nullptr) << "the chain ends instead of closing";
        EXPECT_EQ(w->m_Record.ID, CDemoDragonArena::RING_FIRST);
        ASSERT_EQ(ring.size(), 8u);
        for (size_t k = 0; k < ring.size(); ++k)
        {
            EXPECT_EQ(ring[k].Y, 0.0f);
            EXPECT_NEAR(vector3df(ring[k].X, 0, ring[k].Z).getLength(), 3000.0f, 1.0f) << k;
            EXPECT_NEAR(ring[k].getDistanceFrom(ring[(k + 1) % ring.size()]), 2296.0f, 1.0f) << k;
        }

        // Three pillars inside the ring (1800 from the middle), then two stones of the dragon's kind at the hero's
        // start; the ally on the air stage, the two shackles on the ground stage.
        std::vector<int> types;
        for (int id = CDemoDragonArena::FIRST_PILLAR_ID; s.Record(id); ++id)
            types.push_back(s.Record(id)->Type);
        EXPECT_EQ(types, air ? (std::vector<int>{233, 233, 233, 200, 200, 194})
                             : (std::vector<int>{233, 233, 233, 200, 200, 250, 250}));
        for (int id = CDemoDragonArena::FIRST_PILLAR_ID; id < CDemoDragonArena::FIRST_STONE_ID; ++id)
        {
            const _ExportDefine_Actor* p = s.Record(id);
            EXPECT_NEAR(std::hypot(p->Pos[0], p->Pos[2]), 1800.0, 1.0) << id;
        }

        // The carried hero names the first rope anchor, linked to the second; the anchors stand across the arena
        // (the left hand's rope runs to the second, the right hand's to the first).
        const _ExportDefine_Actor* hero = s.Record(CDemoDragonArena::HERO_ID);
        ASSERT_NE(hero, nullptr);
        EXPECT_EQ(hero->Type, 193);
        const CGameObject_WayPoint* anchor = s.WayPoint(hero->WayPoint[0]);
        ASSERT_NE(anchor, nullptr);
        const CGameObject_WayPoint* second = anchor->GetLinkWayPoint();
        ASSERT_NE(second, nullptr);
        EXPECT_EQ(anchor->GetPosition(), vector3df(3400, 400, 0));
        EXPECT_EQ(second->GetPosition(), vector3df(-3400, 400, 0));
        EXPECT_EQ(second->GetLinkWayPoint(), nullptr);

        // The camera's route: switched on and a circle zone on the air stage, a reverse view on the ground stage.
        const CGameObject_WayPoint* camera =
            s.m_AI.GetGameObjectManager()->m_pWayPoints->GetWayPointFromName("CameraStartWayPoint");
        ASSERT_NE(camera, nullptr);
        EXPECT_EQ(camera->m_Record.Flags, air ? 0x100 : 0x8);
        EXPECT_EQ(camera->m_Record.Disabled != 0, air);
    }
}

TEST(ArenaStageContentTest, TheKeysScriptsSetTheirVariablesAndDoTheirStagesPart)
{
    const int kAction = SCRIPT_LINE_ACTION, kActor = 0, kApp = 7;
    {
        SArenaStage s(CDemoDragonArena::AIR_STAGE);
        ASSERT_TRUE(s.m_bLoaded);
        CGameObject_Application* app = s.App();
        ASSERT_NE(app, nullptr);
        EXPECT_TRUE(s.Lines(0).empty()) << "the air stage's start does nothing";
        // Key 8 (landed) and key 14 (up again) in turn: 14 clears 8, so that the next landing shows.
        app->METHOD_EXECUTESCRIPT(s.KeyScript(8));
        EXPECT_EQ(app->GetMyProperty(8), 1);
        app->METHOD_EXECUTESCRIPT(s.KeyScript(14));
        EXPECT_EQ(app->GetMyProperty(14), 1);
        EXPECT_EQ(app->GetMyProperty(8), 0);
        // Key 9 moves play to stage 21, entry 0, without ending the level.
        app->METHOD_EXECUTESCRIPT(s.KeyScript(9));
        EXPECT_EQ(app->GetMyProperty(9), 1);
        EXPECT_EQ(s.m_AI.GetGameObjectManager()->m_nNextStage, CDemoDragonArena::GROUND_STAGE);
        EXPECT_EQ(s.m_AI.GetGameObjectManager()->m_nNextEntry, 0);
        EXPECT_EQ(app->GetReportRequest(), 0);
    }
    {
        SArenaStage s(CDemoDragonArena::GROUND_STAGE);
        ASSERT_TRUE(s.m_bLoaded);
        CGameObject_Application* app = s.App();
        ASSERT_NE(app, nullptr);
        // The start sets the dragon on its ground fight: its METHOD_ACTIVATE (method 0) with 10.
        const std::vector<SArenaLine> start = s.Lines(0);
        ASSERT_EQ(start.size(), 1u);
        EXPECT_TRUE(start[0] == (SArenaLine{kAction, kActor, CDemoDragonArena::DRAGON_ID, 0, 0, {10}}));
        // Keys 12 and 13: the left shackle locks onto the left hand (method 9 with 1) and the dragon marks part 0
        // (METHOD_ACTIVATE 1); the right shackle onto the right hand (9 with 0), part 1 (METHOD_ACTIVATE 3).
        const std::vector<SArenaLine> left = s.Lines(s.KeyScript(12));
        const std::vector<SArenaLine> right = s.Lines(s.KeyScript(13));
        ASSERT_EQ(left.size(), 3u);
        ASSERT_EQ(right.size(), 3u);
        EXPECT_TRUE(left[0] == (SArenaLine{kAction, kApp, 0, 12, 2, {1}}));
        EXPECT_TRUE(left[1] == (SArenaLine{kAction, kActor, CDemoDragonArena::LEFT_SHACKLE_ID, 9, 0, {1}}));
        EXPECT_TRUE(left[2] == (SArenaLine{kAction, kActor, CDemoDragonArena::DRAGON_ID, 0, 0, {1}}));
        EXPECT_TRUE(right[0] == (SArenaLine{kAction, kApp, 0, 13, 2, {1}}));
        EXPECT_TRUE(right[1] == (SArenaLine{kAction, kActor, CDemoDragonArena::RIGHT_SHACKLE_ID, 9, 0, {0}}));
        EXPECT_TRUE(right[2] == (SArenaLine{kAction, kActor, CDemoDragonArena::DRAGON_ID, 0, 0, {3}}));
        // Key 10 (the ground fight won) sets its variable; key 11 (both hands locked) ends the level: the level's
        // end is asked for with the stage that follows.
        app->METHOD_EXECUTESCRIPT(s.KeyScript(10));
        EXPECT_EQ(app->GetMyProperty(10), 1);
        EXPECT_EQ(app->GetReportRequest(), 0);
        app->METHOD_EXECUTESCRIPT(s.KeyScript(11));
        EXPECT_EQ(app->GetMyProperty(11), 1);
        EXPECT_EQ(app->GetReportRequest(), 1);
        EXPECT_EQ(app->GetLoadSceneStage(), CDemoDragonArena::NEXT_STAGE);
        EXPECT_EQ(app->GetLoadSceneEntry(), 0);
    }
}
