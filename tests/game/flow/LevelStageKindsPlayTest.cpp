// The kinds levels 7 to 10's stages bring to the levels work there: each new enemy placed on them is beaten by the
// hero's blows (the wheel, which nothing can hit, apart), the rat spawners send their rats, and the spiders spit at
// a hero who stays under them.
#include "tests/game/flow/PlayFixture.h"

#include "game/actors/ATTACK_PARAM.h"
#include "game/enemies/CActor_Enemy.h"
#include "game/enemies/CEnemy_Spider.h"
#include "game/enemies/CEnemy_SpiderSilk.h"
#include "game/hero/CActor_Hero.h"
#include "game/level/CActorsManager.h"

#include <string>
#include <vector>

namespace
{

const int kNewLevelStages[] = {11, 12, 16, 17, 13, 15};
//! The enemy kinds these stages bring to the levels: the plain witch, the walking plants and the spider (the wheel,
//! which no blow can hit, apart). The others stand on the earlier levels' stages too and have their own tests.
bool IsNewKind(int type)
{
    return type == 66 || type == 97 || type == 98 || type == 187;
}
constexpr int kRatSpawner = 61;
constexpr int kRat = 62;

class LevelStageKindsPlayTest : public PlayFixture, public ::testing::WithParamInterface<int>
{
protected:
    void SetUp() override
    {
        PlayFixture::SetUp();
        useNullDriver();
        enterStage(GetParam(), 0);
        for (int i = 0; i < 400 && play()->IsLoading(); ++i)
            if (play()->IsStageReady())
                tapAt(240, 180);
            else
                frame();
        ASSERT_FALSE(play()->IsLoading());
        m_pActors = m_game->GetAIManager()->GetActorsManager();
        m_pHero = m_pActors->GetHero();
        ASSERT_NE(m_pHero, nullptr);
    }

    //! The stage's placed actors for which the test asks.
    std::vector<CActorBase*> placed(bool (*wanted)(CActorBase*))
    {
        std::vector<CActorBase*> found;
        for (int i = 0;; ++i)
        {
            CActorBase* a = m_pActors->FindActor(i);
            if (!a)
                break;
            if (a->m_pLevelObject && wanted(a))
                found.push_back(a);
        }
        return found;
    }

    //! The hero stands 300 from the actor, kept whole, for some frames.
    void standBy(CActorBase* a, int frames)
    {
        for (int i = 0; i < frames; ++i)
        {
            m_pHero->m_vPos.X = a->m_vPos.X + 300.0f;
            m_pHero->m_vPos.Z = a->m_vPos.Z;
            m_pHero->m_nHP = m_nWholeHP;
            frame();
        }
    }

    //! Out of play, or going down.
    static bool beaten(CActorBase* a)
    {
        if (const auto* spider = dynamic_cast<CEnemy_Spider*>(a))
            return !a->IsActivate() || spider->GetState() >= CEnemy_Spider::STATE_EXPLODE;
        const auto* e = dynamic_cast<CActor_Enemy*>(a);
        return !a->IsActivate() ||
               (e && (e->m_eEnemyState == ENEMY_STATE_DIE || e->m_eEnemyState == ENEMY_STATE_PRE_DIE ||
                      e->m_eEnemyState == ENEMY_STATE_DIE_FALL));
    }

    CActorsManager* m_pActors = nullptr;
    CActor_Hero* m_pHero = nullptr;
    int m_nWholeHP = 0;
};

TEST_P(LevelStageKindsPlayTest, EveryNewEnemyIsBeatenByTheHerosBlows)
{
    m_nWholeHP = m_pHero->m_nHP;
    const std::vector<CActorBase*> enemies =
        placed([](CActorBase* a) { return IsNewKind(a->m_nType) && a->IsEnemy(); });
    ASSERT_FALSE(enemies.empty());
    for (CActorBase* e : enemies)
    {
        const std::string what =
            "type " + std::to_string(e->m_nType) + " (record " + std::to_string(e->m_pLevelObject->m_Record.ID) + ")";
        EXPECT_TRUE(e->IsActivate()) << what << " is in play from the start";
        // Some kinds take no blow for a while (rolled up, dodging, throwing from afar): the hero strikes whenever
        // one lands.
        int blows = 0;
        for (int f = 0; f < 1500 && !beaten(e); ++f)
        {
            if (e->IsAttackAble(ATTACKTER_TYPE_COMBAT))
            {
                ATTACK_PARAM punch;
                punch.Type = ATTACK_TYPE_HERO_PUNCH;
                punch.Damage = 30000;
                punch.Attacker = m_pHero;
                e->BeAttacked(&punch);
                ++blows;
            }
            standBy(e, 1);
        }
        EXPECT_GT(blows, 0) << what << " never took a blow";
        EXPECT_TRUE(beaten(e)) << what << " is not beaten by the hero's blows";
    }
}

//! The stages of them with rats or spiders.
const int kStagesWithRatsOrSpiders[] = {12, 16, 17, 13, 15};

class LevelStageRatsAndSpidersTest : public LevelStageKindsPlayTest
{
};

TEST_P(LevelStageRatsAndSpidersTest, RatSpawnersSendRatsAndSpidersSpitAtTheHeroUnderThem)
{
    m_nWholeHP = m_pHero->m_nHP;
    auto countOf = [&](bool (*kind)(CActorBase*))
    {
        int n = 0;
        for (int i = 0;; ++i)
        {
            CActorBase* a = m_pActors->FindActor(i);
            if (!a)
                break;
            n += kind(a) ? 1 : 0;
        }
        return n;
    };
    const std::vector<CActorBase*> spawners = placed([](CActorBase* a) { return a->m_nType == kRatSpawner; });
    const std::vector<CActorBase*> spiders =
        placed([](CActorBase* a) { return dynamic_cast<CEnemy_Spider*>(a) != nullptr; });
    ASSERT_FALSE(spawners.empty() && spiders.empty());
    if (!spawners.empty())
    {
        int rats = 0;
        for (int f = 0; f < 300 && rats == 0; ++f)
        {
            frame();
            rats = countOf([](CActorBase* a) { return a->m_nType == kRat; });
        }
        EXPECT_GT(rats, 0) << "the spawners' rats";
    }
    for (CActorBase* spider : spiders)
    {
        int spits = 0;
        for (int f = 0; f < 200 && spits == 0; ++f)
        {
            standBy(spider, 1);
            spits = countOf([](CActorBase* a) { return dynamic_cast<CEnemy_SpiderSilk*>(a) != nullptr; });
        }
        EXPECT_GT(spits, 0) << "the spider at x " << spider->m_vPos.X << " never spat";
    }
}

INSTANTIATE_TEST_SUITE_P(Stages, LevelStageKindsPlayTest, ::testing::ValuesIn(kNewLevelStages),
                         [](const ::testing::TestParamInfo<int>& info)
                         { return "Stage" + std::to_string(info.param); });
INSTANTIATE_TEST_SUITE_P(Stages, LevelStageRatsAndSpidersTest, ::testing::ValuesIn(kStagesWithRatsOrSpiders),
                         [](const ::testing::TestParamInfo<int>& info)
                         { return "Stage" + std::to_string(info.param); });

} // namespace
