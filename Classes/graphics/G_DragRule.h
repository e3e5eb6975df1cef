// The drag rule of the strips, maps and carousels that scroll under the finger.
#pragma once

namespace TARN {

// A touch counts as a drag once the sum of its horizontal moves differs by more than 2 units from
// the sum when it began. Every touch-began starts afresh, so a drag that ended on a button leaves
// no mark that would eat the next tap.
class G_DragRule {
public:
    void began()
    {
        m_atBegan = m_total;
        m_dragged = false;
    }
    void moved(float dx)
    {
        m_total += dx;
        const float d = m_total - m_atBegan;
        if (d > kThreshold || d < -kThreshold) m_dragged = true;
    }
    void clear() { m_dragged = false; }
    bool dragged() const { return m_dragged; }
    float total() const { return m_total; }
    float atBegan() const { return m_atBegan; }

private:
    static constexpr float kThreshold = 2.0f;
    float m_total = 0;
    float m_atBegan = 0;
    bool m_dragged = false;
};

}  // namespace TARN
