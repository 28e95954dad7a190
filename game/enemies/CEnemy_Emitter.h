// The enemy spawner (level type 53): the level script names up to three kinds with their numbers and property
// overrides; each start releases one wave of at most 8 around the spawner, sent to its second design point, and the
// spawner reports through its properties and activation event once the whole wave is gone.
#pragma once

#include "game/actors/CActorBase.h"

class CActor_Enemy;

class CEnemy_Emitter : public CActorBase
{
public:
    static constexpr int KINDS = 3;
    static constexpr int MAX_WAVE = 8;
    static constexpr int MAX_PROPS = 16;
    static constexpr int SCRIPT_SET_KINDS = 8;
    static constexpr int SCRIPT_ADD_PROPERTY = 9;
    //! METHOD_ACTIVATE's value that kills the wave.
    static constexpr int KILL_WAVE = 4;
    static constexpr int SPREAD = 200;
    //! A witch comes down from this far above the spawner.
    static constexpr float WITCH_DROP_HEIGHT = 3000.0f;

    enum EMIT_STATE
    {
        EMIT_WATCH = 0,
        EMIT_STARTED = 1,
        EMIT_SPAWNING = 2,
        EMIT_IDLE = 3,
    };

    CEnemy_Emitter() = default;
    ~CEnemy_Emitter() override;

    void Save(void* buffer, int* size) override;
    void Load(void* buffer, int* size) override;
    void METHOD_ACTIVATE(int on) override;
    void ExecuteMethod(int method, int argc, int* args) override;
    void Render() override {}
    void Update() override;
    void Initialize() override;

    //! Releases one wave; an id the actor manager makes nothing for, or makes a non-enemy for, is skipped with a
    //! log line.
    void CreateEnemys();
    //! Kills the living enemies of the wave with one hit each and clears every slot.
    void KillWave();

    int m_nKindId[KINDS] = {-1, -1, -1};
    int m_nKindCount[KINDS] = {};
    //! Cleared by an enemy deleted before the spawner lets it go.
    CActorBase* m_pSpawned[MAX_WAVE] = {};
    int m_nPropCount = 0;
    //! Spawn id, property index, value.
    int m_PropTable[MAX_PROPS][3] = {};
    int m_nEmitState = EMIT_IDLE;
    bool m_bWaveOut = false;

private:
    void ClearSlot(int i);
    void SendOff(CActor_Enemy* enemy, int id);
};
