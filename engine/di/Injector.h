#pragma once

#include "engine/core/Handle.h"
#include "engine/di/Container.h"

namespace engine {

// Handed to Injectable::DeclareInjected: each Fill sets the field to the container's instance of the
// field's type. A type the container lacks leaves the field as it was.
class Injector {
  public:
    explicit Injector(const Container& container) : _container(container) {}

    template <class T>
    void Fill(Handle<T>& field) {
        if (T* instance = _container.Resolve<T>())
            field = Handle<T>(instance);
    }
    template <class T>
    void Fill(T*& field) {
        if (T* instance = _container.Resolve<T>())
            field = instance;
    }

  private:
    const Container& _container;
};

}  // namespace engine
