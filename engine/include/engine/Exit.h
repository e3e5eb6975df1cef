// The end of a run, for the host and tests: game code never includes this header.
#pragma once

namespace eng {

// Closes what the engine keeps open for the whole run: drops the running scene, empties the
// text and texture caches, closes the fonts and the audio device, and quits SDL. Call it after
// the last frame, once the backend is destroyed. Textures still held by the game's singletons
// stay valid pictures; they only lose their copies in a renderer.
void closeEngine();

}  // namespace eng
