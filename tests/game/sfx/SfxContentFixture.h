// The engine wrapper on the headless GL context with the effects' content-built files mounted, and a bare game
// object: what the effect kinds and the effects manager need to load for real.
#pragma once

#include "engine/scene/CParticleBoxEmitter.h"
#include "engine/scene/CParticleFadeOutAffector.h"
#include "engine/scene/CParticleGravityAffector.h"
#include "engine/scene/CParticleSystemSceneNode.h"
#include "engine/scene/ISceneManager.h"
#include "engine/video/ITexture.h"
#include "game/flow/CGame.h"
#include "game/sfx/ISfxParticle.h"
#include "game/system/CIrrDevice.h"
#include "tests/engine/video/GLDriverFixture.h"
#include "tests/game/level/ArchiveMount.h"
#include "tools/content/CDemoEffects.h"
#include "tools/content/CDemoFalling.h"

#include <memory>
#include <string>
#include <vector>

namespace sfx_test
{

class SfxContentFixture : public gltest::GLDriverFixture
{
protected:
    void SetUp() override
    {
        gltest::GLDriverFixture::SetUp();
        if (HasFatalFailure())
            return;
        m_device = std::make_unique<CIrrDevice>();
        ASSERT_NE(CIrrDevice::GetSceneManager(), nullptr);
        content::CZipWriter zip(true);
        for (const auto& f : content::CDemoEffects::getFiles())
            ASSERT_TRUE(zip.addEntry(f.first, f.second, content::EZM_STORED));
        // The decorations' own particle textures (catkins, leaves, golden drops).
        for (const auto& f : content::CDemoFalling::getEffects())
            ASSERT_TRUE(zip.addEntry(f.first, f.second, content::EZM_STORED));
        MountArchive(CIrrDevice::GetFileSystem(), m_Archives, zip);
        m_game = std::make_unique<CGame>();
    }

    void TearDown() override
    {
        for (auto& e : m_Effects)
            e->Unload();
        m_Effects.clear();
        m_game.reset();
        m_device.reset();
        gltest::GLDriverFixture::TearDown();
    }

    //! An effect of the game, loaded; the fixture unloads and deletes it.
    template <class T> T* Keep(T* effect)
    {
        effect->m_pGame = m_game.get();
        effect->Load();
        m_Effects.emplace_back(effect);
        return effect;
    }

    std::unique_ptr<CIrrDevice> m_device;
    std::unique_ptr<CGame> m_game;
    std::vector<std::unique_ptr<ISfxParticle>> m_Effects;
    std::vector<std::vector<uint8_t>> m_Archives;
};

//! The engine node behind an effect's node holder.
inline irr::scene::CParticleSystemSceneNode* Engine(irr::scene::IParticleSystemSceneNode* node)
{
    return dynamic_cast<irr::scene::CParticleSystemSceneNode*>(node);
}

//! The texture name of a node's first layer, "" without one.
inline std::string TextureOf(irr::scene::ISceneNode* node)
{
    irr::video::ITexture* t = node && node->getMaterialCount() ? node->getMaterial(0)->getTexture(0) : nullptr;
    return t ? std::string(t->getName().c_str()) : std::string();
}

//! The affector types of a node in their order.
inline std::vector<int> AffectorTypes(irr::scene::IParticleSystemSceneNode* node)
{
    std::vector<int> types;
    if (irr::scene::CParticleSystemSceneNode* n = Engine(node))
        for (irr::scene::IParticleAffector* a : n->getAffectors())
            types.push_back(a->getType());
    return types;
}

} // namespace sfx_test
