// The hero's abilities, one frame at a time: the hero's update on a rope, on a beam and flying among enemies, a mule
// update and a cart update, each against the collision and projection queries that frame makes issued alone with the
// same arguments (us_per_frame, vs_queries); and whole frames of the cart stage on Mesa.
#include <benchmark/benchmark.h>

// the rope

// the beam

// flying among enemies

// the mule

// the cart

BENCHMARK_MAIN();
