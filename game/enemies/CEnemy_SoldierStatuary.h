// The statue soldier (level type 119): a statue that cannot be hit and swings its weapon on a timer, drawing a red
// ribbon behind the blade and leaving a shock where the blow lands; blade and shock hurt the hero during the swing
// and the recovery.
#pragma once

#include "game/enemies/CEnemy_StateDriven.h"
#include "game/sfx/SSfx3DSprite.h"

class CSfxTrailSceneNode;

namespace irr::scene
{
class ISceneNode;
} // namespace irr::scene

class CEnemy_SoldierStatuary : public CEnemy_StateDriven
{
public:
    enum ACTOR_STATE
    {
        STATE_IDLE = 0,
        STATE_SWING = 1,
        STATE_RECOVER = 2,
    };

    static constexpr const char* SCENE_FILE = "Actors/soldier_statuary_anim.bdae";
    static constexpr const char* EFFECT_FILE = "Actors/soldier_effect.bdae";
    static constexpr const char* TRAIL_TEXTURE = "sfx/red_trace.tga";
    //! Property 1 counts the wait in these (ms); 0 never swings.
    static constexpr float WAIT_UNIT_MS = 66.666664f;
    //! The swing's sound, heard only within the range, faded in.
    static constexpr int SWING_SOUND = 354;
    static constexpr float SWING_SOUND_RANGE = 4000.0f;
    static constexpr float SWING_SOUND_FADE = 2.0f;
    //! The blow: attack type and damage.
    static constexpr int BLOW_TYPE = ATTACK_TYPE_ROLL;
    static constexpr int BLOW_DAMAGE = 10;

    CEnemy_SoldierStatuary();
    //! The ribbon leaves the effects manager; the shock goes with the record.
    ~CEnemy_SoldierStatuary() override;

    void Init() override;
    //! Only the wait's clock is set here: the body was made in Init.
    void InitEx() override;
    //! The enemies' distance clip, in every state.
    void UpdateForCameraClip() override;
    //! A statue cannot be hit: no box, no hit taken.
    irr::core::aabbox3df* GetBeAttackBox() override { return nullptr; }
    int BeAttacked(ATTACK_PARAM* /*hit*/) override { return 1; }

    //! Blade and shock against the hero, in the swing and the recovery.
    void UpdateAttack();
    //! The blade's two ends in the scene; false when the model lacks either node.
    bool WeaponEnds(irr::core::vector3df& grip, irr::core::vector3df& tip) const;
    //! The shock's corners in the scene (into m_vDummy1..3); false when it has not been shown or lacks a corner.
    bool ShockCorners();

    int m_nWaitTime = 0;
    SSfx3DSprite m_Effect;
    CSfxTrailSceneNode* m_pTrail = nullptr;
    irr::core::vector3df m_vEffectPos;
    //! Unit, from the record's position to its look-at point.
    irr::core::vector3df m_vFacingDir;
    irr::core::vector3df m_vDummy1;
    irr::core::vector3df m_vDummy2;
    irr::core::vector3df m_vDummy3;
    irr::scene::ISceneNode* m_pAttack1 = nullptr;
    irr::scene::ISceneNode* m_pAttack2 = nullptr;
    irr::scene::ISceneNode* m_pDummy1 = nullptr;
    irr::scene::ISceneNode* m_pDummy2 = nullptr;
    irr::scene::ISceneNode* m_pDummy3 = nullptr;

    // The rows' entries and steps.
    void EnterIdle();
    void StepIdle();
    void EnterSwing();
    void StepSwing();
    void EnterRecover();
    void StepRecover();

private:
    void PlayClipAt(int clip, float speed);
    void ShowShock();
    void LoadEffect();
    void MakeTrail();
};
