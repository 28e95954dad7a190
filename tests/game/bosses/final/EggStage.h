// The goose egg's and the hero's weapon tests on the content-built troll stage (level ground at height 0 over x
// -6000 to 6000 and z -2000 to 2000, none beyond): the real hero, whose blows taken are recorded, and a stand-in final
// boss (type 205) with a spine bone and a body box that records the blows it takes.
#pragma once

#include "tests/game/enemies/EnemyPlayStage.h"
#include "tests/game/hero/HeroStage.h"

#include "game/bosses/CActor_WeaponEgg.h"
#include "game/bosses/CBossBase.h"
#include "game/hero/CActor_Hero.h"
#include "game/level/CActorsManager.h"
#include "tools/content/CDemoTrolls.h"

#include "engine/scene/ISceneManager.h"
#include "engine/scene/ISceneNode.h"

#include <vector>

namespace final_egg_test
{

using irr::core::vector3df;

//! One blow as the target saw it.
struct SBlow
{
    int Frame;
    int Type;
    int Damage;
    CActorBase* Attacker;
};

//! The hero, recording every blow sent to it before its own rules judge it.
class CEggHero : public hero_test::CTestHero
{
public:
    int BeAttacked(ATTACK_PARAM* hit) override
    {
        if (hit)
            m_Blows.push_back({m_nFrame, hit->Type, hit->Damage, hit->Attacker});
        return CActor_Hero::BeAttacked(hit);
    }
    std::vector<SBlow> m_Blows;
};

inline CActorBase* MakeEggPlaced(int type)
{
    if (type != 1)
        return nullptr;
    auto* hero = new CEggHero();
    hero->m_pGame = enemy_stage::HeroHome().Game;
    hero->m_pPad = enemy_stage::HeroHome().Pad;
    hero->m_pBlackScreen = nullptr;
    return hero;
}

//! A stand-in final boss: a node with a spine bone SPINE_RISE above it, and a body box about its position that takes
//! every blow reaching it.
class CStandInBoss : public CBossBase
{
public:
    static constexpr float SPINE_RISE = 300.0f;
    static constexpr float HALF_WIDTH = 200.0f;
    static constexpr float HEIGHT = 600.0f;

    void InitForTemp() override
    {
        if (m_pSceneManager)
        {
            m_pSceneNode = m_pSceneManager->addEmptySceneNode();
            m_pSceneNode->grab();
            irr::scene::ISceneNode* spine = m_pSceneManager->addEmptySceneNode(m_pSceneNode);
            spine->setName("Bip01_Spine");
            spine->setPosition(vector3df(0.0f, SPINE_RISE, 0.0f));
        }
        SetActive(true);
    }
    bool IsAttackAble(ATTACKTER_TYPE) override { return true; }
    //! Placed as the final boss is, it stays in the actor table when switched off: the manager, which deletes an
    //! inactive run-time actor once its remove delay has run out, always finds one left.
    void Update() override
    {
        CBossBase::Update();
        m_nRemoveDelay = 1;
    }
    int CheckBeAttached(irr::core::aabbox3df* box, CActorBase*, ATTACK_PARAM* hit) override
    {
        const irr::core::aabbox3df body(m_vPos - vector3df(HALF_WIDTH, 0.0f, HALF_WIDTH),
                                        m_vPos + vector3df(HALF_WIDTH, HEIGHT, HALF_WIDTH));
        if (!box || !BoxesOverlap(*box, body))
            return 0;
        m_Blows.push_back({0, hit ? hit->Type : -1, hit ? hit->Damage : -1, hit ? hit->Attacker : nullptr});
        return 1;
    }
    //! Placed at p, the node following.
    void Place(const vector3df& p)
    {
        m_vPos = p;
        UpdateRotateAndPosition();
        if (m_pSceneNode)
            m_pSceneNode->updateAbsolutePosition(true);
    }
    std::vector<SBlow> m_Blows;
};

//! An actor standing in the way: a tall column about its position that takes every blow and answers non-zero (the
//! blow did not count), as an actor shielded for the moment does.
class CShieldedColumn : public CActorBase
{
public:
    static constexpr int SPAWN_ID = 60000;
    static constexpr float HALF_WIDTH = 150.0f;
    static constexpr float HEIGHT = 4000.0f;

    void InitForTemp() override { SetActive(true); }
    bool IsAttackAble(ATTACKTER_TYPE) override { return true; }
    irr::core::aabbox3df* GetBeAttackBox() override
    {
        m_Box = irr::core::aabbox3df(m_vPos - vector3df(HALF_WIDTH, 0.0f, HALF_WIDTH),
                                     m_vPos + vector3df(HALF_WIDTH, HEIGHT, HALF_WIDTH));
        return &m_Box;
    }
    int BeAttacked(ATTACK_PARAM* hit) override
    {
        m_Blows.push_back({0, hit ? hit->Type : -1, hit ? hit->Damage : -1, hit ? hit->Attacker : nullptr});
        return 1;
    }
    irr::core::aabbox3df m_Box;
    std::vector<SBlow> m_Blows;
};

//! The game's egg with its sounds heard.
class CListenedEgg : public CActor_WeaponEgg
{
public:
    void PlayProjectileSound(int id) override { m_Sounds.push_back(id); }
    std::vector<int> m_Sounds;
};

//! The stand-in boss for spawn id 205, the listened egg for 208 and the column; every other id goes to the game's
//! makers.
inline CActorBase* MakeEggTemporary(int id)
{
    if (id == CActor_WeaponEgg::TYPE_BOSS)
        return new CStandInBoss();
    if (id == CActor_WeaponEgg::SPAWN_ID)
        return new CListenedEgg();
    if (id == CShieldedColumn::SPAWN_ID)
        return new CShieldedColumn();
    return nullptr;
}

//! The hero's weapon clips of the test bank: heavy pick-up, hold, run and throw (82 to 85), light ones (67, 68, 74)
//! and the chain's throw and pull (168, 169).
inline void AddWeaponClips()
{
    auto& c = hero_test::BankClips();
    c[82] = {300000, 1000};
    c[83] = {302000, 1200};
    c[84] = {304000, 800};
    c[85] = {306000, 700};
    c[67] = {308000, 900};
    c[68] = {310000, 1200};
    c[74] = {312000, 800};
    c[69] = {314000, 600};
    c[168] = {316000, 600};
    c[169] = {318000, 700};
}

//! The troll stage in play with the recording hero waiting at HERO_AT facing +x, and the effects loaded.
struct SEggStage : enemy_play::CEnemyPlayStage
{
    static constexpr float HERO_X = -1500.0f;
    static constexpr float HERO_Z = -1800.0f;

    explicit SEggStage(int mode)
        : CEnemyPlayStage(content::CDemoTrolls::STAGE, mode, &MakeEggTemporary, nullptr, true, &MakeEggPlaced)
    {
        if (!m_bLoaded)
            return;
        AddWeaponClips();
        LoadEffects();
        HoldHero(vector3df(HERO_X, 0, HERO_Z), vector3df(1, 0, 0));
        hero->UpdateRotateAndPosition();
    }
    CEggHero* Hero() const { return static_cast<CEggHero*>(hero); }
    CActorsManager* Actors() { return m_AI.GetActorsManager(); }
    CListenedEgg* NewEgg()
    {
        return dynamic_cast<CListenedEgg*>(Actors()->CreateTempActor(CActor_WeaponEgg::SPAWN_ID));
    }
    CStandInBoss* NewBoss(const vector3df& at)
    {
        auto* boss = dynamic_cast<CStandInBoss*>(Actors()->CreateTempActor(CActor_WeaponEgg::TYPE_BOSS));
        if (boss)
            boss->Place(at);
        return boss;
    }
    //! A frame with the hero kept open to blows (his hurt would otherwise shield him from the next one).
    void OpenFrame()
    {
        hero->m_nInvincible = 0;
        if (hero->m_nState == HERO_STATE_HURT)
            hero->SetState(HERO_STATE_WAIT, 0, 0);
        Frame();
    }
    int BlowsFrom(const CActorBase* attacker) const
    {
        int n = 0;
        for (const SBlow& b : Hero()->m_Blows)
            n += b.Attacker == attacker ? 1 : 0;
        return n;
    }
};

} // namespace final_egg_test
