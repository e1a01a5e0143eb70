// The two forms of a loop that has a fast one: one pixel (or one packed
// word) at a time, or several pixels in the lanes of a compiler vector. Both
// are compiled on every build and the tests hold each fast form to its plain
// twin; the show runs kLoops. WebAssembly without vector instructions runs
// the plain forms, where the lanes would only be split up again.
#pragma once

enum class Loops { plain, lanes };
#if defined(__wasm__) && !defined(__wasm_simd128__)
inline constexpr Loops kLoops = Loops::plain;
#else
inline constexpr Loops kLoops = Loops::lanes;
#endif
