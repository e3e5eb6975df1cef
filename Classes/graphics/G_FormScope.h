// The forms a screen shows: opened with the screen (or when it says so) and closed when it goes.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <vector>

namespace TARN {

class G_FormScope {
public:
    enum When { OPEN_NOW, OPEN_LATER };

    G_FormScope(std::initializer_list<int> forms, When when = OPEN_NOW);
    template <size_t N>
    explicit G_FormScope(const int (&forms)[N], When when = OPEN_NOW) : G_FormScope(forms, N, when)
    {
    }
    G_FormScope(const int* forms, size_t count, When when);
    // Closes every form, opened or not, while the game and its forms are still there.
    ~G_FormScope();
    G_FormScope(const G_FormScope&) = delete;
    G_FormScope& operator=(const G_FormScope&) = delete;

    // Opens every form, in the order given.
    void openAll() const;

private:
    std::vector<int> m_forms;
};

}  // namespace TARN
