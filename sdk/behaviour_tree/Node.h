#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/core/Math.h"

namespace MorvaneSdk::GameTool::BehaviourTree {

struct Blackboard;
struct Context;

// One node of a behaviour tree. Its parent (or the tree) ticks it through Update, which runs OnStart
// on the first tick after the node was last stopped, OnUpdate on every tick and OnStop on the tick it
// finishes; the next tick after a finish starts it afresh. Abort returns the node and its whole
// subtree to idle.
class Node {
  public:
    enum class State : int32_t { Running = 0, Failure = 1, Success = 2 };

    virtual ~Node() = default;

    // The only way a node is ticked.
    State Update();
    // Stops this node and every node below it, started or not: each gets OnStop and reads Running.
    void Abort();

    virtual void OnDrawGizmos() {}
    // Why this node cannot run as authored (a decorator without its child), or "".
    virtual std::string AuthoringProblem() const { return {}; }
    // A copy of this node with the same fields; child links still point at the originals.
    virtual std::unique_ptr<Node> CloneNode() const = 0;
    // Points the child links at the copies of the nodes they name.
    virtual void RelinkChildren(const std::unordered_map<const Node*, Node*>& /*copies*/) {}

    State state = State::Running;
    bool started = false;
    std::string guid = NewGuid();
    engine::Vec2 position{0.0f};
    Context* context = nullptr;
    Blackboard* blackboard = nullptr;
    std::string description;
    bool drawGizmos = false;

    // A new random identity in the 36-character hyphenated form.
    static std::string NewGuid();
    // The copy made of original, or original itself when it was not copied.
    static Node* CopyOf(const std::unordered_map<const Node*, Node*>& copies, Node* original);

  protected:
    Node() = default;
    Node(const Node&) = default;
    Node& operator=(const Node&) = default;

    virtual void OnStart() = 0;
    virtual void OnStop() = 0;
    virtual State OnUpdate() = 0;

    // Seconds of game time since the world began (scaled by the time scale).
    double GameTime() const;
};

}  // namespace MorvaneSdk::GameTool::BehaviourTree
