// Heap arrays that carry their own element count in the 4 bytes before the first element.
#pragma once

class DArray {
public:
    // Writes the count into the count cell (the 4 bytes just before an array's elements).
    static void setLenght(void* block, int count);
    // Element count of an array; 0 for null.
    static int getLenght(const void* array);

    // n zeroed elements of s bytes; null when n <= 0, s < 0, the size overflows or memory runs out.
    static void* array_new(int s, int n);
    static void freeArray(void* array);

    // Row arrays: pointer arrays whose entries are one-dimensional arrays (or null).
    static void** array2_new1(int n);
    static void* array2_new2(void** rows, int s, int index, int n);
    static void** array2_new(int s, int rows, int columns);
    static void freeArray2(void** rows);
    // Frees the rows but keeps the row array; the freed entries are cleared.
    static void freeArray21(void** rows);

    // Outer arrays whose entries are row arrays.
    static void*** array3_new1(int n);
    static void** array3_new2(void*** outer, int index, int n);
    static void* array3_new3(void*** outer, int s, int i, int j, int n);
    static void*** array3_new(int s, int outerCount, int rows, int columns);
    static void freeArray3(void*** outer);
    static void freeArray32(void*** outer);

    // Typed forms of the same operations.
    template <typename T>
    static T* array_new(int n)
    {
        return static_cast<T*>(array_new(int(sizeof(T)), n));
    }
    template <typename T>
    static T** array2_new(int rows, int columns)
    {
        return reinterpret_cast<T**>(array2_new(int(sizeof(T)), rows, columns));
    }
    template <typename T>
    static T* array2_new2(T** rows, int index, int n)
    {
        return static_cast<T*>(array2_new2(reinterpret_cast<void**>(rows), int(sizeof(T)), index, n));
    }
    template <typename T>
    static T*** array3_new(int outerCount, int rows, int columns)
    {
        return reinterpret_cast<T***>(array3_new(int(sizeof(T)), outerCount, rows, columns));
    }
    template <typename T>
    static void freeArray2(T** rows)
    {
        freeArray2(reinterpret_cast<void**>(rows));
    }
    template <typename T>
    static void freeArray21(T** rows)
    {
        freeArray21(reinterpret_cast<void**>(rows));
    }
    template <typename T>
    static void freeArray3(T*** outer)
    {
        freeArray3(reinterpret_cast<void***>(outer));
    }
    template <typename T>
    static void freeArray32(T*** outer)
    {
        freeArray32(reinterpret_cast<void***>(outer));
    }

private:
    DArray() = delete;
};
