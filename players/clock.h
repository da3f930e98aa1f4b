#pragma once

namespace players {

// Seconds since midnight, local time, to the hundredth below.
float clock_seconds();

}  // namespace players
