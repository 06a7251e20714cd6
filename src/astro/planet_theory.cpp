/*
 * Computes the places of Mercury or Venus. The constructor binds a PlanetData: Venus for
 * Planet::Venus, Mercury for any other value. Heliocentric adds to each coordinate's mean part
 * 1e-7 times the sum of its periodic terms, all evaluated at U, the time in units of 10000 Julian
 * years from J2000.0. Geocentric takes that heliocentric vector, adds the geometric Sun vector
 * from sun_theory at the same jde, and turns the sum into ecliptic angles. For an apparent place
 * it then adds the planet's correction series and the nutation in longitude. The only state is a
 * reference to a constant, static table.
 */
#include "astro/planet_theory.h"

#include <array>
#include <cmath>
#include <span>

#include "astro/date_time.h"
#include "astro/polynomial.h"
#include "astro/sun_theory.h"

namespace ombra {

// What tells one planet from the other: its size, its periodic tables, and
// its mean parts and aberration series as functions of U.
struct PlanetData {
  // One periodic term, A sin(phi + nu U) or A cos(phi + nu U). A is a float in units of 1e-7, and
  // callers apply the 1e-7 after summing. nu is a double because it reaches about 1.8e6 rad per
  // unit of U and multiplies U directly.
  struct Term {
    float A;    // amplitude, 1e-7 rad or AU
    float phi;  // phase, rad
    double nu;  // frequency, rad per 10000 Julian years
  };
  // Returned unchanged by RadiusAt1AU.
  float radius_at_1au_arcsec;
  // Views of the constexpr arrays below. L and B are summed as sines and R as cosines. An empty
  // span adds nothing to its coordinate.
  std::span<const Term> L, B, R;
  // These function pointers let one PlanetData type hold both planets' own mean expressions, with
  // no virtual dispatch. Every one takes U. The mean parts give radians or AU. The two correction
  // functions are used only by Geocentric, and only for an apparent place.
  long double (*MeanLongitude)(long double u);
  long double (*MeanLatitude)(long double u);
  long double (*MeanRadius)(long double u);
  long double (*LongitudeCorrection)(long double u);
  long double (*LatitudeCorrection)(long double u);
};

namespace {

using PeriodicTerm = PlanetData::Term;

// ---- Mercury (Bretagnon and Simon 1986) ----

// Longitude terms, sine.
// clang-format off
constexpr std::array<PeriodicTerm, 25> kMercuryL = {{
    {510728.0f,  6.0967f, 521757.52364},  // 1
    {404847.0f, 4.72189f,      1.62027},  // 2
    {91048.0f,   2.8946f,  782636.2744},  // 3
    {30594.0f,   4.1535f,   521758.627},  // 4
    {15769.0f,   5.8003f,  1043515.073},  // 5
    {13726.0f,   0.4656f,   521756.957},  // 6
    {11582.0f,   1.0266f,  782637.2016},  // 7
    {7633.0f,     3.517f,   521759.335},  // 8
    {5247.0f,     0.418f,   782638.007},  // 9
    {4001.0f,     3.993f,  1043516.352},  // 10
    {3299.0f,     2.791f,   1304393.68},  // 11
    {3212.0f,     0.209f,  1043514.724},  // 12
    {1690.0f,     2.067f,  1304394.627},  // 13
    {1482.0f,     6.174f,  1304395.168},  // 14
    {1233.0f,     3.606f,   782635.409},  // 15
    {1152.0f,     5.856f,  1565272.646},  // 16
    {845.0f,       2.63f,   1043516.88},  // 17
    {654.0f,        3.4f,    1565273.5},  // 18
    {359.0f,       2.66f,   1826151.56},  // 19
    {356.0f,       3.08f,     11094.77},  // 20
    {257.0f,       6.27f,    1826152.2},  // 21
    {246.0f,       2.89f,         5.41},  // 22
    {180.0f,       5.67f,     56613.61},  // 23
    {159.0f,       4.57f,    250285.49},  // 24
    {137.0f,       6.17f,     271973.5},  // 25
}};
// clang-format on

// Latitude terms, sine.
// clang-format off
constexpr std::array<PeriodicTerm, 18> kMercuryB = {{
    {680303.0f, 3.82625f, 260879.17693},  // 1
    {538354.0f, 3.30009f, 260879.66625},  // 2
    {176935.0f,  3.7407f,      0.40005},  // 3
    {143323.0f, 0.58073f, 521757.92658},  // 4
    {105214.0f,  0.0545f,  521758.4488},  // 5
    {91011.0f,   3.3915f,       0.9954},  // 6
    {47427.0f,   1.9266f,   260878.261},  // 7
    {41669.0f,   3.5084f,  782636.7624},  // 8
    {19826.0f,   3.1539f,  782637.4813},  // 9
    {12963.0f,   0.2455f,  1043515.661},  // 10
    {8233.0f,     4.886f,   521756.972},  // 11
    {6399.0f,     0.358f,   782637.769},  // 12
    {3196.0f,     3.253f,   1304394.38},  // 13
    {1536.0f,     4.824f,  1043516.451},  // 14
    {824.0f,       0.04f,   1565273.15},  // 15
    {819.0f,       1.84f,    782635.45},  // 16
    {324.0f,        1.6f,   1304395.53},  // 17
    {201.0f,       2.92f,   1826151.86},  // 18
}};
// clang-format on

// Radius terms, cosine.
// clang-format off
constexpr std::array<PeriodicTerm, 14> kMercuryR = {{
    {780141.0f, 6.202782f, 260878.753962},  // 1
    {78942.0f,   2.98062f,   521757.5083},  // 2
    {12000.0f,    6.0391f,    782636.264},  // 3
    {9839.0f,     4.8422f,   260879.3808},  // 4
    {2355.0f,      5.062f,         0.734},  // 5
    {2019.0f,      2.898f,   1043514.987},  // 6
    {1974.0f,      1.588f,     521758.14},  // 7
    {1859.0f,      0.805f,    260877.716},  // 8
    {426.0f,       4.601f,    782636.915},  // 9
    {397.0f,       5.976f,   1304393.735},  // 10
    {382.0f,        3.86f,     521756.47},  // 11
    {306.0f,        1.87f,    1043515.34},  // 12
    {102.0f,        0.62f,     782635.28},  // 13
    {92.0f,          2.6f,    1565272.52},  // 14
}};
// clang-format on

// Mean parts and aberration series, radians or AU.

long double MercuryMeanLongitude(long double u) {
  // A linear mean motion plus 1e-6 times an amplitude polynomial times the sine of a phase
  // polynomial, both polynomials in U. At U = 0 this gives 4.4429839 + 0.4098942 * sin(3.053817) ≈
  // 4.4429839 + 0.0359 ≈ 4.4789 rad, before the kMercuryL terms are added.
  return 4.4429839L + 260881.4701279L * u +
         1e-6L * Polynomial({409894.2L, 2435.0L, -1408.0L, 114.0L, 233.0L, -88.0L}, u) *
             std::sin(Polynomial({3.053817L, 260878.756773L, -0.001093L, -0.00093L, 0.00043L, 0.00014L}, u));
}

// Zero, so Mercury's heliocentric latitude comes wholly from the kMercuryB terms.
long double MercuryMeanLatitude(long double) { return 0; }

// A constant 0.395202 AU. The kMercuryR cosine terms carry all of the radius's variation.
long double MercuryMeanRadius(long double) { return 0.395202L; }

// Radians: a constant -1261e-7 rad plus three cosine terms. Geocentric adds it only for
// CoordKind::Apparent.
long double MercuryLongitudeCorrection(long double u) {
  return 1e-7L * (-1261 + 1485 * std::cos(2.649L + 198048.273L * u) + 305 * std::cos(5.71L + 458927.03L * u) +
                  230 * std::cos(5.3L + 396096.55L * u));
}

// An amplitude of 1.9e-5 rad, with a frequency close to that of the leading kMercuryB terms.
long double MercuryLatitudeCorrection(long double u) { return 1.9e-5L * std::cos(0.42L + 260879.41L * u); }

// ---- Venus (Bretagnon and Simon 1986) ----

// Longitude terms, sine.
// clang-format off
constexpr std::array<PeriodicTerm, 20> kVenusL = {{
    {423015.0f, 4.722173f,  1.600752},  // 1
    {548.0f,       5.987f, 78604.195},  // 2
    {346.0f,        4.27f, 117906.29},  // 3
    {253.0f,        2.95f,      5.37},  // 4
    {237.0f,        4.56f,   39302.1},  // 5
    {181.0f,        0.05f,  15774.33},  // 6
    {153.0f,        2.14f, 306400.25},  // 7
    {144.0f,        5.73f,  96835.94},  // 8
    {99.0f,         0.09f,    261.08},  // 9
    {98.0f,         6.18f,  306399.5},  // 10
    {89.0f,         4.34f,  15773.85},  // 11
    {85.0f,         2.86f,  94378.51},  // 12
    {69.0f,         2.85f,   5296.67},  // 13
    {56.0f,         5.71f,   1915.95},  // 14
    {55.0f,         1.23f,    264.89},  // 15
    {55.0f,         2.85f,   7756.55},  // 16
    {50.0f,         5.69f, 157208.38},  // 17
    {48.0f,         4.62f,   5296.12},  // 18
    {43.0f,         5.16f, 193671.89},  // 19
    {39.0f,         0.85f,  94377.98},  // 20
}};
// clang-format on

// Latitude terms, sine.
// clang-format off
constexpr std::array<PeriodicTerm, 6> kVenusB = {{
    {590350.0f, 1.759897f, 102133.735253},  // 1
    {34737.0f,   3.17478f,  102133.01934},  // 2
    {13104.0f,    0.2705f,        2.0678},  // 3
    {12910.0f,    3.7446f,   102134.2721},  // 4
    {8591.0f,     3.7878f,        1.5631},  // 5
    {7015.0f,      3.373f,        2.2248},  // 6
}};
// clang-format on

// Radius terms, cosine.
// clang-format off
constexpr std::array<PeriodicTerm, 5> kVenusR = {{
    {2101.0f, 2.828f,     0.361},  // 1
    {163.0f,   2.85f,   78604.2},  // 2
    {138.0f,   1.13f, 117906.29},  // 3
    {50.0f,    2.59f,  96835.94},  // 4
    {37.0f,    1.42f,   39302.1},  // 5
}};
// clang-format on

// Mean parts and aberration series, radians or AU.

long double VenusMeanLongitude(long double u) {
  // Same structure as Mercury's longitude. The amplitude and the phase of this term drift with U,
  // and the result is scaled by 1e-6 in the return.
  const long double first =
      Polynomial({13539.7L, -9570.0L, 1987.0L, 927.0L, 230.0L, -51.0L, 10.0L}, u) *
      std::sin(Polynomial({0.88074L, 102132.84648L, 0.24082L, 0.1004L, 0.0355L, -0.0017L, -0.0151L}, u));
  // A second term, at nearly twice the frequency of the first, with the same 1e-6 scale.
  const long double second = Polynomial({898.9L, 112.4L, -170.0L, 113.0L, 34.0L, -79.0L, 56.0L}, u) *
                             std::sin(Polynomial({0.5941L, 204267.313L, 0.014L, 0.123L, -0.146L, 0.052L}, u));
  // At U = 0 the linear part is 3.2184413 rad. The 1e-6 correction adds about 0.0104 rad, and
  // kVenusL adds the rest.
  return 3.2184413L + 102135.2937764L * u + 1e-6L * (first + second);
}

// Unlike the longitude, these amplitudes are scaled by 1e-7 rad, not 1e-6.
long double VenusMeanLatitude(long double u) {
  const long double first = Polynomial({4011.0L, -2713.0L, 490.0L, 290.0L, 90.0L}, u) *
                            std::sin(Polynomial({2.7182L, 204266.568L, 0.225L, 0.102L, 0.035L}, u));
  const long double second =
      Polynomial({101.0L, 26.0L, -64.0L}, u) * std::sin(Polynomial({2.66L, 306400.49L, 0.45L}, u));
  return 1e-7L * (first + second);
}

// Radius in AU. The mean 0.7235481 is corrected by two cosine terms in units of 1e-7 AU, whose
// amplitudes and phases are polynomials in U.
long double VenusMeanRadius(long double u) {
  const long double first =
      Polynomial({48982.0L, -34549.0L, 7096.0L, 3360.0L, 890.0L, -210.0L}, u) *
      std::cos(Polynomial({4.02152L, 102132.84695L, 0.242L, 0.0994L, 0.0351L, -0.0013L, -0.015L}, u));
  const long double second =
      Polynomial({166.0L, -234.0L, 131.0L}, u) * std::cos(Polynomial({4.9L, 204265.69L, 0.48L, 0.2L}, u));
  return 0.7235481L + 1e-7L * (first + second);
}

// Radians: a constant -1304e-7 rad plus three cosine terms. It is applied only to an apparent
// place.
long double VenusLongitudeCorrection(long double u) {
  return 1e-7L * (-1304 + 1016 * std::cos(1.423L + 39302.097L * u) + 224 * std::cos(2.85L + 78604.19L * u) +
                  98 * std::cos(4.27L + 117906.29L * u));
}

// Zero, so Venus's apparent latitude is the same as its geometric latitude.
long double VenusLatitudeCorrection(long double) { return 0; }

// Also used for any Planet value other than Venus, because the constructor tests only for Venus.
constexpr PlanetData kMercury = {.radius_at_1au_arcsec = 3.36f,
                                 .L = kMercuryL,
                                 .B = kMercuryB,
                                 .R = kMercuryR,
                                 .MeanLongitude = MercuryMeanLongitude,
                                 .MeanLatitude = MercuryMeanLatitude,
                                 .MeanRadius = MercuryMeanRadius,
                                 .LongitudeCorrection = MercuryLongitudeCorrection,
                                 .LatitudeCorrection = MercuryLatitudeCorrection};

constexpr PlanetData kVenus = {.radius_at_1au_arcsec = 8.41f,
                               .L = kVenusL,
                               .B = kVenusB,
                               .R = kVenusR,
                               .MeanLongitude = VenusMeanLongitude,
                               .MeanLatitude = VenusMeanLatitude,
                               .MeanRadius = VenusMeanRadius,
                               .LongitudeCorrection = VenusLongitudeCorrection,
                               .LatitudeCorrection = VenusLatitudeCorrection};

// Sums A sin(phi + nu U) in long double over the span. The result is in the table's 1e-7 units,
// and zero for an empty span.
long double SumSines(std::span<const PeriodicTerm> terms, long double u) {
  long double sum = 0;
  for (const PeriodicTerm& t : terms) sum += t.A * std::sin(t.phi + t.nu * u);
  return sum;
}

// Same as SumSines, with cosines, for the radius terms.
long double SumCosines(std::span<const PeriodicTerm> terms, long double u) {
  long double sum = 0;
  for (const PeriodicTerm& t : terms) sum += t.A * std::cos(t.phi + t.nu * u);
  return sum;
}

}  // namespace

// data_ refers to one of two namespace-scope constexpr objects. The reference therefore never
// outlives what it names, and copies of PlanetTheory share the same table.
PlanetTheory::PlanetTheory(Planet planet, CoordKind kind)
    : Body(kind), data_(planet == Planet::Venus ? kVenus : kMercury) {}

float PlanetTheory::RadiusAt1AU() const { return data_.radius_at_1au_arcsec; }

// U = (jde - J2000) / 365250. For example, jde = 2451545 + 36525 gives U = 0.1. Only the longitude
// is reduced to [0, 2 pi); the latitude and the radius are returned as summed.
HeliocentricPlace PlanetTheory::Heliocentric(long double jde) const {
  const long double u = JulianTenMillennia(jde);
  return {ReduceToCircle(data_.MeanLongitude(u) + 1e-7L * SumSines(data_.L, u)),
          data_.MeanLatitude(u) + 1e-7L * SumSines(data_.B, u), data_.MeanRadius(u) + 1e-7L * SumCosines(data_.R, u)};
}

// The planet is taken at the same jde as the Sun, with no light-time correction.
GeocentricPlace PlanetTheory::Geocentric(long double jde) const {
  const HeliocentricPlace h = Heliocentric(jde);
  // A geometric SunTheory is used whatever Kind() is, so the Sun's aberration and nutation never
  // enter this vector. The apparent corrections are added once, below.
  const long double sun_longitude = SunLongitude(SunTheory(CoordKind::Geometric), jde);
  const long double sun_distance = SunRadius(jde);
  // Planet from the Sun plus Sun from the Earth, ecliptic rectangular, AU.
  const long double x = h.R * std::cos(h.B) * std::cos(h.L) + sun_distance * std::cos(sun_longitude);
  const long double y = h.R * std::cos(h.B) * std::sin(h.L) + sun_distance * std::sin(sun_longitude);
  const long double z = h.R * std::sin(h.B);

  GeocentricPlace place{};
  SetCoordHeader(place.Ecliptic, Kind(), jde);
  // atan2 returns a longitude in (-pi, pi], and it is left unreduced. The latitude comes from z
  // over the vector's length in the ecliptic plane.
  long double lambda = std::atan2(y, x);
  long double beta = std::atan(z / std::hypot(x, y));
  // Both corrections are functions of U, computed from the same jde as the place itself.
  if (Kind() == CoordKind::Apparent) {
    const long double u = JulianTenMillennia(jde);
    lambda += data_.LongitudeCorrection(u) + NutationLongitude(jde);
    beta += data_.LatitudeCorrection(u);
  }
  // AngleA holds the latitude and AngleB the longitude, the same order SunTheory::Geocentric uses.
  place.Ecliptic.AngleA = beta;
  place.Ecliptic.AngleB = lambda;
  // The geocentric distance in AU, computed before any apparent correction, which changes only the
  // angles.
  place.Distance = std::sqrt(x * x + y * y + z * z);
  return place;
}

}  // namespace ombra
