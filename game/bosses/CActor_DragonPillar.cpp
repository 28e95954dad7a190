#include "game/bosses/CActor_DragonPillar.h"

#include <cstdint>

#include "engine/scene/ISceneManager.h"
#include "engine/scene/ISceneNode.h"
#include "game/bosses/CBossSkeleton.h"
#include "game/level/CAIManager.h"

namespace
{
const char* const PILLAR_MODEL = "Actors/pilars2_anim.bdae";

//! The checkpoint record: the hit points only, and even those are not restored (a restore makes the pillar whole).
struct SPillarRecord
{
    std::int32_t nHp;
};
static_assert(sizeof(SPillarRecord) == 4, "the pillar's record is four bytes");
} // namespace

CActor_DragonPillar::~CActor_DragonPillar()
{
    RemoveBodyGeom();
}

int CActor_DragonPillar::FramesOfMode(int frames) const
{
    return m_pAIManager && m_pAIManager->GetAIFPSMode() == 1 ? frames * 2 : frames;
}

void CActor_DragonPillar::Initialize()
{
    CActorBase::Initialize();
    if (!m_pSceneNode && m_pSceneManager)
        m_pSceneNode = m_pSceneManager->loadColladaScene(PILLAR_MODEL);
    if (m_pSceneNode)
        m_pSceneNode->setVisible(true);
    SetCurrentAnimation(CLIP_CRACKED, false);
    AddBodyGeom(GEOM_WIDTH, GEOM_HEIGHT, GEOM_DEPTH, 4, 0x43);
    AddNodeToScene();
    UpdateRotateAndPosition();
    MakeWhole();
    SetActive(true);
    SetVisiable(true);
    // Always shown, and solid wherever the camera stands: its update never asks the camera, so the view taken once
    // at the stage's start (before the camera has looked anywhere) would leave its geom out of the collision world.
    m_bNoCameraClip = 1;
}

void CActor_DragonPillar::MakeWhole()
{
    m_nHP = FULL_HP;
    m_nHurtCooldown = 0;
    SetCurrentAnimation(CLIP_WHOLE, false);
    m_nPillarState = DRAGON_PILLAR_WHOLE;
}

void CActor_DragonPillar::Hurt(int damage)
{
    if (m_nHurtCooldown > 0)
        return;
    m_nHP -= damage;
    m_nHurtCooldown = FramesOfMode(HURT_COOLDOWN_FRAMES);
    if (m_nHP <= 0)
    {
        SetCurrentAnimation(CLIP_BREAKING, false);
        m_nPillarState = DRAGON_PILLAR_BROKEN;
    }
    else if (m_nPillarState != DRAGON_PILLAR_CRACKED)
    {
        SetCurrentAnimation(CLIP_CRACKED, false);
        m_nPillarState = DRAGON_PILLAR_CRACKED;
    }
}

void CActor_DragonPillar::Update()
{
    if (m_nHurtCooldown > 0)
        --m_nHurtCooldown;
    if (!m_bUpdated)
    {
        m_bUpdated = 1;
        SetVisiable(true);
    }
    CActorBase::Update();
}

void CActor_DragonPillar::Save(void* buffer, int* size)
{
    CBossSkeleton::WriteRecord(buffer, size, SPillarRecord{static_cast<std::int32_t>(m_nHP)});
}

void CActor_DragonPillar::Load(void* buffer, int* size)
{
    SPillarRecord record{};
    if (CBossSkeleton::ReadRecord(buffer, size, record))
        MakeWhole();
}
