#pragma once

#include <cstdint>
#include <string>

#include "complex/TComplex.h"

// The display settings of complex numbers.
struct TShowCTRL {
    std::int32_t VPCrd = 0;  // 1 polar; anything else Cartesian
    std::int32_t VPMod = 0;  // 1 first component, 2 second with " + J ", 3 second bare; else both
    std::int32_t VPPrc = 0;  // precision code 0..5; outside 0..4 acts as 5
    bool VPPG = false;       // phase in degrees (polar only)
};

// The numeric masks of the precision codes.
extern const char* const PrecisionMasks[6];

// The fixed masks write magnitudes below this limit; larger ones, which such a
// mask cannot hold, are written in the general format.
inline constexpr long double kFixedMaskLimit = 1e18L;
// The value whose fixed texts are the widest: a sign and eighteen integer
// digits (digits share one advance in the program's faces). Controls that
// show values are sized for it.
inline constexpr long double kWidestFixedValue = -(kFixedMaskLimit - 1);

// Writes Z by the settings, with the regional decimal separator. The polar
// forms use Module and Phase as stored; they are never recomputed here.
std::string FormatComplex(TComplex Z, TShowCTRL Settings);
