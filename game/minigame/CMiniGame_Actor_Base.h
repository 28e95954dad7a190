// One animated model of a mini-game (a rider, a stage, a bow, a ball): its node and clip, the pad keys it reads as
// control bits, and the one way every game loads such a model.
#pragma once

#include "engine/core/vector3d.h"

class CAIManager;
class CGame;
namespace irr
{
class IrrlichtDevice;
namespace scene
{
class ISceneManager;
class ISceneNode;
class ITimelineController;
} // namespace scene
namespace video
{
class IVideoDriver;
} // namespace video
} // namespace irr

//! Control bits built from the pad keys: of two opposite keys held together the first one wins.
enum MINIGAME_CONTROL
{
    MINIGAME_KEY_11 = 1,
    MINIGAME_KEY_12 = 2,
    MINIGAME_KEY_10 = 4,
    MINIGAME_KEY_13 = 8,
    MINIGAME_KEY_1 = 16,
    MINIGAME_KEY_2 = 32,
    MINIGAME_KEY_3 = 64,
    MINIGAME_KEY_8_OR_4 = 128,
};

class CMiniGame_Actor_Base
{
public:
    CMiniGame_Actor_Base();
    CMiniGame_Actor_Base(const CMiniGame_Actor_Base&) = delete;
    CMiniGame_Actor_Base& operator=(const CMiniGame_Actor_Base&) = delete;

    //! Turns the node to m_nFace about the vertical axis and places it at m_vPos.
    virtual void UpdateRotateAndPosition();
    //! Advances the time played in the clip by the last frame time.
    virtual void UpdateAnim();
    //! Stores the clip and its loop flag; with a timeline also starts it, clears the end flag and the clip time.
    virtual void SetCurrentAnimation(int clip, bool loop);
    //! True once the current clip has ended; never without a timeline.
    virtual bool IsAnimationEnd();
    virtual int GetCurrentAnimation() { return m_nCurAnim; }
    virtual void Initialize() {}
    virtual void Update(float dt) { m_fFrameTime = dt; }
    virtual void Render() {}
    //! Takes the node out of the scene and gives back its reference.
    virtual ~CMiniGame_Actor_Base();

    //! The timeline's end callback: user data is the actor.
    static void AnimFinished(irr::scene::ITimelineController* timeline, void* actor);

    //! Builds the control bits from the pad keys: held and pressed, the previous frame's kept as old.
    void UpdateControlInfo();
    //! The control bits of a set of keys that are down (isDown(key)), as one frame's held or pressed bits.
    template <class IsDown> static int ControlBits(IsDown isDown)
    {
        int bits = 0;
        if (isDown(11))
            bits |= MINIGAME_KEY_11;
        else if (isDown(12))
            bits |= MINIGAME_KEY_12;
        if (isDown(10))
            bits |= MINIGAME_KEY_10;
        else if (isDown(13))
            bits |= MINIGAME_KEY_13;
        if (isDown(1))
            bits |= MINIGAME_KEY_1;
        if (isDown(2))
            bits |= MINIGAME_KEY_2;
        if (isDown(3))
            bits |= MINIGAME_KEY_3;
        if (isDown(8) || isDown(4))
            bits |= MINIGAME_KEY_8_OR_4;
        return bits;
    }

    //! Loads an animated model the games' way: the scene through the game's collada factory under parent (the
    //! scene root when null), the file's animator on it, and the first animator's timeline kept. With
    //! sceneAnimators the scene brings its animators itself and no separate animator is built. The caller then
    //! scales, turns and places the node and sets a clip. False (and a log line) when the file gives no scene.
    bool LoadModel(const char* file, irr::scene::ISceneNode* parent = nullptr, bool sceneAnimators = false);
    //! A model without clips (a shadow, a stand, an effect) under the scene root, with one reference for the caller
    //! (ReleaseNode gives it back); null and a log line when missing.
    static irr::scene::ISceneNode* LoadStaticModel(const char* file);
    //! Takes a node out of the scene, drops the caller's reference and clears the pointer.
    static void ReleaseNode(irr::scene::ISceneNode*& node);

    CAIManager* m_pAIManager = nullptr;
    irr::video::IVideoDriver* m_pDriver = nullptr;
    irr::scene::ISceneManager* m_pSceneMgr = nullptr;
    irr::IrrlichtDevice* m_pDevice = nullptr;
    CGame* m_pGame = nullptr;
    irr::core::vector3df m_vPos;
    irr::core::vector3df m_vLastPos;
    int m_nFace = 0;
    int m_nCurAnim = 0;
    int m_bAnimEnd = 0;
    int m_nAnimTime = 0;
    unsigned char m_bAnimLoop = 0;
    irr::scene::ISceneNode* m_pNode = nullptr;
    irr::scene::ITimelineController* m_pTimeline = nullptr;
    float m_fFrameTime = 0.0f;
    int m_nKeyPress = 0, m_nKeyPressOld = 0;
    int m_nKeyHold = 0, m_nKeyHoldOld = 0;
    int m_nKeyExtra = 0, m_nKeyExtraOld = 0;
};
