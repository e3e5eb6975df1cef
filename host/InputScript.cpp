/*
 * Turns an input script into a list of events, checking each line against the ones before it.
 * Loading reads the whole file into memory and hands it to the parser, which splits lines into
 * words and keeps the last frame and the set of held touches as it goes. The first bad line ends
 * the parse with an empty list, so a caller gets a complete plan or none.
 */
#include "InputScript.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>

namespace host {

namespace {
// Frame numbers beyond this are a typo, not a plan: about 58 days at 40 frames a second.
const long kMaxFrame = 200000000;
const long kMaxTouchId = 63;

bool toLong(const std::string& s, long& v)
{
    if (s.empty()) return false;
    // strtol reports overflow only through errno and does not reset it on success, so an old error
    // would fail a good number.
    errno = 0;
    char* end = nullptr;
    v = std::strtol(s.c_str(), &end, 10);
    return errno == 0 && end && *end == '\0';
}

bool toCoord(const std::string& s, float& v)
{
    if (s.empty()) return false;
    char* end = nullptr;
    double d = std::strtod(s.c_str(), &end);
    // NaN passes both range tests, as every comparison with it is false, so isfinite has to catch
    // it.
    if (!end || *end != '\0' || !std::isfinite(d) || d < -1e6 || d > 1e6) return false;
    v = float(d);
    return true;
}
}  // namespace

bool parseInputScript(const std::string& text, std::vector<InputEvent>& out, std::string& error)
{
    out.clear();
    std::istringstream in(text);
    std::string raw;
    int lineNo = 0, lastFrame = 0;
    std::set<int> down;  // touch ids currently held
    while (std::getline(in, raw)) {
        ++lineNo;
        // Clears the events already collected and returns false, so a caller can write "return
        // bad(...)".
        auto bad = [&](const std::string& why) {
            error = "line " + std::to_string(lineNo) + ": " + why;
            out.clear();
            return false;
        };
        // Splitting on white space also drops the carriage return of a line that ends in CR LF.
        std::istringstream ls(raw);
        std::vector<std::string> tok;
        for (std::string t; ls >> t;) tok.push_back(t);
        if (tok.empty() || tok[0][0] == '#') continue;

        InputEvent ev;
        ev.line = lineNo;
        long frame = 0;
        if (!toLong(tok[0], frame) || frame < 1 || frame > kMaxFrame)
            return bad("frame \"" + tok[0] + "\" is not a number from 1 to " + std::to_string(kMaxFrame));
        // Equal frames are allowed, so several events can share one: after frame 5, another 5
        // passes and 4 is refused.
        if (frame < lastFrame) return bad("frame " + tok[0] + " comes after frame " + std::to_string(lastFrame));
        ev.frame = int(frame);
        if (tok.size() < 2) return bad("event kind missing");
        const std::string& kind = tok[1];
        if (kind == "down" || kind == "move" || kind == "up") {
            ev.kind = kind == "down" ? InputEvent::Down : kind == "move" ? InputEvent::Move : InputEvent::Up;
            if (tok.size() < 4) return bad(kind + " needs X and Y");
            if (tok.size() > 5) return bad("unexpected \"" + tok[5] + "\"");
            if (!toCoord(tok[2], ev.x)) return bad("X \"" + tok[2] + "\" is not a number");
            if (!toCoord(tok[3], ev.y)) return bad("Y \"" + tok[3] + "\" is not a number");
            long id = 0;
            if (tok.size() == 5 && (!toLong(tok[4], id) || id < 0 || id > kMaxTouchId))
                return bad("touch id \"" + tok[4] + "\" is not a number from 0 to " + std::to_string(kMaxTouchId));
            ev.id = int(id);
            // Each touch has to go down, move, up: a second down, or a move or up without a down,
            // is an error. After an up the id can be used again. A touch still held when the
            // script ends is accepted.
            bool held = down.count(ev.id) != 0;
            if (ev.kind == InputEvent::Down && held) return bad("touch " + std::to_string(id) + " is already down");
            if (ev.kind != InputEvent::Down && !held) return bad("touch " + std::to_string(id) + " is not down");
            if (ev.kind == InputEvent::Down) down.insert(ev.id);
            if (ev.kind == InputEvent::Up) down.erase(ev.id);
        } else if (kind == "back" || kind == "background" || kind == "foreground") {
            ev.kind = kind == "back"         ? InputEvent::Back
                      : kind == "background" ? InputEvent::Background
                                             : InputEvent::Foreground;
            if (tok.size() > 2) return bad("unexpected \"" + tok[2] + "\"");
        } else {
            return bad("unknown event \"" + kind + "\"");
        }
        lastFrame = ev.frame;
        out.push_back(ev);
    }
    error.clear();
    return true;
}

bool loadInputScript(const std::string& path, std::vector<InputEvent>& out, std::string& error)
{
    std::ifstream f(path, std::ios::binary);
    if (!f) {
        error = "cannot read input script \"" + path + "\"";
        return false;
    }
    std::ostringstream ss;
    ss << f.rdbuf();
    if (!parseInputScript(ss.str(), out, error)) {
        error = path + ": " + error;
        return false;
    }
    return true;
}

}  // namespace host
