#include "game/minigame/CMiniGame_Actor_Basket.h"

#include "engine/core/quaternion.h"
#include "engine/scene/ISceneNode.h"

#include <cmath>

namespace
{
const irr::core::vector3df BASKET_START(-150.0f, 450.0f, 0.0f);
constexpr float BASKET_SCALE = 3.5f;
const irr::core::vector3df STAND_START(-104.0f, 0.0f, 0.0f);
constexpr float STAND_SCALE = 3.0f;
//! The basket is seen turned an eighth of a turn, the stand a quarter.
constexpr int BASKET_FACE = 65536 / 8;
//! The board's point lies this far under the stand's top node.
constexpr float SLOPE_POINT_DROP = 60.0f;

irr::core::quaternion QuarterTurn()
{
    const float half = static_cast<float>(M_PI / 4.0);
    return irr::core::quaternion(0.0f, std::sin(half), 0.0f, std::cos(half));
}
} // namespace

CMiniGame_Actor_Basket::CMiniGame_Actor_Basket() = default;

CMiniGame_Actor_Basket::~CMiniGame_Actor_Basket()
{
    // The stand's dummies are its own children: they go with it.
    m_pStandEnd1 = m_pStandEnd2 = nullptr;
    ReleaseNode(m_pStand);
}

void CMiniGame_Actor_Basket::Initialize()
{
    m_vPos = BASKET_START;
    m_nFace = BASKET_FACE;
    if (LoadModel(MODEL_FILE))
        m_pNode->setScale(irr::core::vector3df(BASKET_SCALE, BASKET_SCALE, BASKET_SCALE));
    UpdateRotateAndPosition();
    SetCurrentAnimation(CLIP_REST, true);

    m_pStand = LoadStaticModel(STAND_FILE);
    if (m_pStand)
    {
        m_pStand->setVisible(true);
        m_pStand->setPosition(STAND_START);
        m_pStand->setScale(irr::core::vector3df(STAND_SCALE, STAND_SCALE, STAND_SCALE));
        m_pStand->setRotation(QuarterTurn());
        m_pStandEnd1 = m_pStand->getSceneNodeFromName("Dummy01");
        m_pStandEnd2 = m_pStand->getSceneNodeFromName("Dummy02");
    }
    m_fSpeed = m_fBaseSpeed = 26.0f;
    m_fSpeedUp = 2.0f;
    m_fStep = 140.0f;
    m_nLevel = 0;
    m_vSlopeNormal.set(-0.707107f, 0.707107f, 0.0f);
    m_vSlopePoint.set(0.0f, 0.0f, 0.0f);
    m_vStandEnd1.set(0.0f, 0.0f, 0.0f);
}

void CMiniGame_Actor_Basket::Update(float dt)
{
    CMiniGame_Actor_Base::Update(dt);
    UpdateControlInfo();
    m_vPos.Z += dt * m_fSpeed / 1000.0f;
    // Past a bound (by at most one frame's travel) the basket heads back inwards. Turning only inwards, rather than
    // flipping the sign, keeps it from trembling on the bound when a shorter frame or a new level's speed would not
    // carry it back inside at once.
    if (m_vPos.Z > BOUND)
        m_fSpeed = -std::fabs(m_fSpeed);
    else if (m_vPos.Z < -BOUND)
        m_fSpeed = std::fabs(m_fSpeed);
    UpdateRotateAndPosition();
}

void CMiniGame_Actor_Basket::MoveStand(const irr::core::vector3df& by)
{
    if (m_pStand)
        m_pStand->setPosition(m_pStand->getPosition() + by);
}

void CMiniGame_Actor_Basket::TakeSlope()
{
    if (m_pStand)
        m_pStand->updateAbsolutePosition(true);
    if (m_pStandEnd2)
        m_vSlopePoint = m_pStandEnd2->getAbsolutePosition() - irr::core::vector3df(0.0f, SLOPE_POINT_DROP, 0.0f);
    if (m_pStandEnd1)
        m_vStandEnd1 = m_pStandEnd1->getAbsolutePosition();
}
