#include "engine/scene/CParticleSystemSceneNode.h"

#include "engine/core/irrAllocator.h"
#include "engine/os/Printer.h"
#include "engine/os/Timer.h"
#include "engine/scene/CParticleAnimatedMeshSceneNodeEmitter.h"
#include "engine/scene/CParticleAttractionAffector.h"
#include "engine/scene/CParticleBoxEmitter.h"
#include "engine/scene/CParticleCylinderEmitter.h"
#include "engine/scene/CParticleFadeOutAffector.h"
#include "engine/scene/CParticleGravityAffector.h"
#include "engine/scene/CParticleMeshEmitter.h"
#include "engine/scene/CParticlePointEmitter.h"
#include "engine/scene/CParticleRingEmitter.h"
#include "engine/scene/CParticleRotationAffector.h"
#include "engine/scene/CParticleSizeAffector.h"
#include "engine/scene/CParticleSpinAffector.h"
#include "engine/scene/CParticleSphereEmitter.h"
#include "engine/scene/CSceneManager.h"
#include "engine/scene/EPrimitiveTypes.h"
#include "engine/scene/IAnimatedMeshSceneNode.h"
#include "engine/scene/ICameraSceneNode.h"
#include "engine/scene/ISceneManager.h"
#include "engine/scene/SViewFrustum.h"
#include "engine/video/IVideoDriver.h"

#include <cmath>
#include <cstring>

namespace irr
{
namespace scene
{

const c8* const ParticleAffectorTypeNames[] = {"None",   "Attract", "FadeOut", "Gravity",
                                               "Rotate", "Size",    "Spin",    nullptr};

namespace
{

const video::SColor OpaqueBlack(0xFF000000u);
const video::SColor OpaqueWhite(0xFFFFFFFFu);

IParticleEmitter* makeDefaultBoxEmitter()
{
    return new (EMH_DEFAULT)
        CParticleBoxEmitter(core::aabbox3df(-10.0f, 0.0f, -10.0f, 5.0f, 30.0f, 10.0f),
                            core::vector3df(0.0f, 0.03f, 0.0f), 5, 10, OpaqueBlack, OpaqueWhite, 2000, 4000, 0);
}

IParticleEmitter* makeDefaultPointEmitter()
{
    return new (EMH_DEFAULT)
        CParticlePointEmitter(core::vector3df(0.0f, 0.03f, 0.0f), 5, 10, OpaqueBlack, OpaqueWhite, 2000, 4000, 0);
}

IParticleEmitter* refuseEmitter(const c8* why)
{
    os::Printer::log("CParticleSystemSceneNode: no emitter made", why, ELL_WARNING);
    return nullptr;
}

// Euler angles in radians of a rotation, each brought into one turn.
core::vector3df eulerOf(const core::quaternion& rotation)
{
    const core::CMatrix4 m = rotation.getMatrix();
    f64 y = -std::asin(core::clamp<f64>(m[2], -1.0, 1.0));
    const f64 c = std::cos(y);
    f64 x;
    f64 z;
    if (std::fabs(c) > 1e-8)
    {
        x = std::atan2(m[6] / c, m[10] / c);
        z = std::atan2(m[1] / c, m[0] / c);
    }
    else
    {
        x = 0.0;
        z = std::atan2(-m[4], m[5]);
    }
    auto wrap = [](f64 radians)
    {
        f64 degrees = radians * core::RADTODEG64;
        while (degrees < 0.0)
            degrees += 360.0;
        while (degrees >= 360.0)
            degrees -= 360.0;
        return static_cast<f32>(degrees * core::DEGTORAD64);
    };
    return core::vector3df(wrap(x), wrap(y), wrap(z));
}

} // namespace

CParticleSystemSceneNode::CParticleSystemSceneNode(bool createDefaultEmitter, s32 id, const core::vector3df& position,
                                                   const core::vector3df& rotation, const core::vector3df& scale)
    : IParticleSystemSceneNode(id, position, CSceneManager::eulerToQuaternion(rotation), scale),
      m_particleSize(5.0f, 5.0f)
{
    m_particles.setAllocGranularity(64);
    m_vertices.setAllocGranularity(256);
    m_indices.setAllocGranularity(256);
    m_box = core::aabbox3df(core::vector3df(0.0f, 0.0f, 0.0f));
    if (createDefaultEmitter)
    {
        IParticleEmitter* emitter = makeDefaultBoxEmitter();
        setEmitter(emitter);
        emitter->drop();
    }
}

CParticleSystemSceneNode::~CParticleSystemSceneNode()
{
    if (m_emitter)
        m_emitter->drop();
    removeAllAffectors();
}

void CParticleSystemSceneNode::setEmitter(IParticleEmitter* emitter)
{
    if (emitter == m_emitter)
        return;
    if (emitter)
        emitter->grab();
    if (m_emitter)
        m_emitter->drop();
    m_emitter = emitter;
}

void CParticleSystemSceneNode::addAffector(IParticleAffector* affector)
{
    if (!affector)
        return;
    affector->grab();
    m_affectors.push_back(affector);
}

void CParticleSystemSceneNode::removeAllAffectors()
{
    for (IParticleAffector* affector : m_affectors)
        affector->drop();
    m_affectors.clear();
}

video::SMaterial* CParticleSystemSceneNode::getMaterial(u32 index)
{
    (void)index;
    return &m_material;
}

// --- creation of emitters and affectors -----------------------------------------------------------------------------

IParticleEmitter* CParticleSystemSceneNode::createAnimatedMeshSceneNodeEmitter(
    ISceneNode* node, bool useNormalDirection, const core::vector3df& direction, f32 normalDirectionModifier,
    s32 mbNumber, bool everyMeshVertex, u32 minParticlesPerSecond, u32 maxParticlesPerSecond,
    video::SColor minStartColor, video::SColor maxStartColor, u32 lifeTimeMin, u32 lifeTimeMax, s32 maxAngleDegrees)
{
    // Only an animated mesh node has frames to emit from.
    if (!node || node->getType() != ESNT_ANIMATED_MESH)
        return refuseEmitter("(no animated mesh node)");
    return new (EMH_DEFAULT) CParticleAnimatedMeshSceneNodeEmitter(
        static_cast<IAnimatedMeshSceneNode*>(node), useNormalDirection, direction, normalDirectionModifier, mbNumber,
        everyMeshVertex, minParticlesPerSecond, maxParticlesPerSecond, minStartColor, maxStartColor, lifeTimeMin,
        lifeTimeMax, maxAngleDegrees);
}

IParticleEmitter* CParticleSystemSceneNode::createBoxEmitter(const core::aabbox3df& box,
                                                             const core::vector3df& direction,
                                                             u32 minParticlesPerSecond, u32 maxParticlesPerSecond,
                                                             video::SColor minStartColor, video::SColor maxStartColor,
                                                             u32 lifeTimeMin, u32 lifeTimeMax, s32 maxAngleDegrees)
{
    return new (EMH_DEFAULT)
        CParticleBoxEmitter(box, direction, minParticlesPerSecond, maxParticlesPerSecond, minStartColor, maxStartColor,
                            lifeTimeMin, lifeTimeMax, maxAngleDegrees);
}

IParticleEmitter* CParticleSystemSceneNode::createCylinderEmitter(
    const core::vector3df& center, f32 radius, const core::vector3df& normal, f32 length, bool outlineOnly,
    const core::vector3df& direction, u32 minParticlesPerSecond, u32 maxParticlesPerSecond,
    video::SColor minStartColor, video::SColor maxStartColor, u32 lifeTimeMin, u32 lifeTimeMax, s32 maxAngleDegrees)
{
    return new (EMH_DEFAULT)
        CParticleCylinderEmitter(center, radius, normal, length, outlineOnly, direction, minParticlesPerSecond,
                                 maxParticlesPerSecond, minStartColor, maxStartColor, lifeTimeMin, lifeTimeMax,
                                 maxAngleDegrees);
}

IParticleEmitter* CParticleSystemSceneNode::createMeshEmitter(IMesh* mesh, bool useNormalDirection,
                                                              const core::vector3df& direction,
                                                              f32 normalDirectionModifier, s32 mbNumber,
                                                              bool everyMeshVertex, u32 minParticlesPerSecond,
                                                              u32 maxParticlesPerSecond, video::SColor minStartColor,
                                                              video::SColor maxStartColor, u32 lifeTimeMin,
                                                              u32 lifeTimeMax, s32 maxAngleDegrees)
{
    if (!mesh)
        return refuseEmitter("(no mesh)");
    return new (EMH_DEFAULT) CParticleMeshEmitter(mesh, useNormalDirection, direction, normalDirectionModifier,
                                                  mbNumber, everyMeshVertex, minParticlesPerSecond,
                                                  maxParticlesPerSecond, minStartColor, maxStartColor, lifeTimeMin,
                                                  lifeTimeMax, maxAngleDegrees);
}

IParticleEmitter* CParticleSystemSceneNode::createPointEmitter(const core::vector3df& direction,
                                                               u32 minParticlesPerSecond, u32 maxParticlesPerSecond,
                                                               video::SColor minStartColor, video::SColor maxStartColor,
                                                               u32 lifeTimeMin, u32 lifeTimeMax, s32 maxAngleDegrees)
{
    return new (EMH_DEFAULT)
        CParticlePointEmitter(direction, minParticlesPerSecond, maxParticlesPerSecond, minStartColor, maxStartColor,
                              lifeTimeMin, lifeTimeMax, maxAngleDegrees);
}

IParticleEmitter* CParticleSystemSceneNode::createRingEmitter(const core::vector3df& center, f32 radius,
                                                              f32 ringThickness, const core::vector3df& direction,
                                                              u32 minParticlesPerSecond, u32 maxParticlesPerSecond,
                                                              video::SColor minStartColor, video::SColor maxStartColor,
                                                              u32 lifeTimeMin, u32 lifeTimeMax, s32 maxAngleDegrees)
{
    return new (EMH_DEFAULT) CParticleRingEmitter(center, radius, ringThickness, direction, minParticlesPerSecond,
                                                  maxParticlesPerSecond, minStartColor, maxStartColor, lifeTimeMin,
                                                  lifeTimeMax, maxAngleDegrees);
}

IParticleEmitter* CParticleSystemSceneNode::createSphereEmitter(const core::vector3df& center, f32 radius,
                                                                const core::vector3df& direction,
                                                                u32 minParticlesPerSecond, u32 maxParticlesPerSecond,
                                                                video::SColor minStartColor,
                                                                video::SColor maxStartColor, u32 lifeTimeMin,
                                                                u32 lifeTimeMax, s32 maxAngleDegrees)
{
    return new (EMH_DEFAULT) CParticleSphereEmitter(center, radius, direction, minParticlesPerSecond,
                                                    maxParticlesPerSecond, minStartColor, maxStartColor, lifeTimeMin,
                                                    lifeTimeMax, maxAngleDegrees);
}

IParticleAffector* CParticleSystemSceneNode::createAttractionAffector(const core::vector3df& point, f32 speed,
                                                                      bool attract, bool affectX, bool affectY,
                                                                      bool affectZ)
{
    return new (EMH_DEFAULT) CParticleAttractionAffector(point, speed, attract, affectX, affectY, affectZ);
}

IParticleAffector* CParticleSystemSceneNode::createFadeOutParticleAffector(video::SColor targetColor,
                                                                           u32 timeNeededToFadeOut)
{
    return new (EMH_DEFAULT) CParticleFadeOutAffector(targetColor, timeNeededToFadeOut);
}

IParticleAffector* CParticleSystemSceneNode::createGravityAffector(const core::vector3df& gravity, u32 timeForceLost)
{
    return new (EMH_DEFAULT) CParticleGravityAffector(gravity, timeForceLost);
}

IParticleAffector* CParticleSystemSceneNode::createRotationAffector(const core::vector3df& speed,
                                                                    const core::vector3df& pivotPoint)
{
    return new (EMH_DEFAULT) CParticleRotationAffector(speed, pivotPoint);
}

IParticleAffector* CParticleSystemSceneNode::createSizeAffector(f32 targetSize, f32 variation, u32 growForTime,
                                                                u32 fadeForTime)
{
    return new (EMH_DEFAULT) CParticleSizeAffector(targetSize, variation, growForTime, fadeForTime);
}

IParticleAffector* CParticleSystemSceneNode::createSpinAffector(u32 spinTime, f32 variation)
{
    return new (EMH_DEFAULT) CParticleSpinAffector(spinTime, variation);
}

// --- frame steps ----------------------------------------------------------------------------------------------------

void CParticleSystemSceneNode::OnRegisterSceneNode()
{
    if (!IsVisible || m_particles.empty())
        return;
    if (SceneManager)
        SceneManager->registerNodeForRendering(this, &m_material, reinterpret_cast<void*>(1), ESNRP_AUTOMATIC);
    ISceneNode::OnRegisterSceneNode();
}

void CParticleSystemSceneNode::OnAnimate(u32 timeMs)
{
    ISceneNode::OnAnimate(timeMs);
    if (!os::Timer::isStopped())
        doParticleSystem(os::Timer::getTime());
}

void CParticleSystemSceneNode::doParticleSystem(u32 now)
{
    if (m_lastEmitTime == 0)
    {
        m_lastEmitTime = now;
        return;
    }
    const u32 elapsed = now - m_lastEmitTime;
    m_lastEmitTime = now;

    if (m_emitter && IsVisible && m_emitter->getMaxParticlesPerSecond() != 0)
    {
        SParticle* born = nullptr;
        const s32 n = m_emitter->emitt(now, elapsed, born);
        if (n > 0 && born)
        {
            const u32 old = m_particles.size();
            u32 total = old + static_cast<u32>(n);
            if (total > MaxLiveParticles)
                total = old < MaxLiveParticles ? MaxLiveParticles : old;
            m_particles.set_used(total);
            for (u32 i = old; i < total; ++i)
            {
                SParticle& p = m_particles[i];
                p = born[i - old];
                AbsoluteTransformation.rotateVect(p.startVector);
                if (m_particlesAreGlobal)
                    AbsoluteTransformation.transformVect(p.pos);
            }
        }
    }

    if (m_particles.empty())
        return;

    for (IParticleAffector* affector : m_affectors)
        affector->affect(now, m_particles.pointer(), m_particles.size());

    m_box.reset(m_particlesAreGlobal ? AbsoluteTransformation.getTranslation() : core::vector3df(0.0f, 0.0f, 0.0f));

    // Expired particles are removed in place, the rest keep their order.
    const f32 dt = static_cast<f32>(elapsed);
    u32 kept = 0;
    for (u32 i = 0; i < m_particles.size(); ++i)
    {
        SParticle& p = m_particles[i];
        if (now > p.endTime)
            continue;
        p.pos += p.vector * dt;
        m_box.addInternalPoint(p.pos);
        if (kept != i)
            m_particles[kept] = p;
        ++kept;
    }
    m_particles.set_used(kept);

    const f32 half =
        0.5f * (m_particleSize.Width > m_particleSize.Height ? m_particleSize.Width : m_particleSize.Height);
    m_box.MinEdge -= core::vector3df(half, half, half);
    m_box.MaxEdge += core::vector3df(half, half, half);

    if (m_particlesAreGlobal)
    {
        core::CMatrix4 inverse;
        if (!AbsoluteTransformation.getInverse(inverse))
            inverse = core::CMatrix4(core::CMatrix4::EM4CONST_ZERO);
        inverse.transformBox(m_box);
    }
}

void CParticleSystemSceneNode::reserveQuads(u32 count)
{
    const u32 oldQuads = m_vertices.size() / 4;
    if (m_vertices.size() >= count * 4 && m_indices.size() >= count * 6)
        return;
    m_vertices.set_used(count * 4);
    m_indices.set_used(count * 6);
    for (u32 q = oldQuads; q < count; ++q)
    {
        const u32 base = q * 4;
        m_vertices[base + 0].TCoords.set(0.0f, 0.0f);
        m_vertices[base + 1].TCoords.set(0.0f, 1.0f);
        m_vertices[base + 2].TCoords.set(1.0f, 1.0f);
        m_vertices[base + 3].TCoords.set(1.0f, 0.0f);
        u16* idx = &m_indices[q * 6];
        idx[0] = static_cast<u16>(base + 0);
        idx[1] = static_cast<u16>(base + 2);
        idx[2] = static_cast<u16>(base + 1);
        idx[3] = static_cast<u16>(base + 0);
        idx[4] = static_cast<u16>(base + 3);
        idx[5] = static_cast<u16>(base + 2);
    }
}

void CParticleSystemSceneNode::render(void* context)
{
    video::IVideoDriver* driver = SceneManager ? SceneManager->getVideoDriver() : nullptr;
    ICameraSceneNode* camera = SceneManager ? SceneManager->getActiveCamera() : nullptr;
    if (!driver || !camera)
        return;

    bool hasSize = false;
    bool hasSpin = false;
    video::SColor fadeTarget(0);
    for (IParticleAffector* affector : m_affectors)
    {
        const E_PARTICLE_AFFECTOR_TYPE type = affector->getType();
        if (type == EPAT_SIZE)
            hasSize = true;
        else if (type == EPAT_SPIN)
            hasSpin = true;
        else if (type == EPAT_FADE_OUT)
            fadeTarget = static_cast<CParticleFadeOutAffector*>(affector)->getTargetColor();
    }

    core::vector3df horizontal;
    core::vector3df vertical;
    core::vector3df normal;
    if (m_billboardType == EPBT_UP_AXIS)
    {
        core::vector3df view = camera->getTarget() - camera->getAbsolutePosition();
        if (view.getLengthSQ() != 0.0f)
            view.normalize();
        const core::vector3df& up = camera->getUpVector();
        horizontal = view.crossProduct(up);
        if (horizontal.getLengthSQ() != 0.0f)
            horizontal.normalize();
        horizontal *= m_particleSize.Width * 0.5f;
        vertical = horizontal.crossProduct(up);
        if (vertical.getLengthSQ() != 0.0f)
            vertical.normalize();
        vertical *= m_particleSize.Height * 0.5f;
        normal = up;
    }
    else
    {
        const core::CMatrix4& m = camera->getViewFrustum()->getTransform(video::ETS_VIEW);
        horizontal.set(m[0], m[4], m[8]);
        horizontal *= m_particleSize.Width * 0.5f;
        vertical.set(m[1], m[5], m[9]);
        vertical *= m_particleSize.Height * -0.5f;
        normal.set(m[2], m[6], m[10]);
    }

    const u32 count = m_particles.size();
    reserveQuads(count);

    const bool fading = m_transparency < 1.0f;
    const f32 fade = 1.0f - core::clamp(m_transparency, 0.0f, 1.0f);
    for (u32 i = 0; i < count; ++i)
    {
        SParticle& p = m_particles[i];
        if (fading)
        {
            u32 word = 0;
            for (u32 byte = 0; byte < 4; ++byte)
            {
                const f32 c = static_cast<f32>(p.color.getByte(byte));
                const f32 t = static_cast<f32>(fadeTarget.getByte(byte));
                const f32 moved = core::clamp(c + fade * (t - c), 0.0f, 255.0f);
                word |= static_cast<u32>(moved) << (byte * 8);
            }
            p.color = video::SColor(word);
        }

        core::vector3df h = horizontal;
        core::vector3df v = vertical;
        if (hasSize)
        {
            if (m_particleSize.Width != 0.0f)
                h *= p.size / m_particleSize.Width;
            if (m_particleSize.Height != 0.0f)
                v *= p.size / m_particleSize.Height;
        }
        if (hasSpin)
        {
            const f32 s = std::sin(p.spinAngle * 0.5f);
            const core::CMatrix4 turn =
                core::quaternion(normal.X * s, normal.Y * s, normal.Z * s, std::cos(p.spinAngle * 0.5f)).getMatrix();
            turn.rotateVect(h);
            turn.rotateVect(v);
        }

        video::S3DVertex* quad = &m_vertices[i * 4];
        quad[0].Pos = p.pos - h + v;
        quad[1].Pos = p.pos - h - v;
        quad[2].Pos = p.pos + h - v;
        quad[3].Pos = p.pos + h + v;
        for (u32 k = 0; k < 4; ++k)
        {
            quad[k].Color = p.color;
            quad[k].Normal = normal;
        }
    }

    if (!context || count == 0)
        return;

    core::CMatrix4 world;
    if (!m_particlesAreGlobal)
        world.setTranslation(AbsoluteTransformation.getTranslation());
    driver->setTransform(video::ETS_WORLD, world);
    driver->setMaterial(m_material);
    driver->drawVertexPrimitiveList(m_vertices.const_pointer(), m_indices.const_pointer(), 0, count * 4, count * 2,
                                    video::EVT_STANDARD, EPT_TRIANGLES, video::EIT_16BIT);
}

// --- attributes and copies ------------------------------------------------------------------------------------------

void CParticleSystemSceneNode::serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions* options) const
{
    ISceneNode::serializeAttributes(out, options);
    out->addBool("GlobalParticles", m_particlesAreGlobal);
    out->addFloat("ParticleWidth", m_particleSize.Width);
    out->addFloat("ParticleHeight", m_particleSize.Height);

    const s32 emitterType = m_emitter ? static_cast<s32>(m_emitter->getType()) : 7;
    out->addEnum("Emitter", emitterType, ParticleEmitterTypeNames);
    if (m_emitter)
        m_emitter->serializeAttributes(out, options);

    for (IParticleAffector* affector : m_affectors)
    {
        out->addEnum("Affector", static_cast<s32>(affector->getType()), ParticleAffectorTypeNames);
        affector->serializeAttributes(out);
    }
    if (options && (options->Flags & 2))
        out->addEnum("Affector", static_cast<s32>(EPAT_NONE), ParticleAffectorTypeNames);
}

void CParticleSystemSceneNode::deserializeAttributes(io::IAttributes* in, io::SAttributeReadWriteOptions* options)
{
    ISceneNode::deserializeAttributes(in, options);
    m_particlesAreGlobal = in->getAttributeAsBool("GlobalParticles");
    m_particleSize.Width = in->getAttributeAsFloat("ParticleWidth");
    m_particleSize.Height = in->getAttributeAsFloat("ParticleHeight");

    const s32 emitterAt = in->findAttribute("Emitter");
    if (emitterAt < 0)
        return;
    setEmitter(nullptr);
    const s32 emitterType = in->getAttributeAsEnumeration(emitterAt, ParticleEmitterTypeNames);
    IParticleEmitter* emitter = nullptr;
    if (emitterType == EPET_POINT)
        emitter = makeDefaultPointEmitter();
    else if (emitterType == EPET_BOX)
        emitter = makeDefaultBoxEmitter();
    s32 index = emitterAt + 1;
    if (emitter)
    {
        const s32 last = emitter->deserializeAttributes(0, in, options);
        if (last >= index)
            index = last + 1;
        setEmitter(emitter);
        emitter->drop();
    }

    removeAllAffectors();
    const s32 count = static_cast<s32>(in->getAttributeCount());
    while (index < count)
    {
        const c8* name = in->getAttributeName(index);
        if (!name || std::strcmp(name, "Affector") != 0)
            break;
        IParticleAffector* affector = nullptr;
        switch (in->getAttributeAsEnumeration(index, ParticleAffectorTypeNames))
        {
        case EPAT_FADE_OUT:
            affector = createFadeOutParticleAffector(video::SColor(0), 1000);
            break;
        case EPAT_GRAVITY:
            affector = createGravityAffector(core::vector3df(0.0f, -0.03f, 0.0f), 1000);
            break;
        case EPAT_SIZE:
            affector = createSizeAffector(1.0f, 0.0f, 1000, 0);
            break;
        case EPAT_SPIN:
            affector = createSpinAffector(1000, 0.0f);
            break;
        default:
            break;
        }
        ++index;
        if (affector)
        {
            index = affector->deserializeAttributes(index, in, options);
            addAffector(affector);
            affector->drop();
        }
    }
}

ISceneNode* CParticleSystemSceneNode::clone()
{
    CParticleSystemSceneNode* copy =
        new (EMH_DEFAULT) CParticleSystemSceneNode(false, ID, Position, eulerOf(Rotation), Scale);
    copy->cloneMembers(this);
    copy->m_material = m_material;
    for (IParticleAffector* affector : m_affectors)
        copy->addAffector(affector);
    copy->m_particleSize = m_particleSize;
    copy->m_lastEmitTime = m_lastEmitTime;
    copy->m_maxParticles = m_maxParticles;
    copy->m_particlesAreGlobal = m_particlesAreGlobal;

    // A new emitter of the same kind with the same parameters, read through its getters.
    IParticleEmitter* emitter = nullptr;
    const IParticleEmitter* e = m_emitter;
    switch (e ? e->getType() : EPET_COUNT)
    {
    case EPET_POINT:
        emitter = copy->createPointEmitter(e->getDirection(), e->getMinParticlesPerSecond(),
                                           e->getMaxParticlesPerSecond(), e->getMinStartColor(),
                                           e->getMaxStartColor(), e->getMinLifeTime(), e->getMaxLifeTime(),
                                           e->getMaxAngleDegrees());
        break;
    case EPET_BOX:
        emitter = copy->createBoxEmitter(static_cast<const CParticleBoxEmitter*>(e)->getBox(), e->getDirection(),
                                         e->getMinParticlesPerSecond(), e->getMaxParticlesPerSecond(),
                                         e->getMinStartColor(), e->getMaxStartColor(), e->getMinLifeTime(),
                                         e->getMaxLifeTime(), e->getMaxAngleDegrees());
        break;
    case EPET_CYLINDER:
    {
        const auto* c = static_cast<const CParticleCylinderEmitter*>(e);
        emitter = copy->createCylinderEmitter(c->getCenter(), c->getRadius(), c->getNormal(), c->getLength(),
                                              c->getOutlineOnly(), e->getDirection(), e->getMinParticlesPerSecond(),
                                              e->getMaxParticlesPerSecond(), e->getMinStartColor(),
                                              e->getMaxStartColor(), e->getMinLifeTime(), e->getMaxLifeTime(),
                                              e->getMaxAngleDegrees());
        break;
    }
    case EPET_RING:
    {
        const auto* r = static_cast<const CParticleRingEmitter*>(e);
        emitter = copy->createRingEmitter(r->getCenter(), r->getRadius(), r->getRingThickness(), e->getDirection(),
                                          e->getMinParticlesPerSecond(), e->getMaxParticlesPerSecond(),
                                          e->getMinStartColor(), e->getMaxStartColor(), e->getMinLifeTime(),
                                          e->getMaxLifeTime(), e->getMaxAngleDegrees());
        break;
    }
    case EPET_SPHERE:
    {
        const auto* sp = static_cast<const CParticleSphereEmitter*>(e);
        emitter = copy->createSphereEmitter(sp->getCenter(), sp->getRadius(), e->getDirection(),
                                            e->getMinParticlesPerSecond(), e->getMaxParticlesPerSecond(),
                                            e->getMinStartColor(), e->getMaxStartColor(), e->getMinLifeTime(),
                                            e->getMaxLifeTime(), e->getMaxAngleDegrees());
        break;
    }
    case EPET_MESH:
    {
        const auto* m = static_cast<const CParticleMeshEmitter*>(e);
        emitter = copy->createMeshEmitter(m->getMesh(), m->isUsingNormalDirection(),
                                          e->getDirection(), m->getNormalDirectionModifier(),
                                          m->getMeshBufferNumber(), m->getEveryMeshVertex(),
                                          e->getMinParticlesPerSecond(), e->getMaxParticlesPerSecond(),
                                          e->getMinStartColor(), e->getMaxStartColor(), e->getMinLifeTime(),
                                          e->getMaxLifeTime(), e->getMaxAngleDegrees());
        break;
    }
    case EPET_ANIMATED_MESH:
    {
        const auto* a = static_cast<const CParticleAnimatedMeshSceneNodeEmitter*>(e);
        emitter = copy->createAnimatedMeshSceneNodeEmitter(
            a->getAnimatedMeshSceneNode(), a->isUsingNormalDirection(), e->getDirection(),
            a->getNormalDirectionModifier(), a->getMeshBufferNumber(), a->getEveryMeshVertex(),
            e->getMinParticlesPerSecond(), e->getMaxParticlesPerSecond(), e->getMinStartColor(),
            e->getMaxStartColor(), e->getMinLifeTime(), e->getMaxLifeTime(), e->getMaxAngleDegrees());
        break;
    }
    default:
        break;
    }
    if (emitter)
    {
        copy->setEmitter(emitter);
        emitter->drop();
    }
    return copy;
}

} // namespace scene
} // namespace irr
