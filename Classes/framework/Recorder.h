// The saved progress file "vornhold", and named records of typed values in the stored settings.
#pragma once

#include <string>

namespace eng {
class UserSettings;
}

namespace TARN {

class CMD5;

class Recorder {
public:
    // ---- saved progress: the file "vornhold" in the writable directory
    // Writes a temporary file beside it, syncs it and renames it over the old one, then syncs
    // the folder. The file replaced stays, linked before the new one takes its place: as the
    // backup "vornhold.bak" when it was whole, as "vornhold.damaged" (or .damaged.2, ... when
    // that is taken) when it was not. A file that could not be read at the last reading is
    // never saved over. A failure logs the soft assertion and the path with the cause, tells
    // the host, and leaves the old file as it was.
    static void saveGameData();
    // Reads the file into the record, each value bounded to what the game can reach. Of a
    // damaged file (cut short, a count its data cannot hold, too large, not a file) every whole
    // item before the damage is read; the backup is read instead when it is whole, and
    // otherwise fills in the items after the damage. Without the file, a save stopped before
    // it took its place is read when it is whole, else the backup; with neither it is a first
    // run. A file that cannot be read changes nothing. Whatever is not read keeps its value.
    // Where the save folder is not a folder, neither reads nor saves; that is said once.
    static void readGameData();
    // Full paths of the saved progress file, its backup and the kept damaged file.
    static std::string savePath();
    static std::string backupPath();
    static std::string damagedPath();

    // ---- keyed record store
    explicit Recorder(const char* name);
    ~Recorder();
    Recorder(const Recorder&) = delete;
    Recorder& operator=(const Recorder&) = delete;

    void writeHead();
    void removeHead();
    bool exist();

    std::string getEncode(const char* text);
    static std::string getScoreEncode(const char* text);

    void writeBool(bool value);
    void writeInt(int value);
    void writeDouble(double value);
    void writeChar(const char* text);

    // Each read returns the stored value; a negative index or a check mismatch marks the
    // record as failed (see failed()).
    bool readBool();
    int readInt();
    double readDouble();
    char* readChar();  // new array, delete[]
    bool failed() const { return m_failed; }
    int getIndex() const { return m_index; }

    static void saveRecord(const char* name);
    // Reads the progress record back. From the first item whose check value does not match,
    // the items keep their values; the failure is logged.
    static void readRecord(const char* name);
    static void deleteReord(const char* name);

private:
    std::string valueKey() const;
    std::string encodeKey() const;
    void writeEncode(const std::string& checkText);
    void checkRead(const char* what, const std::string& checkText);
    void flush();

    eng::UserSettings* m_store;
    char* m_name;
    int m_index = 0;
    bool m_failed = false;

    static CMD5* encodeBody;
};

}  // namespace TARN
