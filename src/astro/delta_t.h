#pragma once
// Universal Time to Terrestrial Time: Delta T = TT - UT, from the leap-second
// table, a yearly table and polynomials by era.

#include <cstdint>

namespace ombra {

// TAI - UTC in whole seconds at the UT Julian date jd: 10 s before
// 1972-07-01, 32 s from 1999-01-01 on (the table ends there).
std::int32_t TAIMinusUTC(long double jd);

// Delta T = TT - UT in days at the UT Julian date jd. From 2004 on the
// quadratic of 1988 onwards, held at its 2010 value after 2010; 1972-2003 the
// leap seconds + 32.184 s; 1800-1971 polynomials in centuries from 1900;
// 1620-1799 a yearly table; before that quadratics in centuries from J2000.
long double DeltaT(long double jd);

// The Terrestrial-Time Julian date (JDE) of the UT Julian date jd.
long double TTFromUT(long double jd);

}  // namespace ombra
