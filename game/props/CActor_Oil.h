// The oil slick: a flat patch that puts the hero into his slide whenever his box touches it.
#pragma once

#include "game/props/CActor_Prop.h"

#include "engine/core/aabbox3d.h"

class CActor_Oil : public CActor_Prop
{
public:
    CActor_Oil() = default;
    ~CActor_Oil() override = default;

    // CActorBase.
    void Render() override {}
    //! The camera test, then always active and shown; the slide test while slippery and shown.
    void Update() override;
    //! The model scaled by property 1 in hundredths (0 or less counts as 100), clip 0 looped, the hero cached.
    void Initialize() override;
    //! 130 x scale to either side across x and z, 10 above and below.
    irr::core::aabbox3df* GetBeAttackBox() override;
    //! 4 bytes: the slippery flag.
    void Save(void* buffer, int* size) override;
    //! 4 bytes, not applied: a slick stays slippery whatever the block says.
    void Load(void* buffer, int* size) override;

    //! The hero, touching the slick, is put into his slide (in every update of contact).
    void CheckMule();

    irr::core::aabbox3df m_Box;
    CActor_Hero* m_pHero = nullptr;
    unsigned char m_bSlippery = 1;
    float m_fScale = 1.0f;
};
