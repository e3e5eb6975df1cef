// Scene graph order, input delivery and the director's frame switches.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HeadlessEngine.h"
#include "engine/Director.h"
#include "engine/Node.h"

namespace {

// Builds small scene graphs, draws single frames and passes input through the shared director,
// then compares what the nodes recorded with the expected order. Drawn nodes append their names to
// this one list, while input layers each keep a list of their own. The list outlives a test, so a
// test that draws clears it first.
std::vector<std::string> g_order;

class Named : public eng::Node {
public:
    explicit Named(std::string n) : name(std::move(n)) {}
    std::string name;
    void draw() override { g_order.push_back(name); }
};

// Turns each callback into a line of text, such as "began 3@10,20", so that one comparison covers
// which events came, their order and their contents.
class InputLayer : public eng::Layer {
public:
    std::vector<std::string> got;
    void touchesBegan(eng::TouchSet* t) override { got.push_back("began " + describe(*t)); }
    void touchesMoved(eng::TouchSet* t) override { got.push_back("moved " + describe(*t)); }
    void touchesEnded(eng::TouchSet* t) override { got.push_back("ended " + describe(*t)); }
    void touchesCancelled(eng::TouchSet* t) override { got.push_back("cancelled " + describe(*t)); }
    void backKeyPressed() override { got.push_back("back"); }
    void menuKeyPressed() override { got.push_back("menu"); }
    // Describes the first touch alone, so the set must not be empty; coordinates are cut to whole
    // numbers.
    static std::string describe(const eng::TouchSet& t)
    {
        return std::to_string(t.at(0).id) + "@" + std::to_string(int(t.at(0).x)) + "," + std::to_string(int(t.at(0).y));
    }
};

class DirectorTest : public testsupport::HeadlessEngine {};

TEST_F(DirectorTest, DrawsEachNodeBeforeItsChildrenInZOrder)
{
    g_order.clear();
    auto scene = std::make_shared<eng::Scene>();
    auto root = std::make_shared<Named>("root");
    // The children are added out of z order on purpose: -1 must still come first, and the two at z
    // 1 must keep the order in which they were added.
    root->addChild(std::make_shared<Named>("z1"), 1);
    root->addChild(std::make_shared<Named>("z-1"), -1);
    root->addChild(std::make_shared<Named>("z1-second"), 1);
    auto z0 = std::make_shared<Named>("z0");
    // Comes right after z0 and before z1, which shows that a node's whole subtree is drawn before
    // its next sibling.
    z0->addChild(std::make_shared<Named>("z0-child"));
    root->addChild(z0, 0, 7);
    auto hidden = std::make_shared<Named>("hidden");
    hidden->setVisible(false);
    root->addChild(hidden, 2);
    scene->addChild(root);
    eng::Director::shared().runWithScene(scene);
    frame(false);
    EXPECT_EQ(g_order, (std::vector<std::string>{"root", "z-1", "z0", "z0-child", "z1", "z1-second"}));

    EXPECT_EQ(root->getChildByTag(7), z0.get());
    // The test's own pointer keeps z0 alive after the removal, so its parent can still be asked
    // for below.
    root->removeChildByTag(7);
    EXPECT_EQ(root->getChildByTag(7), nullptr);
    EXPECT_EQ(z0->parent(), nullptr);
}

TEST_F(DirectorTest, StoppedDirectorDrawsNothingUntilStarted)
{
    g_order.clear();
    auto scene = std::make_shared<eng::Scene>();
    scene->addChild(std::make_shared<Named>("n"));
    eng::Director& d = eng::Director::shared();
    d.runWithScene(scene);
    d.stopAnimation();
    frame(false);
    EXPECT_TRUE(g_order.empty());
    d.startAnimation();
    frame(false);
    EXPECT_EQ(g_order.size(), 1u);
    // Two frames were asked for, but the one during the stop is not counted.
    EXPECT_EQ(d.frameCount(), 1u);
}

TEST_F(DirectorTest, InputReachesEnabledLayersOnly)
{
    auto scene = std::make_shared<eng::Scene>();
    auto on = std::make_shared<InputLayer>();
    on->setTouchEnabled(true);
    on->setKeypadEnabled(true);
    auto off = std::make_shared<InputLayer>();
    scene->addChild(off);
    scene->addChild(on);
    eng::Director::shared().runWithScene(scene);

    eng::TouchSet t{eng::Touch{3, 10, 20, 10, 20}};
    // The phases 0 to 3 arrive as began, moved, ended and cancelled, in that order.
    for (int phase : {0, 1, 2, 3}) eng::Director::shared().dispatchTouches(phase, t);
    eng::Director::shared().dispatchBackKey();
    eng::Director::shared().dispatchMenuKey();
    EXPECT_EQ(on->got, (std::vector<std::string>{"began 3@10,20", "moved 3@10,20", "ended 3@10,20", "cancelled 3@10,20",
                                                 "back", "menu"}));
    // This layer sits in the same running scene but never had touch or keypad switched on.
    EXPECT_TRUE(off->got.empty());
}

TEST_F(DirectorTest, ViewSizeIsSetOnce)
{
    eng::Director& d = eng::Director::shared();
    EXPECT_TRUE(d.hasView());
    // A view size is already set, so this one is ignored and the width stays 960; reset is what
    // clears it.
    d.setFrameSize(100, 100);
    EXPECT_EQ(d.frameWidth(), 960);
    d.reset();
    EXPECT_FALSE(d.hasView());
    d.setFrameSize(0, 10);  // refused
    EXPECT_FALSE(d.hasView());
}

}  // namespace
