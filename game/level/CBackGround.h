// The background scene, sky box and collision world: a placeholder until the level subsystem lands.
#pragma once

//! Holds no scene or collision world yet.
class CBackGround
{
public:
    //! Takes the level driver's frame mode; nothing depends on it yet.
    void SetAIFPSMode(int /*mode*/) {}
};
