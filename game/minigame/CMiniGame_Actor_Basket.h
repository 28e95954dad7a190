// The basket of the basketball game: a rim with its net that slides from side to side in front of the stand, and the
// stand with its backboard and the sloped board under the basket, which the ball bounces off.
#pragma once

#include "game/minigame/CMiniGame_Actor_Base.h"

class CMiniGame_Actor_Basket : public CMiniGame_Actor_Base
{
public:
    static constexpr const char* MODEL_FILE = "Actors/basket.bdae";
    static constexpr const char* STAND_FILE = "Actors/basketball.bdae";
    //! The sideways run: the basket turns back once it is past this far from the middle.
    static constexpr float BOUND = 205.0f;
    //! Clips: at rest (looping), the ball struck the rim, a basket.
    enum EClip
    {
        CLIP_REST = 0,
        CLIP_RIM_HIT = 1,
        CLIP_SCORED = 2,
    };

    CMiniGame_Actor_Basket();
    ~CMiniGame_Actor_Basket() override;

    void Initialize() override;
    //! Slides the basket by the frame time; past a bound it heads back inwards.
    void Update(float dt) override;
    void Render() override {}

    //! The stand follows the basket farther away.
    void MoveStand(const irr::core::vector3df& by);
    //! Takes the board's point and the foot of the slope from the stand as it stands now (at every throw).
    void TakeSlope();

    //! Sideways speed in units a second; its sign is the direction.
    float m_fSpeed = 26.0f;
    //! The level the basket has been set up for.
    int m_nLevel = 0;
    irr::scene::ISceneNode* m_pStand = nullptr;
    //! The stand's nodes at the foot ("Dummy01") and the top ("Dummy02") of the sloped board.
    irr::scene::ISceneNode* m_pStandEnd1 = nullptr;
    irr::scene::ISceneNode* m_pStandEnd2 = nullptr;
    float m_fBaseSpeed = 26.0f;
    float m_fSpeedUp = 2.0f;
    float m_fStep = 140.0f;
    irr::core::vector3df m_vSlopeNormal{-0.707107f, 0.707107f, 0.0f};
    irr::core::vector3df m_vSlopePoint;
    irr::core::vector3df m_vStandEnd1;
};
