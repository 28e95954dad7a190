#include "engine/scene/CSceneNodeAnimatorTexture.h"

#include "engine/core/irrAllocator.h"
#include "engine/io/IAttributes.h"
#include "engine/scene/ISceneNode.h"
#include "engine/video/ITexture.h"

#include <cstdio>

namespace irr
{
namespace scene
{

namespace
{

//! A negative time per frame is no time.
u32 nonNegative(s32 ms)
{
    return ms > 0 ? static_cast<u32>(ms) : 0u;
}

} // namespace

CSceneNodeAnimatorTexture::CSceneNodeAnimatorTexture(const core::array<video::ITexture*>& textures,
                                                     s32 timePerFrame, bool loop, u32 timeMs)
    : TimePerFrame(nonNegative(timePerFrame)), StartTime(timeMs), Loop(loop)
{
    setTextures(textures);
}

CSceneNodeAnimatorTexture::~CSceneNodeAnimatorTexture()
{
    clearTextures();
}

void CSceneNodeAnimatorTexture::clearTextures()
{
    for (u32 i = 0; i < Textures.size(); ++i)
        Textures[i]->drop();
    Textures.clear();
}

void CSceneNodeAnimatorTexture::setTextures(const core::array<video::ITexture*>& textures)
{
    for (u32 i = 0; i < textures.size(); ++i)
    {
        if (!textures[i])
            continue;
        textures[i]->grab();
        Textures.push_back(textures[i]);
    }
}

void CSceneNodeAnimatorTexture::animateNode(ISceneNode* node, u32 timeMs)
{
    if (!node || Textures.empty())
        return;
    const u32 count = Textures.size();
    const s32 elapsed = static_cast<s32>(timeMs - StartTime);
    const u32 t = elapsed > 0 ? static_cast<u32>(elapsed) : 0u;

    u32 index = count - 1;
    // A zero time per frame shows the last texture at once rather than dividing by it.
    if (TimePerFrame != 0)
    {
        const u32 frame = t / TimePerFrame;
        if (Loop)
            index = frame % count;
        else if (frame < count)
            index = frame;
    }
    node->setMaterialTexture(0, Textures[index]);
}

ISceneNodeAnimator* CSceneNodeAnimatorTexture::createClone()
{
    return new (EMH_DEFAULT) CSceneNodeAnimatorTexture(Textures, static_cast<s32>(TimePerFrame), Loop, StartTime);
}

void CSceneNodeAnimatorTexture::serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions*) const
{
    if (!out)
        return;
    out->addInt("TimePerFrame", static_cast<s32>(TimePerFrame));
    out->addBool("Loop", Loop);
    for (u32 i = 0; i < Textures.size(); ++i)
    {
        c8 name[32];
        std::snprintf(name, sizeof(name), "Texture%u", i + 1);
        out->addTexture(name, Textures[i]);
    }
}

void CSceneNodeAnimatorTexture::deserializeAttributes(io::IAttributes* in, io::SAttributeReadWriteOptions*)
{
    if (!in)
        return;
    TimePerFrame = nonNegative(in->getAttributeAsInt("TimePerFrame"));
    Loop = in->getAttributeAsBool("Loop");

    core::array<video::ITexture*> textures;
    for (u32 i = 1;; ++i)
    {
        c8 name[32];
        std::snprintf(name, sizeof(name), "Texture%u", i);
        if (!in->existsAttribute(name))
            break;
        textures.push_back(in->getAttributeAsTexture(name));
    }
    // The new ones are taken before the old ones go, in case both lists share a texture.
    core::array<video::ITexture*> old(Textures);
    Textures.clear();
    setTextures(textures);
    for (u32 i = 0; i < old.size(); ++i)
        old[i]->drop();
}

ESCENE_NODE_ANIMATOR_TYPE CSceneNodeAnimatorTexture::getType() const
{
    return ESNAT_TEXTURE;
}

} // namespace scene
} // namespace irr
