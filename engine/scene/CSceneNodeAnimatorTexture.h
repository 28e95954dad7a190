// Cycles the first texture layer of a node's materials through a list of textures.
#pragma once

#include "engine/core/irrArray.h"
#include "engine/scene/ISceneNodeAnimator.h"

namespace irr
{
namespace video
{
class ITexture;
} // namespace video

namespace scene
{

class CSceneNodeAnimatorTexture : public ISceneNodeAnimator
{
public:
    //! Holds a reference to every texture (null entries are left out). Each shows timePerFrame milliseconds from
    //! timeMs on; with loop the cycle starts over, without it the last texture stays.
    CSceneNodeAnimatorTexture(const core::array<video::ITexture*>& textures, s32 timePerFrame, bool loop,
                              u32 timeMs);

    //! Drops the textures.
    ~CSceneNodeAnimatorTexture() override;

    void animateNode(ISceneNode* node, u32 timeMs) override;

    ISceneNodeAnimator* createClone() override;

    //! "TimePerFrame", "Loop" and the textures as "Texture1", "Texture2", ...
    void serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions* options = nullptr) const override;
    //! Reads "Texture1" onwards until one is missing.
    void deserializeAttributes(io::IAttributes* in, io::SAttributeReadWriteOptions* options = nullptr) override;

    ESCENE_NODE_ANIMATOR_TYPE getType() const override;

    const core::array<video::ITexture*>& getTextures() const { return Textures; }

private:
    void clearTextures();
    void setTextures(const core::array<video::ITexture*>& textures);

    core::array<video::ITexture*> Textures;
    u32 TimePerFrame;
    u32 StartTime;
    bool Loop;
};

} // namespace scene
} // namespace irr
