#include "game/sfx/CSfxBonusParticle.h"

#include "engine/scene/IParticleSystemSceneNode.h"
#include "engine/scene/ISceneManager.h"
#include "engine/video/IVideoDriver.h"
#include "game/common/CRandom.h"
#include "game/system/CIrrDevice.h"

using namespace irr;

const char* const g_chSfxBonusParticleTextureName[3] = {"sfx/particle_bonus_blue.tga", "sfx/particle_bonus_yellow.tga",
                                                        "sfx/particle_bonus_red.tga"};

void CSfxBonusParticle::Load()
{
    scene::ISceneManager* smgr = CIrrDevice::GetSceneManager();
    video::IVideoDriver* driver = CIrrDevice::GetVideoDriver();
    if (!m_pGame || !smgr)
        return;
    for (int i = 0; i < m_nNodeCount; ++i)
    {
        scene::IParticleSystemSceneNode* node = smgr->addParticleSystemSceneNode(
            false, nullptr, -1, core::vector3df(0, 0, 0), core::vector3df(0, 0, 0), core::vector3df(1, 1, 1));
        if (!node)
            continue;
        m_pNodes[i].m_pNode = node;
        node->setPosition(core::vector3df(0.0f, 0.0f, 0.0f));
        node->setMaterialType(video::EMT_TRANSPARENT_ALPHA_CHANNEL);
        node->setMaterialFlag(video::EMF_LIGHTING, false);
        const char* texture = g_chSfxBonusParticleTextureName[CRandom::Random(0, 2)];
        node->setMaterialTexture(0, driver ? driver->getTexture(texture) : nullptr);
        node->setParticleSize(core::dimension2d<f32>(200.0f, 200.0f));
        node->setVisible(false);

        const video::SColor clear(0, 255, 255, 255);
        scene::IParticleEmitter* emitter =
            node->createBoxEmitter(core::aabbox3df(-100.0f, -100.0f, -150.0f, 100.0f, 100.0f, 200.0f),
                                   core::vector3df(0.0f, -0.01f, 0.0f), 12, 15, clear, clear, 300, 400, 0);
        node->setEmitter(emitter);
        emitter->drop();
        scene::IParticleAffector* size = node->createSizeAffector(100.0f, 0.0f, 0, 400);
        node->addAffector(size);
        size->drop();
        scene::IParticleAffector* spin = node->createSpinAffector(1000, 0.0f);
        node->addAffector(spin);
        spin->drop();
    }
}

void CSfxBonusParticle::SetDirection(const core::vector3df& direction)
{
    ISfxParticle::SetDirection(direction * 0.3f);
}
