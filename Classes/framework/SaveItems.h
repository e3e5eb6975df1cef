// The saved fields of the global record: one table of the saved-progress file's items with
// their bounds, which writes, reads and bounds them, and from which every gain takes its limit.
#pragma once

#include <cstdint>
#include <vector>

namespace TARN {

class CGame;

namespace save {

const int kItems = 25;

// The saved values field by field in item order, one number per entry (booleans 0 or 1); the
// file interleaves the fields of items 9 and 23 entry by entry. The operations below
// take only values of every saved field, as valuesOf gives them, and leave others alone.
using Values = std::vector<int32_t>;

// The record's saved fields, as they are.
Values valuesOf(CGame& game);
// What a save holds: an unclaimed advance of the sign-in streak is not saved.
Values savedValuesOf(CGame& game);
void putValues(CGame& game, const Values& values);

// Writes or reads one value at a time: the file's big-endian integers and one-byte booleans,
// or a keyed record's values.
class Sink {
public:
    virtual ~Sink() = default;
    virtual void i(int32_t v) = 0;
    virtual void b(bool v) = 0;
};

class Source {
public:
    virtual ~Source() = default;
    // False when the value is not there.
    virtual bool i(int32_t& v) = 0;
    // Only the byte 1 is true.
    virtual bool b(bool& v) = 0;
    // Whether n entries of bytesEach bytes can still be there.
    virtual bool countFits(int32_t n, int bytesEach) const = 0;
};

// Items 1 to lastItem, counted ones with their full counts.
void writeItems(Sink& sink, const Values& values, int lastItem);
// Reads items 1 to lastItem into values and returns how many of them were whole. An item is
// taken only when it is whole, so a damaged item and every item after it keep what values
// held. A counted item keeps the entries its field has room for and skips the others; a
// negative count, or one the rest of the data cannot hold, makes it damaged.
int readItems(Source& source, Values& values, int lastItem);
// Bounds every value to what the game can reach, so that no file can push arithmetic past
// the integer range; reserved values are never computed with and stay as they are. Returns
// how many values changed.
int boundValues(Values& values);

}  // namespace save

// Adds to a field of the global record and stops at the bound that reading the saved progress
// gives the field, so that nothing gained is lost at the next launch. A field the progress
// does not hold stops at the integer range.
void addToRecord(int32_t& field, int64_t amount);

}  // namespace TARN
