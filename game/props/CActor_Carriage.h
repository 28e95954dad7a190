// The bouncing carriage: a carriage with a hint marker on it that springs the hero into a high jump once, when he
// lands on it or runs into it, and collapses into its wreck.
#pragma once

#include "game/props/CActor_Prop.h"

struct SSfx3DSprite;

class CActor_Carriage : public CActor_Prop
{
public:
    enum ACTOR_STATE
    {
        STATE_STAND = 0,
        STATE_BOUNCE = 1,
        STATE_COLLAPSE = 2,
    };

    CActor_Carriage() = default;
    //! Releases the wreck, the hint and the bounce effect.
    ~CActor_Carriage() override;

    // CActorBase.
    void Initialize() override;
    void Update() override;
    void Render() override {}
    //! The geom's box grown by 200 on every side; null without a geom.
    irr::core::aabbox3df* GetAttackBox() override;
    //! Any hit collapses it with the spring's sound; answers 0.
    int BeAttacked(ATTACK_PARAM* hit) override;
    //! 8 bytes: whether it is active, then its state.
    void Save(void* buffer, int* size) override;
    //! A carriage that collapsed after the checkpoint stands again; saved states outside 0 to 2 change nothing.
    void Load(void* buffer, int* size) override;

    void EnterState(ACTOR_STATE state);
    void UpdateState();
    //! The hero touching it from the side is lifted and sprung.
    void UpdateAttack();
    //! The camera's answer, then active and visible whatever it said, the hint shown while visible.
    void UpdateForCameraClip();
    //! Whether the hero standing on it sets it off: not in a hip attack; in a jump only the plain hero landed.
    bool HeroSetsOff() const;
    //! The hero's launch speed for the spring in his frame mode.
    static float LaunchSpeed(int frameMode, float jumpSpeed);

    //! Property 1 in hundredths; 0 or less counts as 100.
    float m_fScale = 1.0f;
    ACTOR_STATE m_nState = STATE_STAND;
    SSfx3DSprite* m_pBrokenNode = nullptr;
    SSfx3DSprite* m_pHintNode = nullptr;
    SSfx3DSprite* m_pBounceEffect = nullptr;
    irr::core::aabbox3df m_AttackBox;
    //! Times it has thrown the hero.
    int m_nLaunches = 0;

private:
    //! A model under the scene root, hidden, scaled; null (one log line) when it is missing.
    SSfx3DSprite* LoadPart(const char* file, float scale);
    void AddCarriageGeom();
};
