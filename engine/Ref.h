#pragma once
// Reference counting: objects start with one reference owned by their creator; autorelease hands
// that reference to the pool, which drops it after the frame. Parents, containers and running
// actions retain; RefPtr is the RAII handle game code keeps members in.
#include <cstddef>
#include <utility>
#include <vector>

namespace engine {

class Ref {
public:
    Ref() { ++live_; }
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    virtual ~Ref() { --live_; }

    void retain() { ++refCount_; }
    void release();
    Ref* autorelease();
    unsigned getReferenceCount() const { return refCount_; }
    // Objects alive now: what a soak run watches for growth that no leak checker sees.
    static std::size_t liveCount() { return live_; }

private:
    unsigned refCount_ = 1;
    static inline std::size_t live_ = 0;
};

class AutoreleasePool {
public:
    static AutoreleasePool& getInstance();
    void addObject(Ref* object) { objects_.push_back(object); }
    // Releases every pooled object once; objects pooled while draining wait for the next drain.
    void drain();
    std::size_t size() const { return objects_.size(); }

private:
    std::vector<Ref*> objects_;
};

// Makes an object with `new`, hands its first reference to the pool and returns it.
template <class T, class... Args>
T* make(Args&&... args) {
    T* object = new T(std::forward<Args>(args)...);
    object->autorelease();
    return object;
}

template <class T>
class RefPtr {
public:
    RefPtr() = default;
    RefPtr(T* p) : p_(p) { if (p_) p_->retain(); }  // NOLINT: implicit by design
    RefPtr(const RefPtr& o) : p_(o.p_) { if (p_) p_->retain(); }
    RefPtr(RefPtr&& o) noexcept : p_(o.p_) { o.p_ = nullptr; }
    ~RefPtr() { if (p_) p_->release(); }
    RefPtr& operator=(const RefPtr& o) { reset(o.p_); return *this; }
    RefPtr& operator=(RefPtr&& o) noexcept {
        if (this != &o) { T* old = p_; p_ = o.p_; o.p_ = nullptr; if (old) old->release(); }
        return *this;
    }
    RefPtr& operator=(T* p) { reset(p); return *this; }

    void reset(T* p = nullptr) {
        if (p) p->retain();
        T* old = p_;
        p_ = p;
        if (old) old->release();
    }
    T* get() const { return p_; }
    T* operator->() const { return p_; }
    T& operator*() const { return *p_; }
    explicit operator bool() const { return p_ != nullptr; }
    operator T*() const { return p_; }  // NOLINT: lets handles pass where raw pointers are taken

private:
    T* p_ = nullptr;
};

}  // namespace engine
