// Engine set-up and tear-down by the music-library manager.
#include "game/audio/VazSoundManager.h"

#include "sound/VazIphone.h"

namespace
{

void onPlayerState(int)
{
}

//! The screens ask each frame instead; the engine only has to exist.
void onNowPlaying()
{
    vaz::VazIphone::GetVazEngine();
}

void onLibrary()
{
}

} // namespace

VazSoundManager::~VazSoundManager()
{
    vaz::VazIphone::DestroyVazEngine();
}

void VazSoundManager::SetVazEngine(vaz::VazIphone* engine)
{
    m_pEngine = engine;
    if (!engine)
        return;
    engine->SetiPodPlayerStateChangedCallback(onPlayerState);
    engine->SetiPodPlayerNowPlayingChangedCallback(onNowPlaying);
    engine->SetiPodLibraryChangedCallback(onLibrary);
    engine->SetInterruptableGroup(2);
    engine->Set3DGeneralParameteri(2, 4);
    engine->Set3DGeneralParameterf(0, 2.0f);
    engine->Set3DGeneralParameterf(1, 1497.0f);
}

void VazSoundManager::Ipod_SetMainQueryType(int type)
{
    m_nMainQueryType = type;
    m_nSubQueryType = type >= 1 && type <= 4 ? type : 0;
}

void VazSoundManager::Ipod_SetSubQueryType(int /*index*/)
{
    // A list of entries turns into the songs of one of them.
    if (m_nSubQueryType >= 1 && m_nSubQueryType <= 3)
        m_nSubQueryType += 4;
}
