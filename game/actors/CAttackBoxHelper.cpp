// The attack-box helper.
#include "game/actors/CAttackBoxHelper.h"

#include <cmath>

int CAttackBoxHelper::FrameKey(int timeMs)
{
    // Adding 500 before the division rounds to the nearest frame: 49 ms gives 1970 / 1000 = 1, 50
    // ms gives 2000 / 1000 = 2. The 64-bit product keeps times above about 71 million ms from
    // overflowing.
    return static_cast<int>((static_cast<long long>(timeMs) * 30 + 500) / 1000);
}

int CAttackBoxHelper::FindEntry(const SAttackBoxTable& table, int frame)
{
    if (table.nCount <= 0 || !table.pPosition)
        return -1;
    if (table.pTime)
    {
        // The match is exact, so an entry with a fractional part is never found. A miss ends the
        // search here, without trying pFrames.
        for (int i = 0; i < table.nCount; ++i)
            if (table.pTime[i] == static_cast<float>(frame))
                return i;
        return -1;
    }
    if (table.pFrames)
    {
        for (int j = 0; j < table.nCount; ++j)
            if (table.pFrames[j] == frame)
                return j;
        return -1;
    }
    return frame >= 0 && frame < table.nCount ? frame : -1;
}

bool CAttackBoxHelper::GetAttackBox(const SAttackBoxTable& table, int timeMs, int angleY,
                                    const irr::core::vector3df& pos, irr::core::aabbox3df& out)
{
    const int i = FindEntry(table, FrameKey(timeMs));
    if (i < 0)
        return false;
    const float* c = table.pPosition + 3 * i;
    const float* s = table.pScale ? table.pScale + 3 * i : nullptr;
    float lo[3], hi[3];
    for (int a = 0; a < 3; ++a)
    {
        if (table.pBounding)
        {
            const float f = s ? s[a] : 1.0f;
            lo[a] = c[a] + table.pBounding[a] * f;
            hi[a] = c[a] + table.pBounding[3 + a] * f;
        }
        else
        {
            // With fK 50 and a scale of 2, half is 100, so a centre at 10 spans -90 to 110.
            const float half = table.fK * (s ? s[a] : 1.0f);
            lo[a] = c[a] - half;
            hi[a] = c[a] + half;
        }
    }
    double degrees = 0.0;
    // The added 0x8000 is a half turn: angleY 0 gives 180 degrees, which carries a centre at z 100
    // to z -100, and 0x4000 gives 270.
    if (table.bTurnWithFacing)
        degrees = static_cast<double>(angleY + 0x8000) * 360.0 / 65536.0;
    // The entry's turn comes first, in the facing's sense; turning the four corners once by the sum bounds the
    // turned box as tightly as turning them twice would.
    if (table.pRotate)
        degrees += static_cast<double>(table.pRotate[4 * i + 3]);
    const double r = degrees * 3.14159265358979323846 / 180.0;
    const double co = std::cos(r), si = std::sin(r);
    double minX = 0.0, maxX = 0.0, minZ = 0.0, maxZ = 0.0;
    // Bit 0 of k picks the x side and bit 1 the z side. The corners are still relative to the
    // actor, so the turn swings the whole box around the actor, not around its own centre. Corner
    // 0 seeds the limits, otherwise their initial zeros would stretch a box that lies away from
    // the origin.
    for (int k = 0; k < 4; ++k)
    {
        const double x = (k & 1) ? hi[0] : lo[0];
        const double z = (k & 2) ? hi[2] : lo[2];
        const double tx = x * co - z * si;
        const double tz = x * si + z * co;
        if (k == 0 || tx < minX)
            minX = tx;
        if (k == 0 || tx > maxX)
            maxX = tx;
        if (k == 0 || tz < minZ)
            minZ = tz;
        if (k == 0 || tz > maxZ)
            maxZ = tz;
    }
    // X and Z were ordered by the corner loop, but Y was not turned, and a negative scale can
    // leave lo[1] above hi[1], hence fmin and fmax.
    out.MinEdge.set(static_cast<float>(minX) + pos.X, std::fmin(lo[1], hi[1]) + pos.Y,
                    static_cast<float>(minZ) + pos.Z);
    out.MaxEdge.set(static_cast<float>(maxX) + pos.X, std::fmax(lo[1], hi[1]) + pos.Y,
                    static_cast<float>(maxZ) + pos.Z);
    return true;
}
