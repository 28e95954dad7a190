// The sparkle that runs down the gift ring shown round the hero (or the cabinet) when a gift or a heart is taken:
// three nodes of glints falling through the ring, played by its owner once a frame.
#pragma once

#include "game/sfx/ISfxParticle.h"

class CSfxBonusGiftParticle : public ISfxParticle
{
public:
    //! Entries of the glint table: the ring's two own glints, then the three bonus colours.
    static constexpr int TEXTURE_COUNT = 5;
    static const char* const s_TextureNames[TEXTURE_COUNT];

    CSfxBonusGiftParticle() : ISfxParticle(3) {}

    //! 0: each node draws one of the ring's own glints; any other value: one of the three bonus colours.
    void SetTextrueFlag(int flag) { m_nTextureFlag = flag; }
    //! Builds the nodes with their emitter, growth and spin; they stay hidden until a Play.
    void Load() override;
    //! The emitters move at three tenths of the direction.
    void SetDirection(const irr::core::vector3df& direction) override;

    int m_nTextureFlag = 0;
};
