// The eight planets through ERFA's eraPlan94, turned into the ecliptic of J2000.0.
#include "ephemeris/plan94_planets.h"

#include <erfa.h>

#include <array>
#include <cmath>
#include <cstddef>

namespace {

constexpr double kJ2000 = 2451545.0;

// The planets in plan94's numbering (1 Mercury … 8 Neptune; 3 is the
// Earth-Moon barycentre).
constexpr std::array<const char*, 8> kNames = {"Mercury", "Venus",  "Earth",  "Mars",
                                               "Jupiter", "Saturn", "Uranus", "Neptune"};
constexpr int kEarth = 3;

// The Moon's share of the Earth-Moon barycentre: 1 / (1 + Earth/Moon mass
// ratio), the ratio of the IAU 2009 system.
constexpr double kMoonShare = 1.0 / (1.0 + 81.30056907);

int Plan94Number(const std::string& name)
{
    for (std::size_t i = 0; i < kNames.size(); ++i) {
        if (name == kNames[i]) return static_cast<int>(i) + 1;
    }
    return 0;
}

// From the J2000.0 equator to the J2000.0 ecliptic: a turn about x by the
// obliquity. Its cosine and sine are worked out once.
struct EquatorToEcliptic {
    double Cos;
    double Sin;
};

const EquatorToEcliptic& Rotation()
{
    static const EquatorToEcliptic rotation = [] {
        const double obliquity = eraObl06(kJ2000, 0);
        return EquatorToEcliptic{std::cos(obliquity), std::sin(obliquity)};
    }();
    return rotation;
}

EclipticVector ToEcliptic(const double v[3])
{
    const EquatorToEcliptic& r = Rotation();
    return {v[0], r.Cos * v[1] + r.Sin * v[2], -r.Sin * v[1] + r.Cos * v[2]};
}

}  // namespace

bool Plan94Position(const std::string& planet, double jd, EclipticVector& position)
{
    const int number = Plan94Number(planet);
    if (number == 0 || std::fabs(jd - kJ2000) > kPlan94ReachDays) return false;
    double pv[2][3];
    if (eraPlan94(jd, 0, number, pv) != 0) return false;
    if (number == kEarth) {
        double moon[2][3];
        eraMoon98(jd, 0, moon);
        for (int k = 0; k < 3; ++k) pv[0][k] -= kMoonShare * moon[0][k];
    }
    position = ToEcliptic(pv[0]);
    return true;
}
