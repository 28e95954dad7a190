// A playing animation of a sprite bank: frame timing against the animation-frame durations, loops, chaining to a
// queued animation, and 2D drawing of the current animation frame.
#pragma once

#include "engine/core/vector3d.h"

class ASprite;
struct EXT_DRAW_INFO;

class ASpriteInstance
{
public:
    //! Takes a reference to the bank when not null.
    explicit ASpriteInstance(ASprite* bank);
    ~ASpriteInstance();
    ASpriteInstance(const ASpriteInstance&) = delete;
    ASpriteInstance& operator=(const ASpriteInstance&) = delete;

    //! Replaces the bank (a null bank is ignored).
    void SetASprite(ASprite* bank);
    //! A loop count high enough that the animation never runs out.
    static constexpr int LOOP_FOREVER = 0xFFFFFF;

    //! Starts anim of bank at (x, y) with loops extra plays; nothing for a null bank.
    void StartAnim(ASprite* bank, int anim, int x, int y, int loops);
    //! Starts anim with loops extra plays and computes its duration.
    void SetAnim(int anim, int loops);
    void SetPosition(int x, int y)
    {
        m_nX = x;
        m_nY = y;
    }
    //! false: the animation holds its last frame instead of ending.
    void SetAchievable(bool achievable) { m_bAchievable = achievable; }
    void Stop();
    //! No loop left and back on the first frame.
    bool IsAnimOver() const;
    bool IsAnimOver2() const;
    //! One game frame.
    void Update();
    //! Draws the current animation frame at the position.
    void Draw(EXT_DRAW_INFO* ext = nullptr);
    //! Draws the current animation frame as camera-facing quads at m_vPosition3D (the vector argument is not used).
    void Draw3D(const irr::core::vector3df& unused, float scaleX, float scaleY, int flags, bool cameraView);

    int GetAnim() const { return m_nAnim; }
    int GetAFrame() const { return m_nAFrame; }
    int GetTick() const { return m_nTick; }
    int GetDuration() const { return m_nDuration; }
    int GetLoops() const { return m_nLoops; }
    bool IsPlaying() const { return m_bPlaying; }
    bool IsHeld() const { return m_bHeld; }
    bool IsLastFrameReached() const { return m_bLastFrameReached; }
    void SetNextAnim(int anim) { m_nNextAnim = anim; }
    void SetSpeed(float speed) { m_fSpeed = speed; }

    unsigned char m_nFlags = 0;
    float m_fScaleX3D = 1.f, m_fScaleY3D = 1.f;
    int m_nScaleX = 100, m_nScaleY = 100;
    irr::core::vector3df m_vPosition3D;

private:
    //! trunc(speed x the sum of the animation's frame durations).
    void ComputeDuration();

    int m_nAFrame = 0;
    int m_nX = 0, m_nY = 0;
    int m_nAnim = -1;
    int m_nTick = 0;
    int m_nTotalTicks = 0;
    int m_nDuration = 0;
    int m_nLoops = 0;
    bool m_bAchievable = true;
    bool m_bHeld = false;
    int m_nNextAnim = -1;
    float m_fSpeed = 1.f;
    bool m_bPlaying = false;
    bool m_bLastFrameReached = false;
    ASprite* m_pSprite = nullptr;
};
