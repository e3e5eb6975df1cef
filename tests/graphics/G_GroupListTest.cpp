/*
 * Checks a list of rectangles that can be walked from either end and asked which node holds a
 * point. The helpers build a list and read its order in both directions, with the x of a rectangle
 * serving as the node's tag. An edit that repairs only one chain of links thus shows up as a
 * mismatch between the two walks.
 */
#include <gtest/gtest.h>

#include <vector>

#include "G_GroupList.h"

using TARN::G_GroupList;
using TARN::GB_Node;

namespace {

// Tags each node by its rectangle's x so that the order can be read back.
std::vector<int> forward(const G_GroupList& l)
{
    std::vector<int> xs;
    for (GB_Node* n = l.getHeadNode(); n; n = n->next()) xs.push_back(n->getboxRect()[0]);
    return xs;
}

std::vector<int> backward(const G_GroupList& l)
{
    std::vector<int> xs;
    for (GB_Node* n = l.getLastNode(); n; n = n->prep()) xs.push_back(n->getboxRect()[0]);
    return xs;
}

void addAt(G_GroupList& l, int x)
{
    // The array dies when addAt() returns and the walks read the rectangle later, so the tests
    // need a list that keeps its own copy.
    int r[4] = {x, 0, 10, 10};
    l.addNode(r, nullptr);
}

}  // namespace

TEST(G_GroupListTest, InsertAndDeleteKeepBothDirectionsInStep)
{
    struct Case {
        const char* name;
        // A plain function pointer is enough because the lambdas below capture nothing; an edit
        // that captured outside values would not convert.
        void (*edit)(G_GroupList&);
        std::vector<int> expect;
    };
    const Case cases[] = {
        {"insert at 0 becomes head",
         [](G_GroupList& l) {
             int r[4] = {9, 0, 1, 1};
             l.insertNode(r, 0, nullptr);
         },
         {9, 1, 2}},
        {"insert at 1 goes between",
         [](G_GroupList& l) {
             int r[4] = {9, 0, 1, 1};
             l.insertNode(r, 1, nullptr);
         },
         {1, 9, 2}},
        {"insert past the end appends",
         [](G_GroupList& l) {
             int r[4] = {9, 0, 1, 1};
             l.insertNode(r, 2, nullptr);
         },
         {1, 2, 9}},
        {"insert with a null rectangle adds nothing",
         [](G_GroupList& l) { l.insertNode(nullptr, 0, nullptr); },
         {1, 2}},
        {"delete head", [](G_GroupList& l) { l.delNode(0); }, {2}},
        {"delete last", [](G_GroupList& l) { l.delNode(1); }, {1}},
        {"delete out of range",
         [](G_GroupList& l) {
             l.delNode(2);
             l.delNode(-1);
         },
         {1, 2}},
        {"delete all", [](G_GroupList& l) { l.delAllNode(); }, {}},
    };
    for (const Case& c : cases) {
        G_GroupList l;
        addAt(l, 1);
        addAt(l, 2);
        c.edit(l);
        EXPECT_EQ(forward(l), c.expect) << c.name;
        // The backward walk must be the exact mirror: {9, 1, 2} forward has to read {2, 1, 9} from
        // the last node.
        std::vector<int> rev(c.expect.rbegin(), c.expect.rend());
        EXPECT_EQ(backward(l), rev) << c.name;
        EXPECT_EQ(l.getCount(), int(c.expect.size())) << c.name;
        EXPECT_EQ(l.getHeadNode() == nullptr, c.expect.empty()) << c.name;
        EXPECT_EQ(l.getLastNode() == nullptr, c.expect.empty()) << c.name;
    }
}

TEST(G_GroupListTest, DeletingTheOnlyNodeThenAddingMakesItFirstAndLast)
{
    G_GroupList l;
    addAt(l, 1);
    // Deleting the only node must reset both ends; a stale last node would make the next add link
    // to a node that is gone.
    l.delNode(0);
    EXPECT_EQ(l.getCount(), 0);
    addAt(l, 5);
    ASSERT_NE(l.getHeadNode(), nullptr);
    EXPECT_EQ(l.getHeadNode(), l.getLastNode());
    EXPECT_EQ(l.getHeadNode()->prep(), nullptr);
    EXPECT_EQ(l.getHeadNode()->next(), nullptr);
}

TEST(G_GroupListTest, HitTestsPreferTheNodeAddedLastAndIncludeEdges)
{
    G_GroupList l;
    int a[4] = {0, 0, 100, 50}, b[4] = {0, 40, 100, 50};
    int userA = 1, userB = 2;
    l.addNode(a, &userA);
    l.addNode(b, &userB);

    struct Case {
        int x, y, id;
    } cases[] = {
        {10, 45, 1},    // both hold it: the later node wins
        {100, 50, 1},   // corner of the first, inside the second
        {10, 10, 0},    // only the first
        {100, 90, 1},   // bottom-right corner of the second
        {101, 10, -1},  // just outside
        {-1, 0, -1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(l.getPointInNodeId(c.x, c.y), c.id) << c.x << "," << c.y;
        GB_Node* n = l.getPointInNode(c.x, c.y);
        // A miss gives a null node, for which getNodeId() answers -1, so one table serves both the
        // index lookup and the node lookup.
        EXPECT_EQ(l.getNodeId(n), c.id) << c.x << "," << c.y;
    }
    EXPECT_EQ(l.getPointInNode(10, 45)->getData(), &userB);

    // Moves both nodes, not just the first: they now span y -30 to 20 and 10 to 60, so y 15 lies
    // in both and the later node wins again.
    l.moveNodePos(0, -30);
    EXPECT_EQ(l.getPointInNodeId(10, 15), 1);
    EXPECT_EQ(l.getNodeAt(0)->getboxRect()[1], -30);
    EXPECT_EQ(l.getNodeAt(2), nullptr);
    EXPECT_EQ(l.getNodeAt(-1), nullptr);
}

TEST(G_GroupListTest, EmptyListAnswersNothing)
{
    G_GroupList l;
    l.moveNodePos(0, -30);
    EXPECT_EQ(l.getPointInNodeId(0, 0), -1);
    EXPECT_EQ(l.getPointInNode(0, 0), nullptr);
    EXPECT_EQ(l.getNodeId(nullptr), -1);
    l.addNode(nullptr, nullptr);
    EXPECT_EQ(l.getCount(), 0);
}
