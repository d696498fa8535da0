// Perturbed motion of a small body: the force model and Boost.Odeint.
#include "tools/small_body_integration.h"

#include <algorithm>
#include <array>
#include <boost/numeric/odeint.hpp>
#include <cmath>
#include <cstddef>
#include <vector>

#include <libnova/pluto.h>

#include "ephemeris/plan94_planets.h"

namespace {

namespace odeint = boost::numeric::odeint;

using State = std::array<double, 6>;

// The Sun's GM, k² of the Gaussian constant (AU³/day²), as in KeplerPosition.
constexpr double kSunGm = 0.01720209895 * 0.01720209895;

// A perturbing planet: its name and the Sun's mass over its own (IAU 1976
// system; the Earth with the Moon).
struct Perturber {
    const char* Name;
    double SunOverPlanet;
};
constexpr std::array<Perturber, 8> kPerturbers = {{{"Mercury", 6023600.0},
                                                   {"Venus", 408523.5},
                                                   {"Earth", 328900.5},
                                                   {"Mars", 3098710.0},
                                                   {"Jupiter", 1047.355},
                                                   {"Saturn", 3498.5},
                                                   {"Uranus", 22869.0},
                                                   {"Neptune", 19314.0}}};

// The standard model's g(r): its scale, reference distance (AU) and exponents.
constexpr double kGScale = 0.1112620426;
constexpr double kGDistanceAu = 2.808;
constexpr double kGM = 2.15;
constexpr double kGN = 5.093;
constexpr double kGK = 4.6142;

// The half-width of the central difference of StateOfElements (days).
constexpr double kVelocityHalfStepDays = 1e-3;

// Tolerances of the step-size control (AU and AU/day), and the first step (days).
constexpr double kAbsoluteTolerance = 1e-12;
constexpr double kRelativeTolerance = 1e-12;
constexpr double kFirstStepDays = 0.5;

// Pluto's fit: the step of its dates (days) and the Gauss-Newton iterations.
constexpr double kPlutoFitStepDays = 50;
constexpr int kPlutoFitIterations = 4;
constexpr double kRadiansPerDegree = 3.14159265358979323846 / 180;

double Length(double x, double y, double z)
{
    return std::sqrt(x * x + y * y + z * z);
}

double NonGravitationalG(double r)
{
    const double u = r / kGDistanceAu;
    return kGScale * std::pow(u, -kGM) * std::pow(1 + std::pow(u, kGN), -kGK);
}

class Forces {
public:
    explicit Forces(const NonGravitational& nonGrav) : nonGrav_(nonGrav) {}

    void operator()(const State& s, State& dsdt, double jd) const
    {
        const double r = Length(s[0], s[1], s[2]);
        const double sunTerm = -kSunGm / (r * r * r);
        double ax = sunTerm * s[0];
        double ay = sunTerm * s[1];
        double az = sunTerm * s[2];
        for (const Perturber& p : kPerturbers) {
            EclipticVector planet;
            Plan94Position(p.Name, jd, planet);
            const double gm = kSunGm / p.SunOverPlanet;
            const double dx = planet.X - s[0];
            const double dy = planet.Y - s[1];
            const double dz = planet.Z - s[2];
            const double d = Length(dx, dy, dz);
            const double rp = Length(planet.X, planet.Y, planet.Z);
            const double direct = gm / (d * d * d);
            const double indirect = gm / (rp * rp * rp);
            ax += direct * dx - indirect * planet.X;
            ay += direct * dy - indirect * planet.Y;
            az += direct * dz - indirect * planet.Z;
        }
        if (nonGrav_.A1 != 0 || nonGrav_.A2 != 0 || nonGrav_.A3 != 0) {
            AddNonGravitational(s, jd, r, ax, ay, az);
        }
        dsdt = {s[3], s[4], s[5], ax, ay, az};
    }

private:
    void AddNonGravitational(const State& s, double jd, double r, double& ax, double& ay,
                             double& az) const
    {
        double gDistance = r;
        if (nonGrav_.DelayDays != 0) {
            const OrbitalElements now =
                ElementsOfState({s[0], s[1], s[2]}, {s[3], s[4], s[5]}, jd);
            const EclipticVector then = KeplerPosition(now, jd - nonGrav_.DelayDays);
            gDistance = Length(then.X, then.Y, then.Z);
        }
        const double g = NonGravitationalG(gDistance);
        // Radial, normal (r × v) and transverse (normal × radial) unit vectors.
        const double rx = s[0] / r;
        const double ry = s[1] / r;
        const double rz = s[2] / r;
        double nx = s[1] * s[5] - s[2] * s[4];
        double ny = s[2] * s[3] - s[0] * s[5];
        double nz = s[0] * s[4] - s[1] * s[3];
        const double h = Length(nx, ny, nz);
        nx /= h;
        ny /= h;
        nz /= h;
        const double tx = ny * rz - nz * ry;
        const double ty = nz * rx - nx * rz;
        const double tz = nx * ry - ny * rx;
        ax += g * (nonGrav_.A1 * rx + nonGrav_.A2 * tx + nonGrav_.A3 * nx);
        ay += g * (nonGrav_.A1 * ry + nonGrav_.A2 * ty + nonGrav_.A3 * ny);
        az += g * (nonGrav_.A1 * rz + nonGrav_.A2 * tz + nonGrav_.A3 * nz);
    }

    NonGravitational nonGrav_;
};

BodyState StateOf(const State& s, double jd)
{
    return {jd, {s[0], s[1], s[2]}, {s[3], s[4], s[5]}};
}

// Integrates from the start to each of the dates in turn (all on one side of the
// start, in the order of motion away from it), appending the states.
void IntegrateTo(const BodyState& start, const Forces& forces, const std::vector<double>& dates,
                 std::vector<BodyState>& out)
{
    if (dates.empty()) return;
    std::vector<double> times;
    times.reserve(dates.size() + 1);
    times.push_back(start.Jd);
    times.insert(times.end(), dates.begin(), dates.end());
    State s = {start.R.X, start.R.Y, start.R.Z, start.V.X, start.V.Y, start.V.Z};
    const double direction = dates.front() >= start.Jd ? 1.0 : -1.0;
    auto stepper = odeint::make_dense_output(kAbsoluteTolerance, kRelativeTolerance,
                                             odeint::runge_kutta_dopri5<State>());
    std::size_t index = 0;
    odeint::integrate_times(stepper, forces, s, times.begin(), times.end(),
                            direction * kFirstStepDays,
                            [&](const State& x, double jd) {
                                if (index++ > 0) out.push_back(StateOf(x, jd));
                            });
}

// The misses of an integration from a start state from libnova's Pluto (x, y,
// z of each date in turn), every kPlutoFitStepDays over fromJd to toJd.
std::vector<double> PlutoMisses(const BodyState& start, double fromJd, double toJd)
{
    std::vector<double> misses;
    for (const BodyState& s : IntegrateSmallBody(start, {}, fromJd, toJd, kPlutoFitStepDays)) {
        const EclipticVector theirs = LibnovasPluto(s.Jd);
        misses.insert(misses.end(), {s.R.X - theirs.X, s.R.Y - theirs.Y, s.R.Z - theirs.Z});
    }
    return misses;
}

}  // namespace

BodyState StateOfElements(const OrbitalElements& elements, double jd)
{
    const EclipticVector r = KeplerPosition(elements, jd);
    const EclipticVector ahead = KeplerPosition(elements, jd + kVelocityHalfStepDays);
    const EclipticVector behind = KeplerPosition(elements, jd - kVelocityHalfStepDays);
    const double span = 2 * kVelocityHalfStepDays;
    return {jd,
            r,
            {(ahead.X - behind.X) / span, (ahead.Y - behind.Y) / span,
             (ahead.Z - behind.Z) / span}};
}

std::vector<BodyState> IntegrateSmallBody(const BodyState& start,
                                          const NonGravitational& nonGrav, double fromJd,
                                          double toJd, double stepDays)
{
    const Forces forces(nonGrav);
    std::vector<double> before;
    std::vector<double> after;
    const auto count = static_cast<long>(std::floor((toJd - fromJd) / stepDays));
    for (long k = 0; k <= count; ++k) {
        const double jd = fromJd + static_cast<double>(k) * stepDays;
        (jd < start.Jd ? before : after).push_back(jd);
    }
    std::vector<BodyState> backward;
    IntegrateTo(start, forces, std::vector<double>(before.rbegin(), before.rend()), backward);
    std::vector<BodyState> states(backward.rbegin(), backward.rend());
    // A grid date at the start itself is the start (the stepper needs a step).
    if (!after.empty() && after.front() == start.Jd) {
        states.push_back(start);
        after.erase(after.begin());
    }
    IntegrateTo(start, forces, after, states);
    return states;
}

EclipticVector LibnovasPluto(double jd)
{
    ln_helio_posn p{};
    ln_get_pluto_helio_coords(jd, &p);
    const double l = p.L * kRadiansPerDegree;
    const double b = p.B * kRadiansPerDegree;
    return {p.R * std::cos(b) * std::cos(l), p.R * std::cos(b) * std::sin(l), p.R * std::sin(b)};
}

BodyState FitToLibnovasPluto(const BodyState& guess, double fromJd, double toJd,
                             double* largestMissAu)
{
    constexpr int kUnknowns = 6;
    // Steps of the numerical derivatives: AU and AU/day.
    constexpr double kSteps[kUnknowns] = {1e-5, 1e-5, 1e-5, 1e-8, 1e-8, 1e-8};
    auto component = [](BodyState& s, int k) -> double& {
        double* const parts[kUnknowns] = {&s.R.X, &s.R.Y, &s.R.Z, &s.V.X, &s.V.Y, &s.V.Z};
        return *parts[k];
    };
    BodyState state = guess;
    for (int iteration = 0; iteration < kPlutoFitIterations; ++iteration) {
        const std::vector<double> misses = PlutoMisses(state, fromJd, toJd);
        std::vector<std::vector<double>> jacobian(kUnknowns);
        for (int k = 0; k < kUnknowns; ++k) {
            BodyState moved = state;
            component(moved, k) += kSteps[k];
            jacobian[k] = PlutoMisses(moved, fromJd, toJd);
            for (std::size_t i = 0; i < misses.size(); ++i) {
                jacobian[k][i] = (jacobian[k][i] - misses[i]) / kSteps[k];
            }
        }
        // The normal equations, solved by Gaussian elimination.
        double m[kUnknowns][kUnknowns + 1] = {};
        for (int a = 0; a < kUnknowns; ++a) {
            for (int b = 0; b < kUnknowns; ++b) {
                for (std::size_t i = 0; i < misses.size(); ++i) {
                    m[a][b] += jacobian[a][i] * jacobian[b][i];
                }
            }
            for (std::size_t i = 0; i < misses.size(); ++i) {
                m[a][kUnknowns] -= jacobian[a][i] * misses[i];
            }
        }
        for (int p = 0; p < kUnknowns; ++p) {
            for (int q = p + 1; q < kUnknowns; ++q) {
                const double f = m[q][p] / m[p][p];
                for (int c = p; c <= kUnknowns; ++c) m[q][c] -= f * m[p][c];
            }
        }
        double change[kUnknowns] = {};
        for (int p = kUnknowns - 1; p >= 0; --p) {
            double t = m[p][kUnknowns];
            for (int c = p + 1; c < kUnknowns; ++c) t -= m[p][c] * change[c];
            change[p] = t / m[p][p];
        }
        for (int k = 0; k < kUnknowns; ++k) component(state, k) += change[k];
    }
    double worst = 0;
    const std::vector<double> misses = PlutoMisses(state, fromJd, toJd);
    for (double miss : misses) worst = std::max(worst, std::fabs(miss));
    if (largestMissAu != nullptr) *largestMissAu = worst;
    return state;
}

