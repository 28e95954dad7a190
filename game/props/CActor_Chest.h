// The treasure chest (level type 35): the hero lifts it, shakes coins out of it one at a time and, once it is empty,
// opens it; 666 ms into the opening the screen shakes and the chest's other award bursts out. The hero drives it
// through EnterState and AddAwardBonus2 and the actor manager offers it while it is idle.
#pragma once

#include "game/props/CActor_Prop.h"

class CSfxChestHaloParticle;

enum ACTOR_CHEST_STATE
{
    ACTOR_CHEST_STATE_IDLE = 0,
    ACTOR_CHEST_STATE_LIFTED = 1,
    ACTOR_CHEST_STATE_SHAKEN = 2,
    ACTOR_CHEST_STATE_HELD = 3,
    ACTOR_CHEST_STATE_OPEN = 4,
};

class CActor_Chest : public CActor_Prop
{
public:
    static constexpr int BLOCK_SIZE = 12;

    CActor_Chest() = default;
    //! Frees the hint and the halo; the prop base deletes the geom and the shadow.
    ~CActor_Chest() override;

    // CActorBase.
    //! 12 bytes: 1 unless opening or open, the coins given, the coins left.
    void Save(void* buffer, int* size) override;
    //! An unopened chest goes back to idle with the block's coins; an opened one straight into its open pose.
    void Load(void* buffer, int* size) override;
    void Render() override {}
    void Update() override;
    //! The node at the position, and the geom there turned to the facing.
    void UpdateRotateAndPosition() override;
    //! Only an idle chest may be lifted.
    bool IsChestActor() const override { return m_eChestState == ACTOR_CHEST_STATE_IDLE; }
    float GetChestSize() const override;
    //! The chest, and its hint while the hint may show.
    void SetVisiable(bool visible) override;
    //! The record's two award pairs, the model, the box geom, the hint; idle.
    void Initialize() override;

    //! Enters a state (the second argument is not used): the clip, the hint, the sound flags; 4 also drops the geom
    //! and plays the jingle unless the chest was restored open.
    void EnterState(ACTOR_CHEST_STATE state, int unused = 0);
    //! One coin of the coin pair out of the chest, thrown to its side; nothing once it is empty.
    void AddAwardBonus2();
    //! The opening's burst: the pair that is not the coin pair, all at once.
    void AddAwardBonus();
    void InitEffect();
    void DeleteEffect();

    //! 0: pair A holds the coins; 1: pair B.
    int m_nCoinPair = 0;
    int m_bUpSoundPlayed = 0;
    int m_bDownSoundPlayed = 0;
    ACTOR_CHEST_STATE m_eChestState = ACTOR_CHEST_STATE_IDLE;
    irr::scene::ISceneNode* m_pHintNode = nullptr;
    CSfxChestHaloParticle* m_pHaloParticle = nullptr;
    bool m_bShowHint = false;
    int m_nCoinsGiven = 0;
    int m_nCoinsLeft = 0;
    //! Restored open from a checkpoint: no jingle, no second burst.
    bool m_bOpened = false;
    //! The opening's burst is out: it comes once, at its moment or at the clip's end if a frame skipped past it.
    bool m_bBurstDone = false;

private:
    void AddChestGeom();
    //! The side of the record's facing (dz, 0, -dx) the awards are thrown along.
    irr::core::vector3df AwardSide() const;
    //! The hero's hold of this chest: the hero, or null when it holds nothing of ours.
    void FollowHero();
    //! The shake clip's lift and landing sounds, once each a clip.
    void ShakeSounds();
    //! The opening clip's burst at its moment, then the open pose.
    void UpdateOpening();
};
