// Stored user settings: a persistent key-value store with an explicit flush.
#pragma once

#include <map>
#include <string>

namespace eng {

class UserSettings {
public:
    static UserSettings& shared();

    // Missing keys read false, 0, 0.0 and "".
    bool getBool(const std::string& key, bool def = false);
    int getInt(const std::string& key, int def = 0);
    double getDouble(const std::string& key, double def = 0.0);
    std::string getString(const std::string& key, const std::string& def = "");

    void setBool(const std::string& key, bool v);
    void setInt(const std::string& key, int v);
    void setDouble(const std::string& key, double v);
    void setString(const std::string& key, const std::string& v);
    void remove(const std::string& key);

    // Writes every value to "UserSettings.txt" in the writable directory (temporary file,
    // then rename). False when the write failed.
    bool flush();

    // Forgets what is in memory and reloads from the writable directory (a "restart").
    void reload();

private:
    void ensureLoaded();
    bool m_loaded = false;
    std::map<std::string, std::string> m_values;
};

}  // namespace eng
