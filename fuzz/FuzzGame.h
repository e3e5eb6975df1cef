// Shared set-up of the fuzz targets: the game started as the host starts it (headless, over a
// package root of links to the demo pack), and a way to put the fuzzer's bytes in place of one
// pack file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace fuzz {

// Starts the headless engine and the game once; later calls do nothing.
void startGame();
// Replaces the pack file `name` (relative to the package root) with the bytes.
void plant(const std::string& name, const uint8_t* data, size_t size);
// Puts the demo pack's own file back.
void restore(const std::string& name);
// A writable file path of the run's own.
std::string writable(const std::string& name);
// Draws one frame of the running game through the null renderer.
void frame();
// Loads level 0 step by step, runs a few frames of it as the battle does, and frees it.
void runLevel(int frames);

}  // namespace fuzz
