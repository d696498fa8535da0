#pragma once
// The numbers that more than one part of the program needs, each named once
// with its unit. Extended precision (long double), as the formulas use them.

// π, and the degree–radian conversions (radians per degree, degrees per radian).
inline constexpr long double kPi = 3.1415926535897932385L;
inline constexpr long double kRadiansPerDegree = 0.017453292519943295769L;
inline constexpr long double kDegreesPerRadian = 57.295779513082320877L;

// A full turn and a half turn, degrees.
inline constexpr long double kFullTurnDeg = 360.0L;
inline constexpr long double kHalfTurnDeg = 180.0L;

// Days per Julian year.
inline constexpr long double kDaysPerJulianYear = 365.25L;
