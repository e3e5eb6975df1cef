// Telling the player that progress could not be saved.
#pragma once

namespace host {

// From now on every failed save prints a line to the terminal; in a window the first one
// also shows a message box.
void tellPlayerAboutFailedSaves(bool window);

}  // namespace host
