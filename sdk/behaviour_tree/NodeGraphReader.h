#pragma once

namespace engine {
class ContentValue;
class ReadContext;
}  // namespace engine

namespace MorvaneSdk::GameTool::BehaviourTree {

class BehaviourTree;

// Reads a tree file's "nodes": an array of {"guid", "type", "fields", "child" | "children"} entries,
// links given by guid. The graph must be a tree under exactly one RootNode: an unknown kind, a
// duplicate or missing guid, a link to a node that is not there, a node with two parents, a cycle,
// or a reachable root, decorator or random selector without its child refuses the file, naming the
// node and the field. Nodes no link reaches are kept (the editor's scratch) with a warning.
struct NodeGraphReader {
    static bool Read(engine::ReadContext& context, const engine::ContentValue& value, BehaviourTree& tree);
};

}  // namespace MorvaneSdk::GameTool::BehaviourTree
