// The photo picker of the online client's profile screen: class methods only. The platform's photo library offers
// one picture and answers at once, so starting the picker picks that picture (or cancels when it does not decode);
// the picked picture is scaled to 64 x 64 and handed on as PNG bytes.
#pragma once

#include "online/QMLPlatform.h"
#include "platform/CSurface.h"

class QMLiveUtil
{
public:
    QMLiveUtil() = delete;

    //! Starts the picker over view (the platform's picker needs no anchor, so a null view is accepted); false, with
    //! nothing changed, when the photo library is unavailable.
    static bool startPhotoLibraryPiker(void* view);
    //! The player picked picture: it goes to the waiting buffer and the callback.
    static void imagePickerControllerDidFinishPickingImage(irr::video::IImage* picture);
    //! The player cancelled: nothing is delivered.
    static void imagePickerControllerDidCancel();
    //! The picture drawn into a width x height canvas: each pixel the mean of the source pixels it covers.
    static platform::SPicture ResizeImage(irr::video::IImage* picture, int width, int height);
    //! The picture as PNG in a new array (delete[]) at *buffer, its size in *length; false, with nothing stored,
    //! when it does not encode.
    static bool UIImageToPNGBuffer(const platform::SPicture& picture, unsigned char** buffer, int* length);
};
