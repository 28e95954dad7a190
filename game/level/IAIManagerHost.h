// What the level driver needs from the game around it: the frame period and the device facts' frame class.
#pragma once

//! The game object implements this and hands it to its CAIManager, so the level driver does not depend on CGame;
//! tests give a small fake.
class IAIManagerHost
{
public:
    virtual ~IAIManagerHost() = default;

    //! Minimum time between the starts of two game frames, in milliseconds.
    virtual void SetFramePeriod(int ms) = 0;
    //! The device facts' frame class (2 for 30 ms frames, 1 for 60 ms frames).
    virtual void SetDeviceFrameClass(int frameClass) = 0;
};
