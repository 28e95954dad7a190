// A hand-built frame list: timed entries, each a frame of a bank with its own position, scales, alpha and angle,
// cycling for ever.
#pragma once

#include <vector>

class ASprite;

//! One entry of a frame list.
struct _frameInfo
{
    int frame;
    int x, y;
    int scaleX, scaleY; //!< percent
    int alpha;
    int duration; //!< updates
    int elapsed;  //!< updates, starts at 0
    int angle;    //!< degrees, 0 = none
};

class ASpriteAnim2
{
public:
    //! The bank is borrowed (no reference taken).
    explicit ASpriteAnim2(ASprite* bank) : m_pSprite(bank) {}

    void AddFrame(const _frameInfo& entry) { m_frames.push_back(entry); }
    //! One game frame; an empty list does nothing.
    void Update();
    //! Draws the current entry; an empty list draws nothing.
    void Draw();

    unsigned int GetCurrent() const { return m_nCurrent; }
    //! Set for the one update in which the list wrapped.
    bool IsEnd() const { return m_bEnd; }

private:
    ASprite* m_pSprite;
    std::vector<_frameInfo> m_frames;
    unsigned int m_nCurrent = 0;
    bool m_bEnd = false;
};
