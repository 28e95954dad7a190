// Sprite animation instances.
#include "game/sprite/ASpriteInstance.h"

#include "game/sprite/ASprite.h"

// Plays one animation of a shared bank, holding a reference to it for as long as it is in use.
// Update compares a tick counter with the current animation frame's duration and, at the end of a
// play, chains to a queued animation, loops or ends. The draw methods only read the resulting
// animation and frame numbers, so they can be called any number of times between updates.
ASpriteInstance::ASpriteInstance(ASprite* bank) : m_pSprite(bank)
{
    if (m_pSprite)
        m_pSprite->grab();
}

ASpriteInstance::~ASpriteInstance()
{
    if (m_pSprite)
        m_pSprite->drop();
}

void ASpriteInstance::SetASprite(ASprite* bank)
{
    if (!bank)
        return;
    // The new reference is taken before the old one is dropped, so passing the bank already held
    // cannot release it in between.
    bank->grab();
    if (m_pSprite)
        m_pSprite->drop();
    m_pSprite = bank;
}

void ASpriteInstance::StartAnim(ASprite* bank, int anim, int x, int y, int loops)
{
    if (!bank)
        return;
    m_nAFrame = m_nTick = m_nTotalTicks = 0;
    m_nNextAnim = -1;
    if (bank != m_pSprite)
        SetASprite(bank);
    m_nAnim = anim;
    m_nX = x;
    m_nY = y;
    m_nLoops = loops;
    m_bPlaying = true;
}

void ASpriteInstance::ComputeDuration()
{
    int sum = 0;
    if (m_pSprite)
        for (int i = 0; i < m_pSprite->GetAFrames(m_nAnim); ++i)
            sum += m_pSprite->GetAFrameTime(m_nAnim, i);
    // Speed stretches durations: frames of 3 and 4 at speed 1.5 give 10.5, stored as 10.
    m_nDuration = static_cast<int>(m_fSpeed * static_cast<float>(sum));
}

void ASpriteInstance::SetAnim(int anim, int loops)
{
    m_nAnim = anim;
    m_nNextAnim = -1;
    m_nLoops = loops;
    m_nAFrame = m_nTick = m_nTotalTicks = 0;
    m_bPlaying = true;
    m_bHeld = false;
    m_bLastFrameReached = false;
    ComputeDuration();
}

void ASpriteInstance::Stop()
{
    m_nAFrame = m_nTick = m_nTotalTicks = 0;
    m_nNextAnim = -1;
}

bool ASpriteInstance::IsAnimOver() const
{
    return m_nLoops < 0 && IsAnimOver2();
}

bool ASpriteInstance::IsAnimOver2() const
{
    return m_nAFrame == 0 && (m_nTick == 0 || m_nTick == 1);
}

void ASpriteInstance::Update()
{
    if (!m_pSprite || m_nAnim < 0)
        return;
    const float d = static_cast<float>(m_pSprite->GetAFrameTime(m_nAnim, m_nAFrame)) * m_fSpeed;
    // A frame time outside the tables also reads as 0, so a bad index leaves the state untouched.
    if (d == 0.f)
        return;
    const int count = m_pSprite->GetAFrames(m_nAnim);
    if (m_nAFrame == count - 1)
    {
        m_bLastFrameReached = true;
        if (!m_bAchievable)
        {
            m_bHeld = true;
            return;
        }
    }
    ++m_nTick;
    ++m_nTotalTicks;
    if (d > static_cast<float>(m_nTick))
        return;
    ++m_nAFrame;
    m_nTick = 0;
    if (m_nAFrame < count)
        return;
    if (m_nNextAnim < 0)
    {
        // Loops count extra plays: starting from 2, the third play's end brings the count to -1
        // and ends the animation.
        if (--m_nLoops < 0)
        {
            m_nAFrame = m_nTick = m_nTotalTicks = 0;
            m_bPlaying = false;
            m_bLastFrameReached = true;
            m_nNextAnim = -1;
        }
        else
            m_nAFrame = m_nTotalTicks = 0;
        return;
    }
    // The queue is looked at before the loop count, so a queued animation cuts off any loops left.
    m_nAnim = m_nNextAnim;
    m_nAFrame = m_nTotalTicks = 0;
    m_nNextAnim = -1;
    m_bHeld = false;
    m_bLastFrameReached = false;
    m_bPlaying = true;
    ComputeDuration();
    m_nLoops = 0xFFFFFF;
}

void ASpriteInstance::Draw(EXT_DRAW_INFO* ext)
{
    if (m_pSprite && m_nAnim >= 0)
        m_pSprite->PaintAFrame(m_nAnim, m_nAFrame, m_nX, m_nY, m_nFlags, 0, 0, 255, 0, m_nScaleX, m_nScaleY, ext);
}

void ASpriteInstance::Draw3D(const irr::core::vector3df& /*unused*/, float scaleX, float scaleY, int flags,
                             bool cameraView)
{
    if (m_pSprite && m_nAnim >= 0)
        m_pSprite->PaintAFrame3D(m_nAnim, m_nAFrame, m_vPosition3D, flags, cameraView, scaleX, scaleY);
}
