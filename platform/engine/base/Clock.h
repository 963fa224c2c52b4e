#pragma once

namespace engine {

/// The one source of time for the scheduler and for dates. It follows the machine until a test takes it over.
/// Any thread may read it.
class Clock {
public:
    /// Seconds since 1970, UTC.
    static double now();

    /// Seconds from an arbitrary start. It never runs backwards, whatever happens to the date.
    static double monotonic();

    /// Stops the clock at this date; from then on only `advance` moves it.
    static void set(double secondsSince1970);

    /// Stops the clock if it still runs, and moves it on.
    static void advance(double seconds);
};

}  // namespace engine
