// What the online client asks of the platform: its folders, the device's country and identifier, the millisecond
// clock, the landscape side, the busy indicator and opening links.
#pragma once

#include <string>

namespace irr
{
namespace video
{
class IImage;
} // namespace video
} // namespace irr

extern bool qml_isLandscapeRight;
extern int qml_originalOrientation;
extern char qml_country[3];
extern char g_qmlResourcePath[512];
extern char g_qmlSavePath[512];

//! Landscape side 0 (status bar 3) or 1 (status bar 4).
void qmlSetOrientation(int landscapeRight);
void setStatusBarOrientation();
void resetStatusBarOrientation();
//! The status-bar orientation last set (3 or 4; the original one after a reset).
int qmlStatusBarOrientation();

//! qml_country = the device's two-letter country code, US when it has none.
void checkLocal();
//! Both folders from the process's paths, each with a trailing "/".
void InitMacPathForQML();
//! out (512 bytes) = Documents folder + name, cut to fit.
void QMLGetSaveFilePath(char* out, const char* name);
//! out (512 bytes) = resource folder + name, cut to fit.
void QMLGetConfigFilePath(char* out, const char* name);
//! out (64 bytes) = the device's identifier text.
void QMLGetUDID(char* out);

//! (seconds mod 65536) * 1000 + milliseconds of the platform clock: wraps every 65,536 s.
unsigned QMLGetMSTime();
//! Milliseconds from start to now on that wrapping clock (both from QMLGetMSTime), right across a wrap.
unsigned QMLElapsedMs(unsigned now, unsigned start);

//! Asks the platform to open url; this system logs it and keeps it for whoever asks.
void QMLGoToLink(const char* url);
//! The last url QMLGoToLink was given.
const std::string& QMLLastLink();
void changeIconBadgeNumber(int number);

//! Shows or hides the busy indicator; while it shows, touches are dropped.
void DisplayIndicator(void* view, bool show);
bool QMLIndicatorShown();

//! Decodes PNG or JPEG bytes into a new RGBA texture on a square canvas of a power-of-two side (64 at least) given
//! in width and height; the picture fills the canvas rows side - h .. side - 1 top down, its left column on column 0.
//! 0 when the bytes do not decode or a side is over 1024 (logged).
unsigned GenTextureFromPNGBuf(char* data, int length, int& width, int& height);

//! PNG or JPEG bytes as an engine picture (drop it when done), or null.
irr::video::IImage* QMLDecodePicture(const char* data, int length);

//! Opens the photo library: the picked picture arrives in *buffer (a new array, delete[]) as a 64 x 64 PNG with its
//! size in *length, and done() is called. False, with nothing delivered, when the library is unavailable; a picture
//! that does not decode is delivered as nothing, like a cancel (logged).
bool ShowPhotoLibrary(unsigned char** buffer, int* length, void (*done)());
//! Closes the photo library if it is open, delivering nothing (this system's library answers at once, so it never
//! stays open).
void MyEndPhotoLibrary();
//! Ends the picker: a picture is scaled to 64 x 64 and delivered as PNG to the waiting buffer, then the callback
//! runs; null delivers nothing.
void EndPhotoLibrary(irr::video::IImage* picture);
