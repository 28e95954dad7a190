// A game in the front end drawn for real on Mesa: the menu fixture with a headless view of the landscape picture,
// open for the whole test.
#pragma once

#include "tests/game/menu/MenuFixture.h"
#include "tests/game/menu/MenuScreenView.h"

template <class View = CMenuScreenView> class MenuViewFixture : public MenuFixture
{
protected:
    void SetUp() override
    {
        MenuFixture::SetUp();
        ASSERT_TRUE(m_View.open());
    }
    void TearDown() override
    {
        stopGame();
        m_View.close();
        MenuFixture::TearDown();
    }
    View m_View;
};
