// A bounded little-endian cursor over a collision file held whole in memory: a read past the end fails and
// leaves the cursor failed, so a damaged count can never reach outside the data.
#pragma once

#include <cstddef>
#include <cstdint>

class CPhysicsFileCursor
{
public:
    CPhysicsFileCursor(const uint8_t* data, size_t size) : m_pData(data), m_nSize(size) {}

    //! False (and the cursor failed) when fewer than two bytes remain.
    bool ReadS16(int& value)
    {
        if (!Has(2))
            return false;
        value = static_cast<int16_t>(static_cast<uint16_t>(m_pData[m_nPos] | (m_pData[m_nPos + 1] << 8)));
        m_nPos += 2;
        return true;
    }
    bool ReadU16(int& value)
    {
        if (!Has(2))
            return false;
        value = m_pData[m_nPos] | (m_pData[m_nPos + 1] << 8);
        m_nPos += 2;
        return true;
    }
    bool ReadU8(int& value)
    {
        if (!Has(1))
            return false;
        value = m_pData[m_nPos++];
        return true;
    }
    //! At least bytes remain (checked before a count decides an allocation); marks the cursor failed otherwise.
    bool Has(size_t bytes)
    {
        if (m_bFailed || m_nSize - m_nPos < bytes)
        {
            m_bFailed = true;
            return false;
        }
        return true;
    }
    bool Failed() const { return m_bFailed; }
    size_t Position() const { return m_nPos; }

private:
    const uint8_t* m_pData;
    size_t m_nSize;
    size_t m_nPos = 0;
    bool m_bFailed = false;
};
