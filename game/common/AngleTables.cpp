// The angle tables, computed at compile time so that no start-up order can see them empty.
#include "game/common/AngleTables.h"

namespace
{
constexpr double PI = 3.14159265358979323846;

// Taylor series, used only on [0, pi/4] where 30 terms are far below double precision.
constexpr double SeriesSin(double x)
{
    double term = x;
    double sum = x;
    for (int n = 1; n < 30; ++n)
    {
        term *= -x * x / ((2.0 * n) * (2.0 * n + 1.0));
        sum += term;
    }
    return sum;
}

constexpr double SeriesCos(double x)
{
    double term = 1.0;
    double sum = 1.0;
    for (int n = 1; n < 30; ++n)
    {
        term *= -x * x / ((2.0 * n - 1.0) * (2.0 * n));
        sum += term;
    }
    return sum;
}

// atan on [0, tan(pi/8)]: the series converges quickly there.
constexpr double SeriesAtan(double x)
{
    double power = x;
    double sum = x;
    for (int n = 1; n < 60; ++n)
    {
        power *= -x * x;
        sum += power / (2.0 * n + 1.0);
    }
    return sum;
}

constexpr double TAN_PI_8 = 0.41421356237309504880;

// atan on [0, 1], folded onto the small range with atan(x) = pi/4 - atan((1 - x) / (1 + x)).
constexpr double FoldedAtan(double x)
{
    return x <= TAN_PI_8 ? SeriesAtan(x) : PI / 4.0 - SeriesAtan((1.0 - x) / (1.0 + x));
}

// The first quarter is computed directly (sine up to an eighth of a turn, cosine of the remainder after it, so the
// quarter itself is exactly 4096); the other three quarters follow by symmetry.
constexpr std::array<irr::s16, 4096> MakeSinTable()
{
    std::array<irr::s16, 4096> table{};
    for (int i = 0; i <= 1024; ++i)
    {
        const double value = i <= 512 ? SeriesSin(2.0 * PI * i / 4096.0) : SeriesCos(2.0 * PI * (1024 - i) / 4096.0);
        const irr::s16 entry = static_cast<irr::s16>(value * 4096.0);
        table[i] = entry;
        table[2048 - i] = entry;
        table[(2048 + i) % 4096] = static_cast<irr::s16>(-entry);
        table[(4096 - i) % 4096] = static_cast<irr::s16>(-entry);
    }
    return table;
}

constexpr std::array<irr::u8, 513> MakeAtanTable()
{
    std::array<irr::u8, 513> table{};
    for (int i = 0; i < 512; ++i)
        table[i] = static_cast<irr::u8>(FoldedAtan(i / 512.0) * 2048.0 / (2.0 * PI));
    table[512] = 255;
    return table;
}
} // namespace

constexpr std::array<irr::s16, 4096> TSIN = MakeSinTable();
constexpr std::array<irr::u8, 513> AtanTab = MakeAtanTable();
