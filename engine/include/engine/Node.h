// Scene graph: nodes with children by z order and tag, scenes, layers with touch and keypad
// delegates, sprites.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/Render.h"

namespace eng {

class Node {
public:
    Node() = default;
    virtual ~Node();
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    // The node takes shared ownership; a node lives while its parent or anyone else holds it.
    void addChild(std::shared_ptr<Node> child, int z = 0, int tag = -1);
    void removeChild(Node* child);
    void removeChildByTag(int tag);
    void removeAllChildren();
    void removeFromParent();
    Node* getChildByTag(int tag) const;
    const std::vector<std::shared_ptr<Node>>& children() const { return m_children; }
    Node* parent() const { return m_parent; }
    int zOrder() const { return m_z; }
    int tag() const { return m_tag; }

    void setPosition(float x, float y)
    {
        m_x = x;
        m_y = y;
    }
    float x() const { return m_x; }
    float y() const { return m_y; }
    void setScaleX(float s) { m_sx = s; }
    void setScaleY(float s) { m_sy = s; }
    void setScale(float s) { m_sx = m_sy = s; }
    float scaleX() const { return m_sx; }
    float scaleY() const { return m_sy; }
    // Anchor inside the node's content (0..1); labels and sprites default to the centre.
    void setAnchorPoint(float ax, float ay)
    {
        m_ax = ax;
        m_ay = ay;
    }
    float anchorX() const { return m_ax; }
    float anchorY() const { return m_ay; }
    void setVisible(bool v) { m_visible = v; }
    bool visible() const { return m_visible; }

    // Pushes this node's transform, calls draw(), then draws the children by z order
    // (equal z in insertion order).
    void visit();
    virtual void draw() {}

protected:
    // True while visit() runs draw(): a draw() called on its own (a label drawn at once) visits
    // instead, so that the node's position and scale apply either way.
    bool m_visiting = false;
    float m_x = 0, m_y = 0, m_sx = 1, m_sy = 1, m_ax = 0, m_ay = 0;

private:
    Node* m_parent = nullptr;
    std::vector<std::shared_ptr<Node>> m_children;
    std::vector<std::shared_ptr<Node>> m_visitList;  // the children a visit walks
    bool m_inVisit = false;
    int m_z = 0;
    int m_tag = -1;
    bool m_visible = true;
};

class Scene : public Node {};

// A touch: id, location and previous location in view pixels, origin top-left, y down.
struct Touch {
    int id = 0;
    float x = 0, y = 0;
    float prevX = 0, prevY = 0;
};
using TouchSet = std::vector<Touch>;

class TouchDelegate {
public:
    virtual ~TouchDelegate() = default;
    virtual bool touchBegan(Touch* touch) { return true; }
    virtual void touchMoved(Touch* touch) {}
    virtual void touchEnded(Touch* touch) {}
    virtual void touchCancelled(Touch* touch) {}
    virtual void touchesBegan(TouchSet* touches) {}
    virtual void touchesMoved(TouchSet* touches) {}
    virtual void touchesEnded(TouchSet* touches) {}
    virtual void touchesCancelled(TouchSet* touches) {}
};

class KeypadDelegate {
public:
    virtual ~KeypadDelegate() = default;
    virtual void backKeyPressed() {}
    virtual void menuKeyPressed() {}
};

// A layer receives touch sets and keys while it is in the running scene and input is enabled.
class Layer : public Node, public TouchDelegate, public KeypadDelegate {
public:
    Layer();
    ~Layer() override;
    void setTouchEnabled(bool on);
    void setKeypadEnabled(bool on);
    bool touchEnabled() const { return m_touch; }
    bool keypadEnabled() const { return m_keypad; }

private:
    bool m_touch = false;
    bool m_keypad = false;
};

// A picture drawn as a child node, centred on its position by default.
class Sprite : public Node {
public:
    static std::shared_ptr<Sprite> create(const std::string& fileName);  // null when it fails
    explicit Sprite(TexturePtr texture);
    const TexturePtr& texture() const { return m_atlas.texture(); }
    void setColor(const Color4B& c) { m_color = c; }
    void draw() override;

private:
    TextureAtlas m_atlas;
    Color4B m_color;
};

}  // namespace eng
