// Steers a camera like a first-person view: the cursor turns it, keys move it forward, back and sideways, and a
// jump key makes the camera's collision response animator jump.
#pragma once

#include "engine/SKeyMap.h"
#include "engine/core/irrArray.h"
#include "engine/core/vector2d.h"
#include "engine/scene/ISceneNodeAnimator.h"

namespace irr
{
namespace gui
{
class ICursorControl;
} // namespace gui

namespace scene
{

class CSceneNodeAnimatorCameraFPS : public ISceneNodeAnimator
{
public:
    //! Grabs the cursor control (null allowed: the camera then does not turn). rotateSpeed is in degrees per whole
    //! window of cursor travel, moveSpeed and jumpSpeed in units per second. Without a key
    //! map (null or size 0) the arrow keys move and J jumps.
    CSceneNodeAnimatorCameraFPS(gui::ICursorControl* cursorControl, f32 rotateSpeed = 100.0f,
                                f32 moveSpeed = 500.0f, f32 jumpSpeed = 0.0f, const SKeyMap* keyMapArray = nullptr,
                                u32 keyMapSize = 0, bool noVerticalMovement = false);

    ~CSceneNodeAnimatorCameraFPS() override;

    //! Turns and moves the camera node for the time since the last call. Only a camera that is its manager's
    //! active one and takes input is steered.
    void animateNode(ISceneNode* node, u32 timeMs) override;

    //! Keys of the map press and release their actions; cursor moves are remembered for the next step.
    bool OnEvent(const SEvent& event) override;
    bool isEventReceiverEnabled() const override { return true; }

    //! The same settings and key map; the same cursor control.
    ISceneNodeAnimator* createClone() override;

    //! "MaxVerticalAngle", "MoveSpeed", "RotateSpeed", "JumpSpeed", "NoVerticalMovement", "KeyMapSize" and each
    //! entry as "Action<i>" and "KeyCode<i>".
    void serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions* options = nullptr) const override;
    void deserializeAttributes(io::IAttributes* in, io::SAttributeReadWriteOptions* options = nullptr) override;

    ESCENE_NODE_ANIMATOR_TYPE getType() const override;

    f32 getMoveSpeed() const { return MoveSpeed; }
    void setMoveSpeed(f32 speed) { MoveSpeed = speed; }
    f32 getRotateSpeed() const { return RotateSpeed; }
    void setRotateSpeed(f32 speed) { RotateSpeed = speed; }
    //! Replaces the key map (the default one for null or size 0) and releases every held action.
    void setKeyMap(const SKeyMap* map, u32 count);
    const core::array<SKeyMap>& getKeyMap() const { return KeyMap; }
    void setVerticalMovement(bool allow) { NoVerticalMovement = !allow; }
    bool isActionPressed(EKEY_ACTION action) const { return action < EKA_COUNT && CursorKeys[action]; }

private:
    void allKeysUp();

    gui::ICursorControl* CursorControl;
    f32 MaxVerticalAngle = 88.0f;
    f32 MoveSpeed;
    f32 RotateSpeed;
    f32 JumpSpeed;
    u32 LastAnimationTime = 0;
    core::array<SKeyMap> KeyMap;
    core::position2d<f32> CenterCursor;
    core::position2d<f32> CursorPos;
    bool CursorKeys[EKA_COUNT];
    bool FirstUpdate = true;
    bool NoVerticalMovement;
};

} // namespace scene
} // namespace irr
