// A doubly linked list of rectangles, hit-tested from the last node back, so that where
// rectangles overlap the one added last wins.
#pragma once

#include "GB_Node.h"

namespace TARN {

class G_GroupList {
public:
    G_GroupList();
    ~G_GroupList();
    G_GroupList(const G_GroupList&) = delete;
    G_GroupList& operator=(const G_GroupList&) = delete;

    void addNode(const int* rect, void* data);
    // Before the node at index; appends when there is none.
    void insertNode(const int* rect, int index, void* data);
    void delNode(int index);
    void delAllNode();

    GB_Node* getNodeAt(int index) const;
    int getNodeId(const GB_Node* node) const;
    GB_Node* getPointInNode(int x, int y) const;
    int getPointInNodeId(int x, int y) const;
    void moveNodePos(int dx, int dy);

    GB_Node* getHeadNode() const { return m_head; }
    GB_Node* getLastNode() const { return m_last; }
    int getCount() const { return m_count; }

private:
    int m_count;
    GB_Node* m_head;
    GB_Node* m_last;
};

}  // namespace TARN
