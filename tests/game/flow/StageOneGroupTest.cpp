// Stage 1 can be won: the group whose last member out of play ends it (with the boss down) holds only kinds the hero
// can beat, and every member that gives in to one move only has that move taught on the loading screen.
#include "tests/SharedDemoBundle.h"

#include "game/enemies/CActor_Enemy.h"
#include "game/flow/CGamePlay.h"
#include "game/level/CGameObjectManager.h"
#include "game/level/CGameObjectManager_Actor.h"
#include "game/level/CGameObjectManager_ActorsGroup.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace
{

constexpr int ROGUE_TYPE = 159;

//! Kinds that give in to one move only, with the loading screen's tip that teaches it.
struct SOneMoveKind
{
    int Type;
    int Tip;
    const char* Move;
};
const SOneMoveKind kOneMoveKinds[] = {
    {52, 1107, "the farmer: only the roar drives it off"},
    {189, 1108, "the porcupine: hurt only while the roar has made it dizzy"},
    {169, 1109, "the hovering witch: only the hero's body, from a held jump right under her, knocks her down"},
};

class StageOneGroupTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const std::string name = "Stage/Stage1/Design.lev";
        for (const content::CDemoBundle::SEntry& e : testsupport::demoBundleEntries("data.bar"))
            if (e.Name == name)
                m_Design = e.Data;
        ASSERT_FALSE(m_Design.empty()) << name;
        ASSERT_TRUE(m_Manager.LoadDesign(m_Design.data(), static_cast<long>(m_Design.size()), name.c_str()));
        ASSERT_NE(m_Manager.m_pActorsGroups, nullptr);
        const CGameObject_ActorsGroup* group = m_Manager.m_pActorsGroups->GetActorsGroupFromID(0);
        ASSERT_NE(group, nullptr);
        for (int m = 0; m < group->m_Record.MemberCount; ++m)
        {
            const CGameObject_Actor* member = m_Manager.GetActorObject(group->m_Record.Members[m]);
            ASSERT_NE(member, nullptr) << "member " << group->m_Record.Members[m];
            m_MemberTypes.insert(member->m_Record.Type);
        }
        ASSERT_FALSE(m_MemberTypes.empty());
    }

    std::vector<uint8_t> m_Design;
    CGameObjectManager m_Manager;
    std::set<int> m_MemberTypes;
};

TEST_F(StageOneGroupTest, TheCountedGroupHoldsNoKindTheHeroCannotBeat)
{
    for (int type : m_MemberTypes)
    {
        // Never finished (the statue, the wheel, pieces of other enemies) or leaping back unhurt from every blow of
        // the hero that the roar cannot scare either (the rogue): either would keep the stage from ending.
        EXPECT_FALSE(CActor_Enemy::NeverFinishes(type)) << "type " << type;
        EXPECT_NE(type, ROGUE_TYPE) << "the rogue dodges every blow of the hero";
    }
    // The rogue still guards the crypt: it stands on the stage, outside the count.
    bool rogueOnStage = false;
    for (int i = 0; m_Manager.m_pActorObjects && i < m_Manager.m_pActorObjects->m_nCount; ++i)
        if (const CGameObject_Actor* a = m_Manager.m_pActorObjects->m_ppObjects[i])
            rogueOnStage = rogueOnStage || a->m_Record.Type == ROGUE_TYPE;
    EXPECT_TRUE(rogueOnStage);
}

TEST_F(StageOneGroupTest, EveryOneMoveMemberHasItsMoveTaughtOnTheLoadingScreen)
{
    // The tips the loading screen can draw, over every draw of its tip.
    std::set<int> tips;
    for (int tip = 1; tip <= 6; ++tip)
        tips.insert(CGamePlay::GetTipString(tip));
    for (const SOneMoveKind& kind : kOneMoveKinds)
    {
        SCOPED_TRACE(kind.Move);
        EXPECT_TRUE(m_MemberTypes.count(kind.Type)) << "a counted member of stage 1";
        EXPECT_TRUE(tips.count(kind.Tip));
    }
}

} // namespace
