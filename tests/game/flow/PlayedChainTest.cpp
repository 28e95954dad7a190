// Stages of the level chain played to their own ends through the touch keys only: the walking bot holds the stick,
// strikes and jumps as a player's fingers would, and the stage ends as play ends it, by its report (the end band's
// or the beaten guard's deferred stage change, naming the next stage of the chain). A last stage
// of a level holds the key on the way, which the walk takes. The hero's hit points are his own: a fall or a blow
// costs what it costs, and play goes on from a checkpoint as it would for a player. On stage 1 no enemy but the
// group's and the boss ever stands in the boss's arena, however the hero fights his way there.
#include "tests/game/flow/CDragonFightBot.h"
#include "tests/game/flow/CFinalBossStageBot.h"
#include "tests/game/flow/CHeroineFightBot.h"
#include "tests/game/flow/CStageWalkBot.h"
#include "tests/game/flow/CTouchFingers.h"
#include "tests/game/flow/CWitchFightBot.h"
#include "tests/game/flow/PlayFixture.h"

#include "game/enemies/CActor_Enemy.h"
#include "game/flow/CGamePlay.h"
#include "game/hud/HUD.h"
#include "game/hero/CActor_Hero.h"
#include "game/level/CActorsManager.h"
#include "game/level/CGameObject_Application.h"
#include "game/props/CActor_Heart.h"
#include "tools/content/CDemoEnemyStages.h"
#include "tools/fightbot/CTouchKeys.h"

#include <algorithm>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace
{

//! Who plays a stage: the walking bot, or a boss's own fight bot.
enum EPlayer
{
    PLAYER_WALK = 0,
    PLAYER_HEROINE,
    PLAYER_WITCH,
    PLAYER_FINAL_BOSS,
    PLAYER_DRAGON,
};

//! The next stage of the last row: none, the ending's credits open instead.
constexpr int kEnding = -1;

//! Frames of play (31 ms each) a stage is given unless told: the longest walk ends in a third of them.
constexpr int kFrames = 1500;

struct SPlayedStage
{
    int Stage;
    //! The stage the report's deferred change names (kEnding: the ending opens).
    int Next;
    //! Whether the way holds the level's key, taken by walking over it.
    bool Key;
    CStageWalkBot::SMoves Moves = {};
    EPlayer Player = PLAYER_WALK;
    int Frames = kFrames;
    //! Whether the stage ends by changing to the next at once, without a report.
    bool Direct = false;
    //! Whether the stage has the boss's arena that only its group and its boss may enter (stage 1's).
    bool OwnArena = false;
};

//! Stage 1's group hunted with the moves level 1's loading screen teaches, the fingers at a pace.
CStageWalkBot::SMoves StageOneMoves(int decideFrames, int holdFrames)
{
    CStageWalkBot::SMoves moves;
    moves.HuntGroup = true;
    moves.KindMoves = {{52, CStageWalkBot::MOVE_ROAR},
                       {189, CStageWalkBot::MOVE_ROAR_THEN_STRIKE},
                       {169, CStageWalkBot::MOVE_HELD_JUMP_UNDER},
                       {38, CStageWalkBot::MOVE_STRIKE_BETWEEN_RUSHES}};
    moves.DecideFrames = decideFrames;
    moves.HoldFrames = holdFrames;
    return moves;
}

// The walking stages in the chain's order, then the rides and the abilities course; then the boss stages, each
// played by a fight bot of its own.
const SPlayedStage kPlayedStages[] = {
    // The demo stage ends when its guard is beaten: the hero goes for him.
    {0, 1, false, {.Hunt = true}},
    // Level 1's stage ends when its group is out of play and the villager boss is down: the hero takes the key by
    // his start and hunts the group with the moves level 1's loading screen teaches; the group's defeat wakes the
    // boss, which he beats between its rushes (about 3100 frames).
    {1, 3, true, StageOneMoves(1, 1), PLAYER_WALK, 6000, false, true},
    // Stage 1 again at a hand's pace: the fingers change at most every 7 frames (217 ms) and hold each press for 4
    // (124 ms) at least, as a new player's would.
    {1, 3, true, StageOneMoves(7, 4), PLAYER_WALK, 8000, false, true},
    {4, 5, false},
    {5, 6, true},
    {6, 8, true},
    {10, 23, false},
    {23, 9, false},
    {9, 11, true},
    {11, 12, false},
    {12, 25, false},
    {25, 16, true},
    {16, 17, false},
    {17, 30, false},
    {30, 19, true},
    {13, 2, false},
    {15, 20, true},
    {27, 31, false},
    {31, 26, false},
    {26, 28, false},
    {28, 22, true},
    // The rides: the mule's, the cart's and the broom's.
    {3, 7, true},
    {7, 4, true},
    {8, 10, false},
    // The abilities course: the balance bridge, the wall ledge.
    {2, 15, true},
    // The heroine's arena ends when she is beaten, after her four rounds (about 3100 frames).
    {19, 13, false, {}, PLAYER_HEROINE, 4000},
    // The flying witch's arena ends when jump attacks as she skims the ground have beaten her (about 600 frames; a
    // round of her loop is some 540).
    // The dragon's arenas: stones thrown at it until its second fall changes the stage at once to its ground arena
    // (about 460 frames), where punches at its body, then at the hands it shows, beat it (about 450).
    {20, 21, false, {}, PLAYER_DRAGON, 3000, true},
    {21, 27, false, {}, PLAYER_DRAGON, 3000},
    {22, 18, false, {}, PLAYER_WITCH, 2000},
    // The final boss's arena ends in the ending's credits when the fight bot that writes his replay has beaten him.
    {18, kEnding, false, {}, PLAYER_FINAL_BOSS, 6000},
};

class PlayedChainTest : public PlayFixture, public ::testing::WithParamInterface<SPlayedStage>
{
protected:
    CGameObjectManager* objects() { return m_game->GetAIManager()->GetGameObjectManager(); }
    //! The stage's own end has come: its report, or another stage loading.
    bool ended(int stage)
    {
        return play()->GetGameMenu() == GAMEMENU_REPORT_RESULT || play()->GetGameMenu() == GAMEMENU_INGAME_ABOUT ||
               objects()->IsLoading() ||
               objects()->GetCurrentStageID() != stage || m_game->GetState() != GAMESTATE_GAMEPLAY;
    }
    //! Notes each enemy in play that stands in stage 1's boss arena but is neither a member of the stage's group nor
    //! the boss: what it is, where and when. What an enemy throws (no blow can hit it) is no enemy coming in.
    void noteArenaIntruders(int frame, std::vector<std::string>& intruders)
    {
        std::vector<const CActorBase*> own = groupMembers();
        if (const CGameObject_Actor* boss = objects()->GetActorObject(content::CDemoEnemyStages::BOSS_ID))
            own.push_back(boss->m_pActor);
        const int* arena = content::CDemoEnemyStages::BOSS_ARENA;
        CActorsManager* actors = m_game->GetAIManager()->GetActorsManager();
        for (int i = 0; CActorBase* a = actors->FindActor(i); ++i)
        {
            const CActor_Enemy* enemy = dynamic_cast<const CActor_Enemy*>(a);
            if (!enemy || !a->IsActivate() || !enemy->IsLiving() || !a->IsAttackAble(ATTACKTER_TYPE_COMBAT) ||
                std::count(own.begin(), own.end(), a) > 0)
                continue;
            if (a->m_vPos.X >= arena[0] && a->m_vPos.Z >= arena[1] && a->m_vPos.X <= arena[2] &&
                a->m_vPos.Z <= arena[3])
                intruders.push_back("type " + std::to_string(a->m_nType) + " at " + std::to_string(int(a->m_vPos.X)) +
                                    " " + std::to_string(int(a->m_vPos.Z)) + " on frame " + std::to_string(frame));
        }
    }
    //! Stage 1 in play from its start (the null driver drawing): its hero, or none while it is still loading.
    CActor_Hero* intoStageOne()
    {
        useNullDriver();
        enterStage(1, 0);
        tapIntoPlay();
        return play()->IsLoading() ? nullptr : m_game->GetAIManager()->GetActorsManager()->GetHero();
    }
    //! The living enemies of the kinds given that a spawner sent: the way's villager and thrower (26, 29), the
    //! attacking witches (107).
    int livingWaveMembers(std::initializer_list<int> kinds)
    {
        int n = 0;
        CActorsManager* actors = m_game->GetAIManager()->GetActorsManager();
        for (int i = 0; CActorBase* a = actors->FindActor(i); ++i)
        {
            const CActor_Enemy* enemy = dynamic_cast<const CActor_Enemy*>(a);
            if (enemy && a->m_bTempActor && a->IsActivate() && enemy->IsLiving() &&
                std::find(kinds.begin(), kinds.end(), a->m_nType) != kinds.end())
                ++n;
        }
        return n;
    }
};

TEST_P(PlayedChainTest, TheStagePlayedThroughTheTouchKeysEndsIntoTheNext)
{
    const SPlayedStage& row = GetParam();
    useNullDriver();
    enterStage(row.Stage, 0);
    tapIntoPlay();
    ASSERT_FALSE(play()->IsLoading());
    CGameObject_Application* app = objects()->GetApplication();
    ASSERT_NE(app, nullptr);

    std::unique_ptr<IStageBot> bot;
    if (row.Player == PLAYER_HEROINE)
        bot = std::make_unique<CHeroineFightBot>(m_game.get());
    else if (row.Player == PLAYER_WITCH)
        bot = std::make_unique<CWitchFightBot>(m_game.get());
    else if (row.Player == PLAYER_DRAGON)
        bot = std::make_unique<CDragonFightBot>(m_game.get());
    else if (row.Player == PLAYER_FINAL_BOSS)
        bot = std::make_unique<CFinalBossStageBot>(m_game.get());
    else
        bot = std::make_unique<CStageWalkBot>(m_game.get(), row.Moves);
    int f = 0;
    std::vector<std::string> intruders;
    for (; f < row.Frames && !ended(row.Stage); ++f)
    {
        bot->Drive();
        frame();
        if (row.OwnArena)
            noteArenaIntruders(f, intruders);
    }
    CActor_Hero* hero = m_game->GetAIManager()->GetActorsManager()->GetHero();
    SCOPED_TRACE("after " + std::to_string(f) + " frames: " + bot->Report() +
                 (hero ? ", hit points " + std::to_string(hero->m_nHP) + ", state " + std::to_string(hero->m_nState) +
                             " at " + std::to_string(int(hero->m_vPos.X)) + " " + std::to_string(int(hero->m_vPos.Y)) +
                             " " + std::to_string(int(hero->m_vPos.Z))
                       : std::string()));
    ASSERT_TRUE(ended(row.Stage)) << "the stage did not end";
    // The enemies met on the way stay out of the boss's arena, however the hero fights his way in.
    EXPECT_TRUE(intruders.empty()) << intruders.size() << " times, first " << intruders.front() << ", last "
                                   << intruders.back();
    if (row.Next == kEnding)
    {
        EXPECT_EQ(play()->GetGameMenu(), GAMEMENU_INGAME_ABOUT);
        return;
    }
    // A script's direct change loads the next stage at once, without a report.
    if (row.Direct)
    {
        EXPECT_NE(play()->GetGameMenu(), GAMEMENU_REPORT_RESULT);
        EXPECT_EQ(objects()->GetLoadStageID(), row.Next);
        return;
    }
    ASSERT_EQ(play()->GetGameMenu(), GAMEMENU_REPORT_RESULT);
    EXPECT_EQ(app->GetLoadSceneStage(), row.Next);
    EXPECT_EQ(objects()->GetStoryFlag(), row.Key ? 1 : 0) << "the key lies on the way";
}

// A new player who runs from stage 1's start straight down into the boss's arena, past the wave and the enemies by
// the way, and stands in its middle for some 8 seconds (the group's blows take most of his hit points meanwhile):
// none of them follows him in, and the wave, which chases him anywhere and would strike across the arena's edge, is
// called off once he is in.
TEST_F(PlayedChainTest, OnStageOneNoEnemyOfTheWayFollowsAHeroWhoRunsIntoTheArena)
{
    CActor_Hero* hero = intoStageOne();
    ASSERT_NE(hero, nullptr);
    CTouchFingers fingers(m_game.get());
    fingers.SetPace(7, 4);
    // The way down the camera's route to the arena's middle; he jumps where a step stops him.
    const irr::core::vector3df way[] = {{1250, 0, 800}, {850, 0, 0}, {600, 0, -300}, {400, 0, -500}, {0, 0, -1500}};
    size_t next = 0;
    std::vector<std::string> intruders;
    irr::core::vector3df before = hero->m_vPos;
    int arrivedAt = -1;
    int waveOnTheWay = 0;
    for (int f = 0; f < 900 && (arrivedAt < 0 || f < arrivedAt + 250); ++f)
    {
        if (arrivedAt < 0)
            waveOnTheWay = std::max(waveOnTheWay, livingWaveMembers({26, 29}));
        fingers.Step();
        if (next < std::size(way) && CTouchKeys::GroundDistance(hero->m_vPos, way[next]) < 150.0f)
            ++next;
        const bool arrived = next == std::size(way);
        if (arrived && arrivedAt < 0)
            arrivedAt = f;
        fingers.Steer(arrived ? -1 : CTouchKeys::FacingTo(hero->m_vPos, way[next]),
                      m_game->GetAIManager()->GetGameCamera());
        if (!arrived && f % 10 == 0)
        {
            if (CTouchKeys::GroundDistance(hero->m_vPos, before) < 30.0f && fingers.ButtonFree())
                fingers.Press(CTouchKeys::JUMP_X, CTouchKeys::JUMP_Y, 12);
            before = hero->m_vPos;
        }
        frame();
        noteArenaIntruders(f, intruders);
    }
    EXPECT_GE(arrivedAt, 0) << "the run ended at " << hero->m_vPos.X << " " << hero->m_vPos.Z;
    EXPECT_LT(hero->m_vPos.Z, -800.0f) << "he stood in the arena to the end";
    EXPECT_TRUE(intruders.empty()) << intruders.size() << " times, first " << intruders.front() << ", last "
                                   << intruders.back();
    EXPECT_EQ(waveOnTheWay, 2) << "the wave came out on the way";
    EXPECT_EQ(livingWaveMembers({26, 29}), 0) << "the wave was called off in the arena";
}

// A new player walks from stage 1's start down the way to the boss arena's north-east corner, beside the yard: the
// yard's attacking witches, whose patrol round it takes in the arena, stay up; they come down once he walks on into
// the yard's clearing.
TEST_F(PlayedChainTest, OnStageOneTheYardsWitchesComeDownInItsClearingAndNotByTheArena)
{
    CActor_Hero* hero = intoStageOne();
    ASSERT_NE(hero, nullptr);
    CTouchFingers fingers(m_game.get());
    fingers.SetPace(7, 4);
    // Past the corner by 100 along each edge, where he stands a second.
    const irr::core::vector3df way[] = {{1250, 0, 800}, {850, 0, 0}, {1100, 0, -700}, {1700, 0, -350}};
    const size_t corner = 2;
    size_t next = 0;
    irr::core::vector3df before = hero->m_vPos;
    int witchesByTheArena = -1, standUntil = -1;
    for (int f = 0; f < 900 && next < std::size(way); ++f)
    {
        fingers.Step();
        if (next == corner && standUntil < 0 && CTouchKeys::GroundDistance(hero->m_vPos, way[next]) < 80.0f)
            standUntil = f + 30;
        if (f == standUntil)
            witchesByTheArena = livingWaveMembers({107});
        if (next == corner ? f >= standUntil && standUntil >= 0
                           : CTouchKeys::GroundDistance(hero->m_vPos, way[next]) < 120.0f)
        {
            ++next;
            if (next == std::size(way))
                break;
        }
        fingers.Steer(f < standUntil ? -1 : CTouchKeys::FacingTo(hero->m_vPos, way[next]),
                      m_game->GetAIManager()->GetGameCamera());
        if (f % 10 == 0)
        {
            if (CTouchKeys::GroundDistance(hero->m_vPos, before) < 30.0f && fingers.ButtonFree())
                fingers.Press(CTouchKeys::JUMP_X, CTouchKeys::JUMP_Y, 12);
            before = hero->m_vPos;
        }
        frame();
    }
    ASSERT_EQ(next, std::size(way)) << "the walk ended at " << hero->m_vPos.X << " " << hero->m_vPos.Z;
    EXPECT_EQ(witchesByTheArena, 0) << "the witches came down by the arena";
    for (int f = 0; f < 30; ++f)
        frame();
    // The yard's two and the north-west corner's one.
    EXPECT_EQ(livingWaveMembers({107}), 3) << "the witches stayed up in the yard";
}

// A new player walks from stage 1's start to the level's key by the touch keys. Taking it holds his controls for a
// while (the celebration, then the key's message, which keeps the pad out of play till it has gone): the scene is
// staged where no enemy comes at him, so he leaves it with the hit points he brought in.
TEST_F(PlayedChainTest, OnStageOneTheKeySceneCostsNoHitPoints)
{
    useNullDriver();
    enterStage(1, 0);
    tapIntoPlay();
    ASSERT_FALSE(play()->IsLoading());
    CActorsManager* actors = m_game->GetAIManager()->GetActorsManager();
    CActor_Hero* hero = actors->GetHero();
    const CActorBase* key = actors->FindFirstActor(CActor_Heart::TYPE_KEY);
    HUD* hud = play()->GetHUD();
    ASSERT_NE(hero, nullptr);
    ASSERT_NE(key, nullptr);
    ASSERT_NE(hud, nullptr);
    const irr::core::vector3df keyAt = key->m_vPos;
    CTouchFingers fingers(m_game.get());
    fingers.SetPace(7, 4);
    // The scene: from the frame the key is taken until the hero has his controls back.
    auto inScene = [&]
    { return hero->m_nState == HERO_STATE_CELEBERATE || hud->IsToastShown(HINT_BLOCKING); };
    int before = -1, takenAt = -1, endedAt = -1, lowest = 0;
    irr::core::vector3df last = hero->m_vPos;
    for (int f = 0; f < 1500 && endedAt < 0; ++f)
    {
        fingers.Step();
        if (takenAt < 0)
        {
            fingers.Steer(CTouchKeys::FacingTo(hero->m_vPos, keyAt), m_game->GetAIManager()->GetGameCamera());
            // A step or a ledge on the way: a held jump.
            if (f % 10 == 0)
            {
                if (CTouchKeys::GroundDistance(hero->m_vPos, last) < 30.0f && fingers.ButtonFree())
                    fingers.Press(CTouchKeys::JUMP_X, CTouchKeys::JUMP_Y, 12);
                last = hero->m_vPos;
            }
            before = hero->m_nHP;
        }
        else
            fingers.Steer(-1, m_game->GetAIManager()->GetGameCamera());
        frame();
        if (takenAt < 0 && objects()->GetStoryFlag())
        {
            takenAt = f;
            lowest = hero->m_nHP;
        }
        if (takenAt >= 0)
        {
            lowest = std::min(lowest, hero->m_nHP);
            if (f > takenAt && !inScene())
                endedAt = f;
        }
    }
    ASSERT_GE(takenAt, 0) << "the key was not reached; the hero stands at " << hero->m_vPos.X << " " << hero->m_vPos.Z;
    ASSERT_GE(endedAt, 0) << "the key's scene did not end";
    // The celebration and the message hold the controls for seconds: a scene that short is no scene.
    EXPECT_GT(endedAt - takenAt, 60);
    EXPECT_EQ(lowest, before) << "hit points " << before << " when the key was taken, down to " << lowest
                              << " in its scene, " << hero->m_nHP << " after it";
    EXPECT_EQ(hero->m_nHP, before);
}

INSTANTIATE_TEST_SUITE_P(Stages, PlayedChainTest, ::testing::ValuesIn(kPlayedStages),
                         [](const ::testing::TestParamInfo<SPlayedStage>& info)
                         {
                             const bool paced = info.param.Moves.DecideFrames > 1;
                             return "Stage" + std::to_string(info.param.Stage) + (paced ? "AtAHandsPace" : "");
                         });

} // namespace
