/*
 * Moves the saved fields of CGame between the game, a flat list of values and the save file, all
 * driven by the table kRows. valuesOf and putValues copy between the game and the list, writeItems
 * and readItems between the list and a Sink or Source, and boundValues clamps the list to the
 * table's limits. Layout turns rows and items into positions in the list, so every step agrees on
 * where a value lies. addToRecord takes its limits from the same table.
 */
#include "SaveItems.h"

#include <algorithm>
#include <climits>
#include <functional>
#include <type_traits>

#include "CGame.h"

namespace TARN {
namespace save {

namespace {

// Headroom above any count a player reaches, far below the int32 limit.
const int32_t kTally = 999999999;
const int32_t kDate = 99991231;
// Reserved values are kept as they are.
const int32_t kAny = INT32_MIN, kAnyHigh = INT32_MAX;

// How an entry lies in the file: a 4-byte integer, or a 1-byte boolean (an integer field
// stored so reads back as 0 or 1).
enum class Kind : uint8_t { Int, Bool };

// Points at the first entry of a field. The slotOf overloads set exactly one of the two pointers,
// and entry and setEntry choose the type by testing ints.
struct Slot {
    int32_t* ints = nullptr;
    bool* bools = nullptr;
};
Slot slotOf(int32_t& v) { return {&v, nullptr}; }
Slot slotOf(bool& v) { return {nullptr, &v}; }
template <size_t N>
Slot slotOf(int32_t (&v)[N])
{
    return {v, nullptr};
}
template <size_t N>
Slot slotOf(bool (&v)[N])
{
    return {nullptr, v};
}

template <class T>
constexpr int entriesOf()
{
    return std::is_array_v<T> ? int(std::extent_v<T>) : 1;
}

struct Row {
    int item;      // 1 to 25; the rows of one item share their count and go entry by entry
    bool counted;  // the item begins with its count
    Kind kind;
    const char* name;
    int count;  // entries of the field, also the count written
    Slot (*slot)(CGame&);
    int32_t low, high;  // what reading keeps and gains stop at
};

// Yields the name, the count and a captureless lambda that finds the field in a given game. The
// static_assert stops the build when the table's count differs from the field's real size, which
// would otherwise let entry and setEntry run past the array.
#define MEMBER(name, count) \
#name, count, [](CGame& g) {                                                                     \
        static_assert(entriesOf<decltype(g.name)>() == (count), #name " has another count");       \
        return slotOf(g.name);                                                                       \
    }
#define ROW(item, counted, kind, name, count, low, high)          \
    {                                                             \
        item, counted, Kind::kind, MEMBER(name, count), low, high \
    }

const bool C = true, F = false;  // counted, fixed

// The file holds no item tags, so the row order is the file format: moving, inserting or resizing
// a row makes existing saves read wrongly. Items must ascend without gaps, and rows sharing an
// item must have equal counts, because reading and writing take the count from the item's first
// row.
const Row kRows[] = {
    //  item, counted, kind, field, entries, low, high
    ROW(1, C, Int, highScores, 8, 0, kTally),
    ROW(2, F, Int, armourUpgradeLevel, 1, 0, 3),
    ROW(3, F, Int, wingUpgradeLevel, 1, 0, 3),
    ROW(4, F, Int, shieldUpgradeLevel, 1, 0, 3),
    ROW(5, F, Int, coins, 1, 0, kTally),
    ROW(6, F, Int, itemStock, 4, 0, kTally),
    ROW(7, F, Int, weaponUpgradeLevel, 1, 0, 3),
    ROW(8, F, Int, score, 1, 0, kTally),
    ROW(9, C, Bool, levelOpen, 24, 0, 1),
    ROW(9, C, Int, levelCleared, 24, 0, 1),
    ROW(10, F, Int, skillCharge, 6, 0, 60),
    ROW(11, F, Int, planeUpgradeLevel, 3, 0, 2),
    ROW(12, C, Int, achievementState, 15, 0, 2),
    ROW(13, C, Int, planeOwned, 2, 0, 1),
    ROW(14, F, Int, reserved580, 1, kAny, kAnyHigh),
    ROW(15, F, Bool, reserved274, 1, 0, 1),
    ROW(16, F, Bool, timeRewardSaved, 1, kAny, kAnyHigh),  // reads back as 0 or 1
    ROW(17, F, Bool, freeSkills, 1, 0, 1),
    ROW(18, F, Bool, reserved4a6, 1, 0, 1),
    ROW(19, F, Int, secondSkillUnlocked, 3, 0, 1),
    ROW(20, F, Int, teachingStep, 1, -1, 28),
    ROW(20, F, Int, reserved4a8, 1, kAny, kAnyHigh),
    ROW(20, F, Int, lastSignInDate, 1, 0, kDate),
    ROW(20, F, Int, signInStreak, 1, 0, 5),
    ROW(20, F, Int, lotteryTickets, 1, 0, kTally),
    ROW(20, F, Int, killsType30, 1, 0, kTally),
    ROW(20, F, Int, killsType35, 1, 0, kTally),
    ROW(20, F, Int, rushCount, 1, 0, kTally),
    ROW(20, F, Int, item0Uses, 1, 0, kTally),
    ROW(20, F, Int, signInCount, 1, 0, kTally),
    ROW(20, F, Int, reserved584, 1, kAny, kAnyHigh),
    ROW(21, F, Bool, reserved4d2, 1, 0, 1),
    ROW(22, F, Int, dailyGiftDate, 1, 0, kDate),
    ROW(23, F, Int, giftState, 3, 0, 2),
    ROW(23, F, Int, giftUnlockDate, 3, 0, kDate),
    ROW(23, F, Int, giftUnlocked, 3, 0, 1),
    ROW(24, F, Int, anim44Gate, 1, 0, kTally),
    ROW(25, F, Int, reserved438, 1, kAny, kAnyHigh),
};

#undef ROW
#undef MEMBER

const int kRowCount = int(sizeof kRows / sizeof kRows[0]);

// Where each row's entries start among the values, and each item's first row.
struct Layout {
    // Both arrays have a closing element, so the end of a row or item is simply the next start.
    // Item 9, for example, has firstRow 8 and ends at row 10; its values begin at base 18, after
    // the 18 values of items 1 to 8.
    int base[kRowCount + 1] = {};
    int firstRow[kItems + 2] = {};
    Layout()
    {
        int item = 0;
        for (int r = 0; r < kRowCount; ++r) {
            base[r + 1] = base[r] + kRows[r].count;
            while (item < kRows[r].item) firstRow[++item] = r;
        }
        firstRow[kItems + 1] = kRowCount;
    }
};

const Layout& layout()
{
    static const Layout l;
    return l;
}

// Values of every saved field, as valuesOf gives them.
bool complete(const Values& v) { return v.size() == size_t(layout().base[kRowCount]); }

int32_t entry(const Slot& s, int k) { return s.ints ? s.ints[k] : (s.bools[k] ? 1 : 0); }

void setEntry(const Slot& s, int k, int32_t v)
{
    if (s.ints)
        s.ints[k] = v;
    else
        s.bools[k] = v != 0;
}

// Reads one item into t, going entry by entry across its rows: item 23 gives giftState[0],
// giftUnlockDate[0], giftUnlocked[0], then giftState[1]. On failure t may be partly overwritten,
// so the caller must not use that item's values.
bool readItem(Source& source, Values& t, int item)
{
    const Layout& l = layout();
    const int first = l.firstRow[item], end = l.firstRow[item + 1];
    const int room = kRows[first].count;
    int32_t n = room;
    if (kRows[first].counted) {
        int bytesEach = 0;
        for (int r = first; r < end; ++r) bytesEach += kRows[r].kind == Kind::Int ? 4 : 1;
        // The count comes from the file, so it is checked before the loop relies on it. An entry
        // of item 9 takes 1 + 4 = 5 bytes, so 24 entries need 120.
        if (!source.i(n) || !source.countFits(n, bytesEach)) return false;
    }
    for (int32_t k = 0; k < n; ++k) {
        for (int r = first; r < end; ++r) {
            int32_t v;
            bool b;
            if (kRows[r].kind == Kind::Int) {
                if (!source.i(v)) return false;
            } else {
                if (!source.b(b)) return false;
                v = b ? 1 : 0;
            }
            // Entries beyond the field's room are still read, which keeps the source at the start
            // of the next item. If the count is smaller than the room, the remaining entries keep
            // their earlier values.
            if (k < room) t[size_t(l.base[r] + k)] = v;
        }
    }
    return true;
}

}  // namespace

Values valuesOf(CGame& game)
{
    Values v;
    v.reserve(size_t(layout().base[kRowCount]));
    for (const Row& row : kRows) {
        const Slot s = row.slot(game);
        for (int k = 0; k < row.count; ++k) v.push_back(entry(s, k));
    }
    return v;
}

// If the streak went from 2 to 3 but is still unclaimed, the list holds 2 while the game keeps 3.
Values savedValuesOf(CGame& game)
{
    Values v = valuesOf(game);
    if (game.signInUnclaimed) {
        const Layout& l = layout();
        // The row is found by the address of the field, so this still works if the table order
        // changes.
        for (int r = 0; r < kRowCount; ++r)
            if (kRows[r].slot(game).ints == &game.signInStreak) v[size_t(l.base[r])] = game.signInStreakClaimed;
    }
    return v;
}

void putValues(CGame& game, const Values& values)
{
    const Layout& l = layout();
    if (!complete(values)) return;
    for (int r = 0; r < kRowCount; ++r) {
        const Slot s = kRows[r].slot(game);
        for (int k = 0; k < kRows[r].count; ++k) setEntry(s, k, values[size_t(l.base[r] + k)]);
    }
}

// A lastItem above kItems is cut to it, and one below 1 writes nothing. The list is ordered field
// by field, so base is used to pick each value in the interleaved file order.
void writeItems(Sink& sink, const Values& values, int lastItem)
{
    const Layout& l = layout();
    if (!complete(values)) return;
    for (int item = 1; item <= std::min(lastItem, kItems); ++item) {
        const int first = l.firstRow[item], end = l.firstRow[item + 1];
        const int n = kRows[first].count;
        if (kRows[first].counted) sink.i(n);
        for (int k = 0; k < n; ++k) {
            for (int r = first; r < end; ++r) {
                const int32_t v = values[size_t(l.base[r] + k)];
                if (kRows[r].kind == Kind::Int)
                    sink.i(v);
                else
                    sink.b(v != 0);
            }
        }
    }
}

int readItems(Source& source, Values& values, int lastItem)
{
    const Layout& l = layout();
    if (!complete(values)) return 0;
    // Items are read into a copy, so one that breaks off halfway leaves nothing behind in values.
    Values t = values;
    int whole = 0;
    while (whole < std::min(lastItem, kItems) && readItem(source, t, whole + 1)) {
        ++whole;
        // After the increment, whole is the number of the item just read, and only its range is
        // copied. For item 9 that is positions 18 to 65.
        const int from = l.base[l.firstRow[whole]], to = l.base[l.firstRow[whole + 1]];
        std::copy(t.begin() + from, t.begin() + to, values.begin() + from);
    }
    return whole;
}

// Changes only the list, not the game. A weaponUpgradeLevel of 7 becomes 3 and adds 1 to the
// result.
int boundValues(Values& values)
{
    const Layout& l = layout();
    if (!complete(values)) return 0;
    int changed = 0;
    for (int r = 0; r < kRowCount; ++r) {
        for (int k = 0; k < kRows[r].count; ++k) {
            int32_t& v = values[size_t(l.base[r] + k)];
            const int32_t b = std::clamp(v, kRows[r].low, kRows[r].high);
            if (b != v) ++changed;
            v = b;
        }
    }
    return changed;
}

}  // namespace save

void addToRecord(int32_t& field, int64_t amount)
{
    int64_t low = INT32_MIN, high = INT32_MAX;
    // Testing hasInstance first keeps this call from creating the game record, as getInstance
    // would.
    if (Singleton<CGame>::hasInstance()) {
        CGame& game = *Singleton<CGame>::getInstance();
        // The field may lie outside the array it is compared with, where a plain < on pointers has
        // no specified result; std::less gives a total order. The range test also matches an entry
        // inside an array, such as itemStock[2].
        const std::less<const int32_t*> before;
        for (const save::Row& row : save::kRows) {
            const int32_t* first = row.slot(game).ints;
            if (first && !before(&field, first) && before(&field, first + row.count)) {
                low = row.low;
                high = row.high;
                break;
            }
        }
    }
    // The sum is formed in 64 bits so it cannot wrap before it is clamped. Coins at 999999990 plus
    // 25 stop at 999999999, and 30 minus 50 stops at 0.
    field = int32_t(std::clamp<int64_t>(int64_t(field) + amount, low, high));
}

}  // namespace TARN
