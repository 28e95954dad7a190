// A bot that plays a stage through the touch keys: each frame it reads the game and presses keys for the next.
#pragma once

#include <string>

class IStageBot
{
public:
    virtual ~IStageBot() = default;
    //! Reads the game and presses the keys for the next frame; call once before each frame.
    virtual void Drive() = 0;
    //! What it did so far, for the reports of a failing run.
    virtual std::string Report() const = 0;
};
