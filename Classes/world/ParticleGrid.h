// Boxes of one list pass sorted by place (enemy projectiles, or the objects a bullet may
// strike): a uniform grid over them, so that a hero-side projectile tests only what is near
// it. Entries are list indices, kept in list order within each cell, so that "the first entry
// in list order" is found as the linear walk finds it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "Particle.h"

namespace TARN {

class ParticleGrid {
public:
    // Indexes the flying entries of list[0, list.size()) for which keep(particle) holds, by
    // their boxes as they are now.
    template <class Keep>
    void build(const std::vector<Particle*>& list, Keep keep);
    // Indexes the entries 0 to count - 1 by the boxes boxOf(index) gives; a null box leaves
    // the entry out.
    template <class BoxOf>
    void buildFrom(size_t count, BoxOf boxOf);
    void clear();

    // Whether a query box can be answered from the grid (an inverted box cannot).
    static bool usable(const int16_t* box) { return box[0] <= box[2] && box[1] <= box[3]; }

    // The smallest indexed entry below `limit` whose indexed box overlaps `box` and for which
    // match(index) holds; `limit` when there is none. The box must be usable.
    template <class Match>
    size_t first(const int16_t* box, size_t limit, Match match) const;
    // Calls fn(index) for every indexed entry whose indexed box overlaps `box`; an entry may
    // come more than once and in any order. The box must be usable.
    template <class Fn>
    void each(const int16_t* box, Fn fn) const;

private:
    void place(size_t index, const int16_t* box);
    void finish();
    bool cellRange(const int16_t* box, int& c0, int& r0, int& c1, int& r1) const;

    // An entry keeps its box, so that a query tests it without reading the projectile.
    struct Entry {
        uint32_t index;
        int16_t box[4];
    };
    static bool overlaps(const int16_t* a, const int16_t* b)
    {
        // As Tools::isRectIntersect, edges included.
        return b[2] >= a[0] && a[2] >= b[0] && b[3] >= a[1] && a[3] >= b[1];
    }
    std::vector<Entry> m_pending;
    // Cells in rows; m_start[c] .. m_start[c + 1] are the entries of cell c in m_entries.
    std::vector<uint32_t> m_start;
    std::vector<Entry> m_entries;
    // Boxes too large for the grid or inverted ones: tested for every query, in list order.
    std::vector<Entry> m_always;
    int m_left = 0, m_top = 0, m_shift = 5, m_cols = 0, m_rows = 0;
    // Scratch of finish, kept so that a grid built every frame allocates nothing.
    std::vector<uint8_t> m_inGrid;
    std::vector<uint32_t> m_fill;
};

template <class Keep>
void ParticleGrid::build(const std::vector<Particle*>& list, Keep keep)
{
    buildFrom(list.size(), [&](size_t i) -> const int16_t* {
        Particle* p = list[i];
        return p && keep(p) ? p->m_colBox : nullptr;
    });
}

template <class BoxOf>
void ParticleGrid::buildFrom(size_t count, BoxOf boxOf)
{
    clear();
    for (size_t i = 0; i < count; ++i)
        if (const int16_t* box = boxOf(i)) place(i, box);
    finish();
}

template <class Match>
size_t ParticleGrid::first(const int16_t* box, size_t limit, Match match) const
{
    size_t best = limit;
    int c0, r0, c1, r1;
    if (cellRange(box, c0, r0, c1, r1)) {
        for (int r = r0; r <= r1; ++r)
            for (int c = c0; c <= c1; ++c) {
                const size_t cell = size_t(r) * size_t(m_cols) + size_t(c);
                for (uint32_t k = m_start[cell]; k < m_start[cell + 1]; ++k) {
                    const Entry& e = m_entries[k];
                    if (e.index >= best) break;  // later entries of the cell come later in the list
                    if (overlaps(e.box, box) && match(size_t(e.index))) {
                        best = e.index;
                        break;
                    }
                }
            }
    }
    for (const Entry& e : m_always) {
        if (e.index >= best) break;
        if (overlaps(e.box, box) && match(size_t(e.index))) {
            best = e.index;
            break;
        }
    }
    return best;
}

template <class Fn>
void ParticleGrid::each(const int16_t* box, Fn fn) const
{
    int c0, r0, c1, r1;
    if (cellRange(box, c0, r0, c1, r1)) {
        for (int r = r0; r <= r1; ++r)
            for (int c = c0; c <= c1; ++c) {
                const size_t cell = size_t(r) * size_t(m_cols) + size_t(c);
                for (uint32_t k = m_start[cell]; k < m_start[cell + 1]; ++k)
                    if (overlaps(m_entries[k].box, box)) fn(size_t(m_entries[k].index));
            }
    }
    for (const Entry& e : m_always)
        if (overlaps(e.box, box)) fn(size_t(e.index));
}

}  // namespace TARN
