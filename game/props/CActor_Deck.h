// The stage's decoration: trees, flowers, signs, stones, fences, passers-by and the figures only cinematics move. The
// level factory makes one for every level type id no other class takes; it keeps the id and takes its model and
// behaviour from its row in game/props/tables/DeckTable.h. A few kinds do more: the trunk (9) blocks the way until
// a rolling hazard smashes it, the stone block (40) breaks when a cinematic says so, the hidden barrier (257) holds
// until the HUD's kill count reaches its target, the butterfly carries a sparkle, the climbing wall glows and the
// trolls turn over with a sound.
#pragma once

#include "game/props/CActor_Prop.h"
#include "game/props/tables/DeckTable.h"

class CSFX_ButterflyParticle;

class CActor_Deck : public CActor_Prop
{
public:
    CActor_Deck() = default;
    //! Drops the shadow (through the prop base) and the glow, unloads and deletes the butterfly's sparkle.
    ~CActor_Deck() override;

    // CActorBase.
    //! The stone block and the returning figure: 4 bytes, the active flag; the barrier: 1 byte, its flag; the others
    //! nothing.
    void Save(void* buffer, int* size) override;
    void Load(void* buffer, int* size) override;
    //! The trunk, when n is not 0: back in play, hidden until the next update shows it. The barrier: on or off.
    //! Nothing for the others, and no events.
    void METHOD_ACTIVATE(int n) override;
    void Render() override {}
    void Update() override;
    //! Faces the record's look-at point (z taken the other way round) from +Z, or the facing yaw, or the sun-beam
    //! turn; the geom follows the facing.
    void UpdateRotateAndPosition() override;
    //! The base's; the butterfly's sparkle follows.
    void SetVisiable(bool visible) override;
    void Initialize() override;
    //! The stone block breaks on state 2.
    void SetCinematicState(int state) override;

    //! Out of play and hidden, with the destroy sprite of its kind (the stone block's or the forest's).
    void BeDestroyed();
    //! A rolling hazard ran over it: the trunk breaks, other kinds do nothing.
    void SetBlockTrunkDestoryed();

    //! The rotation about the vertical axis by (facing angle + 32768) x 2 pi / 65536.
    irr::core::quaternion FacingYaw() const;
    //! The sun beams' turn for a facing angle and look-at direction d (x, y, z, w): (cos(a/2) sin(b/2),
    //! sin(a/2) cos(b/2), sin(a/2) sin(b/2), cos(a/2) cos(b/2)), a the facing yaw's angle, b = pi/2 - acos(d.y).
    static irr::core::quaternion SunBeamTurn(int facing, const irr::core::vector3df& d);

    //! The level type id; the level factory sets it right after construction.
    int m_nDeckType = deck_table::DECK_DEFAULT_TYPE;
    CSFX_ButterflyParticle* m_pParticle = nullptr;
    irr::scene::ISceneNode* m_pGlow = nullptr;
    int m_nGlowMax = deck_table::GLOW_MAX;
    int m_nGlowMin = deck_table::GLOW_MIN;
    int m_nGlowAlpha = 0;
    bool m_bGlowRising = false;
    bool m_bBarrierOn = false;
    irr::core::vector3df m_vInitPos;

private:
    unsigned Flags() const { return m_pKind ? m_pKind->nFlags : 0u; }
    bool Has(unsigned flag) const { return (Flags() & flag) != 0; }
    //! Plays a clip; a number outside the model's clips (outside data) plays clip 0, with one log line for the
    //! actor.
    void PlayClipOrFirst(int clip, bool loop, const char* source);
    //! The kind's geom (box or cylinder, or the barrier's box from properties 1 to 3), owned by the actor.
    void AddKindGeom();
    //! The barrier's flag and its geom's enable byte.
    void SetBarrier(bool on);
    //! The shadow of the mule and the farmer, a child of the model.
    void LoadChildShadow();
    //! The mule's shadow in a cinematic: tilted to the ground under it.
    void TiltMuleShadow();
    //! The butterfly's sparkle at its model's node "Dummy01".
    void FollowButterflyNode();

    const deck_table::SDeckKind* m_pKind = nullptr;
    bool m_bRecordZNegated = false;
    bool m_bMissingNodeLogged = false;
    bool m_bClipLogged = false;
};
