/*
 * Keeps settings as text in a map from key to value and converts them to the asked type on each
 * read. The file is read once, at the first access of any kind; after that reads and writes touch
 * only the map. Changes reach the disk when flush writes the whole map to a temporary file and
 * renames it over the old one. A reload throws away whatever was not flushed.
 */
#include "engine/Settings.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "engine/Files.h"
#include "engine/Log.h"

namespace eng {

namespace {
const char* kFileName = "UserSettings.txt";

// One "key=value" line per entry; backslash escapes keep keys and values on one line.
std::string escape(const std::string& s, bool key)
{
    std::string out;
    for (char c : s) {
        switch (c) {
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '=':
                // Only keys need this, because parseLine splits at the first bare '='. Key "a=b"
                // with value "c=d" is written as a\=b=c=d and reads back as the same pair.
                if (key) {
                    out += "\\=";
                    break;
                }
                out += c;
                break;
            default:
                out += c;
        }
    }
    return out;
}

// Splits an escaped line at its first unescaped '='. False when there is none.
bool parseLine(const std::string& line, std::string& key, std::string& value)
{
    key.clear();
    value.clear();
    std::string* cur = &key;
    for (size_t i = 0; i < line.size(); ++i) {
        char c = line[i];
        // Takes the next character with the backslash, so an escaped '=' cannot end the key. A
        // backslash at the very end of the line has nothing to escape and is kept as it is.
        if (c == '\\' && i + 1 < line.size()) {
            char n = line[++i];
            *cur += n == 'n' ? '\n' : n == 'r' ? '\r' : n;
        } else if (c == '=' && cur == &key) {
            cur = &value;
        } else {
            *cur += c;
        }
    }
    return cur == &value;
}
}  // namespace

UserSettings& UserSettings::shared()
{
    static UserSettings s;
    return s;
}

void UserSettings::ensureLoaded()
{
    // The flag is set even when the file turns out to be missing, so later calls do not try to
    // open it again until reload.
    if (m_loaded) return;
    m_loaded = true;
    m_values.clear();
    std::string path = Files::shared().writablePath() + kFileName;
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return;  // first run
    std::string line, key, value;
    int c;
    while ((c = std::fgetc(f)) != EOF) {
        if (c == '\n') {
            // Lines without a bare '=' are skipped, and of two lines with the same key the later
            // one wins.
            if (parseLine(line, key, value)) m_values[key] = value;
            line.clear();
        } else {
            line += char(c);
        }
    }
    // The last line may lack its newline.
    if (!line.empty() && parseLine(line, key, value)) m_values[key] = value;
    std::fclose(f);
}

bool UserSettings::getBool(const std::string& key, bool def)
{
    ensureLoaded();
    auto it = m_values.find(key);
    // Only the exact text "true" counts as true; any other stored text gives false, not the
    // default.
    return it == m_values.end() ? def : it->second == "true";
}

int UserSettings::getInt(const std::string& key, int def)
{
    ensureLoaded();
    auto it = m_values.find(key);
    // The default stands in for a missing key only: stored text that does not start with a number
    // gives 0, and "12px" gives 12.
    return it == m_values.end() ? def : int(std::strtol(it->second.c_str(), nullptr, 10));
}

double UserSettings::getDouble(const std::string& key, double def)
{
    ensureLoaded();
    auto it = m_values.find(key);
    return it == m_values.end() ? def : std::strtod(it->second.c_str(), nullptr);
}

std::string UserSettings::getString(const std::string& key, const std::string& def)
{
    ensureLoaded();
    auto it = m_values.find(key);
    return it == m_values.end() ? def : it->second;
}

void UserSettings::setBool(const std::string& key, bool v)
{
    // Loading has to come before the change, since a load clears the map and would wipe out a
    // value set earlier.
    ensureLoaded();
    m_values[key] = v ? "true" : "false";
}

void UserSettings::setInt(const std::string& key, int v)
{
    ensureLoaded();
    m_values[key] = std::to_string(v);
}

void UserSettings::setDouble(const std::string& key, double v)
{
    ensureLoaded();
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.17g", v);  // round-trips exactly
    m_values[key] = buf;
}

void UserSettings::setString(const std::string& key, const std::string& v)
{
    ensureLoaded();
    m_values[key] = v;
}

void UserSettings::remove(const std::string& key)
{
    ensureLoaded();
    m_values.erase(key);
}

bool UserSettings::flush()
{
    // Without this, a flush before any other access would replace the saved file with an empty
    // one.
    ensureLoaded();
    std::string path = Files::shared().writablePath() + kFileName;
    std::string tmp = path + ".tmp";
    FILE* f = std::fopen(tmp.c_str(), "wb");
    if (!f) {
        logFailure("cannot write settings \"%s\"", tmp.c_str());
        return false;
    }
    bool ok = true;
    for (const auto& kv : m_values) {
        std::string line = escape(kv.first, true) + "=" + escape(kv.second, false) + "\n";
        // After the first failed write the rest are skipped.
        ok = ok && std::fwrite(line.data(), 1, line.size(), f) == line.size();
    }
    ok = (std::fflush(f) == 0) && ok;
    // The close stands before the && so that it runs even when an earlier step failed.
    ok = (std::fclose(f) == 0) && ok;
    // The old file stays whole until the new one is complete.
    if (!ok || std::rename(tmp.c_str(), path.c_str()) != 0) {
        logFailure("cannot write settings \"%s\"", path.c_str());
        std::remove(tmp.c_str());
        return false;
    }
    return true;
}

void UserSettings::reload()
{
    // Clearing the flag makes ensureLoaded empty the map and read the file anew.
    m_loaded = false;
    ensureLoaded();
}

}  // namespace eng
