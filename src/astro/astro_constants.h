#pragma once
// Astronomical and physical constants of the ephemeris, the baselines and the
// AU computation, each with its unit.

namespace ombra {

// Julian date of the epoch J2000.0, origin of all time arguments.
inline constexpr long double kJ2000 = 2451545.0L;
// Days in a Julian century.
inline constexpr long double kDaysPerJulianCentury = 36525.0L;

// Astronomical unit, km: turns the Sun's distance into kilometres.
inline constexpr long double kAUKm = 149597870.66L;
// Earth's equatorial radius, km: the sphere on which the baselines are chords.
inline constexpr long double kEarthRadiusKm = 6378.16L;
// Sun's radius, km.
inline constexpr long double kSunRadiusKm = 696000.0L;

// Arcseconds per radian, as the parallax angle uses it.
inline constexpr long double kArcsecPerRadian = 206264.8L;
inline constexpr long double kDegreesPerRadian = 57.295779513082320877L;
inline constexpr long double kRadiansPerDegree = 0.017453292519943295769L;
inline constexpr long double kFullCircle = 6.283185307179586477L;

// Kilometres per statute mile.
inline constexpr long double kKmPerMile = 1.609344L;

}  // namespace ombra
