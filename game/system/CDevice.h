// The device facts: machine, firmware, locale, identifier, the accelerometer's filtered readings, tilt and shake.
#pragma once

#include "engine/core/irrTypes.h"

class IDeviceHost;

class CDevice
{
public:
    //! Size of each text buffer, terminator included; longer texts are cut.
    static constexpr int TEXT_SIZE = 255;

    //! host may be null (then the flip flag counts as 1, the system language is never applied and no frame mode is
    //! forwarded); it must outlive this object.
    explicit CDevice(IDeviceHost* host);

    void SetFirmware(const char* firmware);
    void SetLocaleIdentifier(const char* country);
    void SetUUID(const char* identifier);
    //! Stores the machine string, derives the frame class from it and forwards the frame mode it selects.
    void SetPlatform(const char* machine);
    //! Stores the system language and, while the settings let the system choose, makes it the game's language.
    void SetLanguage(const char* language);

    const char* GetFirmware() const { return m_firmware; }
    const char* GetPlatform() const { return m_machine; }
    const char* GetLocaleIdentifier() const { return m_country; }
    const char* GetUUID() const { return m_identifier; }
    const char* GetLanguage() const { return m_language; }

    //! 0 to 5 as the machine string chose it, then 2 or 1 once the level driver switched the frame mode.
    int GetFrameClass() const { return m_frameClass; }
    //! Written by the level driver's frame-mode switch.
    void SetFrameClass(int frameClass) { m_frameClass = frameClass; }
    //! The frame mode that the current frame class stands for: 1 (30 ms frames) for classes 2 and 5, else 0.
    int GetFrameMode() const;
    //! The language index that SetLanguage chose last (0 until it chose one).
    int GetLanguageIndex() const { return m_languageIndex; }
    //! Set when the system language was none of the game's languages.
    bool IsUnknownLanguage() const { return m_unknownLanguage; }

    //! One accelerometer reading, in g.
    void SetAccelerometer(double x, double y, double z);
    double GetRawX() const { return m_raw[0]; }
    double GetRawY() const { return m_raw[1]; }
    double GetRawZ() const { return m_raw[2]; }
    double GetFilteredX() const { return m_filtered[0]; }
    double GetFilteredY() const { return m_filtered[1]; }
    double GetFilteredZ() const { return m_filtered[2]; }
    //! The reading as the game steers with it: y negated while the flip flag is set.
    double GetGameX() const { return m_game[0]; }
    double GetGameY() const { return m_game[1]; }
    double GetGameZ() const { return m_game[2]; }

    //! Tilt angles in degrees from the last reading; the reading is clamped inside (-1, 1) first, in place.
    void CalculateAngle();
    float GetAngleX();
    float GetAngleY();
    float GetAngelXFrom120();
    double GetAngleZ() const { return m_angle[2]; }

    //! True when the last reading differs from the filtered one by more than 0.6 g, away from the last shake.
    bool IsShaked();
    double GetShakeMagnitude() const { return m_shakeMagnitude; }

private:
    static void CopyText(char* target, const char* source);

    int m_frameClass = 1;
    IDeviceHost* m_host;
    double m_filtered[3] = {0.0, 0.0, 0.0};
    double m_raw[3] = {0.0, 0.0, 0.0};
    double m_game[3] = {0.0, 0.0, 0.0};
    double m_angle[3] = {0.0, 0.0, 0.0};
    bool m_unknownLanguage = false;
    int m_languageIndex = 0;
    double m_shakeMagnitude = 0.0;
    irr::u32 m_lastShakeMs = 0;
    char m_firmware[TEXT_SIZE] = {};
    char m_machine[TEXT_SIZE] = {};
    char m_language[TEXT_SIZE] = {};
    char m_country[TEXT_SIZE] = {};
    char m_identifier[TEXT_SIZE] = {};
};
