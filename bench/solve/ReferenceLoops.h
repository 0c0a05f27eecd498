#pragma once

// Two tight x87 loops of complex multiply-subtracts g := g - f * p, in the
// elimination's order of operations, with every operand in the first-level
// cache: the floor the elimination's kernel is measured against. Each returns
// the nanoseconds of one update, the best of a few runs.

// The operands f and p are read as 80-bit values.
double ExtendedLoadsNsPerUpdate();
// The operands are read as doubles and widened in the registers.
double DoubleLoadsNsPerUpdate();
