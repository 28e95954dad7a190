// The per-frame level driver and owner of the level managers (game objects, camera, background, actors,
// cinematics): it loads a stage step by step, runs a level frame and switches the frame mode.
#pragma once

class IAIManagerHost;
class CGameObjectManager;
class CGameCamera;
class CBackGround;
class CActorsManager;
class CCinematicManager;
class CSpecialFXManager;

//! The level driver's frame mode: how long one game frame lasts.
enum AI_FPS_MODE
{
    AI_FPS_MODE_15HZ = 0, //!< 60 ms frames
    AI_FPS_MODE_30HZ = 1, //!< 30 ms frames
};

//! No virtual operations, so the frame mode is the object's first 32-bit field, where the sessions read it.
class CAIManager
{
public:
    //! host may be null (then nothing outside the driver learns the frame mode); it must outlive this object.
    //! Starts without level managers and selects frame mode 1.
    explicit CAIManager(IAIManagerHost* host);
    //! Releases the level managers.
    ~CAIManager();

    CAIManager(const CAIManager&) = delete;
    CAIManager& operator=(const CAIManager&) = delete;

    //! Stores the mode; modes 1 and 0 also set the game's frame period (30 / 60 ms) and the frame class (2 / 1).
    //! Any other value is stored but changes neither. Existing level managers adapt to the mode.
    void SetAIFPSMode(int mode);
    int GetAIFPSMode() const { return m_nAIFPSMode; }

    //! Creates the five level managers (releasing any earlier ones first) and initialises the camera and the
    //! game-object manager. Returns 0.
    int InitializeAIManagerByStep();
    //! Deletes the level managers; the driver can be initialised again afterwards.
    void ReleaseAIManager();

    //! Starts the stepwise load of a stage at an entry point. Returns 0.
    int StartLoad(int stage, int entry);
    //! One load step: 0 when the load is complete, -1 while steps remain, 0x80004005 when the design file is
    //! missing or refused.
    int UpdateLoadByStep();

    //! Advances the level by a frame time in milliseconds.
    void Update(float ms);
    void Render();
    //! Releases the stage's background, actors, effects and level scene.
    void Release();

    CGameObjectManager* GetGameObjectManager() const { return m_pGameObjectManager; }
    CGameCamera* GetGameCamera() const { return m_pGameCamera; }
    CBackGround* GetBackGround() const { return m_pBackGround; }
    CActorsManager* GetActorsManager() const { return m_pActorsManager; }
    CCinematicManager* GetCinematicManager() const { return m_pCinematicManager; }
    //! Whether the game runs on one of the older, weaker devices, on which some effects are drawn smaller; this
    //! platform never is one.
    bool Is2GDevice() const { return false; }

    //! The stage's effects manager; borrowed: the game owns it and clears this slot before deleting it.
    CSpecialFXManager* GetSpecialFXManager() const { return m_pSpecialFXManager; }
    void SetSpecialFXManager(CSpecialFXManager* manager) { m_pSpecialFXManager = manager; }

private:
    int m_nAIFPSMode = AI_FPS_MODE_30HZ;
    IAIManagerHost* m_pHost;
    CGameObjectManager* m_pGameObjectManager = nullptr;
    CGameCamera* m_pGameCamera = nullptr;
    CBackGround* m_pBackGround = nullptr;
    CActorsManager* m_pActorsManager = nullptr;
    CCinematicManager* m_pCinematicManager = nullptr;
    CSpecialFXManager* m_pSpecialFXManager = nullptr;
};
