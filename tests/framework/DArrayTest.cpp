/*
 * Exercises the DArray allocators for one, two and three dimensions together with their free
 * calls. Each array carries its own length, which getLenght reads back from the element pointer,
 * so the checks need no separate count. A refused size or index shows up as a null result. Each
 * test builds its own arrays and releases them with a call that fits their depth, so no state
 * passes between tests.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>

#include "DArray.h"

TEST(DArray, NewArrayIsZeroedAndCounted)
{
    // The element size comes first and the count second: 2 x 5 gives the 10 zero bytes checked
    // below, while the length counts elements and stays 5.
    auto* a = static_cast<unsigned char*>(DArray::array_new(2, 5));
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(DArray::getLenght(a), 5);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(a[i], 0) << i;
    DArray::freeArray(a);

    short* s = DArray::array_new<short>(3);
    ASSERT_NE(s, nullptr);
    s[2] = -7;
    EXPECT_EQ(DArray::getLenght(s), 3);
    DArray::freeArray(s);
}

TEST(DArray, RefusedSizesGiveNull)
{
    // The last three pairs overflow a 32-bit product. 65536 x 65536 is 2^32, which wraps to
    // exactly 0, so a test on the wrapped product alone could not tell it from a small request.
    struct Case {
        int s, n;
    } cases[] = {{4, 0}, {4, -3}, {-1, 4}, {INT_MAX, 2}, {2, INT_MAX}, {65536, 65536}};
    for (const Case& c : cases) EXPECT_EQ(DArray::array_new(c.s, c.n), nullptr) << c.s << " x " << c.n;
    EXPECT_EQ(DArray::array2_new1(0), nullptr);
    EXPECT_EQ(DArray::array2_new(2, 0, 3), nullptr);
    EXPECT_EQ(DArray::array3_new1(-1), nullptr);
}

TEST(DArray, NullIsHarmless)
{
    EXPECT_EQ(DArray::getLenght(nullptr), 0);
    DArray::freeArray(nullptr);
    DArray::freeArray2(static_cast<void**>(nullptr));
    DArray::freeArray21(static_cast<void**>(nullptr));
    DArray::freeArray3(static_cast<void***>(nullptr));
    DArray::freeArray32(static_cast<void***>(nullptr));
    DArray::setLenght(nullptr, 3);
}

TEST(DArray, PointerElementsAreAligned)
{
    void** rows = DArray::array2_new1(3);
    ASSERT_NE(rows, nullptr);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(rows) % alignof(void*), 0u);
    DArray::freeArray(rows);
}

TEST(DArray, TwoDimensions)
{
    // Three rows of no columns still give a row array of length 3, with null entries. No rows at
    // all is refused instead, as RefusedSizesGiveNull checks.
    void** empty = DArray::array2_new(2, 3, 0);
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(DArray::getLenght(empty), 3);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(empty[i], nullptr);
    DArray::freeArray2(empty);

    short** t = DArray::array2_new<short>(2, 4);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(DArray::getLenght(t[1]), 4);
    // Row 1 is released by hand before array2_new2 puts a longer one in its slot; until then t[1]
    // must not be read.
    DArray::freeArray(t[1]);
    short* longer = DArray::array2_new2(t, 1, 9);
    EXPECT_EQ(longer, t[1]);
    EXPECT_EQ(DArray::getLenght(t[1]), 9);
    // An index outside the row array stores nothing.
    EXPECT_EQ(DArray::array2_new2(t, 2, 1), nullptr);
    EXPECT_EQ(DArray::array2_new2(t, -1, 1), nullptr);
    DArray::freeArray2(t);
}

// Rows freed by freeArray21 must not be freed again by a later freeArray2 (ASan catches it).
TEST(DArray, FreeRowsKeepsRowArrayAndLeavesNothingToFreeTwice)
{
    void** rows = DArray::array2_new(4, 3, 2);
    ASSERT_NE(rows, nullptr);
    DArray::freeArray21(rows);
    EXPECT_EQ(DArray::getLenght(rows), 3);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(rows[i], nullptr);
    // Refills row 0 only, so freeArray2 meets one live row beside two null ones.
    DArray::array2_new2(rows, 4, 0, 5);
    DArray::freeArray2(rows);
}

TEST(DArray, ThreeDimensions)
{
    int*** cube = DArray::array3_new<int>(2, 3, 4);
    ASSERT_NE(cube, nullptr);
    EXPECT_EQ(DArray::getLenght(cube), 2);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(DArray::getLenght(cube[i]), 3);
        for (int j = 0; j < 3; ++j) EXPECT_EQ(DArray::getLenght(cube[i][j]), 4);
    }
    cube[1][2][3] = 42;
    // Frees what hangs below the outer array and nulls its entries. The outer array stays
    // readable, hence the check on cube[0], and freeArray3 must still release it.
    DArray::freeArray32(cube);
    EXPECT_EQ(cube[0], nullptr);
    DArray::freeArray3(cube);

    void*** outer = DArray::array3_new1(2);
    ASSERT_NE(DArray::array3_new2(outer, 1, 2), nullptr);
    // The last three arguments are outer index, row index and length. Entry 1 got two rows just
    // above, so row 1 is accepted and row 2 is refused below.
    EXPECT_NE(DArray::array3_new3(outer, 1, 1, 1, 6), nullptr);
    EXPECT_EQ(DArray::getLenght(static_cast<void**>(outer[1])[1]), 6);
    // Entry 0 has no row array yet; out-of-range indices store nothing.
    EXPECT_EQ(DArray::array3_new3(outer, 1, 0, 0, 6), nullptr);
    EXPECT_EQ(DArray::array3_new3(outer, 1, 1, 2, 6), nullptr);
    EXPECT_EQ(DArray::array3_new2(outer, 2, 2), nullptr);
    DArray::freeArray3(outer);
}
