// The saved progress file "vornhold".
#include "Recorder.h"

#include <vector>

#include "CGame.h"
#include "G_File.h"
#include "SaveItems.h"
#include "engine/Files.h"
#include "engine/Log.h"

namespace TARN {

namespace {

const char* const kSaveName = "vornhold";

class FileWriter : public save::Sink {
public:
    explicit FileWriter(G_File& f) : m_f(f) {}
    void i(int32_t v) override { m_f.writeInt(v); }
    void b(bool v) override { m_f.writeBool(v); }

private:
    G_File& m_f;
};

class FileReader : public save::Source {
public:
    explicit FileReader(ByteCursor& c) : m_c(c) {}
    bool i(int32_t& v) override
    {
        uint32_t u;
        if (!m_c.read32(false, u)) return false;
        v = int32_t(u);
        return true;
    }
    bool b(bool& v) override
    {
        uint8_t u;
        if (!m_c.read8(u)) return false;
        v = u == 1;
        return true;
    }
    bool countFits(int32_t n, int bytesEach) const override
    {
        return n >= 0 && uint32_t(n) <= m_c.remaining() / uint32_t(bytesEach);
    }

private:
    ByteCursor& m_c;
};

using save::kItems;

// What a saved-progress file holds: Missing (no file), Whole (all items), Damaged (cut,
// inconsistent, too large, or not a file at all) or Unreadable (there, but the system would not
// give its bytes: not damaged, and never saved over).
enum class SaveState { Missing, Whole, Damaged, Unreadable };

struct SaveRead {
    SaveState state = SaveState::Missing;
    int wholeItems = 0;
};

// Reads the items of bytes into s. A file cut by the read bound is damaged whatever it holds.
SaveRead parseSave(std::vector<uint8_t> bytes, bool cut, save::Values& s)
{
    SaveRead out;
    ByteCursor cursor;
    cursor.reset(std::move(bytes));
    FileReader r(cursor);
    out.wholeItems = save::readItems(r, s, kItems);
    out.state = out.wholeItems == kItems && !cut ? SaveState::Whole : SaveState::Damaged;
    return out;
}

// Reads a file quietly (the backup, or a file the game has not seen yet).
SaveRead readQuietly(const std::string& path, save::Values& s, std::string* cause = nullptr)
{
    std::vector<uint8_t> bytes;
    std::string why;
    const eng::Files::ReadStatus st = eng::Files::shared().readSmallFile(path, G_File::kReadLimit, bytes, why);
    if (cause) *cause = why;
    switch (st) {
        case eng::Files::ReadStatus::Missing:
            return SaveRead{};
        case eng::Files::ReadStatus::Failed:
            return {SaveState::Unreadable, 0};
        case eng::Files::ReadStatus::NotRegular:
            return {SaveState::Damaged, 0};
        default:
            return parseSave(std::move(bytes), st == eng::Files::ReadStatus::TooLarge, s);
    }
}

void applyBounds(save::Values& s, const std::string& path)
{
    if (int n = save::boundValues(s))
        eng::log("saved progress %s: %d values beyond what the game reaches were bounded", path.c_str(), n);
}

void saveFailed(const std::string& path, const std::string& cause)
{
    eng::softAssert("打开文件或创建失败！", "jni/../../Classes/Classes/Recorder", "saveGameData", 430);
    eng::log("progress not saved to %s: %s", path.c_str(), cause.c_str());
    eng::Files::shared().reportSaveFailure(path, cause);
}

// Every run owns both craft, both second skills and free skills, whatever the file says.
void forceRunValues(CGame* game)
{
    game->planeOwned[0] = 1;
    game->planeOwned[1] = 1;
    for (int32_t& v : game->secondSkillUnlocked) v = 1;
    game->freeSkills = true;
}

// What the game knows of the saved-progress file since the last reading: what it held when the
// game last read or wrote it, and which file that was, so that a save need not read it again.
// Progress that could not be read stays refused until a later reading succeeds, whatever
// happens to the file meanwhile (the record does not hold what it holds), and a backup that
// could not be read is never replaced.
struct Known {
    std::string path;
    eng::Files::FileInfo file;
    SaveState state = SaveState::Missing;
    bool refusalTold = false;  // the player was told that saves stop
    bool backupUnreadable = false;
};
Known s_known;

void remember(const std::string& path, SaveState state)
{
    Known k;
    k.path = path;
    k.file = eng::Files::shared().info(path);
    k.state = state;
    if (s_known.path == path) {
        k.refusalTold = s_known.refusalTold && state == SaveState::Unreadable;
        k.backupUnreadable = s_known.backupUnreadable;
    }
    s_known = k;
}

// What the file at path holds now.
SaveState judge(const std::string& path)
{
    if (s_known.path == path && s_known.state == SaveState::Unreadable) return SaveState::Unreadable;
    const eng::Files::FileInfo now = eng::Files::shared().info(path);
    if (now.kind == eng::Files::FileInfo::Kind::Missing) return SaveState::Missing;
    if (s_known.path == path && s_known.file.sameFile(now)) return s_known.state;
    // Changed since the game last looked (or never seen): read it.
    save::Values scratch = save::valuesOf(*Singleton<CGame>::getInstance());
    return readQuietly(path, scratch).state;
}

// Whether the save folder is one; when it is not, says so once and tells the host at the first
// save, so that a player hears of it once rather than at every save.
bool folderUsable(const std::string& dir, bool saving)
{
    static std::string toldFolder, toldHost;
    if (eng::Files::shared().isFolder(dir)) {
        if (toldFolder == dir) {
            toldFolder.clear();
            toldHost.clear();
        }
        return true;
    }
    const std::string cause = "the save folder \"" + dir + "\" is not a folder";
    if (toldFolder != dir) {
        toldFolder = dir;
        eng::logFailure("%s: progress is neither read nor saved", cause.c_str());
    }
    if (saving && toldHost != dir) {
        toldHost = dir;
        eng::Files::shared().reportSaveFailure(dir + kSaveName, cause);
    }
    return false;
}

const int kDamagedCopies = 9;

// The first name a damaged file can be kept under without replacing an earlier one; empty
// when all are taken.
std::string freeDamagedName(const std::string& first)
{
    for (int n = 1; n <= kDamagedCopies; ++n) {
        const std::string name = n == 1 ? first : first + "." + std::to_string(n);
        if (eng::Files::shared().info(name).kind == eng::Files::FileInfo::Kind::Missing) return name;
    }
    return std::string();
}

}  // namespace

// ---- saved progress

std::string Recorder::savePath() { return G_File::getWritablePath() + kSaveName; }
std::string Recorder::backupPath() { return savePath() + ".bak"; }
std::string Recorder::damagedPath() { return savePath() + ".damaged"; }

void Recorder::saveGameData()
{
    const std::string dir = G_File::getWritablePath();
    if (!folderUsable(dir, true)) return;
    const std::string path = dir + kSaveName;
    const SaveState old = judge(path);
    if (old == SaveState::Unreadable) {
        if (!s_known.refusalTold) {
            s_known.refusalTold = true;
            const std::string cause = "the saved progress could not be read and is kept as it is";
            eng::log("progress not saved to %s: %s", path.c_str(), cause.c_str());
            eng::Files::shared().reportSaveFailure(path, cause);
        }
        return;
    }
    const save::Values s = save::savedValuesOf(*Singleton<CGame>::getInstance());

    G_File file(path.c_str(), G_File::FILE_OPEN_WRITE);
    if (!file.getOpenSucc()) {
        saveFailed(path, file.failureCause());
        return;
    }
    FileWriter w(file);
    save::writeItems(w, s, kItems);

    // What the new file replaces: a good save becomes the backup; a damaged one is kept beside
    // it under a name of its own, never over an earlier one.
    std::string keptAs;
    if (old == SaveState::Whole && !s_known.backupUnreadable) {
        file.keepReplacedAs(backupPath(), true);
    } else if (old == SaveState::Damaged) {
        keptAs = freeDamagedName(damagedPath());
        if (!keptAs.empty()) file.keepReplacedAs(keptAs, false);
    }
    if (!file.close()) {
        saveFailed(path, file.failureCause());
        return;
    }
    remember(path, SaveState::Whole);
    const bool kept = file.keepResult() == eng::Files::KeepResult::Kept;
    if (old == SaveState::Whole && !kept && !s_known.backupUnreadable) {
        eng::log("no backup of the saved progress: %s", file.keepCause().c_str());
    } else if (old == SaveState::Damaged && kept) {
        eng::log("the damaged saved progress %s is kept as %s", path.c_str(), keptAs.c_str());
    } else if (old == SaveState::Damaged) {
        const std::string cause =
            keptAs.empty() ? std::to_string(kDamagedCopies) + " damaged copies are kept already" : file.keepCause();
        eng::log("the damaged saved progress %s could not be kept (%s); it is replaced", path.c_str(), cause.c_str());
    }
}

void Recorder::readGameData()
{
    const std::string dir = G_File::getWritablePath();
    if (!folderUsable(dir, false)) return;
    const std::string path = dir + kSaveName;
    eng::Files& files = eng::Files::shared();
    CGame* game = Singleton<CGame>::getInstance();
    save::Values s = save::valuesOf(*game);
    s_known = Known{};  // a reading starts anew

    save::Values interrupted = s;
    const bool mainMissing = files.info(path).kind == eng::Files::FileInfo::Kind::Missing;
    if (mainMissing && readQuietly(eng::Files::temporaryPath(path), interrupted).state == SaveState::Whole) {
        // A save stopped after its new file was written and synced, and before it took its
        // place: that file is the latest progress.
        remember(path, SaveState::Missing);
        eng::log("no saved progress at %s: the save interrupted before it took its place, %s, is read", path.c_str(),
                 eng::Files::temporaryPath(path).c_str());
        s = interrupted;
        applyBounds(s, path);
    } else if (mainMissing && files.info(backupPath()).kind != eng::Files::FileInfo::Kind::Missing) {
        // The file lost, or a save stopped before its new file was whole: the backup is what
        // remains of the progress.
        remember(path, SaveState::Missing);
        std::string cause;
        save::Values fromBackup = s;
        const SaveRead backup = readQuietly(backupPath(), fromBackup, &cause);
        if (backup.state == SaveState::Unreadable) {
            remember(path, SaveState::Unreadable);
            eng::log(
                "no saved progress at %s, and its backup could not be read (%s): it is kept as it is, and "
                "progress is not saved in this run",
                path.c_str(), cause.c_str());
            return;
        }
        if (backup.state == SaveState::Whole)
            eng::log("no saved progress at %s: its backup %s is read", path.c_str(), backupPath().c_str());
        else
            eng::log("no saved progress at %s: its damaged backup %s is read (%d of %d items whole)", path.c_str(),
                     backupPath().c_str(), backup.wholeItems, kItems);
        s = fromBackup;
        applyBounds(s, backupPath());
    } else {
        G_File file(path.c_str(), G_File::FILE_OPEN_READ);
        if (file.readStatus() == eng::Files::ReadStatus::Missing) {
            remember(path, SaveState::Missing);
            return;
        }
        if (file.readStatus() == eng::Files::ReadStatus::Failed) {
            // Not damaged: its bytes may all be there. It is neither read nor saved over.
            remember(path, SaveState::Unreadable);
            eng::log(
                "saved progress %s could not be read (%s): it is kept as it is, and progress is not saved in "
                "this run",
                path.c_str(), file.readCause().c_str());
            return;
        }
        std::vector<uint8_t> bytes;
        if (file.getOpenSucc()) bytes.assign(file.getData(), file.getData() + file.getSize());
        save::Values fromMain = s;
        const SaveRead main = parseSave(bytes, file.readWasCut(), fromMain);
        remember(path, main.state);
        if (main.state == SaveState::Whole) {
            s = fromMain;
        } else {
            eng::log("saved progress %s is damaged (%u bytes, %d of %d items whole)", path.c_str(), file.getSize(),
                     main.wholeItems, kItems);
            // The last good save, when there is one, is read whole; otherwise its whole items
            // fill in under those of the damaged file, and what neither holds keeps its value.
            save::Values merged = s;
            std::string cause;
            const SaveRead backup = readQuietly(backupPath(), merged, &cause);
            if (backup.state == SaveState::Unreadable) {
                s_known.backupUnreadable = true;
                eng::log("the backup %s could not be read (%s): it is kept as it is", backupPath().c_str(),
                         cause.c_str());
            }
            if (backup.state == SaveState::Whole) {
                eng::log("the backup %s is read instead", backupPath().c_str());
            } else {
                parseSave(bytes, file.readWasCut(), merged);
                if (backup.wholeItems > main.wholeItems)
                    eng::log("items %d to %d come from the damaged backup %s", main.wholeItems + 1, backup.wholeItems,
                             backupPath().c_str());
            }
            s = merged;
        }
        applyBounds(s, path);
    }
    save::putValues(*game, s);
    // The streak read is the last claim's.
    game->signInUnclaimed = false;
    forceRunValues(game);
}

}  // namespace TARN
