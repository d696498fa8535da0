#pragma once
// The bounds of the simulation's step. A tick itself is core/tick.h.

// Days per simulation tick at most, either way.
inline constexpr int kStepLimit = 1461;
