// The light puzzle's aids, one class for three roles by level type: the lamp (135) that a script switches on, the
// standing mirrors (136) that reflect the beam and that the hero may turn, and the hourglass (137) that sends its
// activation event once when a beam reaches it. Each aid draws its own outgoing beam and the glow where it leaves.
// The beam is traced only when a lamp comes on, when a mirror of a lit chain turns and after a restore.
#pragma once

#include "game/props/CActor_Prop.h"

#include "engine/core/vector3d.h"

#include <cstdint>

class CObjectLight;
class CObjectSpot;

class CActor_LaserAid : public CActor_Prop
{
public:
    enum ACTOR_STATE
    {
        ACTOR_STATE_IDLE = 0,
        ACTOR_STATE_RESET = 1,
        ACTOR_STATE_EMIT = 2,
        ACTOR_STATE_END = 3,
    };

    //! Makes the beam (width 80) and the spot (size 130), both drawn additively.
    CActor_LaserAid();
    ~CActor_LaserAid() override;

    // CActorBase.
    //! 36 bytes: 20 reserved, the starting normal, the lamp's switch, padding.
    void Save(void* buffer, int* size) override;
    //! Stands the aid as placed again (the saved starting normal, no turn steps, unsolved), with the lamp's saved
    //! switch, and clears its beam: a lamp that was on lights its chain again on its next visible update. A normal
    //! that is not finite or a switch byte other than 0 or 1 (outside data) changes nothing of that value.
    void Load(void* buffer, int* size) override;
    //! Switches a lamp on; nothing on the other kinds (no command switches a lamp off).
    void METHOD_ACTIVATE(int n) override;
    void Render() override;
    void Update() override;
    //! The node turned to face along the normal (plus a half turn) at the position; the geom follows.
    void UpdateRotateAndPosition() override;
    bool IsChestActor() const override { return true; }
    float GetChestSize() const override;
    void Initialize() override;

    void EnterState(ACTOR_STATE state);
    //! Sends this aid's beam once since its last reset and passes it on to the first aid it meets.
    void EmitterLaser();
    //! The beam hurts the hero along its length less 200 at each end.
    void UpdateForAttack();
    void RenderLaser();
    //! One turn step of a held mirror: false (nothing turns) when it would leave 0 to 120 steps; otherwise the
    //! normal turns by angle about axis and a lit chain is sent again from its source at once.
    bool RotateMirror(const irr::core::vector3df& axis, float angle);

    uint8_t m_SaveRecord[36] = {};
    ACTOR_STATE m_eState = ACTOR_STATE_IDLE;
    //! A mirror the hero may take hold of (1).
    int m_nTurnable = 0;
    irr::scene::ISceneNode* m_pDummy1 = nullptr;
    int m_nRotateSteps = 0;
    //! ms the beam has been drawn: its texture's scroll.
    int m_nBeamTime = 0;
    //! The face's unit normal: the lamp's beam direction, the mirror's reflecting normal (the hold camera's view).
    irr::core::vector3df m_vNormal;
    bool m_bEmitting = false;
    bool m_bSolved = false;
    CActor_LaserAid* m_pSource = nullptr;
    CActor_LaserAid* m_pNext = nullptr;
    CObjectLight* m_pLight = nullptr;
    CObjectSpot* m_pSpot = nullptr;
    //! Where the beam enters and leaves (the model's "Dummy01"), refreshed each visible update; the beam test's aim.
    irr::core::vector3df m_vOrigin;
    irr::core::vector3df m_vEnd;
    irr::core::vector3df m_vInDir;
    irr::core::vector3df m_vOutDir;
    int m_nBeamLength = 0;
    bool m_bEmitted = false;
    bool m_bLit = false;
    bool m_bLoopSound = false;
    bool m_bReflectSound = false;

private:
    //! Whether this aid's beam was sent out with a length (a mirror struck from behind has emitted without a beam,
    //! a lamp placed without a facing sends one of no length).
    bool HasBeam() const;
    bool m_bNodeLogged = false;
};
