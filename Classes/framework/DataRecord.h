// A few record values kept in the stored settings under a SHA-1 signature, and the login flags.
#pragma once

#include <string>

namespace TARN {

class DataRecord {
public:
    DataRecord() {}
    ~DataRecord() {}

    static void setDataRecord();
    // Restores the values and moves the current level one on, only when the stored signature
    // matches them; otherwise nothing changes.
    static void getDataRecord();

    static void setBoolDataRecord(bool value);  // "auto_login"
    static bool getBoolDataRecord();
    static void setRecord();  // "login"
    static bool isRecord();

    static std::string num2str(int value);
    // 0 for a text that does not begin with a number.
    static int str2num(const std::string& text);
    // For each byte a space and two lower-case hex digits.
    static std::string getJM(const unsigned char* bytes, int count);
};

}  // namespace TARN
