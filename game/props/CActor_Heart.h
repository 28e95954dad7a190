// One class for five small pickups told apart by their type id: the health heart (31) and the extra life (44), placed
// or scattered, the bread (172) the mule eats, the letters e, i, o (173) the mule collects and the key (196).
#pragma once

#include "game/props/CActor_Prop.h"

class CActor_Heart : public CActor_Prop
{
public:
    static constexpr int TYPE_HEALTH = 31;
    static constexpr int TYPE_LIFE = 44;
    static constexpr int TYPE_BREAD = 172;
    static constexpr int TYPE_LETTER = 173;
    static constexpr int TYPE_KEY = 196;
    //! The flight places the node between the pickup and the hero for this many updates, then follows the screen.
    static constexpr int FLY_WORLD_STEPS = 3;
    //! The pickup is applied in this update of its flight (at 18/20 of the screen part).
    static constexpr int FLY_COUNT_STEP = 9;
    //! Bread and letters are taken by themselves within this (the whole distance, included).
    static constexpr int SELF_REACH = 449;
    static constexpr int BLOCK_SIZE = 20;

    CActor_Heart() = default;
    //! A key takes its glow's texture out of the driver's cache and hides the glow.
    ~CActor_Heart() override;

    // CActorBase.
    //! Keys: no block. The others: 20 bytes, active, x, y, z, letter taken.
    void Save(void* buffer, int* size) override;
    void Load(void* buffer, int* size) override;
    void SetUpActor() override { InitShadow(); }
    //! The model and its shadow leave the scene root.
    void RemoveSceneNode() override;
    void Render() override {}
    void Update() override;
    //! Faces the record's look-at point from (0, 0, -1), stands at the position, shadow on the ground.
    void UpdateRotateAndPosition() override;
    //! A placed pickup: the record, the model, resting, taken within reach; a life counts as placed; a key glows.
    void Initialize() override;
    //! A scattered heart or life: the model, active.
    void InitForTemp() override;

    //! Starts the flight to the HUD: the hero's screen point and the life sparkle.
    void Fly();
    //! Applies the pickup and takes it out of play.
    void SetUnable();
    //! Places a scattered heart at (x, y, z), thrown by the velocity's x and z (cut toward zero) per update.
    void InitForCreate(float x, float y, float z, const irr::core::vector3df& velocity);
    //! Loads the kind's model (a letter's by property 1) and the shadow, the pickup 150 higher, hidden.
    void Init();
    //! The key's glow: a white 400 x 400 billboard that swings its alpha between 60 and 250.
    void InitEffect();
    //! The shadow on the ground below the pickup.
    void InitShadow();
    //! State 0: clip 0 looped; state 1: clip 1 once.
    void SetCurAnimaByState();
    //! The key's glow: alpha up or down by 10 an update, turning at 250 and 60; placed at the key.
    void UpdateEffect();
    //! Shows or hides the pickup, its shadow and a key's glow as the game camera sees it.
    void UpdateForCameraClip();
    //! Bread and letters take themselves near the hero.
    void CheckFly();
    //! One update of the flight; applies the pickup at its step 9.
    void UpdateForFly();
    //! The letter's kind 0 (e), 1 (i) or 2 (o); -1 for any other pickup or a letter of another kind.
    int LetterKind();

    int m_bLetterTaken = 0;
    int m_nCollectMode = 0;
    int m_nState = 0;
    bool m_bFlying = false;
    int m_nFlyStep = 0;
    int m_nScreenStep = 0;
    irr::core::position2di m_vFlyScreenStart;
    irr::core::position2di m_vFlyScreenTarget;
    int m_nThrowSpeedX = 0;
    int m_nThrowSpeedZ = 0;
    irr::scene::ISceneNode* m_pGlowNode = nullptr;
    int m_nGlowAlphaMax = 250;
    int m_nGlowAlphaMin = 60;
    int m_nGlowAlpha = 5;
    bool m_bGlowRising = false;

private:
    //! Back in play from a block: in the scene, active, hidden, not flying, at the block's position.
    void RebuildFromBlock(const void* buffer);
    //! Out of play from a block: out of the scene, inactive, hidden, not flying.
    void RemoveFromBlock();
    //! Sets the HUD's flag of this letter.
    void SetHUDLetter(bool on);
    void ReleaseGlow();
};
