#pragma once

namespace engine {

// When a wait or a countdown of game time is due: on the first frame whose time reaches it,
// within a slack that absorbs float rounding. A delay held in a float lies up to a few
// millionths of a second off its decimal value (0.1f is 0.10000000149), and sums of float
// frame times drift as far; without the slack a 0.1 s wait at 60 frames a second would end on
// the seventh frame, not the sixth. No frame is anywhere near this short, so the slack never
// makes a wait end a frame early.
inline constexpr double kDueSlack = 1e-5;

// `elapsed` seconds have reached a wait of `seconds`.
constexpr bool TimeReached(double elapsed, double seconds) { return elapsed + kDueSlack >= seconds; }

// A countdown with `remaining` seconds left has run out.
constexpr bool CountdownDone(double remaining) { return remaining <= kDueSlack; }

}  // namespace engine
