// The water wave that runs ahead of the wading hero: a ring model turned to the hero's direction and a trail.
#pragma once

#include "engine/core/vector3d.h"
#include "game/sfx/SSfx3DSprite.h"

class CGame;
class CSfxTrailSceneNode;

class CSfxFootWaterWave
{
public:
    CSfxFootWaterWave() = default;
    //! Nothing: the manager unloads first.
    ~CSfxFootWaterWave() = default;
    CSfxFootWaterWave(const CSfxFootWaterWave&) = delete;
    CSfxFootWaterWave& operator=(const CSfxFootWaterWave&) = delete;

    //! The ring "Actors/water_wave.bdae" and the trail ("sfx/water_trace.tga", widths 100); nothing without a game.
    void Load();
    //! Shows the ring and starts the trail (width 300, delay 0, length 64, spacing 40).
    void Start();
    //! Hides the ring and sets the trail fading.
    void Stop();
    //! The ring 100 ahead along direction, shown (restarted when its clip had ended), turned from direction to -z.
    void AddTrailPoint(const irr::core::vector3df& position, const irr::core::vector3df& direction);
    void Update();
    void Render();
    //! Drops the ring and deletes the trail.
    void Unload();

    SSfx3DSprite* GetRing() { return m_pRing; }
    CSfxTrailSceneNode* GetTrail() const { return m_pTrail; }

    CGame* m_pGame = nullptr;

private:
    SSfx3DSprite* m_pRing = nullptr;
    CSfxTrailSceneNode* m_pTrail = nullptr;
};
