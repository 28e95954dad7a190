// A fight on stage 0 played through the touch keys and drawn for real on Mesa: the effects it sets off (the hit
// blasts where the blows land, the glints of the coins the guard drops and the hero takes) are drawn as their
// pictures. In every frame that shows one, the world is drawn with the stage's effects and without them: where only
// the effects drew, no block of the picture is one flat colour, as a plate with a placeholder picture (or with none)
// would be.
#include "tests/game/flow/CTouchFingers.h"
#include "tests/game/flow/PlayViewFixture.h"

#include "engine/scene/ISceneManager.h"
#include "engine/scene/IParticleSystemSceneNode.h"
#include "engine/scene/ISceneNode.h"
#include "game/hero/CActor_Hero.h"
#include "game/level/CActorsManager.h"
#include "game/sfx/CSfxHitChipParticle.h"
#include "game/sfx/CSpecialFXManager.h"
#include "tools/fightbot/CTouchKeys.h"

#include <string>
#include <vector>

namespace
{

class EffectPicturesPlayTest : public PlayViewFixture<>
{
protected:
    //! The shown scene nodes of the stage's pooled effects: the 3D effect sprites, the particles' nodes and the hit
    //! effects' animated models.
    std::vector<irr::scene::ISceneNode*> shownEffectNodes()
    {
        std::vector<irr::scene::ISceneNode*> nodes;
        CSpecialFXManager* fx = m_game->GetSpecialFXManager();
        if (!fx)
            return nodes;
        auto add = [&nodes](irr::scene::ISceneNode* node)
        {
            if (node && node->isVisible())
                nodes.push_back(node);
        };
        for (int i = 0; i < CSpecialFXManager::SPRITES_3D; ++i)
            add(fx->Get3DSprite(i)->m_pNode);
        for (int slot = 0; slot < CSpecialFXManager::PARTICLE_SLOTS; ++slot)
            if (ISfxParticle* particle = fx->GetPoolParticle(slot))
            {
                for (int k = 0; k < particle->m_nNodeCount; ++k)
                    add(particle->GetNode(k));
                if (auto* hit = dynamic_cast<CSfxHitChipParticle*>(particle))
                {
                    add(hit->m_HitBlast.m_pNode);
                    add(hit->m_HitSplash.m_pNode);
                }
            }
        return nodes;
    }
    //! The 3D world as the scene manager draws it, as the landscape picture's pixels.
    std::vector<unsigned> drawScene()
    {
        m_View.drawWorld([] { CIrrDevice::GetSceneManager()->drawAll(); }, [] {});
        std::vector<unsigned> pixels(static_cast<size_t>(CMenuScreenView::WIDTH) * CMenuScreenView::HEIGHT);
        for (int y = 0; y < CMenuScreenView::HEIGHT; ++y)
            for (int x = 0; x < CMenuScreenView::WIDTH; ++x)
                pixels[static_cast<size_t>(y) * CMenuScreenView::WIDTH + x] = m_View.at(x, y);
        return pixels;
    }
};

} // namespace

TEST_F(EffectPicturesPlayTest, AFightsHitsAndCoinsDrawTheirEffectsAsPicturesNotFlatSquares)
{
    enterPlay();
    tapIntoPlay();
    ASSERT_FALSE(play()->IsLoading());
    CActor_Hero* hero = m_game->GetAIManager()->GetActorsManager()->GetHero();
    CGameObject_Actor* record = m_game->GetAIManager()->GetGameObjectManager()->GetActorObject(6);
    ASSERT_NE(hero, nullptr);
    ASSERT_NE(record, nullptr);
    CActorBase* guard = record->m_pActor; // the stage's guard, the one member of its group
    ASSERT_NE(guard, nullptr);
    CTouchFingers fingers(m_game.get());
    fingers.SetPace(3, 3);

    constexpr int W = CMenuScreenView::WIDTH, H = CMenuScreenView::HEIGHT, BLOCK = 12;
    int effectFrames = 0, flatBlocks = 0, beatenAt = -1;
    std::string firstFlat;
    for (int f = 0; f < 900 && (beatenAt < 0 || f < beatenAt + 150); ++f)
    {
        if (beatenAt < 0 && !guard->IsActivate())
            beatenAt = f;
        // To the guard and punching it while it stands; then on over where it fell, through its coins.
        fingers.Step();
        const irr::core::vector3df to = guard->m_vPos;
        const float apart = (to - hero->m_vPos).getLength();
        if (guard->IsActivate() && apart < 220.0f)
        {
            fingers.Steer(-1, nullptr);
            if (fingers.ButtonFree())
                fingers.Press(CTouchKeys::ATTACK_X, CTouchKeys::ATTACK_Y, 4);
        }
        else
            fingers.Steer(apart > 60.0f ? CTouchKeys::FacingTo(hero->m_vPos, to) : (f * 0x800) & 0xFFFF,
                          m_game->GetAIManager()->GetGameCamera());
        frame();

        const std::vector<irr::scene::ISceneNode*> shown = shownEffectNodes();
        if (shown.empty())
            continue;
        const std::vector<unsigned> with = drawScene();
        for (irr::scene::ISceneNode* node : shown)
            node->setVisible(false);
        const std::vector<unsigned> without = drawScene();
        for (irr::scene::ISceneNode* node : shown)
            node->setVisible(true);

        int changed = 0;
        for (size_t i = 0; i < with.size(); ++i)
            changed += with[i] != without[i];
        if (changed < 30)
            continue; // the shown effects are off the screen or hidden behind the scene
        ++effectFrames;
        // A block drawn by the effects alone and in one colour: a plate without its picture.
        for (int by = 0; by + BLOCK <= H; by += BLOCK / 2)
            for (int bx = 0; bx + BLOCK <= W; bx += BLOCK / 2)
            {
                const unsigned colour = with[static_cast<size_t>(by) * W + bx];
                bool flat = true;
                for (int y = by; y < by + BLOCK && flat; ++y)
                    for (int x = bx; x < bx + BLOCK && flat; ++x)
                    {
                        const size_t i = static_cast<size_t>(y) * W + x;
                        flat = with[i] != without[i] && with[i] == colour;
                    }
                if (flat && colour != 0xFFFFFFu && flatBlocks++ == 0)
                    firstFlat = "frame " + std::to_string(f) + " at (" + std::to_string(bx) + ", " +
                                std::to_string(by) + "), colour " + std::to_string(colour);
            }
    }
    EXPECT_FALSE(guard->IsActivate()) << "the guard was not beaten";
    EXPECT_GE(effectFrames, 10) << "too few frames showed an effect";
    EXPECT_EQ(flatBlocks, 0) << "the first: " << firstFlat;
}
