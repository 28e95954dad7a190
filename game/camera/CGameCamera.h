// The gameplay camera: a placeholder until the camera subsystem lands (it follows nothing yet).
#pragma once

class CGameCamera
{
public:
    void Initialize() {}

    //! Non-zero while the camera holds a scene change that a cinematic started; the game then opens no pause menu
    //! on resume. Nothing sets it until the camera subsystem lands.
    int GetLoadSceneInCinematic() const { return m_nLoadSceneInCinematic; }

private:
    int m_nLoadSceneInCinematic = 0;
};
