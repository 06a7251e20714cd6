/*
 * Gives the Sun's geocentric ecliptic longitude and distance from one 50-row periodic table.
 * SunLongitude sums the table's l column as sines, and SunRadius sums its r column as cosines,
 * over the same phase and frequency. SunTheory::Geocentric combines the two into a place with
 * latitude zero. An apparent place changes only the longitude, by adding the nutation and an
 * aberration term. PlanetTheory calls both free functions to get the Earth-to-Sun vector, using a
 * geometric SunTheory.
 */
#include "astro/sun_theory.h"

#include <array>
#include <cmath>

#include "astro/date_time.h"

namespace ombra {
namespace {

// One row serves both coordinates through a shared phase and frequency. Row 8 has l = 0 and so
// adds nothing to the longitude.
struct SunTerm {
  float l;      // longitude amplitude, 1e-7 rad
  float r;      // radius amplitude, 1e-7 AU; 0 where the row has no radius term
  float alpha;  // phase, rad
  double nu;    // frequency, rad per 10000 Julian years
};

// Bretagnon and Simon (1986), the Sun's periodic terms: longitude
// l sin(alpha + nu U), radius r cos(alpha + nu U).
// clang-format off
constexpr std::array<SunTerm, 50> kSunTerms = {{
    {403406.0f,      0.0f, 4.721964f,     1.621043},  // 1
    {195207.0f, -97597.0f, 5.937458f, 62830.348067},  // 2
    {119433.0f, -59715.0f, 1.115589f, 62830.821524},  // 3
    {112392.0f, -56188.0f, 5.781616f, 62829.634302},  // 4
    {3891.0f,    -1556.0f,   5.5474f,  125660.5691},  // 5
    {2819.0f,    -1126.0f,    1.512f,  125660.9845},  // 6
    {1721.0f,     -861.0f,   4.1897f,   62832.4766},  // 7
    {0.0f,         941.0f,    1.163f,        0.813},  // 8
    {660.0f,      -264.0f,    5.415f,    125659.31},  // 9
    {350.0f,      -163.0f,    4.315f,     57533.85},  // 10
    {334.0f,         0.0f,    4.553f,      -33.931},  // 11
    {314.0f,       309.0f,    5.198f,   777137.715},  // 12
    {268.0f,      -158.0f,    5.989f,    78604.191},  // 13
    {242.0f,         0.0f,    2.911f,        5.412},  // 14
    {234.0f,       -54.0f,    1.423f,    39302.098},  // 15
    {158.0f,         0.0f,    0.061f,      -34.861},  // 16
    {132.0f,       -93.0f,    2.317f,   115067.698},  // 17
    {129.0f,       -20.0f,    3.193f,    15774.337},  // 18
    {114.0f,         0.0f,    2.828f,      5296.67},  // 19
    {99.0f,        -47.0f,     0.52f,     58849.27},  // 20
    {93.0f,          0.0f,     4.65f,      5296.11},  // 21
    {86.0f,          0.0f,     4.35f,      -3980.7},  // 22
    {78.0f,        -33.0f,     2.75f,     52237.69},  // 23
    {72.0f,        -32.0f,      4.5f,     55076.47},  // 24
    {68.0f,          0.0f,     3.23f,       261.08},  // 25
    {64.0f,        -10.0f,     1.22f,     15773.85},  // 26
    {46.0f,        -16.0f,     0.14f,    188491.03},  // 27
    {38.0f,          0.0f,     3.44f,     -7756.55},  // 28
    {37.0f,          0.0f,     4.37f,       264.89},  // 29
    {32.0f,        -24.0f,     1.14f,    117906.27},  // 30
    {29.0f,        -13.0f,     2.84f,     55075.75},  // 31
    {28.0f,          0.0f,     5.96f,     -7961.39},  // 32
    {27.0f,         -9.0f,     5.09f,    188489.81},  // 33
    {27.0f,          0.0f,     1.72f,      2132.19},  // 34
    {25.0f,        -17.0f,     2.56f,    109771.03},  // 35
    {24.0f,        -11.0f,     1.92f,     54868.56},  // 36
    {21.0f,          0.0f,     0.09f,     25443.93},  // 37
    {21.0f,         31.0f,     5.98f,    -55731.43},  // 38
    {20.0f,        -10.0f,     4.03f,     60697.74},  // 39
    {18.0f,          0.0f,     4.27f,      2132.79},  // 40
    {17.0f,        -12.0f,     0.79f,    109771.63},  // 41
    {14.0f,          0.0f,     4.24f,     -7752.82},  // 42
    {13.0f,         -5.0f,     2.01f,    188491.91},  // 43
    {13.0f,          0.0f,     2.65f,       207.81},  // 44
    {13.0f,          0.0f,     4.98f,     29424.63},  // 45
    {12.0f,          0.0f,     0.93f,        -7.99},  // 46
    {10.0f,          0.0f,     2.21f,     46941.14},  // 47
    {10.0f,          0.0f,     3.59f,       -68.29},  // 48
    {10.0f,          0.0f,      1.5f,     21463.25},  // 49
    {10.0f,         -9.0f,     2.55f,     157208.4},  // 50
}};
// clang-format on

}  // namespace

// The latitude is set to exactly zero. *this is passed so that this object's Kind decides whether
// the apparent corrections apply. The distance is the same for every Kind.
GeocentricPlace SunTheory::Geocentric(long double jde) const {
  GeocentricPlace place{};
  SetCoordHeader(place.Ecliptic, Kind(), jde);
  place.Ecliptic.AngleA = 0;
  place.Ecliptic.AngleB = SunLongitude(*this, jde);
  place.Distance = SunRadius(jde);
  return place;
}

// At U = 0 the mean part is 4.9353929 rad, and the table then adds sum * 1e-7. The apparent
// correction is -993e-7 rad plus a cosine of 17e-7 rad amplitude, together with the nutation in
// longitude. The reduction to [0, 2 pi) comes after those corrections, so the apparent longitude
// is also in range.
long double SunLongitude(const SunTheory& sun, long double jde) {
  const long double u = JulianTenMillennia(jde);
  long double sum = 0;
  for (const SunTerm& t : kSunTerms) sum += t.l * std::sin(t.alpha + t.nu * u);
  long double longitude = 4.9353929L + 62833.196168L * u + sum * 1e-7L;
  if (sun.Kind() == CoordKind::Apparent)
    longitude += NutationLongitude(jde) + (-993 + 17 * std::cos(3.10L + 62830.14L * u)) * 1e-7L;
  return ReduceToCircle(longitude);
}

// Rows with r == 0 are skipped; they would add zero anyway. The result is 1.0001026 AU plus the
// summed terms times 1e-7 AU.
long double SunRadius(long double jde) {
  const long double u = JulianTenMillennia(jde);
  long double sum = 0;
  for (const SunTerm& t : kSunTerms)
    if (t.r != 0) sum += t.r * std::cos(t.alpha + t.nu * u);
  return 1.0001026L + sum * 1e-7L;
}

}  // namespace ombra
