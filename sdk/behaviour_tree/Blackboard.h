#pragma once

#include "engine/assets/TypeBuilder.h"
#include "engine/core/Math.h"

namespace MorvaneSdk::GameTool::BehaviourTree {

// Data every node of one tree shares (each runner's copy of a tree has its own).
struct Blackboard {
    engine::Vec3 moveToPosition{0.0f};

    static void Describe(engine::TypeBuilder<Blackboard>& t) {
        t.Field("moveToPosition", &Blackboard::moveToPosition);
    }
};

}  // namespace MorvaneSdk::GameTool::BehaviourTree
