// The stage's actors: 1024 slots holding the placed actors at their record index and the temporary actors behind
// them, their stepwise creation, the stage-wide queries, and the checkpoint buffers and file.
#pragma once

#include "game/flow/CAchievementManager.h"

#include "engine/core/aabbox3d.h"
#include "engine/core/line3d.h"

#include <vector>

class CActorBase;
class CActor_Hero;
class CAIManager;
class CBackGround;
class CGameCamera;
class CGameObjectManager;
struct ATTACK_PARAM;

class CActorsManager
{
public:
    static constexpr int MAX_ACTORS = 1024;
    static constexpr int MAX_ELE_NETS = 32;
    static constexpr int SAVED_BLOCK_SIZE = 220;
    static constexpr int FILE_HEADER_SIZE = 224;
    static constexpr const char* STATUS_FILE = "garvo4status.sav";

    CActorsManager() = default;
    virtual ~CActorsManager();
    CActorsManager(const CActorsManager&) = delete;
    CActorsManager& operator=(const CActorsManager&) = delete;

    void StartLoadActorsFromGameObjectManager();
    //! Creates one placed actor: -1 while records remain, 0 when done.
    int UpdateLoadActorsFromGameObjectManager();
    void InitializeAll();
    void UpdateTempActors(float ms);
    //! Draws the temporary actors, then takes a pending checkpoint.
    void Render();
    //! A temporary actor by spawn id; null for an unknown id or with every slot taken (logged).
    CActorBase* CreateTempActor(int id);
    CActorBase* FindActor(int index) const;
    CActorBase* FindFirstActor(int type) const;
    CActor_Hero* GetHero() const;
    CActorBase* GetBossDragon() const { return m_pBossDragon; }
    void UpdateConstantWithAIFPSMode();
    //! 2 when an actor accepted the hit, 1 when a box overlapped (or a boss took it), 0 otherwise.
    int CheckAttckByAttackBox(irr::core::aabbox3df* box, CActorBase* attacker, ATTACK_PARAM* hit, CActorBase* excluded,
                              int excludedType1, int excludedType2);
    //! Hands the pickups within reach of the eater's attack box centre to it.
    void CheckEatAble(CActorBase* eater);
    //! The first weapon within reach that the hero faces (or that any direction picks up); null if none.
    CActorBase* IsHeroNearWeaponActor() const;
    //! The nearest witch stand within 4000 in front of the hero; null if none.
    CActorBase* IsHeroNearWitchStandActor() const;
    //! The first chest within twice its size that the hero may take by its approach kind; null if none.
    CActorBase* IsHeroNearChestActor() const;
    //! The first rope or swing within reach of the hero's body raised by 550; a rope keeps the grab point.
    CActorBase* IsHeroNearSwingActor() const;
    //! The first laser aid (136, 137) whose aim point lies within 100 of the beam, between its ends.
    CActorBase* CheckLaserAid(CActorBase* self, const irr::core::line3df& beam, bool& flag) const;
    //! The first active hero (1) or pushable statue (176) inside the tread's trigger box; null if none.
    CActorBase* CheckTriggerForSwitchTread(CActorBase* tread) const;
    //! Applies the hero's roar to the trolls, the prison switch and the enemies in reach; returns 0.
    int CheckRoarByHero();
    //! Kills every attackable enemy.
    void MakeAllDie();
    CActorBase* IsActorNearWeaponEleNet(const irr::core::vector3df& p, float d) const;
    void ReleaseActors();

    // Checkpoints
    void InitiaSavedStatusBuffer();
    void SaveStatus();
    //! Writes the checkpoint file; false with a log line when it could not be written.
    bool SaveStatusToFile();
    //! Reads the saved block (restore 0) or the whole checkpoint for the loaded stage (restore non-zero); false
    //! when the file holds no usable checkpoint.
    bool LoadStatusFromFile(int restore);
    void LoadStatus();
    //! Leaves a file holding only the int 1: no checkpoint.
    bool DeleteStatusFile();
    //! The checkpoint file whole into bytes when it holds a checkpoint. False when there is none: no file, the mark
    //! a new game leaves, or a damaged file (another first int, or not as long as its header says), which is kept
    //! beside it with a log line before the next checkpoint replaces it.
    static bool ReadCheckpointFile(std::vector<unsigned char>& bytes);

    // The level context.
    CActorsManager* m_pActorsManager = this;
    CGameCamera* m_pCamera = nullptr;
    CBackGround* m_pBackGround = nullptr;
    CGameObjectManager* m_pGameObjectManager = nullptr;
    CAIManager* m_pAIManager = nullptr;
    void* m_pMyGame = nullptr;
    void* m_pVideoDriver = nullptr;
    void* m_pSceneManager = nullptr;
    void* m_pIrrDevice = nullptr;

    int m_bSavePending = 0;
    int m_nCameraNodeIndex = 0;
    int m_aSavedStatus[17] = {};
    int m_aSavedLevelStart[17] = {};
    unsigned char* m_pTriggerStatus = nullptr;
    int m_nTriggerCount = 0;
    unsigned char* m_pActorStatus = nullptr;
    int m_nActorStatusSize = 0;
    unsigned char* m_pCameraNodeStatus = nullptr;
    int m_nCameraNodeCount = 0;
    int m_nStatusActorCount = 0;
    int m_aCounters[CAchievementManager::CHECKPOINT_COUNTERS] = {};
    int m_nMusicID = -1;

    int m_nLoadCursor = 0;
    CActorBase* m_pEleNets[MAX_ELE_NETS] = {};
    int m_nEleNetCount = 0;
    CActorBase** m_ppActors = nullptr;
    int m_nActorCount = 0;
    int m_nPlacedCount = 0;
    int m_nTempCount = 0;
    CActorBase* m_pBossDragon = nullptr;
    //! Placed actors that burning effects hurt besides the hero (registered by their effect-hit flag, which no
    //! actor kind sets, so it stays empty); emptied with the actors.
    static constexpr int MAX_EFFECT_HIT = 64;
    CActorBase* m_pEffectHitActors[MAX_EFFECT_HIT] = {};
    int m_nEffectHitCount = 0;

private:
    void FreeStatusBuffers();
    //! Writes (load false) or reads the placed actors' checkpoint blobs in the actor buffer.
    void TransferActorStatus(bool load);
    //! Writes (load false) or reads the camera route nodes' bytes.
    void TransferCameraNodeStatus(bool load);
    bool ReadStatusFile(int restore);
};
