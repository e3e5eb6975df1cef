/*
 * Keeps a chain of nodes that it allocates and deletes, updating both ends and the count with each
 * change. Indexes count from the head, and insertNode and delNode resolve them through getNodeAt.
 * Point tests walk from the tail instead, which gives later nodes priority. An empty list has null
 * ends and a count of 0.
 */
#include "G_GroupList.h"

#include "engine/Log.h"

namespace TARN {

G_GroupList::G_GroupList() : m_count(0), m_head(nullptr), m_last(nullptr) {}

G_GroupList::~G_GroupList() { delAllNode(); }

void G_GroupList::addNode(const int* rect, void* data)
{
    if (!rect) {
        eng::softAssert("rect不能为NULL", __FILE__, "addNode", __LINE__);
        return;
    }
    GB_Node* node = new GB_Node();
    node->setNode(rect, m_last, nullptr, data);
    if (!m_last) {
        m_head = m_last = node;
    } else {
        m_last->setNextNode(node);
        m_last = node;
    }
    ++m_count;
}

void G_GroupList::insertNode(const int* rect, int index, void* data)
{
    if (!rect) {
        eng::softAssert("rect不能为NULL", __FILE__, "insertNode", __LINE__);
        return;
    }
    GB_Node* at = getNodeAt(index);
    // An index outside the list appends: with 3 nodes, both 3 and -1 add at the end.
    if (!at) {
        addNode(rect, data);
        return;
    }
    GB_Node* node = new GB_Node();
    node->setNode(rect, at->prep(), at, data);
    if (at == m_head) {
        m_head = node;
    } else {
        // Must run before at's back link changes, since at->prep() still has to give the old
        // neighbour.
        at->prep()->setNextNode(node);
    }
    at->setPrepNode(node);
    ++m_count;
}

void G_GroupList::delNode(int index)
{
    GB_Node* node = getNodeAt(index);
    if (!node) return;
    // The single node is handled first; the head branch would otherwise dereference a null next.
    if (node == m_head && node == m_last) {
        m_head = m_last = nullptr;
    } else if (node == m_head) {
        m_head = node->next();
        m_head->setPrepNode(nullptr);
    } else if (node == m_last) {
        m_last = node->prep();
        m_last->setNextNode(nullptr);
    } else {
        node->prep()->setNextNode(node->next());
        node->next()->setPrepNode(node->prep());
    }
    --m_count;
    delete node;
}

void G_GroupList::delAllNode()
{
    GB_Node* node = m_head;
    while (node) {
        // Read before the delete, as the link dies with the node.
        GB_Node* next = node->next();
        delete node;
        node = next;
    }
    m_head = m_last = nullptr;
    m_count = 0;
}

GB_Node* G_GroupList::getNodeAt(int index) const
{
    if (index < 0 || index >= m_count) return nullptr;
    GB_Node* node = m_head;
    for (int i = 0; i < index && node; ++i) node = node->next();
    return node;
}

int G_GroupList::getNodeId(const GB_Node* node) const
{
    if (!node) return -1;
    int i = 0;
    for (GB_Node* n = m_head; n; n = n->next(), ++i) {
        if (n == node) return i;
    }
    return -1;
}

GB_Node* G_GroupList::getPointInNode(int x, int y) const
{
    for (GB_Node* n = m_last; n; n = n->prep()) {
        if (n->isPointIn(x, y)) return n;
    }
    return nullptr;
}

int G_GroupList::getPointInNodeId(int x, int y) const
{
    // The index falls in step with the backward walk, so of 3 nodes the last reports 2, matching
    // getNodeAt.
    int i = m_count - 1;
    for (GB_Node* n = m_last; n; n = n->prep(), --i) {
        if (n->isPointIn(x, y)) return i;
    }
    return -1;
}

void G_GroupList::moveNodePos(int dx, int dy)
{
    for (GB_Node* n = m_head; n; n = n->next()) n->moveRect(dx, dy);
}

}  // namespace TARN
