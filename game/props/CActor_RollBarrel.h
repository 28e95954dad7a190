// The rolling barrel: a wooden barrel rolling down a way-point trace that knocks the hero over. A placed bonus barrel
// waits for a script; plain ones come from the emitter. A blow or the hero's weight breaks it with its awards; the
// end of its way or a hit on the hero breaks it without.
#pragma once

#include "game/audio/CVazManager.h"
#include "game/props/CActor_DestoryAble.h"

class CAIManager;
class IActor_AI;
struct SSfx3DSprite;

class CActor_RollBarrel : public CActor_DestoryAble
{
public:
    enum ACTOR_STATE
    {
        STATE_WAIT = 0,
        STATE_ROLL = 1,
        STATE_ARRIVED = 2,
        STATE_BROKEN = 3,
    };

    CActor_RollBarrel();
    //! Stops the rolling loop, drops the glow and the trace component.
    ~CActor_RollBarrel() override;

    // CActorBase.
    //! The placed bonus barrel: raised over its place, the record's values, waiting.
    void Initialize() override;
    //! A spawned barrel is a plain one.
    void InitForTemp() override;
    void Update() override;
    //! The node at the position; the geom turned to the facing and moved there.
    void UpdateRotateAndPosition() override;
    void Render() override {}
    //! 0 waits again from the start of the way; 1 rolls; other values nothing.
    void METHOD_ACTIVATE(int on) override;
    //! The geom's box, 50 x scale inside on every side; null without a geom.
    irr::core::aabbox3df* GetAttackBox() override;
    irr::core::aabbox3df* GetBeAttackBox() override;
    //! 1 while the barrel survives; 0 when it breaks (a broken barrel takes nothing more).
    int BeAttacked(ATTACK_PARAM* hit) override;
    //! The glow follows a bonus barrel's visibility.
    void SetVisiable(bool visible) override;

    // CActor_DestoryAble.
    //! The hit chips at the hit's point, following the hero for his third punch.
    void AddAttackEffect(ATTACK_PARAM* hit) override;
    //! The bomb sprite facing the camera, and a break sound near the hero.
    void AddDestoryEffect() override;
    //! Between 1 and each award count of the two pairs (none for a count of 0 or less), away from the hero.
    void AddAwardBonus() override;

    //! Model, scale, box geom and glow of both forms.
    void InitForAll();
    void EnterState(ACTOR_STATE state);
    void UpdateState();
    //! While rolling: the hero standing on it breaks it; the hero touching it is hurt and it breaks itself.
    void UpdateAttack();
    //! The rolling loop on the barrel's own channel, within 8000 of the hero.
    void UpdateForSound();
    //! A spawned barrel's set-up; it rolls at once. A scale of 0 or less counts as 100.
    void InitForCreateStateData(irr::core::vector3df& position, float speed, int wayPointId, int hp, int damage,
                                int awardKind1, int awardCount1, int awardKind2, int awardCount2, int scalePercent);
    //! A temporary barrel of the level (spawn id 9994), or null when none can be made.
    static CActor_RollBarrel* CreateTempRollBarrel(CAIManager* level);
    //! The break sound: 368 for a draw from 0 to 100 above 49, else 367 (the crash carriage's too).
    static int DrawBreakSound();

    ACTOR_STATE m_nState = STATE_WAIT;
    //! 1 the placed bonus barrel, 0 a spawned one.
    int m_nModelKind = 0;
    int m_nDamage = 0;
    int m_nSpeed = 0;
    int m_nWayPointId = -1;
    int m_nAwardKind1 = 0;
    int m_nAwardCount1 = 0;
    int m_nAwardKind2 = 0;
    int m_nAwardCount2 = 0;
    float m_fScale = 1.0f;
    IActor_AI* m_pTraceAI = nullptr;
    irr::core::aabbox3df m_AttackBox;
    irr::core::aabbox3df m_BeAttackBox;
    //! ms rolled, for the roll of the model.
    int m_nRollTime = 0;
    bool m_bRollSoundWanted = false;
    bool m_bRollSoundPlaying = false;
    vaz::EmitterHandle m_RollSound;
    //! The glow under a bonus barrel ("Actors/barrel_effect.bdae").
    SSfx3DSprite* m_pEffectNode = nullptr;

private:
    //! The trace from the way point at the speed, once along its spline.
    void StartTrace();
    //! The geom's box inset by 50 x scale into box; null without a geom.
    irr::core::aabbox3df* InsetBox(irr::core::aabbox3df& box);
    void StopRollSound();
};
