// The game's sound manager over the sound engine.
#include "game/audio/CVazManager.h"

#include "engine/os/Printer.h"
#include "game/audio/SoundFileNames.h"
#include "game/system/CNDSFile.h"
#include "game/system/GameAllocator.h"
#include "sound/VazIphone.h"

#include <cstdio>

CVazManager* CVazManager::m_pVaz = nullptr;

namespace
{

const unsigned kAllGroups = 0xffffffffu;
const float kDipFadeIn = 15.0f;
const int kMaxChannelEmitters = 10;

} // namespace

CVazManager::CVazManager()
{
    m_pVaz = this;
}

CVazManager::~CVazManager()
{
    clearMaps();
    m_channelEmitter = vaz::EmitterHandle();
    if (m_pVaz == this)
        m_pVaz = nullptr;
}

void CVazManager::clearMaps()
{
    m_soundEmitters.clear();
    m_soundRefs.clear();
    m_soundData.clear();
    m_musicEmitters.clear();
    m_musicData.clear();
    m_voiceEmitters.clear();
    m_voiceData.clear();
}

bool CVazManager::validId(int id)
{
    if (id >= 0 && id < SOUND_FILE_COUNT)
        return true;
    char line[64];
    std::snprintf(line, sizeof line, "sound: no sound id %d", id);
    irr::os::Printer::log(line, irr::ELL_WARNING);
    return false;
}

void CVazManager::Init()
{
    if (!m_bSoundOn)
        return;
    m_pEngine = vaz::VazIphone::GetVazEngine();
    if (m_pEngine)
        m_pEngine->Initialize();
    clearMaps();
}

vaz::DataHandle CVazManager::loadData(int id, int group)
{
    CNDSFile file;
    if (!file.Open(SOUND_FILE_NAMES[id]))
        return vaz::VazUtils::LoadDataSourceFromStreamBufferAutoDetectDecoderEx(nullptr, 0, group, vaz::VAZ_LOAD_AS_IS,
                                                                                nullptr);
    const long size = file.GetFileSize();
    unsigned char* buffer = size > 0 ? GAME_NEW unsigned char[static_cast<size_t>(size)] : nullptr;
    const long got = buffer ? file.Read(buffer, size) : 0;
    file.Close();
    vaz::DataHandle data = vaz::VazUtils::LoadDataSourceFromStreamBufferAutoDetectDecoderEx(
        reinterpret_cast<const char*>(buffer), static_cast<int>(got > 0 ? got : 0), group, vaz::VAZ_LOAD_AS_IS,
        nullptr);
    delete[] buffer;
    return data;
}

vaz::EmitterHandle CVazManager::loadWithEmitter(int id, std::map<int, vaz::DataHandle>& dataMap,
                                                std::map<int, vaz::EmitterHandle>& emitterMap, int dataGroup,
                                                int priority, int group, int buffers)
{
    if (!m_pEngine || !validId(id))
        return vaz::EmitterHandle();
    dataMap[id] = loadData(id, dataGroup);
    vaz::EmitterHandle& emitter = emitterMap[id];
    emitter = m_pEngine->CreateEmitter(dataMap[id], priority, buffers > 0 ? &buffers : nullptr);
    m_pEngine->SetGroup(emitter, group);
    return emitter;
}

vaz::EmitterHandle CVazManager::LoadSound(int id)
{
    return loadWithEmitter(id, m_soundData, m_soundEmitters, GROUP_SOUND, 2, GROUP_SOUND, 0);
}

vaz::DataHandle CVazManager::LoadSoundChannel(int id)
{
    if (!m_pEngine || !validId(id))
        return vaz::DataHandle();
    m_soundData[id] = loadData(id, GROUP_CHANNEL_DATA);
    return m_soundData[id];
}

vaz::EmitterHandle CVazManager::LoadMusic(int id)
{
    return loadWithEmitter(id, m_musicData, m_musicEmitters, GROUP_MUSIC, 1, GROUP_MUSIC, STREAM_BUFFERS);
}

vaz::EmitterHandle CVazManager::LoadVoice(int id)
{
    return loadWithEmitter(id, m_voiceData, m_voiceEmitters, GROUP_SOUND, 2, GROUP_SOUND, STREAM_BUFFERS);
}

void CVazManager::startDip(float fadeIn)
{
    m_nDipStep = 0;
    m_fDipFadeIn = fadeIn;
}

void CVazManager::FadeOutMusic(float fadeIn)
{
    startDip(fadeIn);
}

void CVazManager::PlaySound(int id, bool loop, float fadeIn)
{
    if (id == SOUND_BOSS_WIN)
        startDip(kDipFadeIn);
    if (!m_bSoundOn || !m_pEngine || !validId(id))
        return;
    if (!m_pEngine->IsValid(m_soundEmitters[id]))
        LoadSound(id);
    const vaz::EmitterHandle& emitter = m_soundEmitters[id];
    if (!m_pEngine->IsValid(emitter))
        return;
    m_pEngine->SetPlayCursor(emitter, 0.0f);
    m_pEngine->Play(emitter, loop, fadeIn);
}

void CVazManager::PlaySoundRef(int id, bool loop, float fadeIn)
{
    if (id == SOUND_BOSS_WIN)
        startDip(kDipFadeIn);
    if (!m_bSoundOn || !m_pEngine || !validId(id))
        return;
    if (!m_pEngine->IsValid(m_soundEmitters[id]))
        LoadSound(id);
    const vaz::EmitterHandle& emitter = m_soundEmitters[id];
    if (m_pEngine->IsValid(emitter))
    {
        m_pEngine->SetPlayCursor(emitter, 0.0f);
        m_pEngine->Play(emitter, loop, fadeIn);
    }
    ++m_soundRefs[id];
}

void CVazManager::StopSound(int id, bool unload, float fade)
{
    if (!m_pEngine || !validId(id))
        return;
    vaz::EmitterHandle& emitter = m_soundEmitters[id];
    if (m_pEngine->IsValid(emitter))
        m_pEngine->Stop(emitter, fade);
    if (unload)
    {
        emitter = vaz::EmitterHandle();
        m_soundData[id] = vaz::DataHandle();
    }
}

void CVazManager::StopSoundRef(int id, bool unload, float fade)
{
    if (!m_pEngine || !validId(id))
        return;
    int& count = m_soundRefs[id];
    if (--count < 0)
        count = 0;
    if (count > 0)
        return;
    StopSound(id, unload, fade);
}

vaz::EmitterHandle CVazManager::PlaySoundChannel(int id, bool loop, float fadeIn)
{
    if (!m_bSoundOn || !m_pEngine || !validId(id))
        return vaz::EmitterHandle();
    if (!m_pEngine->IsValid(m_soundData[id]))
        LoadSoundChannel(id);
    m_channelEmitter = m_pEngine->CreateEmitter(m_soundData[id], 2, nullptr);
    m_pEngine->SetAutoKillAfterDone(m_channelEmitter, true);
    m_pEngine->SetGroup(m_channelEmitter, GROUP_SOUND);
    m_pEngine->SetPlayCursor(m_channelEmitter, 0.0f);
    m_pEngine->Play(m_channelEmitter, loop, fadeIn);
    return m_channelEmitter;
}

void CVazManager::StopSoundChannel(int id, bool, float fade)
{
    if (!m_pEngine || !validId(id))
        return;
    vaz::EmitterHandle handles[kMaxChannelEmitters];
    const int count = m_pEngine->GetEmitterHandles(m_soundData[id], handles, kMaxChannelEmitters);
    for (int i = 0; i < count; ++i)
        m_pEngine->Stop(handles[i], fade);
}

int CVazManager::GetChannelEmitterCount(int id)
{
    if (!m_pEngine || !validId(id) || !m_pEngine->IsValid(m_soundData[id]))
        return 0;
    vaz::EmitterHandle handles[kMaxChannelEmitters];
    return m_pEngine->GetEmitterHandles(m_soundData[id], handles, kMaxChannelEmitters);
}

void CVazManager::ResumeSound(int id)
{
    if (!m_pEngine || !validId(id))
        return;
    vaz::EmitterHandle handles[kMaxChannelEmitters];
    const int count = m_pEngine->GetEmitterHandles(m_soundData[id], handles, kMaxChannelEmitters);
    for (int i = 0; i < count; ++i)
        m_pEngine->Resume(handles[i], 0.0f);
}

void CVazManager::StopEmitter(vaz::EmitterHandle& emitter, float fade)
{
    if (m_pEngine && m_pEngine->IsValid(emitter))
        m_pEngine->Stop(emitter, fade);
}

void CVazManager::PlayMusic(int id, bool loop, float fadeIn)
{
    if (!m_bSoundOn || !m_bMusicOn || !m_pEngine)
    {
        m_nCurMusic = id;
        return;
    }
    if (!validId(id))
        return;
    if (m_pEngine->IsValid(m_musicEmitters[id]) && m_pEngine->IsPlaying(m_musicEmitters[id]))
        return;
    if (id == SOUND_BOSS_WIN)
        startDip(kDipFadeIn);
    else
        StopMusic(m_nCurMusic, false, 0.0f);
    if (!m_pEngine->IsValid(m_musicEmitters[id]))
        LoadMusic(id);
    const vaz::EmitterHandle& emitter = m_musicEmitters[id];
    if (!m_pEngine->IsValid(emitter))
        return;
    m_pEngine->Play(emitter, loop, fadeIn);
    m_nCurMusic = id;
}

void CVazManager::PlayMusic(bool loop)
{
    PlayMusic(m_nCurMusic, loop, 0.0f);
}

void CVazManager::dropMusic(int id)
{
    if (id >= 0 && id < SOUND_FILE_COUNT)
    {
        m_musicEmitters[id] = vaz::EmitterHandle();
        m_musicData[id] = vaz::DataHandle();
    }
    m_nCurMusic = -1;
}

void CVazManager::StopMusic(int id, bool, float fade)
{
    if (!m_pEngine)
        return;
    if (id >= 0 && id < SOUND_FILE_COUNT && m_pEngine->IsValid(m_musicEmitters[id]))
    {
        // A paused track is resumed first so that it never stays paused behind a new one.
        m_pEngine->ResumeAllEmitters(MASK_MUSIC, 0.0f);
        ResumeSound(SOUND_DRAGON_LASER);
        m_pEngine->Stop(m_musicEmitters[id], fade);
    }
    dropMusic(m_nCurMusic);
}

void CVazManager::StopMusic()
{
    if (!m_pEngine)
    {
        // As PlayMusic without an engine keeps the id, stopping forgets it: a checkpoint then saves no music.
        m_nCurMusic = -1;
        return;
    }
    if (m_nCurMusic >= 0 && m_nCurMusic < SOUND_FILE_COUNT && m_pEngine->IsValid(m_musicEmitters[m_nCurMusic]))
        m_pEngine->Stop(m_musicEmitters[m_nCurMusic], 0.0f);
    dropMusic(m_nCurMusic);
}

void CVazManager::PauseCurMusic(float fade)
{
    if (m_pEngine && m_nCurMusic >= 0 && m_nCurMusic < SOUND_FILE_COUNT &&
        m_pEngine->IsValid(m_musicEmitters[m_nCurMusic]))
        m_pEngine->Pause(m_musicEmitters[m_nCurMusic], fade);
}

void CVazManager::ResumeCurMusic(float fade)
{
    if (m_pEngine && m_nCurMusic >= 0 && m_nCurMusic < SOUND_FILE_COUNT &&
        m_pEngine->IsValid(m_musicEmitters[m_nCurMusic]))
        m_pEngine->Resume(m_musicEmitters[m_nCurMusic], fade);
}

void CVazManager::PlayVoice(int id, bool loop)
{
    if (!m_bSoundOn || !m_pEngine || !validId(id))
        return;
    if (id == SOUND_BOSS_WIN)
        startDip(kDipFadeIn);
    StopVoice();
    if (!m_pEngine->IsValid(m_voiceEmitters[id]))
        LoadVoice(id);
    const vaz::EmitterHandle& emitter = m_voiceEmitters[id];
    if (!m_pEngine->IsValid(emitter))
        return;
    m_pEngine->SetPlayCursor(emitter, 0.0f);
    m_pEngine->Play(emitter, loop, 0.0f);
    m_nCurVoice = id;
}

void CVazManager::StopVoice()
{
    StopVoice(m_nCurVoice, false);
}

void CVazManager::StopVoice(int id, bool)
{
    if (!m_pEngine)
        return;
    if (id >= 0 && id < SOUND_FILE_COUNT)
    {
        vaz::EmitterHandle& emitter = m_voiceEmitters[id];
        if (m_pEngine->IsValid(emitter))
            m_pEngine->Stop(emitter, 0.0f);
        emitter = vaz::EmitterHandle();
        m_voiceData[id] = vaz::DataHandle();
    }
    m_nCurVoice = -1;
}

void CVazManager::forGroups(unsigned mask, void (vaz::VazEngine::*operation)(unsigned, float))
{
    if (m_pEngine)
        (m_pEngine->*operation)(mask, 0.0f);
}

void CVazManager::PauseSound()
{
    forGroups(MASK_SOUND, &vaz::VazEngine::PauseAllEmitters);
}

void CVazManager::ResumeSound()
{
    forGroups(MASK_SOUND, &vaz::VazEngine::ResumeAllEmitters);
}

void CVazManager::StopAllSound()
{
    forGroups(MASK_SOUND, &vaz::VazEngine::StopAllEmitters);
}

void CVazManager::StopAllAudio()
{
    forGroups(kAllGroups, &vaz::VazEngine::StopAllEmitters);
}

void CVazManager::PauseAll()
{
    m_bPaused = true;
    forGroups(kAllGroups, &vaz::VazEngine::PauseAllEmitters);
}

void CVazManager::UnpauseAll()
{
    m_bPaused = false;
    forGroups(kAllGroups, &vaz::VazEngine::ResumeAllEmitters);
}

void CVazManager::UnLoadSound(int, int)
{
    if (!m_pEngine)
        return;
    std::vector<int> ids;
    for (const auto& entry : m_soundEmitters)
        ids.push_back(entry.first);
    for (int id : ids)
        StopSound(id, true, 0.0f);
    m_pEngine->ReleaseDatasource(kAllGroups);
    clearMaps();
}

bool CVazManager::IsSoundPlaying(int id)
{
    if (!m_pEngine || !validId(id))
        return false;
    return !m_pEngine->IsDone(m_soundEmitters[id]);
}

bool CVazManager::IsVoicePlaying()
{
    if (!m_pEngine || m_nCurVoice < 0 || m_nCurVoice >= SOUND_FILE_COUNT)
        return false;
    return m_pEngine->IsPlaying(m_voiceEmitters[m_nCurVoice]);
}

void CVazManager::SetMasterVolume(float v)
{
    if (m_pEngine)
        m_pEngine->SetMasterGain(v * v, 0.0f);
}

void CVazManager::SetSoundVolume(float v)
{
    if (m_pEngine)
        m_pEngine->SetGroupGain(MASK_SOUND, v * v, 0.0f);
}

void CVazManager::SetMusicVolume(float v)
{
    if (m_pEngine)
        m_pEngine->SetGroupGain(MASK_MUSIC, v, 0.0f);
}

int CVazManager::GetMasterVolume()
{
    return m_pEngine ? static_cast<int>(m_pEngine->GetMasterGain() * 100.0f) : 0;
}

int CVazManager::GetMusicVolume()
{
    return m_pEngine ? static_cast<int>(m_pEngine->GetGroupGain(GROUP_MUSIC) * 100.0f) : 0;
}

float CVazManager::GetSoundGain()
{
    return m_pEngine ? m_pEngine->GetGroupGain(GROUP_SOUND) : 0.0f;
}

void CVazManager::Update(float)
{
    if (!m_bSoundOn || !m_pEngine)
        return;
    m_pEngine->Update(UPDATE_STEP);
    if (m_nDipStep < 0)
        return;
    const bool haveTrack =
        m_nCurMusic >= 0 && m_nCurMusic < SOUND_FILE_COUNT && m_pEngine->IsValid(m_musicEmitters[m_nCurMusic]);
    if (m_nDipStep <= 3)
    {
        if (haveTrack)
            m_pEngine->Pause(m_musicEmitters[m_nCurMusic], 0.0f);
        ++m_nDipStep;
    }
    else if (m_nDipStep == 4)
    {
        if (haveTrack)
            m_pEngine->Resume(m_musicEmitters[m_nCurMusic], m_fDipFadeIn);
        m_nDipStep = 5;
    }
    else
        m_nDipStep = -1;
}
