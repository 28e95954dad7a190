// The device facts.
#include "game/system/CDevice.h"

#include "engine/os/Timer.h"
#include "game/system/IDeviceHost.h"

#include <cmath>
#include <cstring>

namespace
{
// The languages the game carries, by language index; the first code found anywhere in the system text wins.
const char* const LANGUAGE_CODES[] = {"en", "fr", "de", "it", "es", "ko", "ja", "zh"};
const int LANGUAGE_COUNT = 8;

// Readings are kept inside (-1, 1) so acos stays finite; the bound is the single-precision 0.999999.
const double READING_LIMIT = static_cast<double>(0.999999f);
const double TWO_PI = static_cast<double>(6.2831855f);

const double FILTER_KEEP = 0.9;
const double FILTER_TAKE = 0.1;
const double SHAKE_THRESHOLD = 0.6;
const irr::u32 SHAKE_INTERVAL_MS = 400;

// Frame classes that run 30 ms frames: the newer phones and the tablet.
const int CLASS_FAST_PHONE = 2;
const int CLASS_TABLET = 5;

// The character at pos, or 0 when the text is shorter: a short machine string never reads past its end.
char CharAt(const char* text, size_t pos)
{
    return pos < std::strlen(text) ? text[pos] : '\0';
}

int FrameClassFromMachine(const char* machine)
{
    if (std::strstr(machine, "iPhone"))
    {
        if (CharAt(machine, 6) > '1')
            return 2;
        if (CharAt(machine, 8) > '1')
            return 1;
        return 0;
    }
    if (std::strstr(machine, "iPod"))
        return CharAt(machine, 4) > '1' ? 4 : 3;
    if (std::strstr(machine, "iPad"))
        return 5;
    return 1;
}
} // namespace

CDevice::CDevice(IDeviceHost* host) : m_host(host) {}

void CDevice::CopyText(char* target, const char* source)
{
    if (!source)
        source = "";
    std::strncpy(target, source, TEXT_SIZE - 1);
    target[TEXT_SIZE - 1] = '\0';
}

void CDevice::SetFirmware(const char* firmware)
{
    CopyText(m_firmware, firmware);
}

void CDevice::SetLocaleIdentifier(const char* country)
{
    CopyText(m_country, country);
}

void CDevice::SetUUID(const char* identifier)
{
    CopyText(m_identifier, identifier);
}

void CDevice::SetPlatform(const char* machine)
{
    CopyText(m_machine, machine);
    m_frameClass = FrameClassFromMachine(m_machine);
    // The level driver owns the frame mode; it sets the frame period and writes the frame class back (2 or 1).
    if (m_host)
        m_host->ApplyFrameMode(GetFrameMode());
}

int CDevice::GetFrameMode() const
{
    return (m_frameClass == CLASS_FAST_PHONE || m_frameClass == CLASS_TABLET) ? 1 : 0;
}

void CDevice::SetLanguage(const char* language)
{
    CopyText(m_language, language);
    // Once the player picked a language, or the system's was recognised, the system no longer decides.
    if (!m_host || m_host->GetLanguageFollowsSystem() == 0)
        return;

    int index = -1;
    for (int i = 0; i < LANGUAGE_COUNT && index < 0; ++i)
    {
        if (std::strstr(m_language, LANGUAGE_CODES[i]))
            index = i;
    }
    m_unknownLanguage = index < 0;
    m_languageIndex = m_unknownLanguage ? 0 : index;
    // An unknown language keeps the setting on, so the next start asks again.
    if (!m_unknownLanguage)
        m_host->SetLanguageFollowsSystem(0);
    m_host->ApplyLanguage(m_languageIndex);
}

void CDevice::SetAccelerometer(double x, double y, double z)
{
    const double reading[3] = {x, y, z};
    const bool flipped = !m_host || m_host->GetFlipFlag() != 0;
    for (int i = 0; i < 3; ++i)
    {
        m_raw[i] = reading[i];
        m_game[i] = reading[i];
        m_filtered[i] = m_filtered[i] * FILTER_KEEP + reading[i] * FILTER_TAKE;
    }
    if (flipped)
        m_game[1] = -y;
}

void CDevice::CalculateAngle()
{
    for (int i = 0; i < 3; ++i)
    {
        if (m_raw[i] > READING_LIMIT)
            m_raw[i] = READING_LIMIT;
        else if (m_raw[i] < -READING_LIMIT)
            m_raw[i] = -READING_LIMIT;
        m_angle[i] = std::acos(m_raw[i]) * 360.0 / TWO_PI;
    }
    // The angles are measured for the flipped screen; the other landscape orientation mirrors them.
    const bool flipped = !m_host || m_host->GetFlipFlag() != 0;
    if (!flipped)
    {
        m_angle[0] = 180.0 - m_angle[0];
        m_angle[1] = 180.0 - m_angle[1];
    }
}

float CDevice::GetAngleX()
{
    CalculateAngle();
    return static_cast<float>(m_angle[0]);
}

float CDevice::GetAngleY()
{
    CalculateAngle();
    return static_cast<float>(m_angle[1]);
}

float CDevice::GetAngelXFrom120()
{
    CalculateAngle();
    return static_cast<float>(m_angle[0] - 140.0);
}

bool CDevice::IsShaked()
{
    double sum = 0.0;
    for (int i = 0; i < 3; ++i)
    {
        const double change = m_raw[i] - m_filtered[i];
        sum += change * change;
    }
    m_shakeMagnitude = std::sqrt(sum);
    const irr::u32 now = irr::os::Timer::getRealTime();
    return m_shakeMagnitude > SHAKE_THRESHOLD && now - m_lastShakeMs > SHAKE_INTERVAL_MS;
}
