// A point of two coordinates; the geometry tools return XPoint<int>.
#pragma once

template <typename T>
class XPoint {
public:
    XPoint() : x(), y() {}
    XPoint(T px, T py) : x(px), y(py) {}

    T x;
    T y;
};
