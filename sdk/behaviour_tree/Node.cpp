/*
 * Carries a node through start, tick and stop, and supplies game time, identities and copy lookup.
 * `started` decides whether the next Update calls OnStart, while `state` keeps the last result for
 * others to read.
 */
#include "sdk/behaviour_tree/Node.h"

#include <cstdio>
#include <random>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "sdk/behaviour_tree/BehaviourTree.h"
#include "sdk/behaviour_tree/Context.h"

namespace MorvaneSdk::GameTool::BehaviourTree {

Node::State Node::Update() {
    if (!started) {
        OnStart();
        started = true;
    }
    state = OnUpdate();
    if (state == State::Running)
        return State::Running;
    OnStop();
    started = false;
    return state;
}

void Node::Abort() {
    BehaviourTree::Traverse(this, [](Node* node) {
        node->started = false;
        // Running is also the idle value, the one a new node has.
        node->state = State::Running;
        node->OnStop();
    });
}

double Node::GameTime() const {
    if (context && context->gameObject)
        return context->gameObject->GetWorld().GetTime().GameTime();
    engine::World* world = engine::World::Current();
    return world ? world->GetTime().GameTime() : 0.0;
}

Node* Node::CopyOf(const std::unordered_map<const Node*, Node*>& copies, Node* original) {
    // A null original is not in a clone's map, so an empty child link comes back null.
    auto found = copies.find(original);
    return found == copies.end() ? original : found->second;
}

std::string Node::NewGuid() {
    // Identities only tell nodes apart in a file: they stay out of the game's seeded generator so that
    // making a node never changes what the game draws.
    static std::mt19937_64 generator{std::random_device{}()};
    const uint64_t high = generator();
    const uint64_t low = generator();
    char text[37];
    // The groups have 8, 4, 4, 4 and 12 digits; with four hyphens and the terminator they fill the
    // 37 bytes. The fourth group keeps 14 bits and gets its top bit set: 0xffff becomes 0x3fff,
    // then 0xbfff.
    std::snprintf(text, sizeof text, "%08x-%04x-4%03x-%04x-%012llx", static_cast<unsigned>(high >> 32),
                  static_cast<unsigned>((high >> 16) & 0xffff), static_cast<unsigned>(high & 0x0fff),
                  static_cast<unsigned>(((low >> 48) & 0x3fff) | 0x8000),
                  static_cast<unsigned long long>(low & 0xffffffffffffull));
    return text;
}

}  // namespace MorvaneSdk::GameTool::BehaviourTree
