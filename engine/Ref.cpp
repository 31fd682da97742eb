/*
 * Deletes objects at their last release and drops the pool's references.
 */
#include "engine/Ref.h"

namespace engine {

void Ref::release() {
    if (--refCount_ == 0) delete this;
}

Ref* Ref::autorelease() {
    AutoreleasePool::getInstance().addObject(this);
    return this;
}

AutoreleasePool& AutoreleasePool::getInstance() {
    static AutoreleasePool pool;
    return pool;
}

void AutoreleasePool::drain() {
    std::vector<Ref*> pending;
    // Destructors run by release may pool more objects, which would disturb a loop over objects_
    // itself.
    pending.swap(objects_);
    for (Ref* object : pending) object->release();
}

}  // namespace engine
