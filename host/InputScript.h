// Scripted input for headless runs: one event a line,
//   FRAME down|move|up X Y [ID]     a touch in view pixels (origin top-left, y down), id 0 by default
//   FRAME back|background|foreground
// Blank lines and lines starting with '#' are skipped. Frames count from 1 and never go back.
#pragma once

#include <string>
#include <vector>

namespace host {

struct InputEvent {
    enum Kind { Down, Move, Up, Back, Background, Foreground };
    int frame = 0;
    Kind kind = Down;
    float x = 0, y = 0;
    int id = 0;
    int line = 0;  // 1-based line of the script
};

// Parses the whole script. False with error = "line N: what is wrong" at the first bad line.
bool parseInputScript(const std::string& text, std::vector<InputEvent>& out, std::string& error);

// Reads and parses a file; error names the file when it cannot be read.
bool loadInputScript(const std::string& path, std::vector<InputEvent>& out, std::string& error);

}  // namespace host
