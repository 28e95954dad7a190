// The spider (level type 187): hangs on its silk thread above the hero's path; once the hero has been near long
// enough it spits venom at him three times, a second apart, climbs its thread, drops again and spits again. One hit
// blows it up.
#pragma once

#include "game/enemies/CEnemy_StateDriven.h"

class CObjectSilk;
class CSFX_SpiderBombParticle;
struct SSfx3DSprite;

namespace irr::scene
{
class ISceneNode;
}

class CEnemy_Spider : public CEnemy_StateDriven
{
public:
    enum ACTOR_STATE
    {
        STATE_WAIT = 0,
        STATE_THREAD = 1,
        STATE_TOP = 2,
        STATE_SPIT = 3,
        STATE_EXPLODE = 8,
        STATE_BLOWN_UP = 9,
        STATE_GONE = 10,
    };

    static constexpr const char* SCENE_FILE = "Actors/enemy_spider_anim.bdae";
    static constexpr const char* EXPLOSION_FILE = "Actors/enemy_spider_baozha.bdae";
    static constexpr const char* SHADOW_FILE = "Actors/shadow.bdae";
    static constexpr const char* SILK_TEXTURE = "Actors/spidersilk.tga";
    static constexpr float MODEL_SCALE = 1.6f;
    //! Units per update on the thread; how high the top is above the bottom (where it was placed).
    static constexpr int THREAD_SPEED = 40;
    static constexpr float THREAD_CLIMB = 1000.0f;
    //! Real-time ms at the top and at the bottom before climbing.
    static constexpr int TOP_WAIT = 10;
    static constexpr int BOTTOM_TIME = 8000;
    //! At most this many spits a stay at the bottom, this many real-time ms apart, at speed units an update, aimed
    //! this far above the hero.
    static constexpr int SPITS = 3;
    static constexpr unsigned int SPIT_INTERVAL = 1000;
    static constexpr float SPIT_SPEED = 60.0f;
    static constexpr float SPIT_AIM_LIFT = 200.0f;
    //! The thread hangs from this far above the spider to that far.
    static constexpr float SILK_LOW = 200.0f;
    static constexpr float SILK_HIGH = 5000.0f;
    //! Updates of the explosion before the body vanishes, and after that before the spider is gone.
    static constexpr int BLOW_UPDATES = 5;
    static constexpr int GONE_UPDATES = 10;

    CEnemy_Spider();
    //! The thread, the explosion's particle and sprite and the shadow go with the spider.
    ~CEnemy_Spider() override;

    void Init() override;
    void InitEx() override {}
    //! While shown: the state's step and the node; then the camera test.
    void Update() override;
    //! Turned to the hero, then the enemy's node and geom.
    void UpdateRotateAndPosition() override;
    //! The thread from 200 to 5000 above the spider, in every state but the last.
    void Render() override;
    //! The node and the shadow leave the scene.
    void RemoveSceneNode() override;
    irr::core::aabbox3df* GetAttackBox() override;
    irr::core::aabbox3df* GetBeAttackBox() override;
    //! One hit is enough: it explodes.
    int BeAttacked(ATTACK_PARAM* hit) override;

    CObjectSilk* m_pSilk = nullptr;
    int m_nDetectDistance = 0;
    int m_nThreadSpeed = 0;
    int m_nTopWait = 0;
    int m_nBottomTime = 0;
    int m_nWakeTime = 0;
    irr::core::vector3df m_vTop;
    irr::core::vector3df m_vBottom;
    //! Ms the hero has been near, over the whole stage (never started again).
    int m_nNearTime = 0;
    unsigned int m_nStateStart = 0;
    unsigned int m_nLastSpit = 0;
    int m_nSpitCount = 0;
    CSFX_SpiderBombParticle* m_pBombParticle = nullptr;
    SSfx3DSprite* m_pExplosion = nullptr;
    int m_nCounter = 0;
    //! The shadow on the ground below, under the scene root.
    irr::scene::ISceneNode* m_pGroundShadow = nullptr;

    // The rows' entries and steps.
    void EnterWait();
    void StepWait();
    void EnterThread();
    void StepThread();
    void EnterTop();
    void StepTop();
    void EnterSpit();
    void StepSpit();
    void EnterExplode();
    void StepExplode();
    void EnterBlownUp();
    void StepBlownUp();
    void EnterGone();

protected:
    //! The shadow back on the ground after a checkpoint.
    void OnRecordLoaded(bool alive) override;

private:
    bool HeroNear() const;
    //! A spit at the hero, when one can be made.
    void Spit();
    void LoadExplosion();
    void LoadGroundShadow();
};
