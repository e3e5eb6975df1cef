/*
 * Allocates zeroed arrays behind a hidden 16-byte header, so a bare element pointer is enough to
 * learn the count and to free the block. Two- and three-level tables are arrays of such pointers,
 * built from the outside in and freed from the inside out. The arrays must be released through
 * this class, since free() needs the start of the header.
 */
#include "DArray.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

// The count sits in the last 4 bytes of a 16-byte header so that elements (pointers, doubles)
// stay aligned; the array value is the header end.
constexpr size_t kHeader = 16;

unsigned char* blockOf(void* array) { return static_cast<unsigned char*>(array) - kHeader; }

bool inRange(const void* array, int index)
{
    return array != nullptr && index >= 0 && index < DArray::getLenght(array);
}

}  // namespace

// block is the address of the count cell itself, not of the array; array_new passes the header
// start plus 12.
void DArray::setLenght(void* block, int count)
{
    if (block == nullptr) return;
    std::memcpy(block, &count, sizeof(count));
}

int DArray::getLenght(const void* array)
{
    if (array == nullptr) return 0;
    int n = 0;
    std::memcpy(&n, static_cast<const unsigned char*>(array) - 4, sizeof(n));
    return n;
}

void* DArray::array_new(int s, int n)
{
    if (n <= 0 || s < 0) return nullptr;
    size_t bytes = size_t(s) * size_t(n);  // both below 2^31, so no wrap in 64 bits
    if (bytes > SIZE_MAX - kHeader || bytes > size_t(INT32_MAX)) return nullptr;
    // The zero fill also makes the entries of a new pointer array null, so a half-filled table can
    // be freed.
    auto* block = static_cast<unsigned char*>(std::calloc(1, kHeader + bytes));
    if (block == nullptr) return nullptr;
    setLenght(block + kHeader - 4, n);
    return block + kHeader;
}

void DArray::freeArray(void* array)
{
    if (array != nullptr) std::free(blockOf(array));
}

void** DArray::array2_new1(int n) { return static_cast<void**>(array_new(int(sizeof(void*)), n)); }

void* DArray::array2_new2(void** rows, int s, int index, int n)
{
    if (!inRange(rows, index)) return nullptr;
    void* row = array_new(s, n);
    // The old entry is overwritten without being freed, and a failed allocation stores null.
    rows[index] = row;
    return row;
}

void** DArray::array2_new(int s, int rows, int columns)
{
    void** table = array2_new1(rows);
    if (table == nullptr) return nullptr;
    // A row that cannot be made is null and the table is returned all the same, so a non-null
    // table can hold null rows.
    for (int i = 0; i < rows; ++i) table[i] = array_new(s, columns);
    return table;
}

void DArray::freeArray2(void** rows)
{
    if (rows == nullptr) return;
    // Rows go first: their number is read from the header that the next line frees.
    freeArray21(rows);
    freeArray(rows);
}

void DArray::freeArray21(void** rows)
{
    if (rows == nullptr) return;
    int n = getLenght(rows);
    for (int i = 0; i < n; ++i) {
        freeArray(rows[i]);
        rows[i] = nullptr;
    }
}

void*** DArray::array3_new1(int n) { return static_cast<void***>(array_new(int(sizeof(void**)), n)); }

void** DArray::array3_new2(void*** outer, int index, int n)
{
    if (!inRange(outer, index)) return nullptr;
    void** rows = array2_new1(n);
    outer[index] = rows;
    return rows;
}

void* DArray::array3_new3(void*** outer, int s, int i, int j, int n)
{
    if (!inRange(outer, i)) return nullptr;
    return array2_new2(outer[i], s, j, n);
}

void*** DArray::array3_new(int s, int outerCount, int rows, int columns)
{
    void*** outer = array3_new1(outerCount);
    if (outer == nullptr) return nullptr;
    // Sizes 2, 3 and 4 take nine blocks: the outer array, two row arrays and six rows.
    for (int i = 0; i < outerCount; ++i) outer[i] = array2_new(s, rows, columns);
    return outer;
}

void DArray::freeArray3(void*** outer)
{
    freeArray32(outer);
    freeArray(outer);
}

void DArray::freeArray32(void*** outer)
{
    if (outer == nullptr) return;
    int n = getLenght(outer);
    for (int i = 0; i < n; ++i) {
        freeArray2(outer[i]);
        outer[i] = nullptr;
    }
}
