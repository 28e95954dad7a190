// The photo library of the profile screen: where the picked picture goes and whom to tell; the picker itself is
// QMLiveUtil.
#include "online/QMLPlatform.h"

#include "online/CQMLive.h"
#include "online/QMLiveUtil.h"

unsigned char** g_ppPicBuf = nullptr;
int* g_piPicLength = nullptr;
void (*g_EndCallBack)() = nullptr;

bool ShowPhotoLibrary(unsigned char** buffer, int* length, void (*done)())
{
    if (!buffer || !length)
        return false;
    g_ppPicBuf = buffer;
    g_piPicLength = length;
    g_EndCallBack = done;
    return QMLiveUtil::startPhotoLibraryPiker(g_pQMLiveInstance ? g_pQMLiveInstance->GetWindow() : nullptr);
}

void EndPhotoLibrary(irr::video::IImage* picture)
{
    // Whatever the outcome, the picker is over: nothing waits for a second delivery.
    unsigned char** buffer = g_ppPicBuf;
    int* length = g_piPicLength;
    void (*done)() = g_EndCallBack;
    g_ppPicBuf = nullptr;
    g_piPicLength = nullptr;
    g_EndCallBack = nullptr;
    if (!picture || !buffer || !length)
        return;
    if (QMLiveUtil::UIImageToPNGBuffer(QMLiveUtil::ResizeImage(picture, 64, 64), buffer, length) && done)
        done();
}

void MyEndPhotoLibrary()
{
    EndPhotoLibrary(nullptr);
}
