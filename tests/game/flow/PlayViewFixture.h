// A game in play drawn for real on Mesa: the play fixture with a headless view of the landscape picture, open for the
// whole test.
#pragma once

#include "tests/game/flow/PlayFixture.h"
#include "tests/game/menu/MenuScreenView.h"

template <class View = CMenuScreenView> class PlayViewFixture : public PlayFixture
{
protected:
    void SetUp() override
    {
        PlayFixture::SetUp();
        ASSERT_TRUE(m_View.open());
    }
    void TearDown() override
    {
        stopGame();
        m_View.close();
        PlayFixture::TearDown();
    }
    View m_View;
};
