/*
 * Tracks the place of a read and collects its first error, warnings and deferred references. Fail,
 * Warn and DeferReference all use Location, which is put together from the current file, object,
 * component and field path.
 */
#include "engine/assets/ReadContext.h"

#include "engine/assets/TypeRegistry.h"

namespace engine {

ReadContext::ReadContext(TypeRegistry& registry, AssetCache& cache, bool allowReferences)
    : _registry(registry), _cache(cache), _allowReferences(allowReferences) {}

std::string ReadContext::Location() const {
    std::string location = _file;
    auto append = [&](const std::string& part) {
        if (part.empty())
            return;
        // The first part follows a colon, later ones a comma, as in "a.json: object 'Level',
        // component 'Door'".
        location += location == _file ? ": " : ", ";
        location += part;
    };
    append(_object);
    append(_component);
    if (!_fieldPath.empty()) {
        std::string path;
        for (const std::string& segment : _fieldPath) {
            // List indexes attach without a dot: "calls", "[0]", "target" give "calls[0].target".
            // Segments after the first must not be empty, because front() reads their first
            // character.
            if (!path.empty() && segment.front() != '[')
                path += '.';
            path += segment;
        }
        append("field '" + path + "'");
    }
    return location;
}

bool ReadContext::Fail(std::string_view problem) {
    return FailAt(Location(), problem);
}

bool ReadContext::FailAt(const std::string& location, std::string_view problem) {
    if (_error.empty())
        _error = location + ": " + std::string(problem);
    return false;
}

void ReadContext::Warn(std::string_view problem) {
    if (!_quiet)
        _warnings.push_back(Location() + ": " + std::string(problem));
}

void ReadContext::DeferReference(std::string id, Binder bind) {
    // Scope and location are stored now because both will have moved on by the time the reference
    // is bound.
    _references.push_back({_scope, std::move(id), Location(), std::move(bind)});
}

std::vector<ReadContext::PendingReference> ReadContext::TakeReferences() {
    std::vector<PendingReference> taken;
    // Swapping leaves the member empty, so each reference is handed out once.
    taken.swap(_references);
    return taken;
}

std::string ReadContext::TypeName(std::type_index type) const {
    return _registry.DisplayName(type);
}

}  // namespace engine
