// The base of every placed or spawned game entity: a placeholder holding what the collision world reads of an
// actor until the actor framework lands.
#pragma once

class CActorBase
{
public:
    virtual ~CActorBase() = default;

    //! True while the actor takes part in the level; its collision geoms count only then.
    virtual bool IsActivate() const { return m_bActive; }

    //! Active flag (what IsActivate reports here).
    bool m_bActive = true;
    //! Non-zero while the game camera sees the actor; refreshed each frame by the camera clip test.
    int m_nInView = 1;
    //! While set the camera clip leaves the actor alone and the collision tests treat it as in view.
    unsigned char m_bNeverClip = 0;
};
