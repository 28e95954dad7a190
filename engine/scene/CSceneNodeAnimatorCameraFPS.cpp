#include "engine/scene/CSceneNodeAnimatorCameraFPS.h"

#include "engine/core/irrAllocator.h"
#include "engine/core/irrMath.h"
#include "engine/gui/ICursorControl.h"
#include "engine/io/IAttributes.h"
#include "engine/scene/ISceneNodeAnimatorCollisionResponse.h"
#include "engine/scene/ICameraSceneNode.h"
#include "engine/scene/ISceneManager.h"

#include <cmath>
#include <cstdio>

namespace irr
{
namespace scene
{

namespace
{

const SKeyMap DefaultKeyMap[] = {
    {EKA_MOVE_FORWARD, KEY_UP},
    {EKA_MOVE_BACKWARD, KEY_DOWN},
    {EKA_STRAFE_LEFT, KEY_LEFT},
    {EKA_STRAFE_RIGHT, KEY_RIGHT},
    {EKA_JUMP_UP, KEY_KEY_J},
};

//! Heading (Y, about the vertical) and pitch (X, positive looking down) in degrees, each within 0..360.
core::vector3df horizontalAngle(const core::vector3df& v)
{
    core::vector3df angle;
    f64 yaw = std::atan2(static_cast<f64>(v.X), static_cast<f64>(v.Z)) * core::RADTODEG64;
    if (yaw < 0.0)
        yaw += 360.0;
    if (yaw >= 360.0)
        yaw -= 360.0;
    const f64 flat = std::sqrt(static_cast<f64>(v.X) * v.X + static_cast<f64>(v.Z) * v.Z);
    f64 pitch = std::atan2(flat, static_cast<f64>(v.Y)) * core::RADTODEG64 - 90.0;
    if (pitch < 0.0)
        pitch += 360.0;
    if (pitch >= 360.0)
        pitch -= 360.0;
    angle.X = static_cast<f32>(pitch);
    angle.Y = static_cast<f32>(yaw);
    return angle;
}

//! The unit direction of a pitch and heading in degrees: heading 0 looks along +z, 90 along +x.
core::vector3df directionOf(f32 pitchDegrees, f32 yawDegrees)
{
    const f64 pitch = pitchDegrees * core::DEGTORAD64;
    const f64 yaw = yawDegrees * core::DEGTORAD64;
    return core::vector3df(static_cast<f32>(std::cos(pitch) * std::sin(yaw)), static_cast<f32>(-std::sin(pitch)),
                           static_cast<f32>(std::cos(pitch) * std::cos(yaw)));
}

} // namespace

CSceneNodeAnimatorCameraFPS::CSceneNodeAnimatorCameraFPS(gui::ICursorControl* cursorControl, f32 rotateSpeed,
                                                         f32 moveSpeed, f32 jumpSpeed, const SKeyMap* keyMapArray,
                                                         u32 keyMapSize, bool noVerticalMovement)
    : CursorControl(cursorControl), MoveSpeed(moveSpeed), RotateSpeed(rotateSpeed), JumpSpeed(jumpSpeed),
      NoVerticalMovement(noVerticalMovement)
{
    if (CursorControl)
        CursorControl->grab();
    setKeyMap(keyMapArray, keyMapSize);
}

CSceneNodeAnimatorCameraFPS::~CSceneNodeAnimatorCameraFPS()
{
    if (CursorControl)
        CursorControl->drop();
}

void CSceneNodeAnimatorCameraFPS::allKeysUp()
{
    for (bool& key : CursorKeys)
        key = false;
}

void CSceneNodeAnimatorCameraFPS::setKeyMap(const SKeyMap* map, u32 count)
{
    KeyMap.clear();
    if (!map || count == 0)
    {
        map = DefaultKeyMap;
        count = sizeof(DefaultKeyMap) / sizeof(DefaultKeyMap[0]);
    }
    for (u32 i = 0; i < count; ++i)
        KeyMap.push_back(map[i]);
    allKeysUp();
}

bool CSceneNodeAnimatorCameraFPS::OnEvent(const SEvent& event)
{
    switch (event.EventType)
    {
    case EET_KEY_INPUT_EVENT:
        for (u32 i = 0; i < KeyMap.size(); ++i)
        {
            if (KeyMap[i].KeyCode == event.KeyInput.Key && KeyMap[i].Action < EKA_COUNT)
            {
                CursorKeys[KeyMap[i].Action] = event.KeyInput.PressedDown;
                return true;
            }
        }
        break;
    case EET_MOUSE_INPUT_EVENT:
        if (event.MouseInput.Event == EMIE_MOUSE_MOVED && CursorControl)
        {
            CursorPos = CursorControl->getRelativePosition();
            return true;
        }
        break;
    default:
        break;
    }
    return false;
}

void CSceneNodeAnimatorCameraFPS::animateNode(ISceneNode* node, u32 timeMs)
{
    if (!node || node->getType() != ESNT_CAMERA)
        return;
    ICameraSceneNode* camera = static_cast<ICameraSceneNode*>(node);

    if (FirstUpdate)
    {
        camera->updateAbsolutePosition(false);
        if (CursorControl)
        {
            CursorControl->setPosition(0.5f, 0.5f);
            CursorPos = CenterCursor = CursorControl->getRelativePosition();
        }
        LastAnimationTime = timeMs;
        FirstUpdate = false;
    }

    // A camera that is not in charge keeps still, and its time does not pile up for later.
    const u32 elapsed = timeMs - LastAnimationTime;
    LastAnimationTime = timeMs;
    if (!camera->isInputReceiverEnabled())
        return;
    ISceneManager* smgr = camera->getSceneManager();
    if (smgr && smgr->getActiveCamera() != camera)
        return;
    const f32 timeDiff = static_cast<s32>(elapsed) > 0 ? static_cast<f32>(elapsed) : 0.0f;

    core::vector3df pos = camera->getPosition();

    // Turn by the cursor's travel from the window centre, then put the cursor back there.
    core::vector3df relativeRotation = horizontalAngle(camera->getTarget() - camera->getAbsolutePosition());
    if (CursorControl && CursorPos != CenterCursor)
    {
        relativeRotation.Y -= (0.5f - CursorPos.X) * RotateSpeed;
        relativeRotation.X -= (0.5f - CursorPos.Y) * RotateSpeed;
        // The pitch stays within MaxVerticalAngle of the horizon, up (near 360) or down (near 0).
        if (relativeRotation.X > MaxVerticalAngle * 2.0f && relativeRotation.X < 360.0f - MaxVerticalAngle)
            relativeRotation.X = 360.0f - MaxVerticalAngle;
        else if (relativeRotation.X > MaxVerticalAngle && relativeRotation.X < 360.0f - MaxVerticalAngle)
            relativeRotation.X = MaxVerticalAngle;
        CursorControl->setPosition(0.5f, 0.5f);
        CenterCursor = CursorControl->getRelativePosition();
        CursorPos = CenterCursor;
    }

    const core::vector3df look = directionOf(relativeRotation.X, relativeRotation.Y);
    core::vector3df moveDir = NoVerticalMovement ? directionOf(0.0f, relativeRotation.Y) : look;
    moveDir.normalize();

    const f32 distance = timeDiff * MoveSpeed * 0.001f;
    if (CursorKeys[EKA_MOVE_FORWARD])
        pos += moveDir * distance;
    if (CursorKeys[EKA_MOVE_BACKWARD])
        pos -= moveDir * distance;

    core::vector3df strafe = look.crossProduct(camera->getUpVector());
    if (NoVerticalMovement)
        strafe.Y = 0.0f;
    strafe.normalize();
    if (CursorKeys[EKA_STRAFE_LEFT])
        pos += strafe * distance;
    if (CursorKeys[EKA_STRAFE_RIGHT])
        pos -= strafe * distance;

    // Jumping is the collision response's business: it knows whether the camera stands on something.
    if (CursorKeys[EKA_JUMP_UP])
    {
        const core::list<ISceneNodeAnimator*>& animators = camera->getAnimators();
        for (auto it = animators.begin(); it != animators.end(); ++it)
        {
            if ((*it)->getType() != ESNAT_COLLISION_RESPONSE)
                continue;
            ISceneNodeAnimatorCollisionResponse* response = static_cast<ISceneNodeAnimatorCollisionResponse*>(*it);
            if (!response->isFalling())
                response->jump(JumpSpeed);
        }
    }

    camera->setPosition(pos);
    // The target keeps the camera's distance scale, at least one unit ahead.
    camera->setTarget(pos + look * core::max_(1.0f, pos.getLength()));
}

ISceneNodeAnimator* CSceneNodeAnimatorCameraFPS::createClone()
{
    CSceneNodeAnimatorCameraFPS* clone = new (EMH_DEFAULT) CSceneNodeAnimatorCameraFPS(
        CursorControl, RotateSpeed, MoveSpeed, JumpSpeed, KeyMap.const_pointer(), KeyMap.size(), NoVerticalMovement);
    clone->MaxVerticalAngle = MaxVerticalAngle;
    return clone;
}

void CSceneNodeAnimatorCameraFPS::serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions*) const
{
    if (!out)
        return;
    out->addFloat("MaxVerticalAngle", MaxVerticalAngle);
    out->addFloat("MoveSpeed", MoveSpeed);
    out->addFloat("RotateSpeed", RotateSpeed);
    out->addFloat("JumpSpeed", JumpSpeed);
    out->addBool("NoVerticalMovement", NoVerticalMovement);
    out->addInt("KeyMapSize", static_cast<s32>(KeyMap.size()));
    for (u32 i = 0; i < KeyMap.size(); ++i)
    {
        c8 name[32];
        std::snprintf(name, sizeof(name), "Action%u", i);
        out->addInt(name, static_cast<s32>(KeyMap[i].Action));
        std::snprintf(name, sizeof(name), "KeyCode%u", i);
        out->addInt(name, static_cast<s32>(KeyMap[i].KeyCode));
    }
}

void CSceneNodeAnimatorCameraFPS::deserializeAttributes(io::IAttributes* in, io::SAttributeReadWriteOptions*)
{
    if (!in)
        return;
    MaxVerticalAngle = in->getAttributeAsFloat("MaxVerticalAngle");
    MoveSpeed = in->getAttributeAsFloat("MoveSpeed");
    RotateSpeed = in->getAttributeAsFloat("RotateSpeed");
    JumpSpeed = in->getAttributeAsFloat("JumpSpeed");
    NoVerticalMovement = in->getAttributeAsBool("NoVerticalMovement");

    // Entries with an action or key out of range are left out; a count larger than the entries stops at the first
    // missing one.
    core::array<SKeyMap> map;
    const s32 size = in->getAttributeAsInt("KeyMapSize");
    for (s32 i = 0; i < size; ++i)
    {
        c8 action[32];
        c8 key[32];
        std::snprintf(action, sizeof(action), "Action%d", i);
        std::snprintf(key, sizeof(key), "KeyCode%d", i);
        if (!in->existsAttribute(action) || !in->existsAttribute(key))
            break;
        const s32 a = in->getAttributeAsInt(action);
        const s32 k = in->getAttributeAsInt(key);
        if (a < 0 || a >= EKA_COUNT || k < 0 || k >= static_cast<s32>(KEY_KEY_CODES_COUNT))
            continue;
        map.push_back(SKeyMap{static_cast<EKEY_ACTION>(a), static_cast<EKEY_CODE>(k)});
    }
    setKeyMap(map.const_pointer(), map.size());
}

ESCENE_NODE_ANIMATOR_TYPE CSceneNodeAnimatorCameraFPS::getType() const
{
    return ESNAT_CAMERA_FPS;
}

} // namespace scene
} // namespace irr
