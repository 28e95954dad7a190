#include "engine/scene/CSceneNodeAnimatorCameraMaya.h"

#include "engine/core/irrAllocator.h"
#include "engine/core/irrMath.h"
#include "engine/gui/ICursorControl.h"
#include "engine/io/IAttributes.h"
#include "engine/scene/ICameraSceneNode.h"
#include "engine/scene/ISceneManager.h"

#include <cmath>

namespace irr
{
namespace scene
{

namespace
{

//! The orbit never closes in further than this on its target.
constexpr f32 TargetMinDistance = 0.1f;

//! Turns v about the axis through center along z (x towards y) by degrees.
void rotateXYBy(core::vector3df& v, f64 degrees, const core::vector3df& center)
{
    const f64 rad = degrees * core::DEGTORAD64;
    const f64 cs = std::cos(rad), sn = std::sin(rad);
    const f64 x = v.X - center.X, y = v.Y - center.Y;
    v.X = static_cast<f32>(x * cs - y * sn) + center.X;
    v.Y = static_cast<f32>(x * sn + y * cs) + center.Y;
}

//! Turns v about the axis through center along y (x towards z) by degrees.
void rotateXZBy(core::vector3df& v, f64 degrees, const core::vector3df& center)
{
    const f64 rad = degrees * core::DEGTORAD64;
    const f64 cs = std::cos(rad), sn = std::sin(rad);
    const f64 x = v.X - center.X, z = v.Z - center.Z;
    v.X = static_cast<f32>(x * cs - z * sn) + center.X;
    v.Z = static_cast<f32>(x * sn + z * cs) + center.Z;
}

} // namespace

CSceneNodeAnimatorCameraMaya::CSceneNodeAnimatorCameraMaya(gui::ICursorControl* cursorControl, f32 rotateSpeed,
                                                           f32 zoomSpeed, f32 translationSpeed)
    : CursorControl(cursorControl), ZoomSpeed(zoomSpeed), RotateSpeed(rotateSpeed), TranslateSpeed(translationSpeed)
{
    if (CursorControl)
    {
        CursorControl->grab();
        MousePos = CursorControl->getRelativePosition();
    }
}

CSceneNodeAnimatorCameraMaya::~CSceneNodeAnimatorCameraMaya()
{
    if (CursorControl)
        CursorControl->drop();
}

void CSceneNodeAnimatorCameraMaya::setDistance(f32 distance)
{
    CurrentZoom = core::max_(distance, TargetMinDistance);
}

bool CSceneNodeAnimatorCameraMaya::OnEvent(const SEvent& event)
{
    if (event.EventType != EET_MOUSE_INPUT_EVENT)
        return false;
    switch (event.MouseInput.Event)
    {
    case EMIE_LMOUSE_PRESSED_DOWN:
        MouseKeys[0] = true;
        break;
    case EMIE_RMOUSE_PRESSED_DOWN:
        MouseKeys[2] = true;
        break;
    case EMIE_MMOUSE_PRESSED_DOWN:
        MouseKeys[1] = true;
        break;
    case EMIE_LMOUSE_LEFT_UP:
        MouseKeys[0] = false;
        break;
    case EMIE_RMOUSE_LEFT_UP:
        MouseKeys[2] = false;
        break;
    case EMIE_MMOUSE_LEFT_UP:
        MouseKeys[1] = false;
        break;
    case EMIE_MOUSE_MOVED:
        if (CursorControl)
            MousePos = CursorControl->getRelativePosition();
        break;
    default:
        return false;
    }
    return true;
}

void CSceneNodeAnimatorCameraMaya::animateNode(ISceneNode* node, u32 /*timeMs*/)
{
    if (!node || node->getType() != ESNT_CAMERA)
        return;
    ICameraSceneNode* camera = static_cast<ICameraSceneNode*>(node);
    if (!camera->isInputReceiverEnabled())
        return;
    ISceneManager* smgr = camera->getSceneManager();
    if (smgr && smgr->getActiveCamera() != camera)
        return;

    // Someone else moving the target moves the orbit's centre with it.
    if (OldCamera != camera)
    {
        OldTarget = camera->getTarget();
        OldCamera = camera;
        LastCameraTarget = OldTarget;
    }
    else
    {
        OldTarget += camera->getTarget() - LastCameraTarget;
    }

    core::vector3df target = camera->getTarget();
    f32 nRotX = RotX;
    f32 nRotY = RotY;
    f32 nZoom = CurrentZoom;

    // Zoom: middle button, or left and right together; the drag's horizontal travel changes the distance.
    if ((isMouseKeyDown(0) && isMouseKeyDown(2)) || isMouseKeyDown(1))
    {
        if (!Zooming)
        {
            ZoomStart = MousePos;
            Zooming = true;
        }
        else
        {
            nZoom += (ZoomStart.X - MousePos.X) * ZoomSpeed;
            if (nZoom < TargetMinDistance)
                nZoom = TargetMinDistance;
        }
    }
    else if (Zooming)
    {
        const f32 old = CurrentZoom;
        CurrentZoom = CurrentZoom + (ZoomStart.X - MousePos.X) * ZoomSpeed;
        nZoom = CurrentZoom;
        if (nZoom < TargetMinDistance)
            nZoom = CurrentZoom = old;
        Zooming = false;
    }

    // Translation: across the view, along the orbit's sideways axis and the view's up axis.
    core::vector3df translate(OldTarget);
    const core::vector3df upVector(camera->getUpVector());
    core::vector3df tvectX = Pos - target;
    tvectX = tvectX.crossProduct(upVector);
    tvectX.normalize();
    core::vector3df tvectY = tvectX.crossProduct(upVector.Y > 0.0f ? Pos - target : target - Pos);
    tvectY.normalize();

    if (isMouseKeyDown(2) && !Zooming)
    {
        if (!Translating)
        {
            TranslateStart = MousePos;
            Translating = true;
        }
        else
        {
            translate += tvectX * ((TranslateStart.X - MousePos.X) * TranslateSpeed) +
                         tvectY * ((TranslateStart.Y - MousePos.Y) * TranslateSpeed);
        }
    }
    else if (Translating)
    {
        translate += tvectX * ((TranslateStart.X - MousePos.X) * TranslateSpeed) +
                     tvectY * ((TranslateStart.Y - MousePos.Y) * TranslateSpeed);
        OldTarget = translate;
        Translating = false;
    }

    // Rotation: the drag's travel turns the orbit about the vertical (x) and tilts it (y).
    if (isMouseKeyDown(0) && !Zooming)
    {
        if (!Rotating)
        {
            RotateStart = MousePos;
            Rotating = true;
            nRotX = RotX;
            nRotY = RotY;
        }
        else
        {
            nRotX += (RotateStart.X - MousePos.X) * RotateSpeed;
            nRotY += (RotateStart.Y - MousePos.Y) * RotateSpeed;
        }
    }
    else if (Rotating)
    {
        RotX += (RotateStart.X - MousePos.X) * RotateSpeed;
        RotY += (RotateStart.Y - MousePos.Y) * RotateSpeed;
        nRotX = RotX;
        nRotY = RotY;
        Rotating = false;
    }

    target = translate;
    Pos.set(nZoom + target.X, target.Y, target.Z);
    rotateXYBy(Pos, nRotY, target);
    rotateXZBy(Pos, -nRotX, target);

    // The up vector turns with the orbit, so the view does not flip when it passes over the top.
    core::vector3df up(0.0f, 1.0f, 0.0f);
    rotateXYBy(up, -nRotY, core::vector3df(0.0f, 0.0f, 0.0f));
    rotateXZBy(up, -nRotX + 180.0f, core::vector3df(0.0f, 0.0f, 0.0f));

    camera->setPosition(Pos);
    camera->setTarget(target);
    camera->setUpVector(up);
    LastCameraTarget = camera->getTarget();
}

ISceneNodeAnimator* CSceneNodeAnimatorCameraMaya::createClone()
{
    CSceneNodeAnimatorCameraMaya* clone =
        new (EMH_DEFAULT) CSceneNodeAnimatorCameraMaya(CursorControl, RotateSpeed, ZoomSpeed, TranslateSpeed);
    clone->CurrentZoom = CurrentZoom;
    return clone;
}

void CSceneNodeAnimatorCameraMaya::serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions*) const
{
    if (!out)
        return;
    out->addFloat("RotateSpeed", RotateSpeed);
    out->addFloat("ZoomSpeed", ZoomSpeed);
    out->addFloat("TranslateSpeed", TranslateSpeed);
    out->addFloat("Distance", CurrentZoom);
}

void CSceneNodeAnimatorCameraMaya::deserializeAttributes(io::IAttributes* in, io::SAttributeReadWriteOptions*)
{
    if (!in)
        return;
    RotateSpeed = in->getAttributeAsFloat("RotateSpeed");
    ZoomSpeed = in->getAttributeAsFloat("ZoomSpeed");
    TranslateSpeed = in->getAttributeAsFloat("TranslateSpeed");
    setDistance(in->getAttributeAsFloat("Distance"));
}

ESCENE_NODE_ANIMATOR_TYPE CSceneNodeAnimatorCameraMaya::getType() const
{
    return ESNAT_CAMERA_MAYA;
}

} // namespace scene
} // namespace irr
