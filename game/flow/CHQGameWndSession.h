// Base of the per-state sessions: seven loading steps, one a frame, then one normal frame per game frame until the
// session raises its done flag with an exit code.
#pragma once

class ASprite;
class CAIManager;
class CGame;
namespace irr
{
class IrrlichtDevice;
namespace io
{
class IFileSystem;
}
namespace video
{
class IVideoDriver;
}
namespace scene
{
class ISceneManager;
}
namespace gui
{
class IGUIEnvironment;
}
} // namespace irr

class CHQGameWndSession
{
public:
    CHQGameWndSession();
    virtual ~CHQGameWndSession() = default;
    CHQGameWndSession(const CHQGameWndSession&) = delete;
    CHQGameWndSession& operator=(const CHQGameWndSession&) = delete;

    //! The session's per-frame update and drawing.
    virtual void RenderPrivateData() {}
    virtual void RenderDebugInfo() {}
    //! Called once, on the frame after the last loading step.
    virtual void InitiaFinished() {}
    // Loading steps: each returns true when complete, false to run again on the next frame.
    virtual bool InitiaMatrix() { return true; }
    virtual bool InitiaOthers() { return true; }
    virtual bool InitiaMeshData() { return true; }
    virtual bool InitiaSound() { return true; }
    virtual bool InitiaTexture() { return true; }
    virtual bool InitiaState() { return true; }
    virtual void OnLoadingLoop(int) {}
    virtual void OnKeyClick(int, bool) {}
    virtual void DrawLoadingBar() {}
    //! Opens in-game menu type (-1 closes); the play and mini-game sessions have in-game menus, others none.
    virtual void EnterGameMenu(int /*type*/, int /*argument*/) {}

    void StartSession();
    void StopGameWndSession(unsigned int exitCode);
    //! One loading step; returns the done flag.
    bool LoadingLoop();
    //! One normal frame; returns the done flag.
    bool MainRenderLoop();

    bool IsDone() const { return m_bDone; }
    //! Raises the done flag without touching the exit code (the view does this for the hand-over sessions).
    void MarkDone() { m_bDone = true; }
    bool IsLoading() const { return m_bLoading; }
    int GetExitCode() const { return m_nExitCode; }
    int GetExitArgument() const { return m_nExitArgument; }
    int GetLoadingStep() const { return m_nLoadingStep; }
    int GetFrameCount() const { return m_nFrameCount; }
    //! A number no other session of this process has had: tells a replaced session from its successor even when
    //! the successor takes the freed memory.
    unsigned int GetSerial() const { return m_nSerial; }

protected:
    irr::io::IFileSystem* m_pFileSystem = nullptr;
    irr::video::IVideoDriver* m_pDriver = nullptr;
    irr::scene::ISceneManager* m_pSceneManager = nullptr;
    irr::IrrlichtDevice* m_pDevice = nullptr;
    irr::gui::IGUIEnvironment* m_pGUIEnvironment = nullptr;
    bool m_bDone = false;
    int m_nExitCode = 0;
    int m_nLoadingStep = 0;
    bool m_bLoading = false;
    ASprite* m_pLoadingSprite = nullptr;
    CAIManager* m_pAIManager = nullptr;
    CGame* m_pGame = nullptr;
    int m_nFrameCount = 0;
    int m_nLoadingClock = 0;
    int m_nExitArgument = 0;
    unsigned int m_nSerial = 0;
};
