/*
 * Keeps one rectangle with its two list links and the caller's pointer, and does the hit test and
 * shift on it; the links are stored here but not followed.
 */
#include "GB_Node.h"

namespace TARN {

GB_Node::GB_Node() : m_next(nullptr), m_prev(nullptr), m_data(nullptr), m_rect{0, 0, 0, 0} {}

void GB_Node::setNode(const int* rect, GB_Node* prev, GB_Node* next, void* data)
{
    if (rect) {
        for (int i = 0; i < 4; ++i) m_rect[i] = rect[i];
    }
    m_prev = prev;
    m_next = next;
    m_data = data;
}

bool GB_Node::isPointIn(int x, int y) const
{
    // 64-bit sums: a rectangle near the int range must not wrap.
    long long x0 = m_rect[0], y0 = m_rect[1];
    return x0 <= x && x <= x0 + m_rect[2] && y0 <= y && y <= y0 + m_rect[3];
}

void GB_Node::moveRect(int dx, int dy)
{
    // Going through unsigned makes a shift past the int range wrap, where signed addition would be
    // undefined.
    m_rect[0] = int(unsigned(m_rect[0]) + unsigned(dx));
    m_rect[1] = int(unsigned(m_rect[1]) + unsigned(dy));
}

}  // namespace TARN
