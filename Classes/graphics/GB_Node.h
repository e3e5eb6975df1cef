// One rectangle of a G_GroupList, with the caller's pointer.
#pragma once

namespace TARN {

class GB_Node {
public:
    GB_Node();

    void setNextNode(GB_Node* node) { m_next = node; }
    void setPrepNode(GB_Node* node) { m_prev = node; }
    GB_Node* next() const { return m_next; }
    GB_Node* prep() const { return m_prev; }

    // Copies the rectangle (x, y, w, h); a null rectangle keeps the old one.
    void setNode(const int* rect, GB_Node* prev, GB_Node* next, void* data);
    // Edges included on all four sides.
    bool isPointIn(int x, int y) const;
    void moveRect(int dx, int dy);
    int* getboxRect() { return m_rect; }
    void* getData() const { return m_data; }

private:
    GB_Node* m_next;
    GB_Node* m_prev;
    void* m_data;  // never owned or read
    int m_rect[4];
};

}  // namespace TARN
