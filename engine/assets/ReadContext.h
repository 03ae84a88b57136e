#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

namespace engine {

class AssetCache;
class Component;
class SceneObject;
class TypeRegistry;

// State of one read of a content file: where reading is (file, object, component, field path) so that
// the first failure becomes one message naming all of them, the warnings met on the way, and the
// references by id that are bound once every object of the file exists.
class ReadContext {
  public:
    // Binds a reference to the object or component found under its id; returns why it cannot, or "".
    // component is set when the id names a component, else object.
    using Binder = std::function<std::string(SceneObject* object, Component* component)>;
    struct PendingReference {
        int scope = 0;
        std::string id;
        std::string location;
        Binder bind;
    };

    // Keeps a field path segment pushed for its lifetime.
    class FieldScope {
      public:
        FieldScope(ReadContext& context, std::string segment) : _context(context) {
            _context.PushField(std::move(segment));
        }
        ~FieldScope() { _context.PopField(); }
        FieldScope(const FieldScope&) = delete;
        FieldScope& operator=(const FieldScope&) = delete;

      private:
        ReadContext& _context;
    };

    // allowReferences: references by id exist only inside scene and prefab files.
    ReadContext(TypeRegistry& registry, AssetCache& cache, bool allowReferences);

    TypeRegistry& Registry() const { return _registry; }
    AssetCache& Cache() const { return _cache; }
    bool AllowsReferences() const { return _allowReferences; }

    void SetFile(std::string file) { _file = std::move(file); }
    // "object 'Level/Block' (id "b1")"; empty for files without objects.
    void SetObject(std::string object) { _object = std::move(object); }
    // "component 'Jumper'" or "type 'GameStateEvent'".
    void SetComponent(std::string component) { _component = std::move(component); }
    // The id namespace references are looked up in: each file instance has its own.
    void SetScope(int scope) { _scope = scope; }
    // A field name, or "[3]" for an element of a list.
    void PushField(std::string segment) { _fieldPath.push_back(std::move(segment)); }
    void PopField() { _fieldPath.pop_back(); }
    std::string Location() const;

    // Records the first failure only (later ones follow from it); always returns false.
    bool Fail(std::string_view problem);
    // The same at a location taken earlier.
    bool FailAt(const std::string& location, std::string_view problem);
    bool Failed() const { return !_error.empty(); }
    const std::string& Error() const { return _error; }
    void Warn(std::string_view problem);
    // While quiet, warnings are dropped: for content whose warnings were told before.
    void SetQuiet(bool quiet) { _quiet = quiet; }
    const std::vector<std::string>& Warnings() const { return _warnings; }

    void DeferReference(std::string id, Binder bind);
    std::vector<PendingReference> TakeReferences();

    // The registered name of a type, else its C++ name.
    std::string TypeName(std::type_index type) const;

  private:
    TypeRegistry& _registry;
    AssetCache& _cache;
    bool _allowReferences;
    std::string _file;
    std::string _object;
    std::string _component;
    int _scope = 0;
    bool _quiet = false;
    std::vector<std::string> _fieldPath;
    std::string _error;
    std::vector<std::string> _warnings;
    std::vector<PendingReference> _references;
};

}  // namespace engine
