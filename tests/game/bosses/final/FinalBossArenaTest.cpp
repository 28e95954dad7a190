// The final boss's content-built arena (stage 18) through the level world: ground under everything the fight reaches,
// the records as the boss and the hero read them, the boss's chain of eight way points ahead of the hero with the
// casters' three at its end, the camera's route along +z, the scripts of the event keys, and the chain hints' text
// in every language pack, drawn by glyphs the hint box's font holds.
#include "tests/game/bosses/final/FinalArenaStage.h"

#include "game/camera/CGameCamera.h"
#include "game/sprite/FontCharacterMaps.h"
#include "game/system/CIrrDevice.h"

#include "engine/scene/ISceneCollisionManager.h"
#include "engine/scene/ISceneManager.h"
#include "engine/video/IVideoDriver.h"
#include "game/sprite/StringManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <set>
#include <string>
#include <vector>

namespace
{

using content::CDemoFinalBossArena;
using final_arena::CFinalArenaStage;
using irr::core::vector3df;

using SFinalArenaLine = boss_arena::SScriptLine;

//! The boss's way points as it reads them: from its record's way point along the links, at most 20.
std::vector<const CGameObject_WayPoint*> FinalArenaChain(const CFinalArenaStage& s)
{
    std::vector<const CGameObject_WayPoint*> chain;
    const _ExportDefine_Actor* boss = s.Record(CDemoFinalBossArena::BOSS_ID);
    for (const CGameObject_WayPoint* w = boss ? s.WayPoint(boss->WayPoint[0]) : nullptr; w && chain.size() < 20;
         w = w->GetLinkWayPoint())
        chain.push_back(w);
    return chain;
}

} // namespace

TEST(FinalBossArenaTest, TheArenaLoadsWithTheHeroOnLevelGroundUnderEveryWayPointAndTheBoss)
{
    CFinalArenaStage s;
    ASSERT_TRUE(s.m_bLoaded);
    EXPECT_EQ(s.hero->m_nType, 1);
    EXPECT_EQ(s.hero->m_vPos, vector3df(0, 0, -800));
    // Ground at 0 under the hero, under the boss, under each way point and out to the field's corners (eggs and
    // balls land round the hero; the chain drags the boss toward him).
    std::vector<vector3df> places = {{0, 0, -800}, {0, 0, 300}, {-4400, 0, -4400}, {4400, 0, 4400}, {-4400, 0, 4400}};
    for (const CGameObject_WayPoint* w : FinalArenaChain(s))
        places.push_back(w->GetPosition());
    ASSERT_GT(places.size(), 5u);
    for (const vector3df& p : places)
        EXPECT_FLOAT_EQ(s.Ground(p.X, p.Z), 0.0f) << p.X << " " << p.Z;
}

TEST(FinalBossArenaTest, TheBossFliesOverEightWayPointsAheadOfTheHeroTheLastThreeTheCastersPoints)
{
    CFinalArenaStage s;
    ASSERT_TRUE(s.m_bLoaded);
    const _ExportDefine_Actor* boss = s.Record(CDemoFinalBossArena::BOSS_ID);
    ASSERT_NE(boss, nullptr);
    EXPECT_EQ(boss->Type, 205);
    EXPECT_EQ(std::vector<int>(boss->Pos, boss->Pos + 3), (std::vector<int>{0, 700, 300}));
    EXPECT_EQ(s.Properties(CDemoFinalBossArena::BOSS_ID), (std::vector<int>{CDemoFinalBossArena::BOSS_HP}));

    // Eight way points, the chain ending after the eighth (no loop), each one's own.
    const std::vector<const CGameObject_WayPoint*> chain = FinalArenaChain(s);
    ASSERT_EQ(chain.size(), 8u);
    EXPECT_EQ(chain.back()->GetLinkWayPoint(), nullptr);
    std::set<const CGameObject_WayPoint*> distinct(chain.begin(), chain.end());
    EXPECT_EQ(distinct.size(), 8u);
    const vector3df heroAt(0, 0, -800);
    for (size_t k = 0; k < chain.size(); ++k)
    {
        SCOPED_TRACE(k);
        const vector3df p = chain[k]->GetPosition();
        EXPECT_EQ(p, vector3df(static_cast<float>(CDemoFinalBossArena::BOSS_CHAIN[k][0]), 0,
                               static_cast<float>(CDemoFinalBossArena::BOSS_CHAIN[k][1])));
        // Ahead of the hero along the camera's route (+z), so the flight may choose each of the first five.
        EXPECT_GT(p.Z, heroAt.Z + 200.0f);
    }
    // The first way point (the boss's start) lies in the hero's sight: near enough to keep (below 1800).
    EXPECT_LT(vector3df(chain[0]->GetPosition().X, 0, chain[0]->GetPosition().Z).getDistanceFrom(heroAt), 1800.0f);
    // The casters' points (n-1, n-2, n-3) lie beyond the flight's, the last in the middle where the boss lands.
    for (size_t k = 5; k < 8; ++k)
        for (size_t j = 0; j < 5; ++j)
            EXPECT_GT(chain[k]->GetPosition().Z, chain[j]->GetPosition().Z) << k << " " << j;
    EXPECT_EQ(chain[7]->GetPosition().X, 0.0f);
    // The boss starts near its first way point: its hover circles it.
    EXPECT_LT(vector3df(0, 0, 300).getDistanceFrom(vector3df(chain[0]->GetPosition().X, 0, chain[0]->GetPosition().Z)),
              500.0f);
}

TEST(FinalBossArenaTest, TheCamerasRouteRunsAlongPlusZPastTheLastWayPoint)
{
    CFinalArenaStage s;
    ASSERT_TRUE(s.m_bLoaded);
    const CGameObject_WayPoint* w =
        s.m_AI.GetGameObjectManager()->m_pWayPoints->GetWayPointFromName("CameraStartWayPoint");
    ASSERT_NE(w, nullptr);
    std::vector<vector3df> route;
    for (; w && route.size() < 10; w = w->GetLinkWayPoint())
        route.push_back(w->GetPosition());
    ASSERT_EQ(route.size(), 3u);
    EXPECT_LT(route.front().Z, -800.0f) << "it starts behind the hero";
    EXPECT_GT(route.back().Z, 3000.0f) << "it ends past the last way point";
    for (size_t k = 1; k < route.size(); ++k)
    {
        EXPECT_EQ(route[k].X, route[k - 1].X);
        EXPECT_GT(route[k].Z, route[k - 1].Z);
    }
}

TEST(FinalBossArenaTest, InPlayTheCameraRidesItsRouteAlongPlusZWithTheFirstWayPointMidView)
{
    // The boss keeps to way points ahead of the hero along the direction from the camera's current route node to its
    // next: in play on this arena the camera holds both, one ahead of the other along +z.
    CFinalArenaStage s;
    ASSERT_TRUE(s.m_bLoaded);
    CGameCamera* camera = s.m_AI.GetGameCamera();
    ASSERT_NE(camera, nullptr);
    for (int f = 0; f < 10; ++f)
    {
        s.HoldHero(vector3df(0, 0, -800), vector3df(0, 0, 1));
        s.Frame();
    }
    ASSERT_NE(camera->m_pCurNode, nullptr);
    ASSERT_NE(camera->m_pNextNode, nullptr);
    const vector3df route = camera->m_pNextNode->vPos - camera->m_pCurNode->vPos;
    EXPECT_GT(route.Z, 0.0f);
    EXPECT_FLOAT_EQ(route.X, 0.0f);
    // The boss's first way point, at the boss's height, lies in the middle of the view (within 199 of 480 layout
    // units of its middle), so the boss starts hovering round it in sight.
    irr::scene::ISceneCollisionManager* screen = CIrrDevice::GetSceneManager()->getSceneCollisionManager();
    ASSERT_NE(screen, nullptr);
    const std::vector<const CGameObject_WayPoint*> chain = FinalArenaChain(s);
    ASSERT_FALSE(chain.empty());
    const vector3df first =
        chain[0]->GetPosition() + vector3df(0, static_cast<float>(CDemoFinalBossArena::BOSS_AT[1]), 0);
    const irr::core::position2d<irr::s32> pixel = screen->getScreenCoordinatesFrom3DPosition(first);
    const float width = static_cast<float>(CIrrDevice::GetVideoDriver()->getCurrentRenderTargetSize().Width);
    ASSERT_GT(pixel.X, irr::scene::ISceneCollisionManager::NO_CAMERA);
    EXPECT_LT(std::fabs(static_cast<float>(pixel.X) - width / 2.0f), 199.0f / 480.0f * width)
        << pixel.X << " of " << width;
}

TEST(FinalBossArenaTest, TheKeysScriptsSetTheirVariablesAndCallTheBossesMethodsInOrder)
{
    const int kAction = SCRIPT_LINE_ACTION, kActor = 0, kApp = 7;
    CFinalArenaStage s;
    ASSERT_TRUE(s.m_bLoaded);
    std::set<int> scripts;
    for (int key = 8; key <= 11; ++key)
    {
        SCOPED_TRACE(key);
        const int id = s.KeyScript(key);
        ASSERT_NE(s.m_AI.GetGameObjectManager()->GetScript(id), nullptr);
        scripts.insert(id);
        // The variable first, then METHOD_ACTIVATE (method 0) on the boss with each argument in turn.
        std::vector<SFinalArenaLine> expected = {{kAction, kApp, 0, key, 2, {1}}};
        const std::vector<int> methods = key == 9    ? std::vector<int>{1}
                                         : key == 10 ? std::vector<int>{2}
                                                     : std::vector<int>{3, 4, 5, 0};
        EXPECT_EQ(CDemoFinalBossArena::keyMethods(key), methods);
        for (int m : methods)
            expected.push_back({kAction, kActor, CDemoFinalBossArena::BOSS_ID, 0, 0, {m}});
        // Key 9 switches the boss off and starts the ending.
        if (key == 9)
            expected.push_back({kAction, kApp, 0, 26, 0, {}});
        EXPECT_TRUE(s.Lines(id) == expected);
    }
    EXPECT_EQ(scripts.size(), 4u) << "a script of its own for each key";
    // Running the ring's key (10) sets its variable and leaves the level running.
    CGameObject_Application* app = s.App();
    ASSERT_NE(app, nullptr);
    app->METHOD_EXECUTESCRIPT(s.KeyScript(10));
    EXPECT_EQ(app->GetMyProperty(10), 1);
    EXPECT_EQ(app->GetReportRequest(), 0);
}

TEST(FinalBossArenaTest, EveryLanguagePackHoldsTheChainHintsTextInGlyphsItsHintBoxDraws)
{
    // Hints 33 and 34 both show pack 4's string 22.
    std::vector<content::CDemoBundle::SEntry> packs = testsupport::demoBundleEntries("garvostrings.bar");
    ASSERT_FALSE(packs.empty());
    for (int language = 0; language < 8; ++language)
    {
        SCOPED_TRACE(language);
        const char* file = StringManager::GetStringFileName(language);
        ASSERT_NE(file, nullptr);
        const std::string name = std::string(file).substr(std::strncmp(file, "./", 2) == 0 ? 2 : 0);
        const auto found = std::find_if(packs.begin(), packs.end(),
                                        [&](const content::CDemoBundle::SEntry& e) { return e.Name == name; });
        ASSERT_NE(found, packs.end()) << name;
        StringManager strings(language);
        ASSERT_TRUE(strings.LoadStringData(language, found->Data.data(), static_cast<long>(found->Data.size())));
        const wchar_t* text = strings.GetString(CDemoFinalBossArena::HINT_TEXT_ID);
        ASSERT_NE(text, nullptr);
        EXPECT_GT(std::wcslen(text), 5u);
        if (language < 5)
            continue;
        // The hint box draws with slot 4, the loading font in Korean, Japanese and Chinese: every character of the
        // text (but the space) is one of its glyphs.
        const int bank = (language == 5 ? 27 : language == 6 ? 24 : 30) + 2;
        const SFontCharacterMap* map = FontCharacterMaps::ForBank(bank);
        ASSERT_NE(map, nullptr);
        for (const wchar_t* c = text; *c; ++c)
            if (*c != L' ')
            {
                EXPECT_NE(std::find(map->map, map->map + map->count, static_cast<unsigned short>(*c)),
                          map->map + map->count)
                    << "U+" << std::hex << static_cast<unsigned>(*c);
            }
    }
}
