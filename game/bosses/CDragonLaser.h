// The flying dragon's laser: the sweep of its beam along the way-point ring across the hero, the beam's sway, the
// pillars that stop it, the trail of fire spots it leaves on the ground and the two crossed quads it is drawn as.
// The dragon owns one and calls it from its laser state, its update, its render and its clean-up; the laser reads and
// sets the dragon's facing, state, phase and ring through the dragon it was made for.
#pragma once

#include "engine/core/vector3d.h"
#include "engine/video/SMaterial.h"

class CBoss_Dragon;
class CActor_DragonPillar;
class CSFX_FireTailParticle;
struct SDragonRingNode;

namespace irr
{
namespace video
{
class IVideoDriver;
} // namespace video
} // namespace irr

class CDragonLaser
{
public:
    static constexpr int SPOT_COUNT = 12;
    //! A fire spot burns this long, ms.
    static constexpr int SPOT_LIFE_MS = 2000;
    //! The sway of the beam's end about the track point: between -SWAY_LIMIT and +SWAY_LIMIT, shifted by SWAY_SHIFT
    //! (400 before to 1200 beyond the track).
    static constexpr float SWAY_LIMIT = 800.0f;
    static constexpr float SWAY_SHIFT = 400.0f;
    static constexpr float SWAY_SPEED = 200.0f;
    //! The track point's speed along the ring, per 1/15 s.
    static constexpr float TRACK_SPEED = 200.0f;
    //! How near a pillar's centre must come to the beam's vertical plane to stop it.
    static constexpr float PILLAR_REACH = 400.0f;
    static constexpr int PILLAR_DAMAGE = 10;
    static constexpr int HERO_DAMAGE = 10;
    //! The quads' half-width and the length over which the texture repeats.
    static constexpr float HALF_WIDTH = 120.0f;
    static constexpr float TEXTURE_REPEAT = 200.0f;
    //! Burning feet: a spot within this height and horizontal distance of the hero.
    static constexpr float BURN_HEIGHT = 20.0f;
    static constexpr float BURN_REACH = 200.0f;
    //! Turn rates of aiming and of the end.
    static constexpr int AIM_RATE = 3000;
    static constexpr int END_RATE = 2000;
    //! The dragon's clips and sounds of the laser.
    static constexpr int CLIP_BEAM = 31;
    static constexpr int CLIP_WINDUP = 32;
    static constexpr int CLIP_END = 33;
    static constexpr int SOUND_FLY = 330;
    static constexpr int SOUND_LASER = 333;
    static constexpr const char* TEXTURE = "Actors/mirror_fire_alpharef.tga";

    struct SFireSpot
    {
        CSFX_FireTailParticle* pParticle = nullptr;
        //! ms burning; -1 idle.
        int nAge = -1;
        irr::core::vector3df vPos;
        int bActive = 0;
    };

    explicit CDragonLaser(CBoss_Dragon* dragon);
    ~CDragonLaser();
    CDragonLaser(const CDragonLaser&) = delete;
    CDragonLaser& operator=(const CDragonLaser&) = delete;

    //! The material and its texture, the 12 fire spots loaded and idle, no sway.
    void Initialize();
    //! The laser state's entry: the next spot 0, the side drawn, sub-state 0 and the wind-up clip.
    void Enter();
    //! One frame of the laser state: the sweep's nodes from the hero's segment, then aiming, the beam or the end.
    void Step();
    //! Every frame: burning spots age; beyond their life they go out.
    void AgeSpots(float ms);
    //! Every spot out and its particle stopped.
    void Disable();
    //! Whether a burning spot is at the hero's feet.
    bool Burns(const irr::core::vector3df& heroPos) const;
    //! The beam while it is on (laser state, sub-state 1, shot this frame).
    void Render();
    //! The spots' particles unloaded and deleted, the texture dropped from the driver's cache. Safe to repeat.
    void Release();

    //! The two crossed quads from origin to end, the world transform restored afterwards.
    void DrawLaser(const irr::core::vector3df& end, const irr::core::vector3df& origin);
    //! The point where the line from origin through end meets the upright plane through p at right angles to the
    //! beam's horizontal direction, when p is within reach of the beam's plane and that point lies on the beam. A beam
    //! with no horizontal part (its end straight below or above the origin) is never blocked.
    static bool PillarBlocks(const irr::core::vector3df& origin, const irr::core::vector3df& end,
                             const irr::core::vector3df& p, irr::core::vector3df* cut);

    // The sweep (read by tests and the dragon).
    float m_fSwayOffset = 0.0f;
    float m_fSwaySpeed = 0.0f;
    int m_bBeamOn = 0;
    irr::core::vector3df m_vBeamEnd;
    int m_nNextSpot = 0;
    SFireSpot m_Spots[SPOT_COUNT];
    int m_bBlocked = 0;
    irr::video::SMaterial m_Material;
    irr::core::vector3df m_vTrack;
    irr::core::vector3df m_vOrigin;
    SDragonRingNode* m_pStartNode = nullptr;
    SDragonRingNode* m_pEndNode = nullptr;
    SDragonRingNode* m_pCurNode = nullptr;

private:
    void TakeSweepNodes();
    void StepAim();
    void StepBeam();
    void StepEnd();
    //! Step 2 of the beam: the track point along the ring; false when it reached the end node (the sweep ends).
    bool MoveTrack(irr::core::vector3df* along);
    //! The pillars of the dragon in order shorten the beam; true when one did.
    bool ClipAtPillars();
    void StartSpot(const irr::core::vector3df& along);
    irr::video::IVideoDriver* Driver() const;

    CBoss_Dragon* m_pDragon;
};
