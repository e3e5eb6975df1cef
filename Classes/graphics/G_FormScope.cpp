/*
 * Ties a set of forms to an object's lifetime, opening them in order and closing the same set on
 * destruction.
 */
#include "G_FormScope.h"

#include "CGame.h"
#include "UIData.h"

namespace TARN {

namespace {

// Checking hasInstance first lets a scope that outlives the game end without asking for it.
UIData* formData() { return CGame::hasInstance() ? game()->uiData : nullptr; }

}  // namespace

G_FormScope::G_FormScope(std::initializer_list<int> forms, When when) : G_FormScope(forms.begin(), forms.size(), when)
{
}

G_FormScope::G_FormScope(const int* forms, size_t count, When when) : m_forms(forms, forms + count)
{
    if (when == OPEN_NOW) openAll();
}

G_FormScope::~G_FormScope()
{
    if (UIData* ui = formData())
        for (int f : m_forms) ui->closeFrame(f);
}

void G_FormScope::openAll() const
{
    if (UIData* ui = formData())
        for (int f : m_forms) ui->openFrame(f);
}

}  // namespace TARN
