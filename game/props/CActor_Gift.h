// A gift (level type 32, spawn id 32): placed in a gift stage or scattered by an award, taken at once when the hero
// comes near. Taking the last gift of a gift stage completes the stage's gift set; all the sets complete an
// achievement.
#pragma once

#include "game/props/CActor_Prop.h"

class CSfxBonusParticle;

class CActor_Gift : public CActor_Prop
{
public:
    static constexpr int BLOCK_SIZE = 4;

    CActor_Gift() = default;
    //! Frees the sparkle; the prop base drops the shadow.
    ~CActor_Gift() override;

    // CActorBase.
    //! A placed gift: 4 bytes, 1 while it is in play; a scattered gift: none.
    void Save(void* buffer, int* size) override;
    //! Brings a placed gift back or takes it out as the block says; the stage's gift counters stay as they are.
    void Load(void* buffer, int* size) override;
    //! The model and its shadow leave the scene root.
    void RemoveSceneNode() override;
    void Render() override {}
    void Update() override;
    //! Faces the record's look-at point from (0, 0, -1), stands at the position, shadow on the ground.
    void UpdateRotateAndPosition() override;
    void SetVisiable(bool visible) override { CActorBase::SetVisiable(visible); }
    //! A placed gift: the record, the model, resting, counted as placed in the stage, taken within 300.
    void Initialize() override;
    //! A scattered gift: the model and its sparkle, active.
    void InitForTemp() override;

    //! Takes the gift: out of play, counted as found; the stage's set completes when every placed gift is found.
    void SetUnable();
    //! Places a scattered gift at (x, y, z), thrown by the velocity's x and z (cut toward zero) per update, taken
    //! from anywhere once it rests.
    void InitForCreate(float x, float y, float z, const irr::core::vector3df& velocity);
    //! Loads the model (hidden) and the shadow; the gift floats 200 above its place.
    void Init();
    //! The shadow on the ground below the gift, looked for from high above.
    void InitShadow();
    //! State 0: clip 0 looped; state 1: clip 1 once.
    void SetCurAnimaByState();
    //! Whether every gift set of the gift stages is complete in the settings.
    static bool AllGiftSetsComplete(const CGame* game);

    int m_nCollectMode = 0;
    int m_nState = 0;
    int m_nThrowSpeedX = 0;
    int m_nThrowSpeedZ = 0;
    CSfxBonusParticle* m_pBonusParticle = nullptr;
    irr::scene::ISceneNode* m_pParticleDummy = nullptr;

private:
    //! The sparkle made and loaded, and the model's "particle" node found.
    void InitEffect();
    void ReleaseEffect();
};
