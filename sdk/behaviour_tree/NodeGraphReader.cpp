/*
 * Turns an array of node descriptions into the linked node list of a tree. Read first makes one
 * Entry per element, holding the new node and the guids it links to, and then resolves those guids
 * to pointers, refuses cycles and checks what the root reaches. The order matters: Link needs
 * every entry read, and RefuseCycles walks the parent indices that Link sets. The nodes move into
 * the tree only after all checks pass, so a failed read leaves the tree's nodes and root as they
 * were.
 */
#include "sdk/behaviour_tree/NodeGraphReader.h"

#include <unordered_map>
#include <vector>

#include "engine/assets/ContentValue.h"
#include "engine/assets/ReadContext.h"
#include "engine/core/World.h"
#include "sdk/behaviour_tree/BehaviourTree.h"
#include "sdk/behaviour_tree/CompositeNode.h"
#include "sdk/behaviour_tree/DecoratorNode.h"
#include "sdk/behaviour_tree/NodeRegistry.h"

namespace MorvaneSdk::GameTool::BehaviourTree {
namespace {

using engine::ContentValue;
using engine::ReadContext;

// NodeScope puts this text back as the component when it ends, so it must match what the context
// holds while the tree's own fields are read.
constexpr const char* kTreeType = "type 'BehaviourTree'";
// The largest size_t, which cannot be an index into the entries.
constexpr size_t kNoParent = static_cast<size_t>(-1);

// One array element while the graph is built. It owns its node until Read moves the node into the
// tree; links holds the child guids in file order, and parent is an index into the same entry
// vector.
struct Entry {
    std::unique_ptr<Node> node;
    std::string label;  // node 'guid' (Kind)
    std::vector<std::string> links;
    const char* linkField = nullptr;  // "child" or "children"; none for an action
    size_t parent = kNoParent;
};

// While one node is read or checked, messages name that node rather than the tree's "nodes" field.
class NodeScope {
  public:
    // Expects "nodes" to be the innermost field, as it pops exactly one. Two of these scopes must
    // not be nested: the inner one would pop a field that is not there, and its end would restore
    // the tree's names too early.
    NodeScope(ReadContext& context, const std::string& label) : _context(context) {
        _context.PopField();
        _context.SetComponent("");
        _context.SetObject(label);
    }
    // Restores fixed names rather than saved ones. A Fail in a return statement runs before this
    // destructor, so its message still names the node.
    ~NodeScope() {
        _context.SetObject("");
        _context.SetComponent(kTreeType);
        _context.PushField("nodes");
    }
    NodeScope(const NodeScope&) = delete;
    NodeScope& operator=(const NodeScope&) = delete;

  private:
    ReadContext& _context;
};

// Names a link for messages: a decorator's or the root's is "child", a composite's third is
// "children[2]". The size test comes first, so linkField is read only for an entry that has a link
// and therefore a field name.
std::string LinkSegment(const Entry& entry, size_t index) {
    return entry.links.size() == 1 && std::string(entry.linkField) == "child"
               ? std::string("child")
               : "children[" + std::to_string(index) + "]";
}

// An empty string is refused like a wrong kind; out is written only on success.
bool ReadString(ReadContext& context, const ContentValue& value, std::string& out) {
    if (value.GetKind() != ContentValue::Kind::String || value.AsString().empty())
        return context.Fail(std::string("expected a non-empty string, got ") + value.KindName());
    out = value.AsString();
    return true;
}

bool ReadLinks(ReadContext& context, const ContentValue& entryValue, Entry& entry) {
    const bool composite = dynamic_cast<CompositeNode*>(entry.node.get()) != nullptr;
    const bool single =
        dynamic_cast<DecoratorNode*>(entry.node.get()) || dynamic_cast<RootNode*>(entry.node.get());
    entry.linkField = composite ? "children" : single ? "child" : nullptr;
    // Both names are looked up whatever the kind, so that a link under the wrong name fails
    // instead of being ignored. A field that is absent just gives no links.
    for (const char* field : {"child", "children"}) {
        std::optional<ContentValue> value = entryValue.Find(field);
        if (!value)
            continue;
        ReadContext::FieldScope scope(context, field);
        if (!entry.linkField || std::string(field) != entry.linkField)
            return context.Fail(entry.linkField ? std::string("this kind links its ") + entry.linkField
                                                : std::string("an action has no children"));
        if (!composite) {
            // A null child counts as no link. Whether the node can do without one is left to
            // CheckReachable.
            if (value->IsNull())
                continue;
            entry.links.emplace_back();
            if (!ReadString(context, *value, entry.links.back()))
                return false;
            continue;
        }
        if (value->GetKind() != ContentValue::Kind::Array)
            return context.Fail(std::string("expected an array of guids, got ") + value->KindName());
        for (size_t i = 0; i < value->Size(); ++i) {
            ReadContext::FieldScope element(context, "[" + std::to_string(i) + "]");
            entry.links.emplace_back();
            if (!ReadString(context, value->At(i), entry.links.back()))
                return false;
        }
    }
    return true;
}

bool ReadEntry(ReadContext& context, const NodeRegistry& registry, const ContentValue& value, size_t index,
               Entry& entry) {
    // The label grows as more is known, from node [3] to node 'a' and then node 'a' (Kind), and is
    // given to the context again after each step. The guid is read first so that later errors can
    // name it.
    entry.label = "node [" + std::to_string(index) + "]";
    NodeScope scope(context, entry.label);
    if (value.GetKind() != ContentValue::Kind::Object)
        return context.Fail(std::string("expected an object, got ") + value.KindName());
    std::string guid;
    {
        ReadContext::FieldScope field(context, "guid");
        std::optional<ContentValue> guidValue = value.Find("guid");
        if (!guidValue)
            return context.Fail("required field is missing");
        if (!ReadString(context, *guidValue, guid))
            return false;
    }
    entry.label = "node '" + guid + "'";
    context.SetObject(entry.label);
    const NodeRegistry::Kind* kind = nullptr;
    {
        ReadContext::FieldScope field(context, "type");
        std::optional<ContentValue> typeValue = value.Find("type");
        std::string typeName;
        if (!typeValue)
            return context.Fail("required field is missing");
        if (!ReadString(context, *typeValue, typeName))
            return false;
        kind = registry.Find(typeName);
        if (!kind)
            return context.Fail("unknown node type '" + typeName + "'");
    }
    entry.label += " (" + kind->name + ")";
    context.SetObject(entry.label);
    // create supplies both the node and, through instance, the address that ReadFields fills.
    void* instance = nullptr;
    entry.node = kind->create(instance);
    // Replaces the random guid every new node gets, since links are matched by the guid in the
    // file.
    entry.node->guid = guid;
    // Messages name the node's own fields ("field 'duration'"), as they name a component's.
    std::optional<ContentValue> fields = value.Find("fields");
    if (fields && !kind->description.ReadFields(context, *fields, instance))
        return false;
    // An unknown key is only a warning; the node is still read.
    for (const std::string& key : value.MemberNames()) {
        if (key != "guid" && key != "type" && key != "fields" && key != "child" && key != "children")
            context.Warn("unknown key \"" + key + "\" ignored");
    }
    return ReadLinks(context, value, entry);
}

// Links every entry to the nodes its guids name; each node may have one parent and the root none.
bool Link(ReadContext& context, std::vector<Entry>& entries) {
    std::unordered_map<std::string, size_t> byGuid;
    // Indexes all guids before any link is resolved, so a link may name a node that comes later in
    // the array. emplace keeps the first holder of a guid, which is the index the message reports.
    for (size_t i = 0; i < entries.size(); ++i) {
        if (auto [it, added] = byGuid.emplace(entries[i].node->guid, i); !added) {
            NodeScope scope(context, entries[i].label);
            ReadContext::FieldScope field(context, "guid");
            return context.Fail("the guid is used by node [" + std::to_string(it->second) + "] already");
        }
    }
    for (size_t i = 0; i < entries.size(); ++i) {
        Entry& entry = entries[i];
        std::vector<Node*> targets;
        for (size_t k = 0; k < entry.links.size(); ++k) {
            NodeScope scope(context, entry.label);
            ReadContext::FieldScope field(context, LinkSegment(entry, k));
            auto found = byGuid.find(entry.links[k]);
            if (found == byGuid.end())
                return context.Fail("no node has the guid '" + entry.links[k] + "'");
            Entry& target = entries[found->second];
            if (dynamic_cast<RootNode*>(target.node.get()))
                return context.Fail("the root cannot be a child");
            // This also refuses a guid listed twice by the same parent: for children a, a the
            // second finds the parent set by the first.
            if (target.parent != kNoParent)
                return context.Fail("'" + entry.links[k] + "' is the child of '" +
                                    entries[target.parent].node->guid + "' already; a node has one parent");
            target.parent = i;
            targets.push_back(target.node.get());
        }
        // targets has the order of the links, so composite children keep the order of the file.
        if (auto* composite = dynamic_cast<CompositeNode*>(entry.node.get()))
            composite->children = targets;
        else if (auto* decorator = dynamic_cast<DecoratorNode*>(entry.node.get()))
            decorator->child = targets.empty() ? nullptr : targets.front();
        else if (auto* root = dynamic_cast<RootNode*>(entry.node.get()))
            root->child = targets.empty() ? nullptr : targets.front();
    }
    return true;
}

// With one parent per node, a cycle is a chain of parents that comes back to where it began.
bool RefuseCycles(ReadContext& context, const std::vector<Entry>& entries) {
    // Climbs from each node through its parents. If a and b are each other's child, the walk from
    // a builds "b -> a", then "a -> b -> a", and stops there. The root cannot reach such a loop,
    // since each node in it has its one parent inside, so without this pass it would only draw the
    // unreachable warning.
    for (size_t start = 0; start < entries.size(); ++start) {
        std::string chain = entries[start].node->guid;
        size_t at = entries[start].parent;
        // The step limit ends a walk that enters a loop its start is not part of. If c hangs below
        // that same loop, the walk from c never returns to c; the loop is reported from a or b
        // instead. A loop has at most entries.size() nodes, so the limit cannot hide one.
        for (size_t steps = 0; at != kNoParent && steps < entries.size(); ++steps) {
            chain = entries[at].node->guid + " -> " + chain;
            if (at == start) {
                const Entry& parent = entries[entries[start].parent];
                size_t link = 0;
                // Needs no bound: Link set this parent because one of its links holds the guid.
                while (parent.links[link] != entries[start].node->guid)
                    ++link;
                NodeScope scope(context, parent.label);
                ReadContext::FieldScope field(context, LinkSegment(parent, link));
                return context.Fail("this link closes a cycle (" + chain + "); a tree cannot contain one");
            }
            at = entries[at].parent;
        }
    }
    return true;
}

// Every node the root reaches must be able to run; the others are only reported.
bool CheckReachable(ReadContext& context, const std::vector<Entry>& entries, RootNode* root) {
    std::unordered_map<const Node*, bool> reached;
    BehaviourTree::Traverse(root, [&](Node* node) { reached[node] = true; });
    for (const Entry& entry : entries) {
        NodeScope scope(context, entry.label);
        // An unreachable node skips the authoring check, so a childless decorator outside the tree
        // does not fail the load.
        if (!reached.count(entry.node.get())) {
            context.Warn("not reachable from the root; it never runs");
            continue;
        }
        std::string problem = entry.node->AuthoringProblem();
        if (!problem.empty()) {
            // An action has no link field, so its problem is reported at "type".
            ReadContext::FieldScope field(context, entry.linkField ? entry.linkField : "type");
            return context.Fail(problem);
        }
    }
    return true;
}

}  // namespace

bool NodeGraphReader::Read(ReadContext& context, const ContentValue& value, BehaviourTree& tree) {
    engine::World* world = engine::World::Current();
    if (!world)
        return context.Fail("no world to read node kinds from");
    if (value.GetKind() != ContentValue::Kind::Array)
        return context.Fail(std::string("expected an array of nodes, got ") + value.KindName());
    const NodeRegistry& registry = world->Service<NodeRegistry>();
    // Sized once and never grown, so entry references and parent indices stay valid throughout.
    std::vector<Entry> entries(value.Size());
    RootNode* root = nullptr;
    for (size_t i = 0; i < value.Size(); ++i) {
        if (!ReadEntry(context, registry, value.At(i), i, entries[i]))
            return false;
        if (auto* found = dynamic_cast<RootNode*>(entries[i].node.get())) {
            if (root) {
                NodeScope scope(context, entries[i].label);
                return context.Fail("a tree has one RootNode; '" + root->guid + "' is one already");
            }
            root = found;
        }
    }
    // An empty array ends here too.
    if (!root)
        return context.Fail("a tree needs a node of type RootNode");
    if (!Link(context, entries) || !RefuseCycles(context, entries) || !CheckReachable(context, entries, root))
        return false;
    // Clearing destroys the tree's former root, so rootNode is set again below. Moving the
    // unique_ptrs leaves the nodes at their addresses, which keeps root and all child links valid.
    tree.nodes.clear();
    for (Entry& entry : entries)
        tree.nodes.push_back(std::move(entry.node));
    tree.rootNode = root;
    return true;
}

}  // namespace MorvaneSdk::GameTool::BehaviourTree
