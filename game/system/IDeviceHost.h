// What the device facts need from the game around them: the flip flag, the language settings and the frame mode.
#pragma once

//! The game object implements this and hands it to its CDevice; tests give a small fake.
class IDeviceHost
{
public:
    virtual ~IDeviceHost() = default;

    //! The game's flip flag: 1 while the screen is turned for device orientation 3, 0 for orientation 4.
    virtual int GetFlipFlag() const = 0;

    //! The settings' language-follows-system value: while it is not 0, the system language picks the game's language.
    virtual int GetLanguageFollowsSystem() const = 0;
    virtual void SetLanguageFollowsSystem(int value) = 0;

    //! Makes index the game's language: the settings' language index, the string manager's language, and a refresh of
    //! its font packs (StringManager::RefreshPacks).
    virtual void ApplyLanguage(int index) = 0;

    //! The machine string chose a frame mode (1: 30 ms frames, 0: 60 ms frames); the game forwards it to its level
    //! driver (CAIManager::SetAIFPSMode), which sets the frame period and writes the frame class back.
    virtual void ApplyFrameMode(int mode) = 0;
};
