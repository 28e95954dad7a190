// The hazards of the family stage that levels 7 and 8 bring to their stages: on stage 12 the rolling stone waits at
// the far end of its lane over the last leg until the hero comes into its band, then rolls down the lane at him,
// hurts him and bursts, or, missing him, stops at the lane's end for good; on stage 16 the wall lizard crawls its
// ring on the face of the rock beside the first leg, which the stage's collision world has as a wall.
#include "tests/game/flow/LevelStagePlayFixture.h"

#include "game/enemies/CActor_TarvikStone.h"
#include "game/enemies/CEnemy_Lizard.h"
#include "game/level/CBackGround.h"
#include "game/level/CGameObjectManager_WayPoint.h"

#include <algorithm>
#include <cmath>
#include <set>

namespace
{

using irr::core::vector3df;

constexpr int kStoneStage = 12;
constexpr int kLizardStage = 16;

class LevelStageHazardsPlayTest : public LevelStagePlayFixture
{
protected:
    //! Into play on the stage, past its loading screen, and the stage's actor of the type (its first), placed by
    //! the stage on its way points.
    template <class T> void startWith(int stage, int type, T*& found)
    {
        ASSERT_NO_FATAL_FAILURE(startOn(stage));
        found = dynamic_cast<T*>(m_pActors->FindFirstActor(type));
        ASSERT_NE(found, nullptr);
        ASSERT_NE(found->m_pLevelObject, nullptr) << "placed by the stage";
        ASSERT_NE(found->m_pFromWayPoint, nullptr) << "on its way points";
    }

    //! The hero comes back at the last checkpoint before x, the camera brought along its route to him.
    void backAtCheckpointBefore(float x)
    {
        const _CameraWayPointNode* at = nullptr;
        for (int i = 0; i < m_pCamera->m_nNodeCount; ++i)
            if (const _CameraWayPointNode* node = m_pCamera->GetCameraWayPointByIndex(i);
                node && node->bCheckPoint && node->vPos.X < x)
                at = node;
        ASSERT_NE(at, nullptr);
        holdHeroAt(at->vPos.X, at->vPos.Z, 1);
        m_pCamera->UpdateWPInCinematic();
        holdHeroAt(at->vPos.X, at->vPos.Z, 2);
    }
};

class LevelStageStoneTest : public LevelStageHazardsPlayTest
{
protected:
    void SetUp() override
    {
        PlayFixture::SetUp();
        ASSERT_NO_FATAL_FAILURE(startWith(kStoneStage, 221, m_pStone));
        m_vStart = m_pStone->m_vPos;
        const CGameObject_WayPoint* p = m_pStone->m_pFromWayPoint;
        while (p->GetLinkWayPoint())
            p = p->GetLinkWayPoint();
        m_vLaneEnd = p->GetPosition();
    }

    CActor_TarvikStone* m_pStone = nullptr;
    vector3df m_vStart;
    //! Where its lane ends, the band that sets it off around it.
    vector3df m_vLaneEnd;
};

TEST_F(LevelStageStoneTest, TheHerosComingSetsItRollingDownItsLaneAtHimAndItHurtsHimAndBursts)
{
    EXPECT_GT(m_vStart.X, m_vLaneEnd.X + 500.0f) << "it rolls back along the way, towards the hero coming";
    // Up to short of its band: it waits where it is.
    ASSERT_NO_FATAL_FAILURE(backAtCheckpointBefore(m_vLaneEnd.X));
    walkAlongTheWay(m_vLaneEnd.X - 500.0f);
    EXPECT_EQ(m_pStone->m_eState, CActor_TarvikStone::STATE_STILL);
    EXPECT_EQ(m_pStone->m_vPos, m_vStart);
    EXPECT_TRUE(m_pStone->IsVisiable()) << "the camera shows it waiting down the way";
    // On into the band: it sets off.
    EXPECT_TRUE(walkAlongTheWay(m_vLaneEnd.X, [&] { return m_pStone->m_eState == CActor_TarvikStone::STATE_ROLL; }))
        << "the band sets it rolling";
    // He stays in its way: it comes down the lane and hurts him.
    const float heroX = m_pHero->m_vPos.X, heroZ = m_pHero->m_vPos.Z;
    float rolledTo = m_vStart.X;
    EXPECT_TRUE(holdHeroAt(heroX, heroZ, 200,
                           [&]
                           {
                               if (m_pStone->m_eState == CActor_TarvikStone::STATE_ROLL)
                               {
                                   rolledTo = m_pStone->m_vPos.X;
                                   EXPECT_FLOAT_EQ(m_pStone->m_vPos.Z, m_vStart.Z) << "along its lane";
                               }
                               return m_pHero->m_nHP < m_nWholeHP;
                           }))
        << "it never hurt him; it is in state " << m_pStone->m_eState << " at x " << m_pStone->m_vPos.X;
    EXPECT_LT(rolledTo, m_vStart.X - 500.0f) << "it rolled down its lane to him";
    EXPECT_EQ(m_pHero->m_nHP, m_nWholeHP - CActor_TarvikStone::TOUCH_DAMAGE);
    EXPECT_TRUE(m_pStone->m_eState == CActor_TarvikStone::STATE_BURST ||
                m_pStone->m_eState == CActor_TarvikStone::STATE_GONE)
        << "it bursts on him";
}

TEST_F(LevelStageStoneTest, MissingTheHeroItStopsAtTheLanesEndAndHisComingBackLeavesItThere)
{
    ASSERT_NO_FATAL_FAILURE(backAtCheckpointBefore(m_vLaneEnd.X));
    walkAlongTheWay(m_vLaneEnd.X - 500.0f);
    // He crosses the band by its edge, out of the stone's way.
    const float asideZ = m_vLaneEnd.Z + 1300.0f;
    EXPECT_TRUE(
        holdHeroAt(m_vLaneEnd.X, asideZ, 10, [&] { return m_pStone->m_eState == CActor_TarvikStone::STATE_ROLL; }))
        << "the band reaches across the way";
    EXPECT_TRUE(
        holdHeroAt(m_vLaneEnd.X, asideZ, 200, [&] { return m_pStone->m_eState == CActor_TarvikStone::STATE_STILL; }))
        << "it never came to a stop; it is in state " << m_pStone->m_eState;
    EXPECT_EQ(m_pStone->m_vPos, m_vLaneEnd) << "it stands at its lane's end";
    EXPECT_NE(m_pHero->m_pLastAttacker, m_pStone) << "it missed him";
    // Out of the band and into it again: the band went off, the stone stays.
    holdHeroAt(m_vLaneEnd.X - 800.0f, asideZ, 10);
    EXPECT_FALSE(holdHeroAt(m_vLaneEnd.X, asideZ, 30, [&] { return m_pStone->m_vPos != m_vLaneEnd; }))
        << "set off again, it is in state " << m_pStone->m_eState;
}

class LevelStageLizardTest : public LevelStageHazardsPlayTest
{
protected:
    void SetUp() override
    {
        PlayFixture::SetUp();
        ASSERT_NO_FATAL_FAILURE(startWith(kLizardStage, 204, m_pLizard));
        m_pBack = m_game->GetAIManager()->GetBackGround();
        ASSERT_NE(m_pBack, nullptr);
        m_fGroundY = m_pHero->m_vPos.Y;
    }

    //! The ground's height under (x, z) from high above.
    float groundAt(float x, float z)
    {
        float y = -40000.0f;
        int kind = 0;
        EXPECT_TRUE(m_pBack->GetHeight(x, z, 5000.0f, &y, nullptr, &kind, nullptr, 0, nullptr));
        return y;
    }

    CEnemy_Lizard* m_pLizard = nullptr;
    CBackGround* m_pBack = nullptr;
    float m_fGroundY = 0.0f;
};

TEST_F(LevelStageLizardTest, ItClingsToTheWestFaceOfARockThatTheCollisionWorldHasAsAWall)
{
    const vector3df at = m_pLizard->m_vPos;
    EXPECT_GT(at.Y, m_fGroundY + 100.0f) << "up the face, off the ground";
    // Turned onto the face, which looks west, back along the way towards the hero coming.
    EXPECT_NEAR(m_pLizard->m_vUp.X, -1.0f, 1e-3f);
    EXPECT_NEAR(m_pLizard->m_vUp.Y, 0.0f, 1e-3f);
    EXPECT_NEAR(m_pLizard->m_vUp.Z, 0.0f, 1e-3f);
    // The rock rises behind it, its top well above the lizard's ring; before it lies the level ground.
    EXPECT_GT(groundAt(at.X + 200.0f, at.Z), m_fGroundY + 700.0f) << "the rock's top";
    EXPECT_NEAR(groundAt(at.X - 200.0f, at.Z), m_fGroundY, 1.0f) << "the way's ground";
    // Walking east into it, one stops at its face.
    vector3df pos(at.X - 400.0f, m_fGroundY, at.Z);
    int kind = 0;
    vector3df normal;
    m_pBack->MoveWithSpeed(pos, vector3df(800.0f, 0.0f, 0.0f), m_pHero, 1, nullptr, &kind, &normal);
    EXPECT_LT(pos.X, at.X + 50.0f) << "walked into the rock";
    EXPECT_GT(pos.X, at.X - 400.0f) << "came up to it";
}

TEST_F(LevelStageLizardTest, ComingAlongTheWayTheHeroSeesItCrawlTheWholeRingOnTheFaceAndGoRoundAgain)
{
    const vector3df start = m_pLizard->m_vPos;
    const CGameObject_WayPoint* first = m_pLizard->m_pFromWayPoint;
    // Coming along the first leg, the camera takes it in before he is level with it.
    EXPECT_TRUE(walkAlongTheWay(start.X - 600.0f, [&] { return m_pLizard->IsVisiable(); })) << "in view";
    // He watches from the way, out of its reach: it crawls point to point round its ring on the face, and on from
    // the first again.
    const float heroX = m_pHero->m_vPos.X, heroZ = m_pHero->m_vPos.Z;
    std::set<const CGameObject_WayPoint*> reached = {first};
    bool round = false;
    float lowest = start.Y, highest = start.Y, offFace = 0.0f;
    EXPECT_TRUE(holdHeroAt(heroX, heroZ, 1500,
                           [&]
                           {
                               const CGameObject_WayPoint* from = m_pLizard->m_pFromWayPoint;
                               round = round || (reached.size() == 4 && from == first);
                               reached.insert(from);
                               lowest = std::min(lowest, m_pLizard->m_vPos.Y);
                               highest = std::max(highest, m_pLizard->m_vPos.Y);
                               offFace = std::max(offFace, std::abs(m_pLizard->m_vPos.X - start.X));
                               return round && m_pLizard->m_vPos != first->GetPosition();
                           }))
        << reached.size() << " of its ring's points reached; it is in state " << m_pLizard->m_eState;
    EXPECT_EQ(reached.size(), 4u);
    EXPECT_NE(m_pLizard->m_eState, CEnemy_Lizard::STATE_END) << "a ring has no end";
    EXPECT_TRUE(m_pLizard->IsActivate());
    EXPECT_FLOAT_EQ(offFace, 0.0f) << "it keeps to the face";
    EXPECT_GT(highest, lowest + 300.0f) << "up and down the face";
    EXPECT_NE(m_pHero->m_pLastAttacker, m_pLizard) << "out of its reach";
}

TEST_F(LevelStageLizardTest, AHeroAtTheFootOfTheFaceIsBitten)
{
    const vector3df start = m_pLizard->m_vPos;
    walkAlongTheWay(start.X - 600.0f);
    // Right under it, against the face: its low points are within his reach.
    EXPECT_TRUE(holdHeroAt(start.X - 60.0f, start.Z, 1500, [&] { return m_pHero->m_nHP < m_nWholeHP; }))
        << "never bitten; it is in state " << m_pLizard->m_eState << " at height " << m_pLizard->m_vPos.Y;
    EXPECT_EQ(m_pHero->m_pLastAttacker, m_pLizard);
}

} // namespace
