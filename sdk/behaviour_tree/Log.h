#pragma once

#include <string>

#include "engine/assets/TypeBuilder.h"
#include "sdk/behaviour_tree/ActionNode.h"

namespace MorvaneSdk::GameTool::BehaviourTree {

// Writes its message to the log at information level and succeeds.
class Log : public ActionNode {
  public:
    static void Describe(engine::TypeBuilder<Log>& t) { t.Field("message", &Log::message); }
    std::unique_ptr<Node> CloneNode() const override { return std::make_unique<Log>(*this); }

    std::string message;

  protected:
    void OnStart() override {}
    void OnStop() override {}
    State OnUpdate() override;
};

}  // namespace MorvaneSdk::GameTool::BehaviourTree
