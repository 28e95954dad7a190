// A player's two fingers on play's touch keys, as the game's touch events: one on the floating stick, holding it
// toward a world direction, one for the attack and jump buttons. The bots that play a stage press through it, so
// that each frame reaches the game as a hand's touches would (one event of the stick's finger a frame, a lifted
// finger down again no sooner than the next frame). At a hand's pace, the fingers change what they do at most once in
// a given number of frames and hold every press for a least number of frames, whatever the bot asks in between.
#pragma once

class CGame;
class CGameCamera;

class CTouchFingers
{
public:
    explicit CTouchFingers(CGame* game) : m_pGame(game) {}

    //! A hand's pace: a change of the stick's direction, a lifted stick or a press at most once in decideFrames
    //! frames (one frame's changes together), every press held for at least holdFrames.
    void SetPace(int decideFrames, int holdFrames);
    //! Counts the frame and lifts a button held long enough; call once a frame before any Steer or Press.
    void Step();
    //! The frames stepped so far.
    int Frame() const { return m_nFrame; }
    //! Holds the stick toward a 16-bit world facing; -1 lifts it.
    void Steer(int facing, const CGameCamera* camera);
    //! Presses a button for frames frames (one finger for all buttons: a press waits for the last to lift); false
    //! when the finger is not free.
    bool Press(int x, int y, int frames);
    //! Lifts every finger that is down, at once: the hand leaves the screen when the bot stops playing (a finger
    //! left on the stick would steer the hero in the next stage).
    void LetGo();
    //! Whether a press now would come down.
    bool ButtonFree() const { return !m_bButtonDown && m_nFrame >= m_nButtonFreeAt && MayDecide(); }

private:
    //! Whether a change may be made in this frame.
    bool MayDecide() const { return m_nFrame == m_nDecidedAt || m_nFrame - m_nDecidedAt >= m_nDecideFrames; }
    //! Whether a change may be made in this frame, taking the frame as a decision when it is.
    bool Decide();

    CGame* m_pGame;
    int m_nDecideFrames = 1;
    int m_nHoldFrames = 1;
    //! The frame of the last change; none yet.
    int m_nDecidedAt = -1000;
    int m_nFrame = 0;
    // The stick: 0 up, 1 down (its first move places the centre next), 2 steering.
    int m_nStickStep = 0;
    int m_nStickX = 0;
    int m_nStickY = 0;
    // The button finger: where it is down and for how many more frames (0: up).
    int m_nButtonX = 0;
    int m_nButtonY = 0;
    int m_nButtonFrames = 0;
    bool m_bButtonDown = false;
    int m_nButtonFreeAt = 0;
};
