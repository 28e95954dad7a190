// The bounce barrels and crates: the hero lands on one and springs up, and each bounce pops out one of its awards;
// after the last it breaks itself. The balloon crate floats under a balloon and can also be hit from below by a
// jumping hero; any change of its destroy state lets the balloon fly off. Blows break them as any breakable.
#pragma once

#include "game/props/CActor_DestoryAble.h"
#include "game/props/tables/BarrelTables.h"

struct SSfx3DSprite;

enum ACTOR_BARREL_STATE
{
    ACTOR_BARREL_IDLE = 0,
    ACTOR_BARREL_BOUNCED = 1,
    ACTOR_BARREL_BALLOON_GONE = 2,
};

class CActor_Barrel : public CActor_DestoryAble
{
public:
    CActor_Barrel() = default;
    //! Drops the balloon (the shadow goes with the prop base).
    ~CActor_Barrel() override;

    // CActorBase.
    //! 8 bytes: 1 while not destroyed, the awards popped out so far.
    void Save(void* buffer, int* size) override;
    //! Broken in the block: out of play (the balloon reset and hidden); broken now but intact in the block: back
    //! intact with its awards count and geom, hidden until the camera shows it.
    void Load(void* buffer, int* size) override;
    //! The balloon crate's shadow goes on the ground.
    void SetUpActor() override;
    void Render() override {}
    //! The camera test; while seen: the squash's end, the balloon's flight, bounces and hits from below, the shake.
    void Update() override;
    //! The node as the framework places it; the geom raised by the kind's height, turned to the facing; the balloon
    //! at the position.
    void UpdateRotateAndPosition() override;
    //! The kind, its model and geom, the balloon and shadow of the balloon crate, the gifts counted as placed.
    void Initialize() override;

    // CActor_DestoryAble.
    //! The chips 300 above the position for every kind.
    void AddAttackEffect(ATTACK_PARAM* hit) override;
    //! Pair A (pair B when A's count is not above 0); the arrow barrel one award of kind A.
    void AddAwardBonus() override;
    //! The base's; the balloon crate's balloon flies off, and the breaking wood sounds, at every change.
    void SetDestoryState(DESTROY_ACTOR_STATE state) override;
    void ResetPhysics() override;

    //! 0 idle (the balloon crate floats), 1 bounced (the hero springs up, an award pops out), 2 the balloon flies off.
    void EnterState(ACTOR_BARREL_STATE state);
    //! One bounce or hit from below: an award (all of them in award mode 1) away from the hero, the hero's run
    //! speed stopped, the self-hit after the last award or the squash, and a pass-through crate's geom gone.
    void OnBeAttack();
    //! Shown and hidden with the camera, the balloon and shadow too unless the balloon has flown off.
    void UpdateForCameraClip();
    //! The balloon crate's shadow on the ground below it, at full size.
    void UpdateShadowRotateAndPosition();

    //! This type id's row, or null.
    const prop_tables::SBarrelKind* BarrelKind() const;

    int m_nKind = 0;
    int m_nAwardsDropped = 0;
    ACTOR_BARREL_STATE m_eBarrelState = ACTOR_BARREL_IDLE;
    //! The balloon crate's balloon: node, timeline, and the flag its clip's end sets.
    SSfx3DSprite* m_pBalloon = nullptr;
    bool m_bHitArmed = true;
    int m_nAwardMode = 0;
    bool m_bStopJump = true;

private:
    //! Award counts as the bounces read them: below 0 is none.
    int CountA();
    int CountB();
    //! The balloon's clip from its start, its end flag cleared (a model without clips skips it).
    void PlayBalloonClip(int clip, bool loop);
    //! The balloon back at the start of its timeline, hidden.
    void HideBalloon();
    //! The hit from below of the balloon crate in this update, for the hero's state.
    void CheckHitFromBelow();
    bool m_bBalloonLogged = false;
};
