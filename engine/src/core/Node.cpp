/*
 * Keeps the scene tree and draws it. A parent owns its children through shared pointers and each
 * child points back with a plain pointer, so every way of detaching a child also clears that
 * pointer. visit() sets the node's transform, calls draw() for the node itself and then visits the
 * children in z order, so even a child with negative z is drawn after its parent.
 */
#include "engine/Node.h"

#include <algorithm>

#include "engine/Texture.h"

namespace eng {

Node::~Node()
{
    // A child may outlive its parent when others hold it, and must not keep a dangling pointer.
    for (auto& c : m_children) c->m_parent = nullptr;
}

void Node::addChild(std::shared_ptr<Node> child, int z, int tag)
{
    if (!child || child.get() == this) return;
    // The child parameter is itself an owner, so the child survives leaving its old parent.
    if (child->m_parent) child->removeFromParent();
    child->m_parent = this;
    child->m_z = z;
    child->m_tag = tag;
    // Equal z keeps insertion order.
    auto at = std::upper_bound(m_children.begin(), m_children.end(), z,
                               [](int zz, const std::shared_ptr<Node>& n) { return zz < n->m_z; });
    m_children.insert(at, std::move(child));
}

void Node::removeChild(Node* child)
{
    auto it = std::find_if(m_children.begin(), m_children.end(),
                           [child](const std::shared_ptr<Node>& n) { return n.get() == child; });
    if (it == m_children.end()) return;
    std::shared_ptr<Node> keep = *it;  // may be the last owner: dies after we are done
    keep->m_parent = nullptr;
    m_children.erase(it);
}

void Node::removeChildByTag(int tag)
{
    if (Node* n = getChildByTag(tag)) removeChild(n);
}

void Node::removeAllChildren()
{
    std::vector<std::shared_ptr<Node>> old;
    // The list is emptied before any child is released, so a child's destructor finds the node
    // already without children.
    old.swap(m_children);
    for (auto& c : old) c->m_parent = nullptr;
}

void Node::removeFromParent()
{
    if (m_parent) m_parent->removeChild(this);
}

Node* Node::getChildByTag(int tag) const
{
    for (const auto& c : m_children)
        if (c->m_tag == tag) return c.get();
    return nullptr;
}

void Node::visit()
{
    if (!m_visible) return;
    pushTransform(Transform{m_sx, m_sy, m_x, m_y});
    // Tells draw() that it is called from here; without it a sprite or label would call visit()
    // again without end.
    m_visiting = true;
    draw();
    m_visiting = false;
    // The children as they were: a child's draw may add or remove siblings. The node's own
    // list keeps its room from visit to visit; a visit inside a visit takes a list of its own.
    std::vector<std::shared_ptr<Node>> nested;
    std::vector<std::shared_ptr<Node>>& kids = m_inVisit ? nested : m_visitList;
    const bool outer = !m_inVisit;
    m_inVisit = true;
    kids.assign(m_children.begin(), m_children.end());
    for (size_t i = 0; i < kids.size(); ++i) kids[i]->visit();
    kids.clear();
    if (outer) m_inVisit = false;
    popTransform();
}

Layer::Layer() = default;
Layer::~Layer() = default;

void Layer::setTouchEnabled(bool on) { m_touch = on; }

void Layer::setKeypadEnabled(bool on) { m_keypad = on; }

std::shared_ptr<Sprite> Sprite::create(const std::string& fileName)
{
    TexturePtr t = TextureCache::shared().addImage(fileName);
    if (!t) return nullptr;
    return std::make_shared<Sprite>(t);
}

Sprite::Sprite(TexturePtr texture) : m_atlas(std::move(texture), 1) { m_ax = m_ay = 0.5f; }

void Sprite::draw()
{
    if (!m_visiting) {
        visit();
        return;
    }
    const TexturePtr& t = m_atlas.texture();
    if (!t) return;
    float w = t->contentWidth(), h = t->contentHeight();
    // With a width of 32 and anchor 0.5 the quad runs from -16 to 16 around the node's position.
    float l = -m_ax * w, b = -m_ay * h, r = l + w, top = b + h;
    Quad q;
    q.tl = {l, top, 0, m_color, 0, 0};
    q.bl = {l, b, 0, m_color, 0, 1};
    q.tr = {r, top, 0, m_color, 1, 0};
    q.br = {r, b, 0, m_color, 1, 1};
    m_atlas.updateQuad(q, 0);
    m_atlas.drawQuads();
}

}  // namespace eng
