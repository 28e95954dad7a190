// The projectile kinds list the projectiles' fuzz target and benchmark work over matches the factory: every listed id
// makes a projectile (so neither program drops a kind), and every spawn id the enemy base reads a block for is
// listed.
#include "tests/game/bosses/projectiles/ProjectileKinds.h"

#include "game/enemies/CActor_Enemy.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <typeinfo>

namespace
{

TEST(CProjectileKindsTest, EveryListedIdMakesAProjectile)
{
    std::set<int> listed;
    for (const projectile_kinds::SPlacedKind& row : projectile_kinds::PlacedRows())
    {
        SCOPED_TRACE(row.Type);
        EXPECT_TRUE(listed.insert(row.Type).second) << "listed twice";
        const std::unique_ptr<CActorBase> made = projectile_kinds::MakePlacedKind(row.Type);
        ASSERT_NE(made, nullptr);
        const CActorBase& actor = *made;
        EXPECT_TRUE(projectile_kinds::PlacedKindLanded(row.Type));
        EXPECT_NE(dynamic_cast<const CActor_Projectile*>(&actor), nullptr) << typeid(actor).name();
    }
    for (int id : projectile_kinds::SpawnIds())
    {
        SCOPED_TRACE(id);
        EXPECT_TRUE(listed.insert(id).second) << "listed twice";
        const std::unique_ptr<CActorBase> made(CActorBase::CreateTempActor(id));
        EXPECT_TRUE(projectile_kinds::SpawnKindLanded(id));
        ASSERT_NE(made, nullptr);
        const CActorBase& actor = *made;
        EXPECT_NE(dynamic_cast<const CActor_Projectile*>(&actor), nullptr) << typeid(actor).name();
    }
}

TEST(CProjectileKindsTest, EverySpawnIdTheEnemyBaseReadsABlockForIsListed)
{
    const std::set<int> spawned(projectile_kinds::SpawnIds().begin(), projectile_kinds::SpawnIds().end());
    int layouts = 0;
    for (int id = 9000; id <= 10100; ++id)
        if (CActor_Enemy::GetCasterBlockLayout(id))
        {
            ++layouts;
            EXPECT_TRUE(spawned.count(id)) << id;
        }
    EXPECT_GT(layouts, 0);
}

} // namespace
