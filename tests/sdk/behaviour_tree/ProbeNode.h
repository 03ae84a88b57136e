#pragma once

#include <string>
#include <vector>

#include "sdk/behaviour_tree/ActionNode.h"

namespace MorvaneSdk::GameTool::BehaviourTree::Testing {

// An action that answers each tick with the next scripted state (the last one repeats) and writes
// every hook it runs into a shared journal as "name:start", "name:update", "name:stop".
class ProbeNode : public ActionNode {
  public:
    ProbeNode() = default;
    ProbeNode(std::string label, std::vector<std::string>* journal, std::vector<State> script)
        : label(std::move(label)), journal(journal), script(std::move(script)) {}
    std::unique_ptr<Node> CloneNode() const override { return std::make_unique<ProbeNode>(*this); }

    std::string label;
    std::vector<std::string>* journal = nullptr;
    std::vector<State> script{State::Success};
    size_t ticks = 0;

  protected:
    void OnStart() override { Note("start"); }
    void OnStop() override { Note("stop"); }
    State OnUpdate() override {
        Note("update");
        const State answer = script[std::min(ticks, script.size() - 1)];
        ++ticks;
        return answer;
    }

  private:
    void Note(const char* hook) {
        if (journal)
            journal->push_back(label + ":" + hook);
    }
};

}  // namespace MorvaneSdk::GameTool::BehaviourTree::Testing
