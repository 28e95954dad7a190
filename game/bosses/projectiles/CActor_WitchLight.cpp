#include "game/bosses/projectiles/CActor_WitchLight.h"

#include "game/actors/ai/AIMath.h"
#include "game/bosses/projectiles/tables/WindAndLightTables.h"
#include "game/common/CRandom.h"
#include "game/common/CVectorHelper.h"
#include "game/sfx/CSFX_SpiderSpitParticle.h"

#include "engine/scene/ISceneNode.h"

#include <algorithm>
#include <cmath>

using irr::core::quaternion;
using irr::core::vector3df;
using namespace wind_light_tables;

CActor_WitchLight::CActor_WitchLight() : CActor_Projectile(WITCH_LIGHT_TABLE)
{
    m_pLight = new CSFX_SpiderSpitParticle();
    if (!OwnParticle(m_pLight))
        m_pLight = nullptr;
}

void CActor_WitchLight::InitEffect()
{
    // The model is the table's; InitModel also starts and registers the trail.
    InitModel();
    if (!m_pLight)
        return;
    m_pLight->m_nType = WITCH_LIGHT_PARTICLE_TYPE;
    m_pLight->SetTexture(WITCH_LIGHT_PARTICLE_TEXTURE, 0);
    m_pLight->SetTexture(WITCH_LIGHT_PARTICLE_TEXTURE, 1);
    LoadParticle(m_pLight);
}

void CActor_WitchLight::InitForTemp()
{
    InitEffect();
    SetActive(true);
}

void CActor_WitchLight::Initialize()
{
    CActorBase::Initialize();
    InitEffect();
    CActorBase::UpdateRotateAndPosition();
    if (m_pSceneNode)
        m_pSceneNode->setVisible(false);
}

void CActor_WitchLight::InitForCreate(const vector3df& from, const vector3df& to)
{
    m_vPos = m_vPrevPos = from;
    if (m_pSceneNode)
        m_pSceneNode->setPosition(m_vPos);
    SetVisiable(true);
    // Drawn x, z, y.
    const float dx = static_cast<float>(CRandom::Random(-WITCH_LIGHT_SCATTER_XZ, WITCH_LIGHT_SCATTER_XZ));
    const float dz = static_cast<float>(CRandom::Random(-WITCH_LIGHT_SCATTER_XZ, WITCH_LIGHT_SCATTER_XZ));
    const float dy = static_cast<float>(CRandom::Random(0, WITCH_LIGHT_SCATTER_Y));
    m_vTarget = to + vector3df(dx, dy, dz);
    if (m_pSceneNode)
    {
        // The model looks back along its heading: half a turn on.
        const int heading =
            CVectorHelper::DegreeFromCoordinate(m_vTarget.X - m_vPos.X, m_vTarget.Z - m_vPos.Z) + 0x8000;
        const float half = static_cast<float>(heading) * static_cast<float>(AIMath::PI) / 65536.0f;
        m_pSceneNode->setRotation(quaternion(0.0f, std::sin(half), 0.0f, std::cos(half)));
    }
    // In double: far-apart points of outside data must not overflow the direction's length.
    const double ux = static_cast<double>(m_vTarget.X) - m_vPos.X;
    const double uy = static_cast<double>(m_vTarget.Y) - m_vPos.Y;
    const double uz = static_cast<double>(m_vTarget.Z) - m_vPos.Z;
    const double length = std::sqrt(ux * ux + uy * uy + uz * uz);
    m_vVelocity.set(0.0f, 0.0f, 0.0f);
    if (length > 0.0)
        m_vVelocity.set(static_cast<float>(WITCH_LIGHT_STEP * ux / length), 0.0f,
                        static_cast<float>(WITCH_LIGHT_STEP * uz / length));
    m_fLife = WITCH_LIGHT_LIFE;
    if (m_pLight)
        m_pLight->Play(m_vPos, vector3df(0.0f, WITCH_LIGHT_PARTICLE_RISE, 0.0f), true);
}

void CActor_WitchLight::InitForCaster(const SCasterSetup& setup)
{
    if (AcceptCasterSetup(setup))
        InitForCreate(setup.vFrom, setup.vTo);
}

void CActor_WitchLight::StopEffects()
{
    if (m_pLight)
        m_pLight->Stop();
}

void CActor_WitchLight::UpdateRotateAndPosition()
{
    // Once spent the light goes (hidden, the trail fading, the glow stopped); the rest of the update still runs.
    m_fLife -= m_fFrameTime;
    if (m_fLife <= 0.0f)
        EndProjectile();
    const float scale = std::max(0.0f, m_fLife / WITCH_LIGHT_LIFE);
    float ground = 0.0f;
    const bool grounded = GroundBelow(m_vPos.X + m_vVelocity.X, m_vPos.Z + m_vVelocity.Z, &ground);
    // The hit is tested where the light stands before its step.
    if (HitHeroByBox(*GetAttackBox(), m_Table.nHitType, m_Table.nDamage))
        EndProjectile();
    m_vPos.X += m_vVelocity.X;
    m_vPos.Z += m_vVelocity.Z;
    // Without ground below the next place the light keeps its height.
    if (grounded)
        m_vPos.Y = ground + WITCH_LIGHT_HOVER;
    if (m_pSceneNode)
    {
        m_pSceneNode->setPosition(m_vPos);
        m_pSceneNode->setScale(vector3df(scale, scale, scale));
    }
    if (m_pLight)
        m_pLight->SetPosition(m_vPos);
    TrailPoint(m_vPos, vector3df(0.0f, 1.0f, 0.0f));
}
