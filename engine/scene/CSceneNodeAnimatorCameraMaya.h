// Steers a camera like a modelling tool's view: the left button drag orbits the target, the right button drag
// moves the target across the view, and the middle button (or left and right together) drag zooms.
#pragma once

#include "engine/core/vector2d.h"
#include "engine/core/vector3d.h"
#include "engine/scene/ISceneNodeAnimator.h"

namespace irr
{
namespace gui
{
class ICursorControl;
} // namespace gui

namespace scene
{

class ICameraSceneNode;

class CSceneNodeAnimatorCameraMaya : public ISceneNodeAnimator
{
public:
    //! Grabs the cursor control (null allowed: the camera then only holds its place). Speeds are per whole window
    //! of cursor travel: degrees for rotateSpeed, units for zoomSpeed and translationSpeed.
    CSceneNodeAnimatorCameraMaya(gui::ICursorControl* cursorControl, f32 rotateSpeed = -1500.0f,
                                 f32 zoomSpeed = 200.0f, f32 translationSpeed = 1500.0f);

    ~CSceneNodeAnimatorCameraMaya() override;

    //! Places the camera on its orbit around the target for the buttons held and the cursor's travel since each
    //! drag began. Only a camera that is its manager's active one and takes input is steered.
    void animateNode(ISceneNode* node, u32 timeMs) override;

    //! Button presses and releases and cursor moves.
    bool OnEvent(const SEvent& event) override;
    bool isEventReceiverEnabled() const override { return true; }

    ISceneNodeAnimator* createClone() override;

    //! "RotateSpeed", "ZoomSpeed", "TranslateSpeed", "Distance".
    void serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions* options = nullptr) const override;
    void deserializeAttributes(io::IAttributes* in, io::SAttributeReadWriteOptions* options = nullptr) override;

    ESCENE_NODE_ANIMATOR_TYPE getType() const override;

    f32 getDistance() const { return CurrentZoom; }
    //! The orbit's radius; values below the least distance are raised to it.
    void setDistance(f32 distance);

private:
    bool isMouseKeyDown(s32 key) const { return MouseKeys[key]; }

    gui::ICursorControl* CursorControl;
    ICameraSceneNode* OldCamera = nullptr;
    core::vector3df OldTarget;
    core::vector3df LastCameraTarget;
    core::vector3df Pos;
    core::position2d<f32> RotateStart;
    core::position2d<f32> ZoomStart;
    core::position2d<f32> TranslateStart;
    core::position2d<f32> MousePos = core::position2d<f32>(0.5f, 0.5f);
    f32 ZoomSpeed;
    f32 RotateSpeed;
    f32 TranslateSpeed;
    f32 CurrentZoom = 70.0f;
    f32 RotX = 0.0f;
    f32 RotY = 0.0f;
    //! Left, middle, right.
    bool MouseKeys[3] = {false, false, false};
    bool Zooming = false;
    bool Rotating = false;
    bool Translating = false;
};

} // namespace scene
} // namespace irr
