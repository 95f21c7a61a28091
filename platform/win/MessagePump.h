// Lets pending window messages of the thread through.
#pragma once

// Dispatches every pending event of the user-interface thread until none is
// left. Costs next to nothing when called often: the toolkit is asked at
// most once per kPumpIntervalMs (events posted by the program itself are
// always handled at once), and not at all when there is no application
// object (unit tests, benchmarks).
void PumpMessages();

namespace qwin {
constexpr int kPumpIntervalMs = 10;
}
