// The bread's speed-up is the mule's: on the cart stage the bread is eaten and does nothing to the cart, with a line
// in the log, and never runs the mule's speed-up on the cart's members.
#include "tests/engine/os/CCaptureLogger.h"
#include "tests/game/props/PropLevel.h"

#include <gtest/gtest.h>

#include "game/hero/CActor_HeroCart.h"
#include "game/level/CGameObjectManager_Actor.h"
#include "game/props/CActor_Heart.h"

#include <memory>

TEST(CartSpeedUp, BreadWithinReachIsEatenAndLeavesTheCartAsItWas)
{
    prop_test::CPropLevel level(30.0f);
    CActor_HeroCart cart;
    cart.AllocateProperties(1);
    cart.m_nType = 174;
    cart.m_vPos.set(0, 0, 0);
    cart.m_fCartSpeed = 180.0f;
    cart.m_fRunSpeed = 180.0f;
    level.Objects()->m_pHero = &cart;

    CGameObject_Actor record;
    record.m_pManager = level.Objects();
    record.m_Record.Type = 172;
    record.m_Record.Active = 1;
    record.m_Record.Pos[0] = 300;
    auto heart = std::make_unique<CActor_Heart>();
    heart->m_pLevelObject = &record;
    heart->m_pAIManager = &level.m_AI;
    heart->Initialize();
    heart->m_nType = CActor_Heart::TYPE_BREAD;
    heart->SetVisiable(true);
    heart->m_bInView = 1;
    heart->m_vPos.set(300, 150, 0);

    irr::test::CScopedCaptureLogger log;
    heart->Update();
    EXPECT_FALSE(heart->IsActivate());
    EXPECT_FLOAT_EQ(cart.m_fCartSpeed, 180.0f);
    EXPECT_FLOAT_EQ(cart.m_fRunSpeed, 180.0f);
    EXPECT_EQ(cart.m_bSpeedUp, 0);
    EXPECT_EQ(cart.m_nAccelerateTime, 0);
    int lines = 0;
    for (const auto& e : log->entries)
        lines += e.text.find("speed-up is the mule's") != std::string::npos ? 1 : 0;
    EXPECT_EQ(lines, 1);
    heart.reset();
    level.Objects()->m_pHero = &level.Hero;
}
